/*
 * Carries an instance's custom data in two forms: a live object, and a JSON table with a class
 * name beside it. PreSerialize hands both forms to StoredCustomData before a write and
 * PostDeserialize does so after a read. SetCustomInstanceData changes the live object alone, so
 * the stored fields lag behind it until the next write. Activation data has a single form, stored
 * as it is.
 */
#include "services/liveops/features/data/ActivatedFeatureInstanceData.h"

#include "core/reflection/Registry.h"
#include "services/liveops/features/data/StoredCustomData.h"

namespace VantrelModules::FeatureManager {

void ActivatedFeatureInstanceData::Describe(core::reflection::Registry& registry) {
    registry.Class<ActivatedFeatureInstanceData>()
        .Implements<IJsonSerializationCallback>()
        .Constructor<>()
        .Property("FeatureInstanceCustomData", &ActivatedFeatureInstanceData::FeatureInstanceCustomData,
                  JsonSerializable("ficd"))
        .Property("CustomDataTypeAsString", &ActivatedFeatureInstanceData::CustomDataTypeAsString, JsonSerializable("cdt"))
        .Property("FeatureInstanceActivationData", &ActivatedFeatureInstanceData::FeatureInstanceActivationData,
                  JsonSerializable("fiad"));
}

ActivatedFeatureInstanceData::ActivatedFeatureInstanceData()
    : FeatureInstanceActivationData(std::make_shared<FeatureManager::FeatureInstanceActivationData>()) {}

ActivatedFeatureInstanceData::ActivatedFeatureInstanceData(
    std::shared_ptr<FeatureManager::FeatureInstanceCustomData> featureInstanceCustomData,
    std::shared_ptr<FeatureManager::FeatureInstanceActivationData> featureInstanceActivationData)
    : FeatureInstanceCustomData(JSON::Hashtable::Make()),
      FeatureInstanceActivationData(std::move(featureInstanceActivationData)),
      featureInstanceCustomData(std::move(featureInstanceCustomData)) {
    // The parameter hides the member of the same name and has already been moved from, so without
    // this-> the test would see an empty pointer and throw on each call. The activation data needs
    // no such prefix, as its member differs from the parameter in case.
    if (!this->featureInstanceCustomData) throw std::invalid_argument("featureInstanceCustomData");
    if (!FeatureInstanceActivationData) throw std::invalid_argument("featureInstanceActivationData");
}

std::shared_ptr<ActivatedFeatureInstanceData> ActivatedFeatureInstanceData::Clone() const {
    auto copy = std::make_shared<ActivatedFeatureInstanceData>();
    copy->FeatureInstanceCustomData = StoredCustomData::CopyTable(FeatureInstanceCustomData);
    copy->CustomDataTypeAsString = CustomDataTypeAsString;
    // Replaces the empty activation data that the default constructor made, so a null here stays
    // null in the copy.
    copy->FeatureInstanceActivationData = FeatureInstanceActivationData ? FeatureInstanceActivationData->Clone() : nullptr;
    copy->featureInstanceCustomData = CustomDataClasses::Clone(featureInstanceCustomData);
    return copy;
}

const core::reflection::TypeInfo* ActivatedFeatureInstanceData::CustomDataType() const {
    return CustomDataClasses::Find<FeatureManager::FeatureInstanceCustomData>(CustomDataTypeAsString);
}

void ActivatedFeatureInstanceData::PreSerialize() {
    StoredCustomData::BeforeWrite(featureInstanceCustomData, FeatureInstanceCustomData, CustomDataTypeAsString);
}

void ActivatedFeatureInstanceData::PostDeserialize() {
    // A record stored without its activation data (or with null) still answers its queries.
    if (!FeatureInstanceActivationData) FeatureInstanceActivationData = std::make_shared<FeatureManager::FeatureInstanceActivationData>();
    // A record may hold activation data whose "afd" is null. Id() follows both pointers without a
    // check, so the inner one is filled as well, after the outer one is known to exist.
    if (!FeatureInstanceActivationData->ActivatedFeatureData)
        FeatureInstanceActivationData->ActivatedFeatureData = std::make_shared<FeatureManager::FeatureData>();
    StoredCustomData::AfterRead(featureInstanceCustomData, FeatureInstanceCustomData, CustomDataTypeAsString);
}

}  // namespace VantrelModules::FeatureManager
