// When a level rush starts and ends: the scheduled offer once the player is far enough, the local
// run on a trigger level, the end by the feature manager's clock. Keeps the instance's progress in
// step with the farthest unlocked level, which the merge and the ended view read.
#pragma once

#include <memory>

#include "engine/scene/Event.h"
#include "game/mapevents/levelrush/model/LevelRushFeatureHandler.h"
#include "game/mapevents/levelrush/model/MainLevelsIndices.h"

namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace VantrelModules::PuzzleGames::LevelRush {

using InstancePtr = std::shared_ptr<FM::ActivatedFeatureInstanceData>;

class ILevelRushActivation {
public:
    virtual ~ILevelRushActivation() = default;
    // Raised with the record of every "level-rush" instance the feature manager deactivates.
    virtual engine::EventView<InstancePtr> FeatureDeactivated() = 0;
    // The offered scheduled instance; the caller checked ShouldActivateLevelRush.
    virtual void ActivateLevelRush() = 0;
    // A local run of MaxPlayTimeDuration seconds; the caller checked that none is active.
    virtual void ActivateLocalLevelRush() = 0;
    virtual void DeactivateLevelRush() = 0;
    virtual bool ShouldActivateLevelRush() = 0;
    // Active, with less than 1 second left.
    virtual bool ShouldDeactivateLevelRush() = 0;
    // The active run's progress is above 0.
    virtual bool HasPlayerAnyProgress() = 0;
    virtual bool HasActiveFeature() = 0;
    virtual bool FeatureEnabled() = 0;
    // Whether newly unlocking the main level at `levelIndex` starts a local run; −1 never does.
    virtual bool HasActivationTriggerForLevel(int levelIndex) = 0;
    // −1 without an active run.
    virtual int GetSecondsLeft() = 0;
    // Brings the active run's progress up to the farthest unlocked level and saves when it moved.
    virtual void UpdateProgress() = 0;
};

class LevelRushActivation final : public ILevelRushActivation {
public:
    // std::invalid_argument naming the first missing service; the analytics may be null.
    LevelRushActivation(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<IMainLevelsIndices> mainLevelsIndices,
                        std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression, ConfigGetterPtr configGetter,
                        std::shared_ptr<LevelRushFeatureHandler> featureHandler, std::shared_ptr<Analytics::IAnalytics> analytics);

    engine::EventView<InstancePtr> FeatureDeactivated() override { return featureDeactivated_.View(); }
    void ActivateLevelRush() override;
    void ActivateLocalLevelRush() override;
    void DeactivateLevelRush() override;
    bool ShouldActivateLevelRush() override;
    bool ShouldDeactivateLevelRush() override;
    bool HasPlayerAnyProgress() override;
    bool HasActiveFeature() override;
    bool FeatureEnabled() override;
    bool HasActivationTriggerForLevel(int levelIndex) override;
    int GetSecondsLeft() override;
    void UpdateProgress() override;

private:
    void SetInitialValues(const InstancePtr& instance);
    // False, with a client error naming the section, for a configuration without presents.
    bool HasRewards(const LevelRushConfig& config);

    std::weak_ptr<FM::IFeatureManager> featureManager_;
    std::shared_ptr<IMainLevelsIndices> mainLevelsIndices_;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression_;
    ConfigGetterPtr configGetter_;
    std::weak_ptr<LevelRushFeatureHandler> featureHandler_;
    std::weak_ptr<Analytics::IAnalytics> analytics_;
    engine::Event<InstancePtr> featureDeactivated_;
    engine::Subscription deactivated_;
};

}  // namespace VantrelModules::PuzzleGames::LevelRush
