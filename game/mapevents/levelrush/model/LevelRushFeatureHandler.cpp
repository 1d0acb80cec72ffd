/*
 * Connects the level rush to the feature manager: it supplies the active instance's record, merges
 * local and cloud copies of it, saves changes and hands out the notification settings and text.
 * The merge treats claims and progress as values that can just grow, and derives the start level
 * from them and the main progression. The manager, the user settings and the main progression are
 * locked on each use and may be gone by then.
 */
#include "game/mapevents/levelrush/model/LevelRushFeatureHandler.h"

#include <algorithm>
#include <stdexcept>

#include "core/reflection/Registry.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::PuzzleGames::LevelRush {

// Returns a copy, so a caller works on one consistent set of values even if the section is
// replaced meanwhile.
LevelRushConfig ReadConfig(const ConfigGetterPtr& configGetter) {
    const std::shared_ptr<LevelRushConfig> section = configGetter ? configGetter->Get() : nullptr;
    return section ? *section : LevelRushConfig();
}

void LevelRushFeatureHandler::Describe(core::reflection::Registry& registry) {
    registry.Class<LevelRushFeatureHandler>()
        .Implements<FM::IFeatureTypeHandler>()
        .Attribute(FM::DisplayNameAttribute{"Level Rush"})
        .Attribute(FM::MainMapFeatureAttribute{});
}

LevelRushFeatureHandler::LevelRushFeatureHandler(LevelRushHandlerServices services) : services_(std::move(services)) {
    if (!services_.configGetter) throw std::invalid_argument("configGetter");
    if (!services_.notificationProvider) throw std::invalid_argument("notificationProvider");
    if (!services_.mainProgression) throw std::invalid_argument("mainProgression");
    if (!services_.userSettings) throw std::invalid_argument("userSettings");
    // The weak copies must be taken before the strong pointers in services_ are reset; afterwards
    // the handler no longer keeps either service alive. The configuration getter and the
    // notification provider stay strongly held.
    userSettings_ = services_.userSettings;
    mainProgression_ = services_.mainProgression;
    services_.userSettings.reset();
    services_.mainProgression.reset();
}

// Gives null as well when the manager has expired or the instance carries another type of custom
// data, so callers test just the result.
std::shared_ptr<LevelRushInstanceCustomData> LevelRushFeatureHandler::CustomData() {
    const auto manager = featureManager_.lock();
    const auto instance = manager ? manager->GetActivatedFeature(*this) : nullptr;
    return instance ? std::dynamic_pointer_cast<LevelRushInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
}

void LevelRushFeatureHandler::MergeFeatureInstanceStates(LevelRushInstanceCustomData& toMerge, const LevelRushInstanceCustomData* current,
                                                         const LevelRushInstanceCustomData* cloud) {
    // A missing copy reads as −1, the same as a field never set, so the maximum then takes the
    // other copy's value.
    const auto value = [](const LevelRushInstanceCustomData* copy, std::int32_t LevelRushInstanceCustomData::*field) {
        return copy ? copy->*field : -1;
    };
    toMerge.LatestRewardClaimed = std::max(value(current, &LevelRushInstanceCustomData::LatestRewardClaimed),
                                           value(cloud, &LevelRushInstanceCustomData::LatestRewardClaimed));
    toMerge.Progress = std::max(value(current, &LevelRushInstanceCustomData::Progress), value(cloud, &LevelRushInstanceCustomData::Progress));
    const auto mainProgression = mainProgression_.lock();
    // Neither copy was activated (or the run is closing): there is no start level to derive.
    if (toMerge.Progress < 0 || !mainProgression) {
        toMerge.StartLevel = std::max(value(current, &LevelRushInstanceCustomData::StartLevel), value(cloud, &LevelRushInstanceCustomData::StartLevel));
        return;
    }
    // With progress 3 in one copy and 5 in the other, and the farthest unlocked index at 48, the
    // start level becomes 48 − 5 = 43. Taking either copy's own start level could disagree with
    // the merged progress and shift the presents, which are offsets from it.
    toMerge.StartLevel = mainProgression->GetFarthestUnlockedLevelIndex() - toMerge.Progress;
}

void LevelRushFeatureHandler::FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) {
    if (!instance || !instance->FeatureInstanceActivationData) return;
    // The record is changed in place, so it has to be saved afterwards. An instance without
    // activation data is left as it is, and nothing is saved.
    instance->FeatureInstanceActivationData->ActivationServerTimeStamp = -1;
    SaveLocal();
}

void LevelRushFeatureHandler::SaveLocal() {
    if (const auto settings = userSettings_.lock()) settings->SaveLocalSettings();
}

JSON::HashtablePtr LevelRushFeatureHandler::UpgradeMetaData(JSON::HashtablePtr, std::int32_t, std::int32_t) {
    throw std::logic_error("The level rush does not support upgrading its metadata");
}

std::optional<FM::FeatureNotificationSettings> LevelRushFeatureHandler::GetFeatureNotificationSettings() {
    // A missing section yields default settings here, not an empty optional.
    return Config().FeatureNotificationSettings;
}

std::string LevelRushFeatureHandler::GetNotificationText(const runtime::util::TimeSpan& timeSpan,
                                                         const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instanceData) {
    return services_.notificationProvider->GetTextForNotification(timeSpan, instanceData);
}

}  // namespace VantrelModules::PuzzleGames::LevelRush
