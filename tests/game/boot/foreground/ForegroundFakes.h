// Stand-ins for the enter-foreground tests: a view manager whose top view the test sets, a
// placement runner whose runs last until the test lets them end, a popup manager with a running
// flag, life-cycle events the test raises, and a play flow whose game carries a start info.
#pragma once

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/level/PlayLevelImplementation.h"
#include "game/screens/flows/hooks/HookList.h"
#include "game/screens/placements/MapPopupManager.h"
#include "game/screens/placements/PlacementIdentifier.h"
#include "game/screens/placements/PlacementRunners.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <memory>
#include <string>
#include <vector>

namespace foreground_test {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

// One answer is under the test's control, the top view. The other queries report nothing found or
// nothing animating, and the moves do nothing.
class TopViewManager final : public OmbrelUI::IUIViewManager {
public:
    // Not owned: the test points it at a view that lives elsewhere and must keep that view alive
    // while it is set. Null stands for a screen with no view.
    OmbrelUI::IUIView* top = nullptr;

    // The five view events share one private event that this class never raises, so code can
    // subscribe to them and hears nothing.
    engine::EventView<OmbrelUI::IUIView*> ViewWillAppear() override { return event; }
    engine::EventView<OmbrelUI::IUIView*> ViewDidDisappear() override { return event; }
    engine::EventView<OmbrelUI::IUIView*> ViewWillDisappear() override { return event; }
    engine::EventView<OmbrelUI::IUIView*> OnViewStackPop() override { return event; }
    engine::EventView<OmbrelUI::IUIView*> OnViewStackPush() override { return event; }
    bool AnyViewsAnimating() const override { return false; }
    OmbrelUI::UICamera* FindCameraFromObjectLayer(int) const override { return nullptr; }
    OmbrelUI::IUIView* GetTopLayerView() const override { return top; }
    void MoveLayerToTop(OmbrelUI::UIViewLayer&) override {}
    void MoveViewToTop(const OmbrelUI::IUIView&) override {}
    void MoveViewBelowOtherView(const OmbrelUI::IUIView&, const OmbrelUI::IUIView&) override {}
    OmbrelUI::UIViewLayer* ObtainLayer(OmbrelUI::UIView&) override { return nullptr; }

protected:
    // The show calls report false and leave `top` as it is, so showing a view through this manager
    // does not bring it to the top. A test has to set `top` itself.
    bool ShowTemplateWith(std::shared_ptr<OmbrelUI::UIViewState>, const OmbrelUI::UIView*, OmbrelUI::OptionalViewParameters) override { return false; }
    bool ShowInstanceWith(std::shared_ptr<OmbrelUI::UIViewState>, OmbrelUI::UIView*, OmbrelUI::OptionalViewParameters) override { return false; }
    bool ShowTypeWith(std::shared_ptr<OmbrelUI::UIViewState>, std::type_index, OmbrelUI::OptionalViewParameters) override { return false; }
    bool ShowNameWith(std::shared_ptr<OmbrelUI::UIViewState>, const std::string&, OmbrelUI::OptionalViewParameters) override { return false; }
    OmbrelUI::IUIView* FindViewWhere(const std::function<engine::Component*(const engine::GameObject&)>&) const override { return nullptr; }

private:
    engine::Event<OmbrelUI::IUIView*> event;
};

// Logs "breakable <id>" or "non-breakable <id>" when a run starts; a run lasts until `release`.
class HeldPlacementRunner final : public placements::IPlacementRunner {
public:
    // Entries are added in the order of the calls and never cleared, so a test reads the whole
    // history of the runner at its end.
    std::vector<std::string> log;
    // Set by the test, not by Run: a held run does not show up in RunningPlacementId. To look busy
    // to code that asks for the running placement, the test has to put an id here.
    std::string running;
    // Shared by all runs of this runner and not reset by them. While it stays true, a new run ends
    // as soon as it is resumed.
    bool release = false;

    // This is a plain function that returns Hold's coroutine, so the entry is written at the call
    // itself, even if the engine is never stepped. The result is read but never set, so a held run
    // does not report a broken flow.
    Fibers::Coroutine Run(const placements::BreakablePlacementIdentifier& placement, Fibers::EnumeratorResult<bool> wasFlowBroken) override {
        log.push_back("breakable " + placement.ID() + (wasFlowBroken.value() ? " (result set)" : ""));
        return Hold(this);
    }
    Fibers::Coroutine Run(const placements::NonBreakablePlacementIdentifier& placement) override {
        log.push_back("non-breakable " + placement.ID());
        return Hold(this);
    }
    std::string RunningPlacementId() const override { return running; }
    void SetOverrideCategoryViewLimit(placements::PlacementCategory, int) override {}
    void RemoveOverrideCategoryViewLimit(placements::PlacementCategory) override {}

private:
    // Static, with the runner passed as a raw pointer that the coroutine keeps. That does not hold
    // the runner alive, so it must still exist whenever the coroutine is resumed. The flag is
    // tested before each yield: a release ends the run at its next resumption.
    static Fibers::Coroutine Hold(HeldPlacementRunner* self) {
        while (!self->release) co_yield nullptr;
    }
};

class FlaggedPopupManager final : public placements::IMapPopupManager {
public:
    // Changed by the test alone; the Run methods below return an empty coroutine and leave it as
    // it was.
    bool running = false;
    bool IsPopupFlowRunning() const override { return running; }
    std::shared_ptr<placements::IPopupManagerProvider> popupManagerProvider() const override { return nullptr; }
    const placements::PopupResult& popupResult() const override { return result; }
    void ConsumeNewSession() override {}
    void RegisterPopupObject(std::shared_ptr<placements::IMapPopup>) override {}
    Fibers::Coroutine Run(std::shared_ptr<placements::IPopupManagerProvider>, bool, int) override { return {}; }
    Fibers::Coroutine RunCustomLocation(std::shared_ptr<placements::IPopupManagerProvider>, bool, int, placements::PopupLocation) override {
        return {};
    }

private:
    // Kept as a member because `popupResult` returns a reference, which must stay valid after the
    // call.
    placements::PopupResult result;
};

class RaisedLifeCycle final : public VantrelModules::Foundation::IApplicationLifeCycleEvents {
public:
    // Hands out a view of the public event below; a test raises it by calling `foreground()` on
    // this object, and subscribers get it through this view.
    VantrelModules::Foundation::EventView<> ApplicationWillEnterForeground() override { return foreground; }
    VantrelModules::Foundation::EventView<> BootCompleted() override { return boot; }
    // Does not raise `boot`. A test that wants BootCompleted to be heard has to raise that event
    // itself.
    void BootWasCompleted() override {}
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
    engine::Event<> foreground;
    engine::Event<> boot;
};

// A play level that answers only its start info; none until the test sets one.
class StartInfoLevel final : public lp::IPlayLevelImplementation {
public:
    std::shared_ptr<lp::LevelStartInfo> startInfo;

    // Returns the shared object, not a copy, so a test that changes the start info afterwards
    // changes what the reader sees. It is null until a test assigns one.
    std::shared_ptr<lp::LevelStartInfo> CurrentLevelStartInfo() const override { return startInfo; }
    void RegisterSelectedPregameBoosterCallback(lp::BoosterInfoCallback) override {}
    std::shared_ptr<board::LevelSession> Session() const override { return nullptr; }
    engine::EventView<std::int32_t> MovesUsed() override { return moves; }
    lp::LevelInformation GetLevelInformation() override { return {}; }
    void Initialize(const levels::LevelProxy&, std::shared_ptr<lp::IPlayFlowContext>) override {}
    void CreateViews(std::shared_ptr<lp::ILevelStartInfo>) override {}
    void DestroyViews() override {}
    lp::LevelAttemptInfo StartAttempt() override { return {}; }
    // The coroutine is empty and the result argument is left untouched, as in the other coroutines
    // of this class. Code that waits for an end state gets no outcome from it.
    Fibers::Coroutine PlayUntilImmediateEndState(Fibers::EnumeratorResult<lp::LevelEndResult>) override { return {}; }
    std::shared_ptr<lp::ILevelSessionStats> ConcludeAttemptAndGetStats() override { return nullptr; }
    std::shared_ptr<lp::ILevelSessionStats> GetStats() override { return nullptr; }
    Fibers::Coroutine RunContinueFlow(Fibers::EnumeratorResult<lp::KeepPlayingResult>) override { return {}; }
    Fibers::Coroutine ShowOutOfLivesView(Fibers::EnumeratorResult<bool>) override { return {}; }
    std::shared_ptr<lp::ILevelStartInfo> CreateLevelStartInfo() override { return nullptr; }
    std::vector<lp::BoosterInfo> GetBoosterInfo() override { return {}; }

private:
    engine::Event<std::int32_t> moves;
};

// A flow that is its hook lists, its game and its end event.
class GameFlow final : public lp::ICorePlayFlow {
public:
    // Returned as it stands by GameImplementation. A flow without a game answers null there, so a
    // test that needs a start info assigns the game before it announces the flow.
    std::shared_ptr<lp::IPlayLevel> game;
    // Run does nothing and never raises this, so a flow ends when the test calls it, at whatever
    // point the test chooses.
    engine::Event<> flowEnded;
    // Public, unlike the other hook lists, so a test can reach it directly and not just through
    // LevelEndedHook.
    screens::HookList<lp::AttemptPtr> levelEnded;

    Fibers::Coroutine Run() override { return {}; }
    void OnExit() override {}
    Fibers::Coroutine ScreenAcquired() override { return {}; }
    void ScreenLost() override {}
    void ScreenReady() override {}
    Fibers::Coroutine AttemptStarted(lp::AttemptPtr) override { return {}; }
    Fibers::Coroutine AttemptEnded(lp::AttemptPtr) override { return {}; }
    Fibers::Coroutine AttemptContinued(lp::AttemptPtr, lp::KeepPlayingResult) override { return {}; }
    Fibers::Coroutine ContinueDismissed(lp::AttemptPtr, Fibers::EnumeratorResult<lp::KeepPlayingResult>) override { return {}; }
    // Start and end of a session share one event that is not raised in this class, so subscribers
    // to either stay silent.
    engine::EventView<lp::SessionPtr> LevelSessionStarted() override { return sessions; }
    engine::EventView<lp::SessionPtr> LevelSessionEnded() override { return sessions; }
    engine::EventView<> PlayFlowEnded() override { return flowEnded; }
    // The hook getters return references that callers may add to, so each list is a member that
    // lives as long as the flow.
    lp::StartViewInitializedHookList& StartViewInitializedHook() override { return startView; }
    lp::AttemptHookList& LevelStartedHook() override { return levelStarted; }
    lp::ContinueDismissedHookList& ContinueDismissedHook() override { return continueDismissed; }
    lp::LevelContinuedHookList& LevelContinuedHook() override { return levelContinued; }
    lp::AttemptHookList& LevelEndedHook() override { return levelEnded; }
    lp::ResultsShownHookList& ResultsShownHook() override { return resultsShown; }
    lp::UserDismissedOutOfLivesHookList& UserDismissedOutOfLives() override { return outOfLives; }
    const levels::LevelProxy& LevelProxy() const override { return proxy; }
    lp::PostLevelPlayedAction FinalPostLevelAction() const override { return lp::PostLevelPlayedAction::Exit; }
    lp::AttemptPtr FinalLevelAttempt() const override { return nullptr; }
    bool CancelledAtFirstBoosterSelection() const override { return false; }
    std::shared_ptr<lp::IPlayLevel> GameImplementation() const override { return game; }
    std::shared_ptr<lp::IPlayFlowContext> PlayFlowContext() const override { return nullptr; }
    Fibers::Coroutine EnsureGameScreen() override { return {}; }

private:
    engine::Event<lp::SessionPtr> sessions;
    screens::HookList<levels::LevelProxy, bool> startView;
    screens::HookList<lp::AttemptPtr> levelStarted;
    screens::BreakableHookList<lp::AttemptPtr> continueDismissed;
    screens::HookList<lp::AttemptPtr, lp::KeepPlayingResult> levelContinued;
    screens::HookList<std::shared_ptr<lp::ICorePlayFlow>, lp::PostLevelPlayedAction> resultsShown;
    screens::HookList<lp::SessionPtr> outOfLives;
    // A fixed level on the map "Main" with the single index 0. It is a member because LevelProxy
    // returns a reference to it.
    levels::LevelProxy proxy{levels::MapIdentifier("Main"), std::vector<int>{0}};
};

// The test plays the part of the flow's creator: it raises `created` with a flow it has made, and
// subscribers receive that flow as a shared pointer.
class FlowEvents final : public lp::IPlayFlowEvents {
public:
    engine::EventView<std::shared_ptr<lp::ICorePlayFlow>> PlayFlowCreated() override { return created; }
    engine::Event<std::shared_ptr<lp::ICorePlayFlow>> created;
};

}  // namespace foreground_test
