/*
 * Counts first-time main level wins in a row during a run and maps the count to a tier with
 * bonuses. Level ends pass through the hooks made in Create to LevelPlayed, which raises or resets
 * the streak in the active instance's data. The map popups start runs and show the view;
 * progressChanged_, set by SetProgress and cleared by ShowAndClear, tells them when there is news.
 * Run state belongs to the feature manager, held weakly, so queries return fallbacks once it is
 * gone. Use Create: the constructor alone neither listens to level ends nor registers popups.
 */
#include "game/mapevents/hotstreak/HotStreakManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/reflection/Registry.h"
#include "game/flow/api/ILevelAttempt.h"
#include "game/mapevents/hotstreak/HotStreakAnalytics.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "services/liveops/features/handlers/FeatureHandlerAttributes.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/localisation/L.h"
#include "services/sync/settings/IUserSettings.h"

namespace VantrelModules::PuzzleGame::HotStreak {

namespace lp = PuzzleCore::LevelPlaying;

namespace {

bool IsMarkedLocal(const JSON::HashtablePtr& metaData) {
    // Missing metadata, a missing key and a value that isn't a boolean all count as not local, so
    // the run is treated as scheduled.
    if (!metaData) return false;
    const JSON::JsonValue* value = metaData->find("isLocal");
    return value && value->isBool() && value->asBool();
}

}  // namespace

void HotStreakManager::Describe(core::reflection::Registry& registry) {
    registry.Class<HotStreakManager>()
        .Implements<FM::IFeatureTypeHandler>()
        .Attribute(FM::DisplayNameAttribute{DisplayName})
        .Attribute(FM::VersionDescriptionAttribute{VersionDescription})
        .Attribute(FM::MainMapFeatureAttribute{});
}

// featureManager_ is filled from services_, since the parameter has already been moved from.
HotStreakManager::HotStreakManager(HotStreakServices services) : services_(std::move(services)), featureManager_(services_.featureManager) {
    // All checks come before the strong references are dropped below, so a missing service fails
    // at construction and not at first use.
    if (!services_.featureManager) throw std::invalid_argument("featureManager");
    if (!services_.provider) throw std::invalid_argument("provider");
    if (!services_.playFlowEvents) throw std::invalid_argument("playFlowEvents");
    if (!services_.analytics) throw std::invalid_argument("analytics");
    if (!services_.userSettings) throw std::invalid_argument("userSettings");
    if (!services_.farthestUnlockedLevelHumanNumber) throw std::invalid_argument("farthestUnlockedLevelHumanNumber");
    // Held weakly from here on: the feature manager holds the handler, and the analytics and the
    // user settings are the run's, which outlive it.
    analytics_ = services_.analytics;
    userSettings_ = services_.userSettings;
    services_.featureManager.reset();
    services_.analytics.reset();
    services_.userSettings.reset();
}

std::shared_ptr<HotStreakManager> HotStreakManager::Create(HotStreakServices services, placements::IMapPopupManager& mapPopups) {
    auto manager = std::make_shared<HotStreakManager>(std::move(services));
    // The callback and the popups get a weak pointer: the manager owns the hooks, so a strong one
    // in the callback would keep the manager alive for good.
    const std::weak_ptr<HotStreakManager> weak = manager;
    manager->levelEnded_ = std::make_unique<MapEvents::LevelEndedHooks>(
        *manager->services_.playFlowEvents, [weak](std::shared_ptr<lp::ILevelAttempt> attempt) {
            if (const auto self = weak.lock(); self && attempt) self->LevelPlayed(*attempt);
            // The level-end hook expects a coroutine; an empty one is returned because the work is
            // already done.
            return Fibers::Coroutine();
        });
    // The join keeps its own subscription. Holding the events would close a ring: their other
    // listeners hold systems that hold the feature manager, which holds this handler.
    manager->services_.playFlowEvents.reset();
    mapPopups.RegisterPopupObject(std::make_shared<Popups::HotStreakStartPopup>(weak));
    mapPopups.RegisterPopupObject(std::make_shared<Popups::HotStreakProgressPopup>(weak));
    mapPopups.RegisterPopupObject(std::make_shared<Popups::HotStreakSessionPopup>(weak));
    return manager;
}

void HotStreakManager::MergeFeatureInstanceStates(HotStreakInstanceCustomData& toMerge, const HotStreakInstanceCustomData* current,
                                                  const HotStreakInstanceCustomData* cloud) {
    // The longer streak wins and a missing side counts as 0: 4 on the device and 2 in the cloud
    // give 4.
    toMerge.Progress = std::max(current ? current->Progress : 0, cloud ? cloud->Progress : 0);
}

void HotStreakManager::MergeFeatureTypeState(HotStreakTypeCustomData& toMerge, const HotStreakTypeCustomData* current,
                                             const HotStreakTypeCustomData* cloud) {
    // Once either side has started the local run the merged state says so, which keeps a second
    // device from offering it again.
    toMerge.HasEverStartedLocalFeature = (current && current->HasEverStartedLocalFeature) || (cloud && cloud->HasEverStartedLocalFeature);
}

void HotStreakManager::FeatureRemovedFromDashboard(const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instance) {
    if (!instance || !instance->FeatureInstanceActivationData) return;
    instance->FeatureInstanceActivationData->ActivationServerTimeStamp = -1;
    // The timestamp is changed in memory first, then saved, so the stored settings include it. If
    // the settings are gone the change stays in memory.
    if (const auto settings = userSettings_.lock()) settings->SaveLocalSettings();
}

// Ends a run that is due while the screen fades.
void HotStreakManager::FadeToBlack() {
    if (ShouldDeactivateHotStreak()) DeactivateHotStreak();
}

JSON::HashtablePtr HotStreakManager::UpgradeMetaData(JSON::HashtablePtr, std::int32_t, std::int32_t) {
    // Throws on every call, so metadata that needs an upgrade fails loudly instead of being read
    // with a wrong layout.
    throw std::logic_error("The hot streak has no metadata version to upgrade from");
}

std::optional<FM::FeatureNotificationSettings> HotStreakManager::GetFeatureNotificationSettings() { return Config().FeatureNotificationSettings; }

std::string HotStreakManager::GetNotificationText(const runtime::util::TimeSpan& timeSpan,
                                                  const std::shared_ptr<FM::ActivatedFeatureInstanceData>& instanceData) {
    return services_.provider->GetTextForNotification(timeSpan, instanceData);
}

HotStreakConfig HotStreakManager::Config() const { return services_.provider->Config(); }

std::shared_ptr<FM::ActivatedFeatureInstanceData> HotStreakManager::Active() const {
    const auto manager = featureManager_.lock();
    // The cast lets const queries pass this handler to the feature manager as the key for its run.
    return manager ? manager->GetActivatedFeature(const_cast<HotStreakManager&>(*this)) : nullptr;
}

std::shared_ptr<HotStreakInstanceCustomData> HotStreakManager::ActiveData() const {
    const auto instance = Active();
    // The cast gives null when there is no custom data or it has another type; callers treat that
    // like having no run.
    return instance ? std::dynamic_pointer_cast<HotStreakInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
}

std::shared_ptr<HotStreakTypeCustomData> HotStreakManager::TypeData() const {
    const auto manager = featureManager_.lock();
    return manager ? std::dynamic_pointer_cast<HotStreakTypeCustomData>(manager->GetFeatureTypeCustomData(const_cast<HotStreakManager&>(*this)))
                   : nullptr;
}

std::string HotStreakManager::ActiveId() const {
    const auto instance = Active();
    return instance ? instance->Id() : std::string();
}

bool HotStreakManager::IsHotStreakActive() const {
    // The kill switch comes first: with it off, Progress reads 0 and SetProgress does nothing,
    // though the feature manager may still hold a run and its stored streak.
    if (!Config().FeatureEnabled) return false;
    const auto manager = featureManager_.lock();
    return manager && manager->HasActiveFeature(const_cast<HotStreakManager&>(*this));
}

int HotStreakManager::Progress() const {
    if (!IsHotStreakActive()) return 0;
    const auto data = ActiveData();
    return data ? data->Progress : 0;
}

void HotStreakManager::SetProgress(int value) {
    if (!IsHotStreakActive()) return;
    const auto data = ActiveData();
    if (!data) return;
    previousProgress_ = data->Progress;
    data->Progress = value;
    // Wins past the last tier raise no flag. With tiers at 3, 5 and 10, going from 9 to 10 sets
    // it, 10 to 11 doesn't, and a reset from 11 to 0 does. The flag is never cleared here, so an
    // unseen change survives later calls.
    if (value != previousProgress_ && value <= MaxWins()) progressChanged_ = true;
}

int HotStreakManager::MaxWins() const {
    const std::vector<HotStreakTier> tiers = GetTiers();
    // Takes the last tier as the highest, which relies on tiers sorted by ascending RequiredWins.
    return tiers.empty() ? 0 : tiers.back().RequiredWins;
}

std::vector<ItemAmount> HotStreakManager::CurrentTierBonus() const {
    if (!IsHotStreakActive()) return {};
    return CurrentTier().Bonuses;
}

int HotStreakManager::SecondsLeft() const {
    const auto manager = featureManager_.lock();
    // Returns -1 when the feature manager is gone, which differs from a run with 0 seconds left.
    return manager ? manager->GetStabilizedTimeLeftToFeatureDurationEnd(const_cast<HotStreakManager&>(*this)) : -1;
}

bool HotStreakManager::IsLocalFeature() const {
    const auto instance = Active();
    return instance && instance->FeatureData() && IsMarkedLocal(instance->FeatureData()->MetaData);
}

std::vector<HotStreakTier> HotStreakManager::GetTiers() const {
    const auto instance = Active();
    if (!instance) return {};
    // A local run takes its tiers from the current config, so a config change alters it midway; a
    // scheduled run uses the metadata of its own instance.
    if (instance->FeatureData() && IsMarkedLocal(instance->FeatureData()->MetaData)) return Config().Tiers;
    const auto manager = featureManager_.lock();
    const auto metaData = manager ? manager->GetFeatureInstanceMetaData<HotStreakMetaData>(instance->FeatureData()) : nullptr;
    return metaData ? metaData->Tiers : std::vector<HotStreakTier>{};
}

int HotStreakManager::CurrentTierIndex() const {
    const std::vector<HotStreakTier> tiers = GetTiers();
    const int progress = Progress();
    // Searches from the top, so the first match is the highest tier reached. With tiers at 2, 5
    // and 8, a streak of 6 fails 8 and stops at index 1, while a streak of 1 matches none and
    // gives -1.
    for (int index = static_cast<int>(tiers.size()) - 1; index >= 0; --index)
        if (tiers[static_cast<std::size_t>(index)].RequiredWins <= progress) return index;
    return -1;
}

HotStreakTier HotStreakManager::CurrentTier() const {
    const int index = CurrentTierIndex();
    // Below the first tier an empty tier stands in, so callers get no bonuses without testing the
    // index.
    if (index < 0) return HotStreakTier{};
    return GetTiers()[static_cast<std::size_t>(index)];
}

std::vector<ItemAmount> HotStreakManager::GetBonusForTier(int tierIndex) const {
    const std::vector<HotStreakTier> tiers = GetTiers();
    // Accepts any index, including the -1 of CurrentTierIndex, and answers out-of-range ones with
    // an empty list.
    if (tierIndex < 0 || tierIndex >= static_cast<int>(tiers.size())) return {};
    return tiers[static_cast<std::size_t>(tierIndex)].Bonuses;
}

void HotStreakManager::IncreaseProgress(int levelNumber) {
    if (!IsHotStreakActive()) return;
    // Raised before logging, so the event carries the tier this win leads to. A win from 4 to 5
    // with tiers at 2 and 5 logs tier 2.
    SetProgress(Progress() + 1);
    if (const auto analytics = analytics_.lock())
        Analytics::HotStreakAnalytics::LogStreakTierReached(*analytics, ActiveId(), levelNumber, CurrentTierIndex() + 1);
}

void HotStreakManager::ResetProgress(int levelNumber) {
    if (!IsHotStreakActive()) return;
    if (const auto analytics = analytics_.lock())
        Analytics::HotStreakAnalytics::LogStreakLost(*analytics, ActiveId(), levelNumber, Progress(), CurrentTierIndex() + 1);
    // Must follow the logging: the event reads Progress and CurrentTierIndex, which would both
    // describe the empty streak after this.
    SetProgress(0);
}

void HotStreakManager::LevelPlayed(const lp::ILevelAttempt& levelAttempt) {
    const levels::LevelProxy& level = levelAttempt.LevelProxy();
    // Levels whose root database isn't the main one neither extend nor break the streak.
    if (!std::dynamic_pointer_cast<MainLevels::MainLevelDatabase>(level.RootDatabase())) return;
    // Attempts that are neither a first completion nor a played failure, such as winning a level
    // again, leave the streak alone.
    if (levelAttempt.WasCompletedForTheFirstTime())
        IncreaseProgress(level.HumanNumber());
    else if (levelAttempt.DidPlayAndFail())
        ResetProgress(level.HumanNumber());
}

bool HotStreakManager::ShouldActiveLocalHotStreak() const {
    const HotStreakConfig config = Config();
    if (!config.FeatureEnabled) return false;
    const auto type = TypeData();
    // Missing type data counts as not started here, so it doesn't block the local run.
    // ShouldActivateHotStreak reads it the opposite way and refuses.
    if (type && type->HasEverStartedLocalFeature) return false;
    if (services_.farthestUnlockedLevelHumanNumber() < config.LevelRequiredLocal) return false;
    const auto manager = featureManager_.lock();
    return manager && manager->CanActivateLocalFeature(const_cast<HotStreakManager&>(*this));
}

bool HotStreakManager::ShouldActivateHotStreak() const {
    const HotStreakConfig config = Config();
    if (!config.FeatureEnabled) return false;
    const auto type = TypeData();
    // A scheduled run has to wait until the local one has been started. Since the local check
    // demands the opposite flag, the two can't both hold for the same type data.
    if (!type || !type->HasEverStartedLocalFeature) return false;
    if (services_.farthestUnlockedLevelHumanNumber() < config.LevelRequiredGlobal) return false;
    const auto manager = featureManager_.lock();
    return manager && manager->CanActivateFeature(const_cast<HotStreakManager&>(*this));
}

void HotStreakManager::ActivateHotStreak(bool local) {
    const auto manager = featureManager_.lock();
    if (!manager) return;
    if (local) {
        manager->ActivateLocalFeature(*this, Config().MaxPlayTimeDurationLocal);
        // Closes the local offer and opens the way to scheduled runs; without it the start popup
        // could offer the local run again.
        if (const auto type = TypeData()) type->HasEverStartedLocalFeature = true;
    } else {
        manager->ActivateFeature(*this);
    }
}

bool HotStreakManager::ShouldDeactivateHotStreak() const {
    const auto manager = featureManager_.lock();
    return manager && manager->ShouldDeactivateFeature(const_cast<HotStreakManager&>(*this));
}

void HotStreakManager::DeactivateHotStreak() {
    if (const auto manager = featureManager_.lock()) manager->DeactivateFeature(*this);
}

// Static and given a weak pointer, so the waiting coroutine doesn't keep the manager alive. The
// provider is held strongly instead, because its view has to last through the wait.
Fibers::Coroutine HotStreakManager::ShowAndClear(std::weak_ptr<HotStreakManager> self) {
    std::shared_ptr<IHotStreakProvider> provider;
    if (const auto manager = self.lock()) provider = manager->services_.provider;
    if (!provider) co_return;
    auto shown = provider->ShowProgressViewAndWait();
    co_yield std::move(shown);
    // Cleared after the view finishes, and through a fresh lock because the manager may have gone
    // meanwhile. Clearing earlier would lose the news if the view were cut short.
    if (const auto manager = self.lock()) manager->progressChanged_ = false;
}

Fibers::Coroutine HotStreakManager::ShowProgressViewAndWait() { return ShowAndClear(weak_from_this()); }

std::string HotStreakManager::GetTimeRemainingForHotStreakAsString() const {
    return Localization::L::FormatSecondsAsColumnSeparated(SecondsLeft(), Localization::L::Get("Ended"), Localization::TimeFormatOptions::None);
}

namespace Popups {

namespace {

// The step travels with the manager held weakly: the popup flow may run it after the run ended.
Fibers::Coroutine StartStep(std::weak_ptr<HotStreakManager> weak, bool local) {
    std::shared_ptr<HotStreakManager> manager = weak.lock();
    if (!manager) co_return;
    // Activation comes before the view is requested, so the view opens on a run that has already
    // been started.
    manager->ActivateHotStreak(local);
    auto shown = manager->ShowProgressViewAndWait();
    // Drops the strong reference before the wait; otherwise the suspended step would hold the
    // manager for as long as the view is open.
    manager.reset();
    co_yield std::move(shown);
}

Fibers::Coroutine ProgressStep(std::weak_ptr<HotStreakManager> weak) {
    std::shared_ptr<HotStreakManager> manager = weak.lock();
    if (!manager) co_return;
    auto shown = manager->ShowProgressViewAndWait();
    manager.reset();
    co_yield std::move(shown);
}

}  // namespace

void HotStreakStartPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    const auto manager = manager_.lock();
    // An active run blocks a new start; the session and progress popups demand the opposite.
    if (!manager || manager->IsHotStreakActive()) return;
    if (manager->ShouldActiveLocalHotStreak())
        popupFlow.AddPopup(StartStep(manager_, true));
    else if (manager->ShouldActivateHotStreak())
        popupFlow.AddPopup(StartStep(manager_, false));
}

// Offers the view for an active run whether or not the streak changed, unlike the progress popup.
void HotStreakSessionPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    const auto manager = manager_.lock();
    if (manager && manager->IsHotStreakActive()) popupFlow.AddPopup(ProgressStep(manager_));
}

void HotStreakProgressPopup::TryShowPopup(int, placements::PopupFlow& popupFlow) {
    const auto manager = manager_.lock();
    // The flag stays set until a view has been shown to the end, so a change made during a level
    // is still pending when the map asks.
    if (manager && manager->IsHotStreakActive() && manager->ProgressChanged()) popupFlow.AddPopup(ProgressStep(manager_));
}

}  // namespace Popups

// Gathers the data, event, handler and popup descriptions in one call.
void RegisterHotStreakTypes(core::reflection::Registry& registry) {
    Data::DescribeHotStreakData(registry);
    Analytics::DescribeHotStreakAnalytics(registry);
    HotStreakManager::Describe(registry);
    registry.Class<Popups::HotStreakStartPopup>().Implements<placements::IMapPopup>();
    registry.Class<Popups::HotStreakSessionPopup>().Implements<placements::IMapPopup>();
    registry.Class<Popups::HotStreakProgressPopup>().Implements<placements::IMapPopup>();
}

}  // namespace VantrelModules::PuzzleGame::HotStreak
