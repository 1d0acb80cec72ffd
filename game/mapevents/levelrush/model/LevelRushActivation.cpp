/*
 * Decides when a level rush may start or end, starts and ends it through the feature manager, and
 * keeps the run's record up to date. Both ways of starting end in SetInitialValues, which fixes
 * the start level; UpdateProgress later measures the farthest unlocked level against it. The
 * configuration is read afresh on each question, so a changed section takes effect at the next
 * call. The manager, the handler and the analytics are held weakly, and the methods that use them
 * return quietly or answer false or −1 once they are gone.
 */
#include "game/mapevents/levelrush/model/LevelRushActivation.h"

#include <algorithm>
#include <stdexcept>

#include "engine/console/StackTrace.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/liveops/features/manager/IFeatureManager.h"

namespace VantrelModules::PuzzleGames::LevelRush {

LevelRushActivation::LevelRushActivation(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<IMainLevelsIndices> mainLevelsIndices,
                                         std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression, ConfigGetterPtr configGetter,
                                         std::shared_ptr<LevelRushFeatureHandler> featureHandler, std::shared_ptr<Analytics::IAnalytics> analytics)
    : featureManager_(featureManager),
      mainLevelsIndices_(std::move(mainLevelsIndices)),
      mainProgression_(std::move(mainProgression)),
      configGetter_(std::move(configGetter)),
      featureHandler_(featureHandler),
      analytics_(analytics) {
    // The raw parameter is tested for the two services kept as weak pointers, while the moved-from
    // ones must be tested through their members.
    if (!featureManager) throw std::invalid_argument("featureManager");
    if (!mainLevelsIndices_) throw std::invalid_argument("mainLevelsIndices");
    if (!mainProgression_) throw std::invalid_argument("mainProgression");
    if (!configGetter_) throw std::invalid_argument("configGetter");
    if (!featureHandler) throw std::invalid_argument("featureHandler");
    // The callback captures this, so the subscription is kept in a member. It is declared last and
    // therefore destroyed before the event that the callback raises. Instances of other feature
    // types are filtered out here.
    deactivated_ = featureManager->OnFeatureDeactivated().Subscribe([this](InstancePtr instance) {
        if (instance && instance->FeatureData() && instance->FeatureData()->Type == kFeatureType) featureDeactivated_.Invoke(instance);
    });
}

// An empty list is reported as a client error on each call that meets it, so callers ask this
// after their cheaper checks have passed.
bool LevelRushActivation::HasRewards(const LevelRushConfig& config) {
    if (!config.LevelRushRewards.empty()) return true;
    if (const auto analytics = analytics_.lock())
        analytics->LogEvent(Analytics::ClientErrorEvent("LevelRushConfig has no Rewards", engine::CaptureStackTrace(), std::nullopt,
                                                        std::string(LevelRushConfig::SectionName)));
    return false;
}

// Turns a freshly activated instance into a running one. A null instance and custom data of
// another type both end in std::logic_error, before anything is written or saved.
void LevelRushActivation::SetInitialValues(const InstancePtr& instance) {
    const auto data = instance ? std::dynamic_pointer_cast<LevelRushInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
    if (!data) throw std::logic_error("The feature manager returned no level rush instance");
    data->StartLevel = mainProgression_->GetFarthestUnlockedLevelIndex();
    // Moving from −1 to 0 matters to the merge, which derives a start level just for records whose
    // progress is not negative.
    data->Progress = 0;
    if (const auto handler = featureHandler_.lock()) handler->SaveLocal();
}

void LevelRushActivation::ActivateLevelRush() {
    const auto manager = featureManager_.lock();
    const auto handler = featureHandler_.lock();
    if (!manager || !handler) return;
    const auto offered = manager->GetFeature(*handler);
    // Without an offer a null instance is passed on, so SetInitialValues throws, whereas an
    // expired manager or handler makes the call do nothing.
    SetInitialValues(offered ? manager->ActivateFeature(*handler, offered) : nullptr);
}

void LevelRushActivation::ActivateLocalLevelRush() {
    const auto manager = featureManager_.lock();
    const auto handler = featureHandler_.lock();
    if (!manager || !handler) return;
    SetInitialValues(manager->ActivateLocalFeature(*handler, ReadConfig(configGetter_).MaxPlayTimeDurationLocal));
}

void LevelRushActivation::DeactivateLevelRush() {
    const auto manager = featureManager_.lock();
    const auto handler = featureHandler_.lock();
    if (manager && handler) manager->DeactivateFeature(*handler);
}

// Runs from the local checks to the manager's own answer. HasRewards must come before the level
// check below, which reads the first element of the list.
bool LevelRushActivation::ShouldActivateLevelRush() {
    const LevelRushConfig config = ReadConfig(configGetter_);
    if (!config.FeatureEnabled) return false;
    if (mainProgression_->GetFarthestUnlockedLevelHumanNumber() < config.LevelRequired) return false;
    if (!HasRewards(config)) return false;
    // The first present has to lie below the last available level. With the farthest index at 95,
    // a first offset of 5 and a maximum of 100, 95 + 5 >= 100 refuses the run; an offset of 4
    // passes.
    if (mainProgression_->GetFarthestUnlockedLevelIndex() + config.LevelRushRewards.front().LevelIndex >= mainLevelsIndices_->GetMaxAvailableLevelIndex())
        return false;
    const auto manager = featureManager_.lock();
    const auto handler = featureHandler_.lock();
    return manager && handler && manager->CanActivateFeature(*handler);
}

bool LevelRushActivation::ShouldDeactivateLevelRush() {
    const auto manager = featureManager_.lock();
    const auto handler = featureHandler_.lock();
    return manager && handler && manager->ShouldDeactivateFeature(*handler);
}

// Not a pure query: progress is refreshed first, which may write the record and save it. A record
// still at −1 counts as no progress.
bool LevelRushActivation::HasPlayerAnyProgress() {
    UpdateProgress();
    const auto handler = featureHandler_.lock();
    const auto data = handler ? handler->CustomData() : nullptr;
    return data && data->Progress > 0;
}

bool LevelRushActivation::HasActiveFeature() {
    const auto manager = featureManager_.lock();
    const auto handler = featureHandler_.lock();
    return manager && handler && manager->HasActiveFeature(*handler);
}

bool LevelRushActivation::FeatureEnabled() { return ReadConfig(configGetter_).FeatureEnabled; }

bool LevelRushActivation::HasActivationTriggerForLevel(int levelIndex) {
    const LevelRushConfig config = ReadConfig(configGetter_);
    if (!config.FeatureEnabled || HasActiveFeature() || !config.UseTriggerLevels) return false;
    // The trigger list holds human numbers while the caller passes a level index, so the index is
    // converted before the search.
    const int humanNumber = mainLevelsIndices_->GetHumanNumberFromLevelIndex(levelIndex);
    if (std::find(config.TriggerLevels.begin(), config.TriggerLevels.end(), humanNumber) == config.TriggerLevels.end()) return false;
    return HasRewards(config);
}

int LevelRushActivation::GetSecondsLeft() {
    const auto manager = featureManager_.lock();
    const auto handler = featureHandler_.lock();
    if (!manager || !handler || !manager->HasActiveFeature(*handler)) return -1;
    return manager->GetStabilizedTimeLeftToFeatureDurationEnd(*handler);
}

// With a start level of 40 and a farthest unlocked index of 43, progress becomes 3. A value that
// is equal or lower leaves the record alone, so progress does not go backwards and repeated calls
// cause no extra saves.
void LevelRushActivation::UpdateProgress() {
    const auto handler = featureHandler_.lock();
    const auto data = handler ? handler->CustomData() : nullptr;
    if (!data || data->StartLevel < 0) return;
    const int progress = mainProgression_->GetFarthestUnlockedLevelIndex() - data->StartLevel;
    if (progress <= data->Progress) return;
    data->Progress = progress;
    handler->SaveLocal();
}

}  // namespace VantrelModules::PuzzleGames::LevelRush
