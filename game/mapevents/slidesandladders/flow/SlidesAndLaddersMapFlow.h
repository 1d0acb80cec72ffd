// The flow that owns the screen on the event map: the wheel spin and the walk after it, the
// automatic start of the level landed on, the result of each level (chest, ladder, slide with its
// reward, wheel reset), the end chest and the end of the event. It keeps nothing of its own between
// sessions: every decision is written to the instance record first, so a session cut at any point
// resumes from the record when the flow is made again.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Event.h"
#include "game/flow/api/ILivesManager.h"
#include "game/mapevents/base/EventMapFlow.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersModel.h"
#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardController.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

class SlidesAndLaddersMapFlow;

// What the flow shows and moves on the event map: the overlay with the wheel, the tutorial, the
// camera, the avatar's hops and path rides.
// Port: filled by system/SlidesAndLaddersMapStage.h (over the shown map view, its overlay and the
// wheel controllers); stand-in: tests/game/mapevents/slidesandladders/flow/SnlFlowFakes.h.
class ISlidesAndLaddersMapStage {
public:
    virtual ~ISlidesAndLaddersMapStage() = default;
    // The overlay and its wheel; the flow's handlers take the roll (stored at once), the wheel's
    // rest and the exit.
    virtual void ShowOverlay(SlidesAndLaddersMapFlow& flow, std::function<void(const WheelSlot&)> wheelClicked,
                             std::function<void(const WheelSlot&)> wheelStopped, std::function<void()> exitClicked) = 0;
    virtual void CloseOverlay() = 0;
    virtual void RefreshWheel() = 0;
    // "nws" 0, "csw" true and the wheel shown available.
    virtual void ResetWheel() = 0;
    virtual void PlayWheelAvailableEffect() = 0;
    virtual void StartTutorial() = 0;
    virtual Fibers::Coroutine PanCamera(int dotIndex, float seconds) = 0;
    // Hops the avatar from dot `from` to dot `to`, one dot at a time.
    virtual Fibers::Coroutine WalkAvatar(int from, int to) = 0;
    // Rides the avatar along the path named `pathId` with its sound; nothing when no path has the
    // name.
    virtual Fibers::Coroutine RideAlongPath(const std::string& pathId, bool isSlide) = 0;
    virtual Fibers::Coroutine ShowAdditionalTutorial() = 0;
    // The UI toolkit's nested input counter.
    virtual void DisableInput() = 0;
    virtual void EnableInput() = 0;
};

struct SlidesAndLaddersMapFlowServices {
    std::shared_ptr<ISlidesAndLaddersFeatureProgression> progression;
    // The active record, for the wheel's spin count ("nws").
    std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> instanceData;
    std::shared_ptr<ISlidesAndLaddersLevelDatabase> levelDatabase;
    std::shared_ptr<PuzzleCore::LevelPlaying::ILivesManager> lives;
    std::unique_ptr<SlidesAndLaddersRewardController> rewardController;
    std::shared_ptr<ISlidesAndLaddersMapStage> stage;
    // The play flow for an event level (the controller factory's).
    std::function<std::shared_ptr<screens::IFlow>(const levels::LevelProxy&)> createPlayFlow;
    // Ends the active instance (the handler's).
    std::function<void()> deactivateFeature;
    // Where the walk and the camera run; tests step them by hand.
    Fibers::FiberBucket bucket = Fibers::FiberBucket::Update;
};

class SlidesAndLaddersMapFlow final : public MapEvents::EventMapFlow {
public:
    static constexpr float WAIT_TO_MOVE = 0.4f;
    static constexpr float WAIT_TO_SHOW_LEVELSTART = 0.4f;
    static constexpr float MAP_STEPS_DURATION = 0.35f;
    static constexpr float LAST_MAP_STEP_DURATION = 0.9f;

    // Resumes an interrupted session from the record. std::invalid_argument naming the first
    // missing service.
    SlidesAndLaddersMapFlow(levels::MapIdentifier mapIdentifier, std::shared_ptr<SagaCore::IMapFacade> mapFacade,
                            screens::IFullScreenManager& fullScreenManager, screens::IFlowStack& flowStack, SlidesAndLaddersMapFlowServices services);
    ~SlidesAndLaddersMapFlow() override;

    int GetFarthestUnlockedDotIndex() override;
    bool IsLevelDotPlayable(int dotIndex) override { return dotIndex == GetFarthestUnlockedDotIndex(); }
    std::optional<SagaCore::SagaAvatarInfo> CreateMeAvatarInfo() override;
    std::shared_ptr<screens::IFlow> CreateFlowForDot(int dotIndex) override;
    Fibers::Coroutine PostPlayFlowSequence(int nextDotIndexToOpen) override;
    Fibers::Coroutine AfterScreenAcquired() override;
    void AfterScreenLost() override;

    void HandleExitClicked() { End(); }
    bool IsSlideLevel(int index) const { return services_.levelDatabase->IsSlideLevel(index); }
    bool IsLadderLevel(int index) const { return services_.levelDatabase->IsLadderLevel(index); }
    // `current` stepped `steps` times, stopping at the map's last level; `current` for 0 or fewer.
    levels::LevelProxy NextLevel(const levels::LevelProxy& current, int steps);
    // False while "cf" is not set; else ends the flow, deactivates the instance and is true.
    bool IsFeatureCompleted();

    // The wheel's roll, stored before the wheel stops, and the wheel's rest.
    void WheelClicked(const WheelSlot& slot);
    void WheelStopped(const WheelSlot& slot);
    // The walk and the camera after a spin; terminated when idle.
    Fibers::Fiber& MoveStepsFiber() { return moveStepsFiber; }
    Fibers::Fiber& CameraFollowFiber() { return cameraFollowFiber; }
    SlidesAndLaddersRewardController& RewardController() { return *services_.rewardController; }

    engine::EventView<int> OnLaddderUsed() { return onLaddderUsed; }
    engine::EventView<int> OnSlideUsed() { return onSlideUsed; }
    // (slot, index before the spin, index the spin leads to, spins of the instance)
    engine::EventView<const WheelSlot&, int, int, int> OnWheelSpinResult() { return onWheelSpinResult; }
    engine::EventView<> OnLevelResultFlowCompleted() { return onLevelResultFlowCompleted; }
    // (session id, level index) when back on top after an event level.
    engine::EventView<const std::string&, int> OnGameSessionReceived() { return onGameSessionReceived; }

protected:
    // The stage shows the overlay; the base's is not used.
    MapEvents::IEventMapOverlay& Overlay() override;

private:
    static Fibers::Coroutine EntrySequence(SlidesAndLaddersMapFlow* self);
    static Fibers::Coroutine LevelResult(SlidesAndLaddersMapFlow* self);
    static Fibers::Coroutine ClimbOrSlide(SlidesAndLaddersMapFlow* self, levels::LevelProxy current, levels::LevelProxy next);
    static Fibers::Coroutine WheelResultSteps(SlidesAndLaddersMapFlow* self);
    static Fibers::Coroutine CameraFollow(SlidesAndLaddersMapFlow* self, int dotIndex, float seconds);
    static Fibers::Coroutine EndChestCheck(SlidesAndLaddersMapFlow* self, std::function<void()> onViewDidAppear);
    void StartLandedLevel();
    ISlidesAndLaddersFeatureProgression& Progression() { return *services_.progression; }
    levels::LevelProxy LevelAt(int index) { return services_.levelDatabase->GetLevelProxy(index); }

    SlidesAndLaddersMapFlowServices services_;
    engine::Subscription stackChanged;
    bool overlayShown = false;
    engine::Event<int> onLaddderUsed;
    engine::Event<int> onSlideUsed;
    engine::Event<const WheelSlot&, int, int, int> onWheelSpinResult;
    engine::Event<> onLevelResultFlowCompleted;
    engine::Event<const std::string&, int> onGameSessionReceived;
    // Last: stopped first, while what their coroutines read still exists.
    Fibers::Fiber moveStepsFiber;
    Fibers::Fiber cameraFollowFiber;
};

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
