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

class FeatureManagerPersistableState;

// The instance-by-instance merge with the cloud copy, built over the feature manager.
// Port: filled by FeatureStateMerge (services/liveops/features/persistence/FeatureStateMerge.h);
// without one, MergeFromOther joins the ended ids and server times and takes over cloud-only types.
class IFeatureStateMerger {
public:
    virtual ~IFeatureStateMerger() = default;
    // Merges cloud into device; on failure device is left as it was and the error is raised.
    virtual void Merge(FeatureManagerPersistableState& device, const FeatureManagerPersistableState& cloud) = 0;
};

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
    // With a merger set, the merger does the whole merge.
    void MergeFromOther(const FeatureManagerPersistableState& newest, const FeatureManagerPersistableState* last) override;
    // The merger every state uses (the store makes the objects, so it is class-wide); null to clear.
    static void SetMerger(std::shared_ptr<IFeatureStateMerger> merger);
    static std::shared_ptr<IFeatureStateMerger> Merger();
    // Entry i of the device's list, then entry i of the cloud's, for every i; each id once.
    static std::vector<std::string> JoinIdLists(const std::vector<std::string>& device, const std::vector<std::string>& cloud);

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
