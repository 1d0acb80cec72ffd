// Test doubles around the pause menu and the quit dialog: recording views, an asset model that
// makes them, a scripted quit consequence, and a factory of real controllers over a board session.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "game/flow/pause/PauseMenuFlow.h"
#include "game/flow/pause/PauseMenuView.h"
#include "game/flow/pause/PauseMenuViewController.h"
#include "game/progression/quit/QuitConsequencesController.h"
#include "tests/core/fibers/FiberTestSupport.h"
#include "tests/game/board/SessionFakes.h"
#include "tests/game/progression/quit/ScriptedConsequence.h"
#include "tests/ui/viewframework/RecordingViewPresentation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pause_test {

using namespace VantrelModules::PuzzleCore::LevelPlaying;
using Log = std::vector<std::string>;

// Runs the real pause flow and its controllers against views that record instead of drawing. A
// test calls PauseWorld::RunPause with a callback that taps the latest menu or dialog; the tap
// raises the view's signal, and the flow's fiber goes on from it when stepped. The views, the
// asset model and the scripted consequence write to one shared log, which gives the order of
// events across them. Closed views stay owned by the asset model, so their texts can still be read
// after the flow has ended.
class RecordingMenu final : public IPauseMenuView, public VantrelModules::ViewFramework::IView {
public:
    explicit RecordingMenu(Log* log) : log(log) {}
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    engine::GameObject* gameObject() const override { return nullptr; }
    void SetLevelDisplayName(const std::string& text) override { displayName = text; }
    void SetLevelInternalName(const std::string& text) override { internalName = text; }
    void SetObjectiveText(const std::string& text) override { objective = text; }
    void CloseView(int result) override { log->push_back("Menu closed " + std::to_string(result)); }
    void TapDismiss() { dismissButtonClicked_(); }
    void TapGoToMap() { goToMapButtonClicked_(); }
    // Presses both developer buttons in one go, complete first and then fail.
    void TapCheats() {
        cheatCompleteClicked_();
        cheatFailClicked_();
    }
    Log* log;
    // Starting from "unset" tells a text that was set to empty from one that was never set, which
    // matters for the internal name, expected to be empty.
    std::string displayName = "unset", internalName = "unset", objective = "unset";
};

// One object plays the dialog, its consequences part and its framework view, so both accessors
// return the object itself and whatever a controller does through either ends up in the same
// record.
class RecordingQuitDialog final : public IQuitLevelView,
                                  public VantrelModules::PlayLevel::IViewWithConsequences,
                                  public VantrelModules::ViewFramework::IView {
public:
    explicit RecordingQuitDialog(Log* log) : log(log) {}
    VantrelModules::ViewFramework::IView& FrameworkView() override { return *this; }
    VantrelModules::PlayLevel::IViewWithConsequences& ConsequencesView() override { return *this; }
    engine::GameObject* gameObject() const override { return nullptr; }
    // Null because the fake has no place to put a consequence's element; a consequence used with
    // this dialog has to cope with that.
    VantrelModules::PlayLevel::IQuitConsequencesContainer* ConsequencesContainer() override { return nullptr; }
    void HandleConsequencesShown() override {}
    void HandleConsequencesHidden() override {}
    void SetGoalsLeft(const std::string& text) override { goalsLeft = text; }
    void CloseView(int result) override { log->push_back("Dialog closed " + std::to_string(result)); }
    void TapDismiss() { dismissButtonClicked_(); }
    void TapContinue() { continueButtonClicked_(); }
    Log* log;
    std::string goalsLeft;
};

// Owns the views and hands out raw pointers to them. Holding them by unique pointer keeps those
// addresses valid when a vector grows, and a further press adds a view without replacing the
// earlier ones.
class RecordingPauseAssets final : public IPauseAssetModel {
public:
    explicit RecordingPauseAssets(Log* log) : log(log) {}
    IPauseMenuView* CreatePauseMenuView() override {
        menus.push_back(std::make_unique<RecordingMenu>(log));
        log->push_back("Menu made");
        return menus.back().get();
    }
    IQuitLevelView* CreateQuitLevelView() override {
        dialogs.push_back(std::make_unique<RecordingQuitDialog>(log));
        log->push_back("Dialog made");
        return dialogs.back().get();
    }
    Log* log;
    std::vector<std::unique_ptr<RecordingMenu>> menus;
    std::vector<std::unique_ptr<RecordingQuitDialog>> dialogs;
};

using quit_test::ScriptedConsequence;

// Real controllers over the recording views, each made new and counted.
class PauseWorld final : public IPauseControllersFactory {
public:
    PauseWorld() {
        // The consequence is a member of this world, so the controller gets a pointer whose
        // deleter does nothing.
        consequences->RegisterPlugin(std::shared_ptr<VantrelModules::PlayLevel::IQuitConsequencesPlugin>(&consequence, [](auto*) {}));
    }
    // Lets go of the board first and the session second, while the other members, such as the
    // engine and the log, are still alive; they are destroyed only after this body.
    ~PauseWorld() override {
        board.board.reset();
        board.session.reset();
    }
    std::shared_ptr<PauseMenuViewController> CreatePauseMenuViewController(board::LevelSession& session) override {
        ++menuControllers;
        return std::make_shared<PauseMenuViewController>(assets, session, presentation);
    }
    std::shared_ptr<QuitLevelViewController> CreateQuitLevelViewController(board::LevelSession& session) override {
        ++quitControllers;
        return std::make_shared<QuitLevelViewController>(assets, consequences, session, presentation);
    }
    // Starts the board on first use and returns the same session afterwards. Anything the session
    // should be made with, such as the proxy's index, therefore has to be set before the first
    // call.
    board::LevelSession& Session() {
        if (!board.session) board.Start();
        return *board.session;
    }
    // Runs one pause press's flow; `each` acts every frame (with the frame's number) until it ends.
    bool RunPause(const std::function<void(int)>& each, int frames = 100) {
        // Declared before the fiber so that it is destroyed after it: the fiber holds the
        // coroutine of flow.Run(), which must not outlive the flow.
        PauseMenuFlow flow(*this, Session(), consequences);
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(flow.Run());
        for (int frame = 0; frame < frames && !fiber.IsTerminated(); ++frame) {
            // The order within a frame matters: the callback acts, then the clock and the engine
            // advance, then the fiber steps, so a tap is already in place when the flow resumes in
            // that same frame. Frame 0 acts before the first Step.
            each(frame);
            environment.NextFrame();
            engine.Step(environment.deltaTime);
            fiber.Step();
        }
        // Read even if the frames ran out first. The return value tells the two apart: false means
        // the flow was still running after the given number of frames.
        choice = flow.Choice();
        return fiber.IsTerminated();
    }
    // The latest menu, or null before one was made.
    RecordingMenu* Menu() const { return assets->menus.empty() ? nullptr : assets->menus.back().get(); }
    RecordingQuitDialog* Dialog() const { return assets->dialogs.empty() ? nullptr : assets->dialogs.back().get(); }

    engine::Engine engine;
    Fibers::testing::FakeEnvironment environment;
    // Declared ahead of assets and consequence, which both take its address when they are
    // initialized.
    Log log;
    board::testing::SessionFixture board;
    std::shared_ptr<RecordingPauseAssets> assets = std::make_shared<RecordingPauseAssets>(&log);
    std::shared_ptr<viewframework_test::RecordingViewPresentation> presentation =
        std::make_shared<viewframework_test::RecordingViewPresentation>();
    std::shared_ptr<VantrelModules::PlayLevel::QuitConsequencesController> consequences =
        std::make_shared<VantrelModules::PlayLevel::QuitConsequencesController>();
    ScriptedConsequence consequence{&log};
    int menuControllers = 0;
    int quitControllers = 0;
    PauseMenuViewController::ClosingResult choice = PauseMenuViewController::ClosingResult::None;
};

}  // namespace pause_test
