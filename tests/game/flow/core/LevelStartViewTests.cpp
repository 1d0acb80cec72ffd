// The start-view controller over the real view manager: the view made from its template for each
// session, its buttons wired into the start info, the hook run once the view is shown, and a
// whole visit through "LevelPlaying/LevelStartView" carrying a scripted dialog.
#include "tests/game/flow/PlayFlowFakes.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "engine/storage/AssetJson.h"
#include "game/flow/core/AssetFactory.h"
#include "game/flow/core/LevelStartViewController.h"
#include "game/flow/core/RegisterGameFlowComponents.h"
#include "game/flow/core/ScriptedLevelStartView.h"

#include <gtest/gtest.h>

#include <string>

namespace flow_test {
namespace {

// Runs the start view on the real view manager and engine, with only the dialog scripted. The
// components are registered in the constructor, before a test instantiates any template that names
// them.
class LevelStartViewTest : public toolkit_test::ViewsTest {
protected:
    LevelStartViewTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        RegisterGameFlowComponents(engine.registry());
        UseViewTable({});
    }
    // Replaces the shipped template by one whose dialog presses `press`.
    void UseTemplatePressing(const std::string& press) {
        // The button name is pasted into the JSON as it is, so it must not contain quotes or
        // backslashes. The dialog waits two frames before it presses.
        auto description = engine::AssetValue::Parse(R"({"name": "LevelStartView", "components": [
            {"class": "UIElement", "fields": {"mSize": [640, 960]}},
            {"class": "ScriptedLevelStartView", "fields": {"press": ")" + press + R"(", "framesBeforePress": 2}}]})");
        ASSERT_TRUE(description);
        // Registered under the name the asset factory asks for, so the code under test picks up
        // the scripted dialog without knowing of it.
        engine.RegisterTemplate(std::string(AssetFactory::LevelStartViewTemplate), *description);
    }
    // Steps the fiber, one engine frame after each step, until it ends or `maxFrames` passed;
    // true when it ended.
    bool StepFiber(int maxFrames = 600) {
        for (int frames = 0; !fiber.IsTerminated() && frames < maxFrames; ++frames) {
            fiber.Step();
            engine.Step();
        }
        return fiber.IsTerminated();
    }

    std::shared_ptr<runtime::util::ManualDeviceClock> clock = std::make_shared<runtime::util::ManualDeviceClock>();
    runtime::util::ScopedDeviceClock scopedClock{clock};
    Log log;
    std::shared_ptr<ScriptedContext> context = std::make_shared<ScriptedContext>(&log);
    std::shared_ptr<FixedDeviceTier> tier = std::make_shared<FixedDeviceTier>();
    levels::LevelProxy level{levels::MapIdentifier("Main"), std::vector<int>{3}};
    // Declared last among the fixture's members and so destroyed first, while the context, log and
    // clock that a suspended routine may still use are alive.
    Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
};

// One row names the button and what the start info should hold afterwards. The last flag tells
// whether the press itself closes the view; where it does not, the test closes the view by hand.
struct PressCase {
    const char* press;
    bool didStart;
    bool extraMoves;
    bool closedByPress;
};

class PressTable : public LevelStartViewTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTable, TheButtonPressedSetsTheStartInfoAndClosesTheView) {
    const PressCase& c = GetParam();
    UseTemplatePressing(c.press);
    // The flow is not run here. It supplies the context and the hook that the controller calls, so
    // its other collaborators stay null.
    auto flow = std::make_shared<CorePlayFlow>(nullptr, nullptr, level, context, nullptr);
    auto controller = std::make_shared<LevelStartViewController>(std::make_shared<AssetFactory>(), *manager, tier);
    auto startInfo = std::make_shared<LevelStartInfo>();
    startInfo->SetDidStart(true);  // the wait starts from false
    ScriptedLevelStartView* seen = nullptr;
    bool shownWhenHooked = false;
    // Read while the hook runs: a view closed by its press is gone once the wait has ended.
    LevelStartViewOptions seenOptions;
    // The types are taken from the view's members without evaluating the expression, so the
    // pointer being null at this point does no harm.
    decltype(seen->initializedContext) seenContext{};
    decltype(seen->initializedDeviceTier) seenTier{};
    (void)flow->StartViewInitializedHook().Register([&](levels::LevelProxy hooked, bool retrying) {
        seen = dynamic_cast<ScriptedLevelStartView*>(controller->StartView());
        shownWhenHooked = seen && seen->initialized && manager->GetTopLayerView() == seen;
        if (seen) {
            seenOptions = seen->initializedOptions;
            seenContext = seen->initializedContext;
            seenTier = seen->initializedDeviceTier;
        }
        log.push_back("hook " + std::to_string(hooked.Index()) + (retrying ? " retrying" : " first"));
        return Coroutine();
    });
    LevelStartViewOptions options;
    options.isRetrying = true;
    fiber.Start(controller->WaitForLevelStartView(level, options, startInfo, flow));
    // Where the press closes nothing the wait is expected to go on, so 60 frames are enough to see
    // that it has not ended; the other rows get up to 600 to finish.
    const bool ended = StepFiber(c.closedByPress ? 600 : 60);
    EXPECT_EQ(ended, c.closedByPress);
    EXPECT_EQ(log, (Log{"hook 3 retrying"}));
    ASSERT_NE(seen, nullptr);
    EXPECT_TRUE(shownWhenHooked) << "initialised and shown before the hook";
    EXPECT_EQ(seenOptions.isRetrying, true);
    EXPECT_EQ(seenContext, context);
    EXPECT_EQ(seenTier, tier);
    // Only in this branch is the view still open, so only here may the pointer be followed. After
    // a closing press the view is gone, which is why the other checks use the copies made in the
    // hook.
    if (!c.closedByPress) {
        EXPECT_FALSE(seen->IsClosing()) << "the developer's event closes nothing";
        seen->Close(std::any(1));
        EXPECT_TRUE(StepFiber());
    }
    // CheatComplete reaches this point through the close made by the test and still reads false:
    // closing the view does not count as starting, only a play button does. The flag was true
    // beforehand, so the false also shows the reset at the start of the wait.
    EXPECT_EQ(startInfo->DidStart(), c.didStart);
    EXPECT_EQ(startInfo->RequestExtraMoves(), c.extraMoves);
}

INSTANTIATE_TEST_SUITE_P(StartView, PressTable,
                         ::testing::Values(PressCase{"Play", true, false, true}, PressCase{"PlayWithExtraMoves", true, true, true},
                                           PressCase{"Dismiss", false, false, true}, PressCase{"CheatComplete", false, false, false}),
                         [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.press); });

TEST_F(LevelStartViewTest, RaisingAnEventWithNoSubscriberDoesNothing) {
    UseTemplatePressing("Play");
    auto* view = engine.Instantiate<ScriptedLevelStartView>(AssetFactory::LevelStartViewTemplate);
    ASSERT_NE(view, nullptr);
    // Shown through the manager directly and not by the controller, so nobody has subscribed to
    // its buttons. The press is raised after the view has appeared, and the view stays open
    // because closing it is the subscriber's work.
    auto state = manager->ShowViewInstance(static_cast<OmbrelUI::UIView&>(*view));
    ASSERT_NE(state, nullptr);
    Frames(90);
    EXPECT_TRUE(view->Pressed()) << "it has appeared and pressed play";
    EXPECT_FALSE(state->IsClosed());
    EXPECT_FALSE(view->IsClosing());
}

TEST_F(LevelStartViewTest, ATemplateWithoutAStartViewFailsClearly) {
    // The template is valid and can be instantiated, but it has no start-view component. The
    // factory must notice that after making the object, then throw and remove it again.
    auto description = engine::AssetValue::Parse(R"({"name": "NotAView", "components": [{"class": "UIElement"}]})");
    ASSERT_TRUE(description);
    engine.RegisterTemplate(std::string(AssetFactory::LevelStartViewTemplate), *description);
    AssetFactory factory;
    EXPECT_THROW((void)factory.CreateLevelStartView(), std::runtime_error);
    EXPECT_EQ(engine.Find("NotAView"), nullptr) << "the half-made instance is gone";
}

// A whole visit through the real controller factory and the shipped template: a failure, a
// retry whose start view is a fresh instance told it is a retry, then a win.
TEST_F(LevelStartViewTest, AVisitGoesThroughTheTemplatesStartViewOncePerSession) {
    UseTemplatePressing("Play");
    auto game = std::make_shared<ScriptedPlayLevel>(&log, clock.get());
    // The failure and the allowed retry make two sessions in one flow, and the win ends it. The
    // start view should therefore appear twice, the second time marked as a retry.
    game->attempts = {Ends(LevelEndState::Failed), Ends(LevelEndState::Completed)};
    context->allowRetries = true;
    auto lives = std::make_shared<RecordingLivesManager>(&log);
    auto controllers = std::make_shared<ControllerFactory>(std::make_shared<AssetFactory>(), lives, *manager, tier,
                                                           std::make_shared<NormalLivesChecker>(lives), std::make_shared<SeededSessionIdSource>(1));
    auto fullScreen = std::make_shared<NotingFullScreenManager>(&log);
    auto events = std::make_shared<PlayFlowEvents>();
    PlayFlowFactory factory(fullScreen, controllers, std::make_shared<ScriptedPlayLevelFactory>(game), events);
    auto flow = factory.CreateCorePlayFlow(level, context);
    // Kept as engine references because the view of the first session has already closed when the
    // second hook compares against it.
    std::vector<engine::Ref<ScriptedLevelStartView>> views;
    std::vector<bool> retrying;
    int fresh = 0;
    (void)flow->StartViewInitializedHook().Register([&](levels::LevelProxy, bool r) {
        auto* shown = dynamic_cast<ScriptedLevelStartView*>(manager->GetTopLayerView());
        // Counts a view as fresh when it is the first one or differs from the one before, so
        // reusing one instance for both sessions would leave the count at 1.
        if (shown && (views.empty() || views.back().Get() != shown)) ++fresh;
        views.emplace_back(shown);
        retrying.push_back(r);
        return Coroutine();
    });
    std::vector<std::string> ids;
    auto started = flow->LevelSessionStarted().Subscribe([&](const SessionPtr& s) { ids.push_back(s->SessionId()); });
    fiber.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(flow));
    ASSERT_TRUE(StepFiber(2000));
    EXPECT_EQ(flow->FinalPostLevelAction(), PostLevelPlayedAction::NextLevel);
    EXPECT_EQ(std::count(log.begin(), log.end(), "StartAttempt"), 2);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(fresh, 2) << "a fresh instance per session";
    EXPECT_EQ(retrying, (std::vector<bool>{false, true}));
    ASSERT_EQ(ids.size(), 2u);
    // A second source with the same seed 1 replays the sequence given to the controller factory.
    // Both ids must match in order, so exactly one id is drawn per session.
    SeededSessionIdSource same(1);
    EXPECT_EQ(ids[0], same.NewSessionId()) << "ids come from the injected source";
    EXPECT_EQ(ids[1], same.NewSessionId());
    // One entry for two attempts: the failure cost a life and the win did not.
    EXPECT_EQ(lives->tags, (std::vector<std::string>{""}));
}

}  // namespace
}  // namespace flow_test
