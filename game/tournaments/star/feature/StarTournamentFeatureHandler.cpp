/*
 * Answers the feature manager's calls for the star tournament. The handler passes merging on to
 * its state merger, which joins the local and cloud records, and reads the notification settings
 * from the config getter. Removal from the dashboard and metadata upgrades are dealt with here
 * directly.
 */
#include "game/tournaments/star/feature/StarTournamentFeatureHandler.h"

#include <algorithm>
#include <stdexcept>

#include "core/reflection/Registry.h"
#include "runtime/prefs/FileErrors.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"

namespace VantrelModules::StarTournament {

void StateMerger::MergeFeatureInstanceStates(StarTournamentInstanceCustomData& toMerge, const StarTournamentInstanceCustomData* current,
                                             const StarTournamentInstanceCustomData* cloud) {
    // A null copy counts as not taking part. The value already in toMerge is overwritten, not
    // merged.
    toMerge.Participating = (current && current->Participating) || (cloud && cloud->Participating);
    // A null copy counts as 0 claimed goals: 2 on the device and 3 in the cloud give 3, and no
    // copy at all gives 0.
    toMerge.GroupRewardsClaimed = std::max(current ? current->GroupRewardsClaimed : 0, cloud ? cloud->GroupRewardsClaimed : 0);
}

void StarTournamentFeatureHandler::Describe(core::reflection::Registry& registry) {
    registry.Class<StarTournamentFeatureHandler>().Implements<FM::IFeatureTypeHandler>().Attribute(FM::DisplayNameAttribute{DisplayName});
}

StarTournamentFeatureHandler::StarTournamentFeatureHandler(std::shared_ptr<IStateMerger> stateMerger,
                                                           std::shared_ptr<StarTournamentConfigGetter> config,
                                                           std::shared_ptr<IStarTournamentNotificationProvider> notificationProvider)
    : stateMerger(std::move(stateMerger)), config(std::move(config)), notificationProvider(std::move(notificationProvider)) {
    // The parameters of the same names have been moved from by now, so the checks must look at the
    // members through this->.
    if (!this->stateMerger) throw std::invalid_argument("stateMerger");
    if (!this->config) throw std::invalid_argument("config");
    if (!this->notificationProvider) throw std::invalid_argument("notificationProvider");
}

void StarTournamentFeatureHandler::FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& activatedFeatureInstanceData) {
    if (activatedFeatureInstanceData && activatedFeatureInstanceData->FeatureData()) activatedFeatureInstanceData->FeatureData()->SetEndUnixTime(1);
}

JSON::HashtablePtr StarTournamentFeatureHandler::UpgradeMetaData(JSON::HashtablePtr metaData, std::int32_t fromVersion, std::int32_t toVersion) {
    // Hands back the same table, unchanged. A call from 1 to 1 is refused like every other pair.
    if (fromVersion == 0 && toVersion == 1) return metaData;
    throw RuntimeTools::NotSupportedError("star tournament metadata cannot be upgraded from version " + std::to_string(fromVersion) + " to " +
                                          std::to_string(toVersion));
}

std::optional<FM::FeatureNotificationSettings> StarTournamentFeatureHandler::GetFeatureNotificationSettings() {
    const auto section = config->Get();
    // A missing section and a section without the setting give the caller the same empty answer.
    if (!section) return std::nullopt;
    return section->FeatureNotificationSettings;
}

}  // namespace VantrelModules::StarTournament
