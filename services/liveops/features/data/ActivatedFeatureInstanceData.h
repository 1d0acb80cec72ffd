// One running (activated) feature instance: its activation data and its custom data, live and in
// stored form.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/json/JsonValue.h"
#include "services/liveops/features/data/FeatureCustomData.h"
#include "services/liveops/features/data/FeatureData.h"

namespace VantrelModules::FeatureManager {

template <class T, class U, class V>
class FeatureTypeHandler;

// Stored as {"ficd": the custom data's JSON form, "cdt": its class name, "fiad": activation data}.
// A record whose "cdt" names a class this build does not know keeps its table and name through
// every read and write and has no live object.
class ActivatedFeatureInstanceData : public IJsonSerializationCallback {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.ActivatedFeatureInstanceData";
    static void Describe(core::reflection::Registry& registry);

    // For reading only.
    ActivatedFeatureInstanceData();
    // Both are required: std::invalid_argument naming "featureInstanceCustomData", else
    // "featureInstanceActivationData". The stored table starts empty; the next write fills it.
    ActivatedFeatureInstanceData(std::shared_ptr<FeatureManager::FeatureInstanceCustomData> featureInstanceCustomData,
                                 std::shared_ptr<FeatureManager::FeatureInstanceActivationData> featureInstanceActivationData);

    // A copy sharing nothing with this one (the merge works on copies).
    std::shared_ptr<ActivatedFeatureInstanceData> Clone() const;

    // The class "cdt" names; null when it is empty or unknown.
    const core::reflection::TypeInfo* CustomDataType() const;
    const std::shared_ptr<FeatureManager::FeatureData>& FeatureData() const {
        return FeatureInstanceActivationData->ActivatedFeatureData;
    }
    const std::string& Id() const { return FeatureData()->Id; }

    // The live custom-data object (null for an unknown class).
    const std::shared_ptr<FeatureManager::FeatureInstanceCustomData>& GetCustomInstanceData() const {
        return featureInstanceCustomData;
    }
    // The live object as the handler's T; null when there is none. An object of another class
    // is an error (std::bad_cast).
    template <class T, class U, class V>
    std::shared_ptr<T> GetCustomInstanceData(const FeatureTypeHandler<T, U, V>&) const {
        if (!featureInstanceCustomData) return nullptr;
        auto typed = std::dynamic_pointer_cast<T>(featureInstanceCustomData);
        if (!typed) throw std::bad_cast();
        return typed;
    }
    void SetCustomInstanceData(std::shared_ptr<FeatureManager::FeatureInstanceCustomData> data) {
        featureInstanceCustomData = std::move(data);
    }

    void PreSerialize() override;
    void PostDeserialize() override;

    JSON::HashtablePtr FeatureInstanceCustomData;                                                // "ficd"
    std::string CustomDataTypeAsString;                                                          // "cdt"
    std::shared_ptr<FeatureManager::FeatureInstanceActivationData> FeatureInstanceActivationData;  // "fiad"

private:
    std::shared_ptr<FeatureManager::FeatureInstanceCustomData> featureInstanceCustomData;  // not stored
};

}  // namespace VantrelModules::FeatureManager
