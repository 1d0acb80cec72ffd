// Everything kept for one feature type: its type custom data, live and stored, and its running
// instances.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonValue.h"
#include "services/liveops/features/data/ActivatedFeatureInstanceData.h"
#include "services/liveops/features/data/FeatureCustomData.h"

namespace VantrelModules::FeatureManager {

// Stored as {"fhpsb": the type custom data's JSON form, "cdt": its class name, "afid": [running
// instances]}. An unknown "cdt" is kept as read, as for instances.
class FeatureTypeData : public IJsonSerializationCallback {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureTypeData";
    static void Describe(core::reflection::Registry& registry);

    // For reading only.
    FeatureTypeData() = default;
    // Required: std::invalid_argument naming "customData". Table and instance list start empty.
    explicit FeatureTypeData(std::shared_ptr<FeatureManager::FeatureTypeCustomData> customData);

    std::shared_ptr<FeatureTypeData> Clone() const;

    // The class "cdt" names; null when it is empty or unknown.
    const core::reflection::TypeInfo* CustomDataType() const;

    const std::shared_ptr<FeatureManager::FeatureTypeCustomData>& GetFeatureTypeCustomData() const {
        return FeatureTypeCustomData;
    }
    // The live object as the handler's V; null when there is none, std::bad_cast for another class.
    template <class T, class U, class V>
    std::shared_ptr<V> GetFeatureTypeCustomData(const FeatureTypeHandler<T, U, V>&) const {
        if (!FeatureTypeCustomData) return nullptr;
        auto typed = std::dynamic_pointer_cast<V>(FeatureTypeCustomData);
        if (!typed) throw std::bad_cast();
        return typed;
    }

    void PreSerialize() override;
    void PostDeserialize() override;

    JSON::HashtablePtr InternalFeatureTypeCustomData;                                // "fhpsb"
    std::string CustomDataTypeAsString;                                              // "cdt"
    std::vector<std::shared_ptr<ActivatedFeatureInstanceData>> ActivatedFeatureInstanceDatas;  // "afid"
    std::shared_ptr<FeatureManager::FeatureTypeCustomData> FeatureTypeCustomData;    // not stored
};

}  // namespace VantrelModules::FeatureManager
