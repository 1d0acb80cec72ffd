/*
 * Drives a map screen from its push to its pop. Run pushes the flow to the full screen and idles
 * until EndThisFlow; ScreenAcquired builds the views, ScreenReady releases a waiting start
 * sequence, and ScreenLost takes everything down again. Enter starts the sequence each time the
 * flow is entered, and the sequence waits for the ready flag, so the two may come in either order.
 * Sequences share one fiber, and a request made while it is busy is dropped.
 */
#include "game/map/core/MapFlow.h"

#include "core/fibers/FiberHelper.h"
#include "game/map/core/MapFacade.h"
#include "game/map/streaming/dots/MapDot.h"
#include "services/device/bridges/ActivityManager.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace VantrelModules::SagaCore {

// The content controller is built from the members mapIdentifier and mapFacade, which are declared
// before it and so already set; the parameters have been moved from by then.
MapFlow::MapFlow(levels::MapIdentifier mapIdentifierValue, std::shared_ptr<IMapFacade> facade,
                 screens::IFullScreenManager& fullScreen, screens::IFlowStack& stack)
    : mapIdentifier(std::move(mapIdentifierValue)),
      mapFacade(std::move(facade)),
      mapContentController(mapFacade->CreateMapContentController(mapIdentifier)),
      fullScreenManager(fullScreen),
      flowStack(stack) {
    // Capturing this is sound because the subscription is a member declared after the content
    // controller, so it is destroyed before both the controller and the flow's remaining state.
    dotClickedSubscription =
        mapContentController->DotClicked().Subscribe([this](PuzzleGame::MapStreaming::MapDotBase* dot) { DotClicked(dot); });
}

MapFlow::~MapFlow() = default;

// The coroutine's shared pointer keeps the flow alive while it runs. shared_from_this throws
// std::bad_weak_ptr if no shared_ptr owns the flow.
Fibers::Coroutine MapFlow::Run() { return RunLoop(shared_from_this()); }

Fibers::Coroutine MapFlow::RunLoop(std::shared_ptr<MapFlow> self) {
    // The popup sequence runs on the flow's own fiber and holds the flow (as the popups' provider):
    // it ends with the flow's run, also a terminated one, or the two would keep each other alive.
    MapFlow* flow = self.get();
    Fibers::OnExitHandler endSequence = [flow] { flow->popupSequenceFiber.Terminate(); };
    co_yield Fibers::OnExit(std::move(endSequence));
    self->visibleAvatarDotIndex = self->GetFarthestUnlockedDotIndex();
    // Running before the push: the first start sequence runs while the push is still finishing,
    // and an end it asks for then must not be lost.
    self->runningLoop = true;
    if (self->autoPushToFullscreen) {
        Fibers::Coroutine push = self->fullScreenManager.Push(self);
        co_yield std::move(push);
    }
    while (self->runningLoop) co_yield nullptr;
    // Reached only when the loop ends through EndThisFlow; a flow with autoPushToFullscreen off
    // neither pushes nor pops.
    if (self->autoPushToFullscreen) {
        Fibers::Coroutine pop = self->fullScreenManager.Pop();
        co_yield std::move(pop);
    }
}

Fibers::Coroutine MapFlow::ScreenAcquired() { return Acquire(this); }

Fibers::Coroutine MapFlow::Acquire(MapFlow* self) {
    self->ableToRunStartSequence = false;
    self->screenReady = false;
    self->didChangeScreenWhileInOtherFlow = true;
    // Views come first: the jump to the farthest dot and the plug-ins' ViewsCreated calls work on
    // the content built here.
    self->mapContentController->CreateViews(*self, self->GetMapStreamerDataProvider());
    self->mapContentController->JumpToDot(self->GetFarthestUnlockedDotIndex());
    // A copy: a plug-in added while the others are told hears of views at the next acquisition.
    const std::vector<std::shared_ptr<IMapPlugin>> plugins = self->mapFacade->MapPlugins();
    for (const std::shared_ptr<IMapPlugin>& plugin : plugins) plugin->ViewsCreated(self->mapIdentifier, *self->mapContentController, *self);
    Fibers::Coroutine after = self->AfterScreenAcquired();
    if (after) co_yield std::move(after);
    self->RegisterEnterForeground();
}

void MapFlow::ScreenReady() {
    ableToRunStartSequence = true;
    screenReady = true;
}

void MapFlow::ScreenLost() {
    // Goes first so that a resume event cannot reach the flow while its views are being taken
    // down.
    UnregisterEnterForeground();
    ableToRunStartSequence = false;
    screenReady = false;
    // Exit handlers run: input blocked by a walk is enabled again.
    popupSequenceFiber.Terminate();
    AfterScreenLost();
    const std::vector<std::shared_ptr<IMapPlugin>> plugins = mapFacade->MapPlugins();
    for (const std::shared_ptr<IMapPlugin>& plugin : plugins) plugin->ViewsDestroyed(mapIdentifier, *mapContentController);
    // Comes last: the subclass and the plug-ins are told while the content still has its views.
    mapContentController->DestroyViews();
}

void MapFlow::Enter(const std::shared_ptr<screens::IFlow>& previousFlow) {
    // A flow that never took the screen (the gate flow's gift shows over the map) brings no new
    // ScreenReady: the screen this flow kept is ready still, or its start sequence would wait forever.
    if (screenReady && !didChangeScreenWhileInOtherFlow && popupSequenceFiber.IsTerminated()) ableToRunStartSequence = true;
    // The cast gives null when there is no previous flow or it names no next dot; Start then works
    // with -1.
    RunStartSequence(std::dynamic_pointer_cast<INextMapDot>(previousFlow));
}

// Cleared on leaving and set again by Acquire, so in Enter the flag tells whether the screen was
// acquired anew in between.
void MapFlow::Leave(const std::shared_ptr<screens::IFlow>&) { didChangeScreenWhileInOtherFlow = false; }

void MapFlow::StartOnSequenceFiber(Fibers::Coroutine sequence) {
    if (!popupSequenceFiber.IsTerminated()) return;
    popupSequenceFiber.Start(std::move(sequence));
}

void MapFlow::RunStartSequence(std::shared_ptr<INextMapDot> nextMapDot) {
    // Checked before StartSequence is called, so no coroutine is made only to be thrown away.
    if (!popupSequenceFiber.IsTerminated()) return;
    StartOnSequenceFiber(StartSequence(std::move(nextMapDot)));
}

void MapFlow::RunPostPlayFlowSequence() {
    if (!popupSequenceFiber.IsTerminated()) return;
    StartOnSequenceFiber(PostPlayFlowSequence());
}

Fibers::Coroutine MapFlow::StartSequence(std::shared_ptr<INextMapDot> nextMapDot) { return Start(this, std::move(nextMapDot)); }

Fibers::Coroutine MapFlow::Start(MapFlow* self, std::shared_ptr<INextMapDot> nextMapDot) {
    Fibers::Coroutine wait = self->WaitForScreenToBeReady();
    co_yield std::move(wait);
    int nextDotIndexToOpen = -1;
    // Indices below 1 become -1, in line with SequenceInfo::AnyDotToOpen: an answer of 0 is passed
    // on as -1, an answer of 12 as 12.
    if (nextMapDot && nextMapDot->NextDotIndexToOpen() >= 1) nextDotIndexToOpen = nextMapDot->NextDotIndexToOpen();
    Fibers::Coroutine hooks = self->preAvatarProgression.InvokeAll(SequenceInfo{nextDotIndexToOpen});
    co_yield std::move(hooks);
    Fibers::Coroutine postPlay = self->PostPlayFlowSequence(nextDotIndexToOpen);
    if (postPlay) co_yield std::move(postPlay);
    // Uses up the readiness: the next start sequence waits until ScreenReady or Enter sets the
    // flag again.
    self->ableToRunStartSequence = false;
}

Fibers::Coroutine MapFlow::WaitForScreenToBeReady() { return WaitForReady(this); }

Fibers::Coroutine MapFlow::WaitForReady(MapFlow* self) {
    while (!self->ableToRunStartSequence) co_yield nullptr;
}

void MapFlow::DotClicked(PuzzleGame::MapStreaming::MapDotBase* dot) {
    if (!dot) return;
    const int levelId = dot->LevelId();
    const screens::IFlow* top = flowStack.Top().get();
    // A tap counts only while this flow is on top of the stack, so a second tap cannot push
    // another flow over the first. With 12 as the farthest dot, the default check accepts 12 and
    // refuses 13.
    if (IsLevelDotPlayable(levelId) && top == static_cast<const screens::IFlow*>(this)) StartFlowForDot(levelId);
}

// A null flow from the subclass means that the dot opens nothing.
void MapFlow::StartFlowForDot(int dotIndex) {
    if (std::shared_ptr<screens::IFlow> flow = CreateFlowForDot(dotIndex)) flowStack.Push(std::move(flow));
}

bool MapFlow::IsMapIdle() const {
    return popupSequenceFiber.IsTerminated() && flowStack.Top().get() == static_cast<const screens::IFlow*>(this) &&
           fullScreenManager.Top().get() == static_cast<const screens::IFullScreenOwner*>(this);
}

Fibers::Coroutine MapFlow::AnimateAvatarProgressIfAny() { return AnimateProgress(this); }

Fibers::Coroutine MapFlow::AnimateProgress(MapFlow* self) {
    OmbrelUI::UICamera::DisableInput();
    Fibers::OnExitHandler enable = [] { OmbrelUI::UICamera::EnableInput(); };
    // Registered before the walk starts, so input comes back even if the fiber is terminated
    // halfway.
    co_yield Fibers::OnExit(std::move(enable));
    const int farthest = self->GetFarthestUnlockedDotIndex();
    Fibers::Coroutine both = Fibers::FiberHelper::RunParallel(self->mapContentController->PanToDot(farthest, kProgressPanSeconds),
                                                              self->mapContentController->Avatars().AnimateProgressIfAny());
    co_yield std::move(both);
    // Set only after the pan and the walk have both ended; a walk cut short leaves the previous
    // index, and the hooks below are not called.
    self->visibleAvatarDotIndex = self->GetFarthestUnlockedDotIndex();
    Fibers::Coroutine hooks = self->avatarProgressedToDotIndex.InvokeAll(self->GetFarthestUnlockedDotIndex());
    co_yield std::move(hooks);
}

void MapFlow::RegisterEnterForeground() {
    enterForegroundSubscription =
        DeviceUtils::ActivityManager::onResumeEvent().Subscribe([this] { OnApplicationWillEnterForeground(); });
}

}  // namespace VantrelModules::SagaCore
