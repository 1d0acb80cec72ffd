/*
 * Answers the feature manager's calls for the season pass and settles what remains when a device
 * copy and a cloud copy of the player's records meet. The handler keeps no season state of its
 * own: for the end time it asks the manager back for the active instance, and upgrades and
 * notification settings come from the services given at construction. Both merges write into an
 * object the caller supplies and only read the two copies, either of which may be null.
 */
#include "game/seasonpass/model/SeasonPassFeatureHandler.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "core/reflection/Registry.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"

namespace VantrelModules::SeasonPass {

void SeasonPassFeatureHandler::Describe(core::reflection::Registry& registry) {
    registry.Class<SeasonPassFeatureHandler>()
        .Implements<FM::IFeatureTypeHandler>()
        .Attribute(FM::DisplayNameAttribute{DisplayName})
        .Attribute(FM::VersionDescriptionAttribute{VersionNote});
}

SeasonPassFeatureHandler::SeasonPassFeatureHandler(const std::shared_ptr<FM::IFeatureManager>& featureManager,
                                                   std::shared_ptr<SeasonPassConfigGetter> config,
                                                   std::shared_ptr<ISeasonPassMetadataUpgrader> metadataUpgrader)
    : featureManager(featureManager), config(std::move(config)), metadataUpgrader(std::move(metadataUpgrader)) {
    // The manager is left unchecked because SetFeatureManager may supply it later. The checks need
    // this->, since the parameters of the same name have already been moved from.
    if (!this->config) throw std::invalid_argument("config");
    if (!this->metadataUpgrader) throw std::invalid_argument("metadataUpgrader");
}

// The weak reference is locked for the length of the call, so the manager can't go away between
// the lookup and the read. No manager, no activated instance and an instance without data all give
// the same -1.
std::int64_t SeasonPassFeatureHandler::GetFeatureEndTime() {
    const auto manager = featureManager.lock();
    if (!manager) return -1;
    const auto instance = manager->GetActivatedFeature(*this);
    if (!instance || !instance->FeatureData()) return -1;
    return instance->FeatureData()->CorrectedEndUnixTime();
}

namespace {

// The first list in its order, then what the second adds, in its order; a missing copy is empty.
std::vector<std::int32_t> Union(const std::vector<std::int32_t>* first, const std::vector<std::int32_t>* second) {
    // The first list is taken whole, so repeats inside it stay. Entries of the second are looked
    // up in the growing result, so a repeat within the second is added once.
    std::vector<std::int32_t> result = first ? *first : std::vector<std::int32_t>{};
    if (second)
        for (std::int32_t stage : *second)
            if (std::find(result.begin(), result.end(), stage) == result.end()) result.push_back(stage);
    return result;
}

}  // namespace

// Each field has a rule of its own, so one result can mix values from both copies. A field added
// to the record needs a line here, or the merge leaves it as it was in toMerge.
void SeasonPassFeatureHandler::MergeFeatureInstanceStates(SeasonPassInstanceCustomData& toMerge, const SeasonPassInstanceCustomData* current,
                                                          const SeasonPassInstanceCustomData* cloud) {
    // Stands in for a missing copy, so the field rules below need no null checks.
    const SeasonPassInstanceCustomData none;
    const SeasonPassInstanceCustomData& local = current ? *current : none;
    const SeasonPassInstanceCustomData& remote = cloud ? *cloud : none;
    toMerge.SeasonPassPurchased = local.SeasonPassPurchased || remote.SeasonPassPurchased;
    // The larger total, not the sum, because both copies may count the same points: 120 here and
    // 300 in the cloud give 300, not 420.
    toMerge.AccumulatedPoints = std::max(local.AccumulatedPoints, remote.AccumulatedPoints);
    // Stages {0, 1} here and {0, 3} in the cloud give {0, 1, 3}, so a reward collected in either
    // copy counts as collected.
    toMerge.FreeRewardsStagesCollected = Union(current ? &current->FreeRewardsStagesCollected : nullptr,
                                               cloud ? &cloud->FreeRewardsStagesCollected : nullptr);
    toMerge.PremiumRewardsStagesCollected = Union(current ? &current->PremiumRewardsStagesCollected : nullptr,
                                                  cloud ? &cloud->PremiumRewardsStagesCollected : nullptr);
    // On a tie the cloud's.
    toMerge.AboutToEndViewShownTimestamp = local.AboutToEndViewShownTimestamp.Ticks() > remote.AboutToEndViewShownTimestamp.Ticks()
                                               ? local.AboutToEndViewShownTimestamp
                                               : remote.AboutToEndViewShownTimestamp;
    // Taken apart from the timestamp above, so the count may come from one copy and the time from
    // the other.
    toMerge.NumberOfTimesAboutToEndReminderShown = std::max(local.NumberOfTimesAboutToEndReminderShown, remote.NumberOfTimesAboutToEndReminderShown);
    toMerge.HighestStageReminderShownFor = std::max(local.HighestStageReminderShownFor, remote.HighestStageReminderShownFor);
    toMerge.HasSeenIntroView = local.HasSeenIntroView || remote.HasSeenIntroView;
    toMerge.MainViewShownForCurrentFeatureInstance = local.MainViewShownForCurrentFeatureInstance || remote.MainViewShownForCurrentFeatureInstance;
}

void SeasonPassFeatureHandler::MergeFeatureTypeState(SeasonPassTypeCustomData& toMerge, const SeasonPassTypeCustomData* current,
                                                     const SeasonPassTypeCustomData* cloud) {
    // Copies, so the merge result shares nothing with either copy.
    auto copy = [](const std::shared_ptr<SeasonPassUnclaimedRewardsData>& entry) {
        // A null entry becomes an empty object, so the merged map holds no null pointers.
        return entry ? std::make_shared<SeasonPassUnclaimedRewardsData>(*entry) : std::make_shared<SeasonPassUnclaimedRewardsData>();
    };
    // Whatever toMerge held is dropped before the copies are read, so it must not be the same
    // object as either of them.
    toMerge.UnclaimedRewardsPerSeason.clear();
    // The cloud goes first so that the current copy can overwrite it. With seasons A and B in the
    // cloud and B and C here, A comes from the cloud, B and C from here.
    if (cloud)
        for (const auto& [seasonId, entry] : cloud->UnclaimedRewardsPerSeason) toMerge.UnclaimedRewardsPerSeason[seasonId] = copy(entry);
    if (current)
        for (const auto& [seasonId, entry] : current->UnclaimedRewardsPerSeason) toMerge.UnclaimedRewardsPerSeason[seasonId] = copy(entry);
}

void SeasonPassFeatureHandler::FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& activatedFeatureInstanceData) {
    // Only the end time changes here; the season isn't deactivated by this call.
    if (activatedFeatureInstanceData && activatedFeatureInstanceData->FeatureData())
        activatedFeatureInstanceData->FeatureData()->SetEndUnixTime(1);
}

JSON::HashtablePtr SeasonPassFeatureHandler::UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) {
    return metadataUpgrader->UpgradeMetadata(std::move(metaData), fromVersion, toVersion);
}

std::optional<FM::FeatureNotificationSettings> SeasonPassFeatureHandler::GetFeatureNotificationSettings() {
    // Read anew on each call, so a changed configuration shows at the next one. Without a section
    // there are no settings to give.
    const auto section = config->Get();
    if (!section) return std::nullopt;
    return section->FeatureNotificationSettings;
}

}  // namespace VantrelModules::SeasonPass
