/*
 * Runs the event map as a chain of coroutines over two indexes in the stored progression: the
 * current level, where the player stands, and the farthest unlocked one, where the player is
 * headed. A move writes the farthest index first, plays its animation, then sets the current index
 * equal to it, so a gap between the two marks an unfinished move that the constructor closes. The
 * wheel's callbacks start a walk and a camera pan on two fibers, while the sequence after a played
 * level handles chest, ladder or slide. Both routes end in the same end chest check and event
 * completion test.
 */
#include "game/mapevents/slidesandladders/flow/SlidesAndLaddersMapFlow.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "game/mapevents/slidesandladders/levels/SlidesAndLaddersPlayFlow.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace {

// The stage shows this flow's overlay; the base never asks for one.
class NoOverlay final : public MapEvents::IEventMapOverlay {
public:
    void ShowMapButtonView(std::function<void()>) override {}
    void CloseMapButtonView() override {}
};

// Reads the list, appends and writes it back; an index already present leaves the record
// untouched. That makes it harmless for a win to be recorded by LevelResult and then again by the
// constructor when the session was cut in between.
void AddCompleted(ISlidesAndLaddersFeatureProgression& progression, int index) {
    std::vector<std::int32_t> completed = progression.CompletedLevels();
    if (std::find(completed.begin(), completed.end(), index) != completed.end()) return;
    completed.push_back(index);
    progression.SetCompletedLevels(std::move(completed));
}

bool Contains(const std::vector<std::int32_t>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Runs while services_ is being initialised, so a missing service throws before the fibers are
// built and before the constructor's body dereferences progression. instanceData and
// deactivateFeature are not checked here because their uses test for null.
SlidesAndLaddersMapFlowServices Checked(SlidesAndLaddersMapFlowServices services) {
    if (!services.progression) throw std::invalid_argument("SlidesAndLaddersMapFlow: no progression");
    if (!services.levelDatabase) throw std::invalid_argument("SlidesAndLaddersMapFlow: no level database");
    if (!services.lives) throw std::invalid_argument("SlidesAndLaddersMapFlow: no lives");
    if (!services.rewardController) throw std::invalid_argument("SlidesAndLaddersMapFlow: no reward controller");
    if (!services.stage) throw std::invalid_argument("SlidesAndLaddersMapFlow: no stage");
    if (!services.createPlayFlow) throw std::invalid_argument("SlidesAndLaddersMapFlow: no play flows");
    return services;
}

}  // namespace

// services_ has to be initialised before the two fibers, which read their bucket from it; the
// member order in the class guarantees that.
SlidesAndLaddersMapFlow::SlidesAndLaddersMapFlow(levels::MapIdentifier mapIdentifier, std::shared_ptr<SagaCore::IMapFacade> mapFacade,
                                                 screens::IFullScreenManager& fullScreenManager, screens::IFlowStack& flowStack,
                                                 SlidesAndLaddersMapFlowServices services)
    : EventMapFlow(std::move(mapIdentifier), std::move(mapFacade), fullScreenManager, flowStack),
      services_(Checked(std::move(services))),
      moveStepsFiber(services_.bucket),
      cameraFollowFiber(services_.bucket) {
    ISlidesAndLaddersFeatureProgression& progression = Progression();
    const ResultState state = progression.GetResultState();
    // A win not processed before the map was left is recorded, but pays no chest and climbs no
    // ladder; a slide stored but not finished gives the wheel back.
    if (state == ResultState::Completed) {
        AddCompleted(progression, progression.CurrentLevelIndex());
        progression.SetResultState(ResultState::None);
    } else if (state == ResultState::Failed && progression.FarthestUnlockedLevelIndex() < progression.CurrentLevelIndex()) {
        // A lost level with the farthest index below the current one means ClimbOrSlide stored the
        // slide's foot but did not reach its end. With current 12 and farthest 5, the wheel reset
        // that follows the ride was still to come, so spinning is allowed here instead.
        progression.SetCanSpinWheel(true);
        progression.SetResultState(ResultState::None);
    }
    // Finishes any interrupted move without animation. After a roll of 3 from level 4, the record
    // holds current 4 and farthest 7, and the player resumes on 7.
    progression.SetCurrentLevelIndex(progression.FarthestUnlockedLevelIndex());
}

SlidesAndLaddersMapFlow::~SlidesAndLaddersMapFlow() {
    moveStepsFiber.Terminate();
    cameraFollowFiber.Terminate();
}

int SlidesAndLaddersMapFlow::GetFarthestUnlockedDotIndex() { return Progression().FarthestUnlockedLevelIndex(); }

// Takes the farthest index, so between a roll and the end of its walk the avatar info already
// names the destination.
std::optional<SagaCore::SagaAvatarInfo> SlidesAndLaddersMapFlow::CreateMeAvatarInfo() {
    return SagaCore::SagaAvatarInfo{nullptr, Progression().FarthestUnlockedLevelIndex()};
}

// Gives null when the progression does not consider the level ready to play.
std::shared_ptr<screens::IFlow> SlidesAndLaddersMapFlow::CreateFlowForDot(int dotIndex) {
    const levels::LevelProxy level = LevelAt(dotIndex);
    if (!Progression().IsReadyToPlayLevel(level)) return nullptr;
    return services_.createPlayFlow(level);
}

MapEvents::IEventMapOverlay& SlidesAndLaddersMapFlow::Overlay() {
    static NoOverlay none;
    return none;
}

// Subscribes to the flow stack before showing the overlay. A session is reported only when this
// flow comes back on top and the flow it replaces is a play flow; an absent session id is sent as
// an empty string.
Fibers::Coroutine SlidesAndLaddersMapFlow::AfterScreenAcquired() {
    SlidesAndLaddersMapFlow* self = this;
    stackChanged = FlowStack().Changed().Subscribe([self](const std::shared_ptr<screens::IFlow>& newFlow, const std::shared_ptr<screens::IFlow>& oldFlow) {
        if (newFlow.get() != static_cast<screens::IFlow*>(self)) return;
        const auto played = std::dynamic_pointer_cast<SlidesAndLaddersPlayFlow>(oldFlow);
        if (!played) return;
        self->onGameSessionReceived.Invoke(played->PlayedLevelSessionId().value_or(std::string()), played->PlayedLevelNumber());
    });
    // The flow outlives the overlay: the stage closes it as the flow loses the screen.
    services_.stage->ShowOverlay(
        *this, [self](const WheelSlot& slot) { self->WheelClicked(slot); }, [self](const WheelSlot& slot) { self->WheelStopped(slot); },
        [self] { self->HandleExitClicked(); });
    overlayShown = true;
    return {};
}

void SlidesAndLaddersMapFlow::AfterScreenLost() {
    stackChanged.Unsubscribe();
    // The flag pairs each CloseOverlay with an earlier ShowOverlay, so losing the screen without
    // having shown the overlay closes nothing.
    if (!overlayShown) return;
    overlayShown = false;
    services_.stage->CloseOverlay();
}

// Steps one index at a time and stops early at the end. With 30 levels, 5 steps from index 27 pass
// 28 and stop at 29. An invalid `current` comes back unchanged.
levels::LevelProxy SlidesAndLaddersMapFlow::NextLevel(const levels::LevelProxy& current, int steps) {
    const int count = services_.levelDatabase->NumberOfLevels();
    levels::LevelProxy level = current;
    for (int i = 0; i < steps; ++i) {
        if (!level.IsValid() || level.Index() + 1 >= count) break;
        level = LevelAt(level.Index() + 1);
    }
    return level;
}

// Besides testing, this ends the flow, so the coroutines that call it return at once on true and
// write nothing more to the progression.
bool SlidesAndLaddersMapFlow::IsFeatureCompleted() {
    if (!Progression().CompletedFeature()) return false;
    End();
    if (services_.deactivateFeature) services_.deactivateFeature();
    return true;
}

Fibers::Coroutine SlidesAndLaddersMapFlow::PostPlayFlowSequence(int) { return EntrySequence(this); }

Fibers::Coroutine SlidesAndLaddersMapFlow::EntrySequence(SlidesAndLaddersMapFlow* self) {
    self->services_.stage->RefreshWheel();
    // Until the first tutorial has been shown, no level result is processed; WheelClicked sets
    // that flag on the first roll that moves the player.
    if (!self->Progression().HasShownInitialTutorial()) {
        self->services_.stage->StartTutorial();
        co_return;
    }
    Fibers::Coroutine result = LevelResult(self);
    co_yield std::move(result);
}

Fibers::Coroutine SlidesAndLaddersMapFlow::LevelResult(SlidesAndLaddersMapFlow* self) {
    ISlidesAndLaddersFeatureProgression& progression = self->Progression();
    // State and index are copied up front because ClimbOrSlide changes the current index. The
    // stored state stays set until the last line, which lets the constructor recognise a result
    // that was cut short.
    const ResultState state = progression.GetResultState();
    const int current = progression.CurrentLevelIndex();
    if (state == ResultState::Completed) {
        AddCompleted(progression, current);
        Fibers::Coroutine chest = self->RewardController().CheckForLevelRewards(current);
        co_yield std::move(chest);
        self->GetMapContentController().Refresh();
    }
    if (state == ResultState::Completed || state == ResultState::Failed) {
        const levels::LevelProxy from = self->LevelAt(current);
        // The flag asks for the move of a won or a lost level. A win on 5 with a ladder to 9
        // reports distance 4; a loss on 12 with a slide to 5 reports 7. An invalid or unchanged
        // target means no ride.
        const levels::LevelProxy to = self->services_.levelDatabase->NextLevel(from, state == ResultState::Completed);
        if (to.IsValid() && to.Index() != from.Index()) {
            const int distance = std::abs(to.Index() - from.Index());
            if (to.Index() > from.Index()) self->onLaddderUsed.Invoke(distance);
            else self->onSlideUsed.Invoke(distance);
            Fibers::Coroutine move = ClimbOrSlide(self, from, to);
            co_yield std::move(move);
        }
    }
    // Comes after the ride because it reads the current index, so a ladder that ends on the chest
    // opens it in the same sequence.
    Fibers::Coroutine endChest = EndChestCheck(self, nullptr);
    co_yield std::move(endChest);
    self->onLevelResultFlowCompleted.Invoke();
    if (self->IsFeatureCompleted()) co_return;
    // Only a win resets the wheel here. A loss that led down a slide has had its reset in
    // ClimbOrSlide, and a loss without a slide leaves the wheel as it was.
    if (state == ResultState::Completed) {
        self->services_.stage->ResetWheel();
        self->services_.stage->PlayWheelAvailableEffect();
    }
    progression.SetResultState(ResultState::None);
}

Fibers::Coroutine SlidesAndLaddersMapFlow::ClimbOrSlide(SlidesAndLaddersMapFlow* self, levels::LevelProxy current, levels::LevelProxy next) {
    ISlidesAndLaddersFeatureProgression& progression = self->Progression();
    // Stored before the ride so that an interruption keeps the destination. The current index must
    // stay on the start until the end of this coroutine, since the slide reward below needs both
    // ends of the slide.
    progression.SetFarthestUnlockedLevelIndex(next.Index());
    const bool isSlide = next.HumanNumber() < current.HumanNumber();
    const std::string pathId = isSlide ? SlidesAndLaddersHelperMethods::GetIdForSlide(current.HumanNumber())
                                       : SlidesAndLaddersHelperMethods::GetIdForLadder(current.HumanNumber());
    Fibers::Coroutine ride = self->services_.stage->RideAlongPath(pathId, isSlide);
    // The stage gives an empty coroutine when no path has this name; the move then goes on without
    // a ride.
    if (ride) co_yield std::move(ride);
    self->GetMapContentController().Refresh();
    if (isSlide) {
        // The last argument is the index of the map's last level, 29 for 30 levels.
        Fibers::Coroutine reward = self->RewardController().AddSlideRewardsToFeatureRewards(
            progression.CurrentLevelIndex(), progression.FarthestUnlockedLevelIndex(), self->services_.levelDatabase->NumberOfLevels() - 1);
        co_yield std::move(reward);
        self->services_.stage->ResetWheel();
        self->services_.stage->PlayWheelAvailableEffect();
    }
    co_yield Fibers::Wait(0.3f);
    progression.SetCurrentLevelIndex(progression.FarthestUnlockedLevelIndex());
    co_yield nullptr;
}

// Stores the outcome of the roll but leaves the current index alone, as WheelStopped and the walk
// still start from it. A slot with 0 steps is a reward slot: it counts as a spin, but neither uses
// up the wheel nor marks the tutorial as shown.
void SlidesAndLaddersMapFlow::WheelClicked(const WheelSlot& slot) {
    ISlidesAndLaddersFeatureProgression& progression = Progression();
    const levels::LevelProxy target = NextLevel(LevelAt(progression.CurrentLevelIndex()), slot.stepsToAdd);
    if (target.IsValid()) progression.SetFarthestUnlockedLevelIndex(target.Index());
    if (const auto record = services_.instanceData ? services_.instanceData->Get() : nullptr) ++record->NumberOfCurrentWheelSpins;
    if (slot.stepsToAdd != 0) {
        // Landing on a level already won keeps the wheel available.
        if (!target.IsValid() || !Contains(progression.CompletedLevels(), target.Index())) progression.SetCanSpinWheel(false);
        progression.SetHasShownInitialTutorial(true);
    }
    progression.SetResultState(ResultState::None);
}

void SlidesAndLaddersMapFlow::WheelStopped(const WheelSlot& slot) {
    ISlidesAndLaddersFeatureProgression& progression = Progression();
    const int current = progression.CurrentLevelIndex();
    // Gives the same target as WheelClicked did, because the current index has not moved since.
    // The spin count sent below already includes this spin.
    const levels::LevelProxy target = NextLevel(LevelAt(current), slot.stepsToAdd);
    onWheelSpinResult.Invoke(slot, current, target.IsValid() ? target.Index() : current, progression.FeatureSpinCount());
    // A reward slot pays out and returns before any fiber starts, so there is no walk and no level
    // start.
    if (slot.stepsToAdd == 0) {
        progression.SetResultState(ResultState::None);
        RewardController().AddWheelRewardToInventory(slot);
        return;
    }
    services_.stage->DisableInput();
    progression.SetResultState(ResultState::WheelSpin);
    // The last step has its own, longer time: 4 steps give 3 * 0.35 + 0.9 = 1.95 seconds, and 1
    // step gives 0.9.
    const float panSeconds = static_cast<float>(slot.stepsToAdd - 1) * MAP_STEPS_DURATION + LAST_MAP_STEP_DURATION;
    moveStepsFiber.Start(WheelResultSteps(this));
    cameraFollowFiber.Start(CameraFollow(this, target.IsValid() ? target.Index() : current, panSeconds));
}

Fibers::Coroutine SlidesAndLaddersMapFlow::CameraFollow(SlidesAndLaddersMapFlow* self, int dotIndex, float seconds) {
    // The same delay as in WheelResultSteps, so camera and avatar set off together.
    co_yield Fibers::Wait(WAIT_TO_MOVE);
    Fibers::Coroutine pan = self->services_.stage->PanCamera(dotIndex, seconds);
    if (pan) co_yield std::move(pan);
}

Fibers::Coroutine SlidesAndLaddersMapFlow::WheelResultSteps(SlidesAndLaddersMapFlow* self) {
    co_yield Fibers::Wait(WAIT_TO_MOVE);
    ISlidesAndLaddersFeatureProgression& progression = self->Progression();
    ISlidesAndLaddersMapStage& stage = *self->services_.stage;
    Fibers::Coroutine walk = stage.WalkAvatar(progression.CurrentLevelIndex(), progression.FarthestUnlockedLevelIndex());
    if (walk) co_yield std::move(walk);
    self->GetMapContentController().Refresh();
    stage.EnableInput();
    const int landed = progression.FarthestUnlockedLevelIndex();
    if (!progression.HasShownAdditionalTutorial() && (self->IsSlideLevel(landed) || self->IsLadderLevel(landed))) {
        // Marked before the tutorial is shown, so an interruption during it does not bring it up a
        // second time.
        progression.SetHasShownAdditionalTutorial(true);
        Fibers::Coroutine tutorial = stage.ShowAdditionalTutorial();
        if (tutorial) co_yield std::move(tutorial);
    }
    // Only now does the stored position catch up: the walk above needed the old index as its
    // start, and the end chest check and StartLandedLevel read the new one.
    progression.SetCurrentLevelIndex(landed);
    Fibers::Coroutine endChest = EndChestCheck(self, [&stage] { stage.EnableInput(); });
    co_yield std::move(endChest);
    if (self->IsFeatureCompleted()) co_return;
    progression.SetResultState(ResultState::None);
    co_yield Fibers::Wait(WAIT_TO_SHOW_LEVELSTART);
    self->StartLandedLevel();
    stage.EnableInput();
}

void SlidesAndLaddersMapFlow::StartLandedLevel() {
    const auto& lives = *services_.lives;
    // Out of lives nothing starts; a tap on the dot later pushes the play flow, which asks again.
    if (lives.IsOutOfLives() && !lives.HasUnlimitedLives()) return;
    const int current = Progression().CurrentLevelIndex();
    // Starts the level the player stands on, or points to the wheel when that level is not ready
    // to play.
    if (Progression().IsReadyToPlayLevel(LevelAt(current))) StartFlowForDot(current);
    else services_.stage->PlayWheelAvailableEffect();
}

// Does nothing unless the current index is the end chest, and `onViewDidAppear` is not called in
// that case. If the chest was already granted the callback runs directly; otherwise it is handed
// to the reward controller with the grant.
Fibers::Coroutine SlidesAndLaddersMapFlow::EndChestCheck(SlidesAndLaddersMapFlow* self, std::function<void()> onViewDidAppear) {
    ISlidesAndLaddersFeatureProgression& progression = self->Progression();
    if (!progression.IsLevelIndexEndChest(progression.CurrentLevelIndex())) co_return;
    // Set before the grant's save: a session cut during the gift comes back with "cf" set, and the
    // chest, already granted, is not paid again.
    if (progression.CompletedFeature()) {
        if (onViewDidAppear) onViewDidAppear();
        co_return;
    }
    progression.SetCompletedFeature(true);
    Fibers::Coroutine chest = self->RewardController().AddFeatureRewardsToInventory(std::move(onViewDidAppear));
    co_yield std::move(chest);
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
