/*
 * Keeps one feature type's custom data in two forms, a live object and a stored table with a class
 * name, and moves between them around JSON. PreSerialize turns the live object into the table
 * before a write, and PostDeserialize rebuilds it after a read. The live object is not registered
 * as a property, so it reaches JSON only through those two callbacks.
 */
#include "services/liveops/features/data/FeatureTypeData.h"

#include "core/reflection/Registry.h"
#include "services/liveops/features/data/StoredCustomData.h"

namespace VantrelModules::FeatureManager {

void FeatureTypeData::Describe(core::reflection::Registry& registry) {
    registry.Class<FeatureTypeData>()
        .Implements<IJsonSerializationCallback>()
        .Constructor<>()
        .Property("InternalFeatureTypeCustomData", &FeatureTypeData::InternalFeatureTypeCustomData, JsonSerializable("fhpsb"))
        .Property("CustomDataTypeAsString", &FeatureTypeData::CustomDataTypeAsString, JsonSerializable("cdt"))
        .Property("ActivatedFeatureInstanceDatas", &FeatureTypeData::ActivatedFeatureInstanceDatas, JsonSerializable("afid"));
}

FeatureTypeData::FeatureTypeData(std::shared_ptr<FeatureManager::FeatureTypeCustomData> customData)
    : InternalFeatureTypeCustomData(JSON::Hashtable::Make()), FeatureTypeCustomData(std::move(customData)) {
    // Tests the member because the parameter has already been moved from and would be null here
    // even for valid input.
    if (!FeatureTypeCustomData) throw std::invalid_argument("customData");
}

std::shared_ptr<FeatureTypeData> FeatureTypeData::Clone() const {
    auto copy = std::make_shared<FeatureTypeData>();
    copy->InternalFeatureTypeCustomData = StoredCustomData::CopyTable(InternalFeatureTypeCustomData);
    copy->CustomDataTypeAsString = CustomDataTypeAsString;
    copy->ActivatedFeatureInstanceDatas.reserve(ActivatedFeatureInstanceDatas.size());
    // A null entry stays null in the copy, so both lists keep the same length and order.
    for (const auto& instance : ActivatedFeatureInstanceDatas)
        copy->ActivatedFeatureInstanceDatas.push_back(instance ? instance->Clone() : nullptr);
    copy->FeatureTypeCustomData = CustomDataClasses::Clone(FeatureTypeCustomData);
    return copy;
}

const core::reflection::TypeInfo* FeatureTypeData::CustomDataType() const {
    return CustomDataClasses::Find<FeatureManager::FeatureTypeCustomData>(CustomDataTypeAsString);
}

void FeatureTypeData::PreSerialize() {
    StoredCustomData::BeforeWrite(FeatureTypeCustomData, InternalFeatureTypeCustomData, CustomDataTypeAsString);
}

void FeatureTypeData::PostDeserialize() {
    // Null list entries are dropped on reading, so [a, null, b] becomes [a, b].
    std::erase(ActivatedFeatureInstanceDatas, nullptr);
    StoredCustomData::AfterRead(FeatureTypeCustomData, InternalFeatureTypeCustomData, CustomDataTypeAsString);
}

}  // namespace VantrelModules::FeatureManager
