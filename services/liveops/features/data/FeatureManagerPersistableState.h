// The user setting "fmps": every feature type's record, the ids of ended instances and the last
// known server time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "runtime/json/JsonAttributes.h"
#include "services/liveops/features/data/FeatureTypeData.h"
#include "services/sync/settings/IPersistableState.h"
#include "services/sync/settings/SettingsDescriptor.h"
#include "services/sync/settings/SettingsProviderAttribute.h"

namespace VantrelModules::FeatureManager {

// Stored as {"sv": 1, "fid": {type id: FeatureTypeData}, "df": [ids], "dfp": [ids], "st": seconds}.
// A private setting without merge dependencies of its own (feature modules add theirs at run
// time). Copies are deep, as the store's merge needs.
class FeatureManagerPersistableState : public Vantrel::IPersistableState<FeatureManagerPersistableState>,
                                       public IJsonSerializationCallback {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.FeatureManager.FeatureManagerPersistableState";
    static constexpr std::int32_t SERIALIZED_VERSION = 1;
    static constexpr std::size_t MAX_DEACTIVATED_FEATURES = 50;

    static void Describe(core::reflection::Registry& registry);
    static Vantrel::SettingsProviderAttribute SettingsProvider() { return {"fmps", false}; }
    // The store's codec: the object serializer over Describe's keys and hooks.
    static Vantrel::SettingsDescriptor Descriptor();

    FeatureManagerPersistableState() = default;
    FeatureManagerPersistableState(const FeatureManagerPersistableState& other);
    FeatureManagerPersistableState& operator=(const FeatureManagerPersistableState& other);
    FeatureManagerPersistableState(FeatureManagerPersistableState&&) noexcept = default;
    FeatureManagerPersistableState& operator=(FeatureManagerPersistableState&&) noexcept = default;

    // The ended-id lists are joined entry by entry (device first, no repeats) and the later
    // server time is kept. Feature types only the cloud copy has are taken over; a type both
    // copies hold keeps the device's record until the instance-by-instance merge is built.
    void MergeFromOther(const FeatureManagerPersistableState& newest, const FeatureManagerPersistableState* last) override;

    // Trims "df" to its newest MAX_DEACTIVATED_FEATURES ids; "dfp" is never trimmed.
    void PreSerialize() override;
    // Drops null records ("fid" members stored as null): they hold nothing and no code expects them.
    void PostDeserialize() override;

    std::int32_t SerializedVersion = SERIALIZED_VERSION;                     // "sv"
    std::map<std::string, std::shared_ptr<FeatureTypeData>> FeatureTypeDatas;  // "fid", by feature type id
    std::vector<std::string> DeactivatedFeatures;                           // "df", oldest first
    std::vector<std::string> DeactivatedFeaturesPermanent;                  // "dfp", ended without an end date
    std::int32_t ServerTimestamp = 0;                                       // "st", Unix seconds
};

}  // namespace VantrelModules::FeatureManager
