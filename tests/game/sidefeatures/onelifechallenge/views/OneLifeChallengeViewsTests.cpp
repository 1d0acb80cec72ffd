// The shipped start, level result and reward views over the view manager and the real feature
// manager: the result's dots and marks after a loss and after a win, the start view's two forms,
// and the reward chest's one claim, with input given back however it ends.
#include "tests/game/sidefeatures/onelifechallenge/OneLifeChallengeFakes.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/rendering/RenderingRegistration.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/frames/DialogFrame.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/mapevents/base/views/PooledViews.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/sidefeatures/onelifechallenge/views/OneLifeChallengeViews.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace olc_views_test {

using namespace olc_test;
using VantrelModules::Foundation::ManagerRepository;
namespace parts = widgets::template_parts;

// Stands in for the game's sound and keeps the calls in order in one list. A test can therefore
// check what played, in which order, and that nothing else did.
class RecordingAudio final : public Fablewick::IOneLifeChallengeAudio {
public:
    void LevelFailed() override { played.push_back("failed"); }
    void MapMusic() override { played.push_back("map"); }
    void RewardChestOpen() override { played.push_back("chest"); }
    std::vector<std::string> played;
};

class OneLifeChallengeViewsTest : public OneLifeChallengeTest {
protected:
    OneLifeChallengeViewsTest() : engine(*device.running) {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(640, 960);
        // The settings and the view type names are process-wide. They are cleared before the view
        // manager is created, so that nothing from an earlier test is picked up.
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        OmbrelUI::UIViewTypeNames::Reset();
        // The component types have to be known before a template that uses them is loaded, so all
        // registrations come before the first view is shown.
        engine::RegisterRenderingComponents(engine.registry());
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        widgets::RegisterGameWidgetsComponents(engine.registry());
        rewards::RegisterGameRewardsComponents(engine.registry());
        effects::RegisterEffectComponents(engine.registry());
        Fablewick::RegisterOneLifeChallengeViewComponents(engine.registry());
        viewManager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
        engine.Step();
        // The manager is registered under the FeatureManager type, which is the key that code
        // asking the repository uses.
        ManagerRepository::Register(manager, core::reflection::TypeOf<FM::FeatureManager>());
        Fablewick::OneLifeChallengeLevelResultView::SetAudio(audio);
    }
    ~OneLifeChallengeViewsTest() override {
        // The audio is held in a static, which would otherwise keep this test's recorder for
        // whatever runs next.
        Fablewick::OneLifeChallengeLevelResultView::SetAudio(nullptr);
        OmbrelUI::UIViewTypeNames::Reset();
    }
    template <class View>
    View* Shown() {
        // FindView may give null, and dynamic_cast passes null through, so callers check the
        // result before using it.
        return dynamic_cast<View*>(viewManager->FindView(typeid(View)));
    }
    // Shows the result view as the play flow does and lets it appear and animate.
    Fablewick::OneLifeChallengeLevelResultView* ShowResult() {
        result = std::make_unique<Fibers::Fiber>(VantrelModules::MapEvents::ShowPooledViewAndWait<Fablewick::OneLifeChallengeLevelResultView>(),
                                                 Fibers::FiberBucket::Manual);
        // Forty rounds of 0.05 make two seconds, enough for the view to appear and its animation
        // to finish. The fiber and the clock have to move in turn, since the fiber waits on what
        // the clock drives.
        for (int i = 0; i < 40; ++i) {
            result->Step();
            Advance(0.05);
        }
        return Shown<Fablewick::OneLifeChallengeLevelResultView>();
    }
    // Per dot: "c" completed or "u" not, then "+" check mark, "x" fail mark.
    static std::string Dots(Fablewick::OneLifeChallengeLevelResultView& view) {
        // The root and the marks are read separately, so odd mixes show up in the text. A failed
        // dot gives "cx", a checked one "c+", and a space follows each dot, the last one included.
        std::string out;
        for (const auto& ref : view.progressDots) {
            auto* dot = ref.Get();
            out += dot->completedRoot->activeSelf() ? "c" : "u";
            if (dot->checkmark->activeSelf()) out += "+";
            if (dot->failmark->activeSelf()) out += "x";
            out += " ";
        }
        return out;
    }

    // Frames of 50 ms of the engine's clock, `seconds` in all.
    void Run(float seconds) {
        // The slack absorbs rounding in the float sum. Run(0.2f) should take four frames, but four
        // times 0.05f may land just under 0.2f, which would add a fifth.
        for (float run = 0.0f; run < seconds - 0.001f; run += kFrame) engine.Step(kFrame);
    }
    // The skeleton's animations so far, as "name" or "name (loop)"; one on another track than 0 names it.
    static std::vector<std::string> Played(const effects::SkeletonAnimation& chest) {
        std::vector<std::string> out;
        for (const auto& played : chest.AnimationState()->played())
            out.push_back((played.track == 0 ? "" : "track " + std::to_string(played.track) + ": ") + played.name + (played.loop ? " (loop)" : ""));
        return out;
    }
    static constexpr float kFrame = 0.05f;

    engine::Engine& engine;
    OmbrelUI::UIViewManager* viewManager = nullptr;
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    // Held by the fixture because the fiber must outlive ShowResult: a test goes on stepping it
    // after the button is pressed.
    std::unique_ptr<Fibers::Fiber> result;
};

TEST_F(OneLifeChallengeViewsTest, FailingTheFirstLevelPopsTheFailMarkOnTheFirstDotWithNoCheckMarks) {
    ASSERT_TRUE(Activate());
    // The same order as in a loss: the failed level is noted first, then progress is reset. The
    // view has to find the failed dot from the noted level, as progress is -1 by now.
    handler->SetFailedLevelProxy(handler->GetLevel(0));
    handler->ResetProgress();
    auto* view = ShowResult();
    ASSERT_NE(view, nullptr) << "no shipped template";
    ASSERT_EQ(view->progressDots.size(), 5u);
    // The failed dot shows its completed root together with the fail mark. No dot has a check
    // mark, because no progress is left.
    EXPECT_EQ(Dots(*view), "cx u u u u ");
    EXPECT_EQ(view->dialogInstantiator->Title(), "[You Failed!]");
    EXPECT_EQ(view->confirmButtonInstatiator->Title(), "[Try Again!]");
    EXPECT_TRUE(view->levelFailedPivot->activeSelf());
    EXPECT_FALSE(view->levelCompletedPivot->activeSelf());
    EXPECT_EQ(audio->played, (std::vector<std::string>{"failed"}));
    view->OnButtonClicked();
    // At most one second is allowed for closing. The fiber ends only after the view has gone,
    // which is what lets the play flow continue.
    for (int i = 0; i < 20 && !result->IsTerminated(); ++i) {
        result->Step();
        Advance(0.05);
    }
    EXPECT_TRUE(result->IsTerminated()) << "the play flow goes on once the view closed";
    // The failure sound replaces the map music, so closing the view has to start the music again.
    // A win never stops it.
    EXPECT_EQ(audio->played, (std::vector<std::string>{"failed", "map"}));
}

TEST_F(OneLifeChallengeViewsTest, CompletingTheThirdOfFiveChecksTheFirstTwoAndPopsTheThirdsMark) {
    ASSERT_TRUE(Activate());
    // Completing index 2 sets progress to 2 directly, so three of the five dots count as
    // completed.
    handler->LevelCompleted(handler->GetLevel(2));
    auto* view = ShowResult();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Dots(*view), "c+ c+ c+ u u ");
    EXPECT_EQ(view->dialogInstantiator->Title(), "[Well Done!]");
    EXPECT_EQ(view->confirmButtonInstatiator->Title(), "[Continue!]");
    // The comparison is exact on purpose: the pop has to finish on its end value and not merely
    // come near it.
    EXPECT_EQ(view->progressDots[2]->checkmark->transform()->localScale().x, 1.0f) << "the popped mark ends at its own scale";
    EXPECT_TRUE(audio->played.empty()) << "a win keeps the music";
}

TEST_F(OneLifeChallengeViewsTest, TheStartViewBeginsARunAndOnlyItsFirstShowingOpensTheMap) {
    ASSERT_TRUE(Activate());
    auto system = OLC::OneLifeChallengeSystemBuilder::Build(handler, facade, factory, screens, stack, overlay);
    // The system is registered before a view is shown, so that it is there when the button needs
    // to open the map.
    ManagerRepository::Register(system);
    Fablewick::OneLifeChallengeManagerProvider shows(std::make_shared<NoGifts>(), &stack, config);
    // The session form has to come first. Pushed flows add up on the one stack, so 0 after the
    // session form and 1 after the start form tell the two apart; in the other order both counts
    // would be 1.
    for (bool session : {true, false}) {
        SCOPED_TRACE(session ? "session start" : "start");
        Fibers::Fiber fiber(session ? shows.ShowEventStartSessionView() : shows.ShowEventStartView(), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 5; ++i) {
            fiber.Step();
            Advance(0.05);
        }
        auto* view = Shown<Fablewick::OneLifeChallengeStartInfoView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->buttonInstantiator->Title(), session ? "[Continue!]" : "[Begin!]");
        EXPECT_EQ(view->rewardGrid->Slots().size(), 1u) << "the prize";
        // The press goes through the button in the template, so the wiring between the button and
        // the view is tested too.
        auto* button = parts::ChildComponent<OmbrelUI::UIButton>(*view, "Button");
        ASSERT_NE(button, nullptr);
        button->OnClick();
        for (int i = 0; i < 20 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            Advance(0.05);
        }
        ASSERT_TRUE(fiber.IsTerminated());
        EXPECT_EQ(stack.pushed.size(), session ? 0u : 1u);
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<OLC::OneLifeChallengeMapFlow>(stack.pushed.front()));
}

TEST_F(OneLifeChallengeViewsTest, TheChestRumblesOverItsHiddenPrizeAndOneClaimOpensItShowsThePrizeAndClosesWith1) {
    ASSERT_TRUE(Activate());
    // Two rewards are set before the view is shown, so the grid's order and amounts can be checked
    // as well as its size.
    config->value->Rewards = {ItemAmount{"Coin", 500}, ItemAmount{"Booster1", 2}};
    auto state = VantrelModules::MapEvents::ShowPooledView<Fablewick::OneLifeChallengeRewardView>();
    ASSERT_TRUE(state) << "no shipped template";
    Run(0.2f);
    Fablewick::OneLifeChallengeRewardView* view = state->View();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->ClaimButton && view->ClaimButtonDisabled && view->presentSpine && view->rewardGrid);
    ASSERT_TRUE(view->presentSpine->AnimationState());
    const float delay = view->chestOpenAnimationDelay;
    // The second tap comes two frames before the chest opens. A delay of 0.2 seconds or less would
    // leave too little time between the two taps.
    ASSERT_GT(delay, 4 * kFrame) << "the template's delay leaves room for the second tap";

    EXPECT_TRUE(view->ClaimButton->activeSelf());
    EXPECT_FALSE(view->ClaimButtonDisabled->activeSelf());
    EXPECT_FALSE(view->rewardGrid->gameObject()->activeSelf()) << "the prize hides in the chest";
    ASSERT_EQ(view->rewardGrid->Slots().size(), 2u);
    EXPECT_EQ(view->rewardGrid->Slots()[0].item.ItemId, "Coin");
    EXPECT_EQ(view->rewardGrid->Slots()[1].item.ItemId, "Booster1");
    EXPECT_EQ(view->rewardGrid->Slots()[1].item.Amount, 2);
    EXPECT_EQ(Played(*view->presentSpine), (std::vector<std::string>{"rumble (loop)"}));
    EXPECT_EQ(audio->played, (std::vector<std::string>{"chest"}));

    auto* claim = parts::ChildComponent<OmbrelUI::UIButton>(*view, "ClaimButton");
    ASSERT_NE(claim, nullptr);
    claim->OnClick();
    EXPECT_TRUE(view->Claimed()) << "the button reaches the view";
    EXPECT_FALSE(view->ClaimButton->activeSelf());
    EXPECT_TRUE(view->ClaimButtonDisabled->activeSelf());
    // Input stays off from the claim until the view has closed, so no other tap can interfere
    // while the chest opens.
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_EQ(Played(*view->presentSpine), (std::vector<std::string>{"rumble (loop)", "open"}));

    // A second claim before the chest is open would start the wait again.
    Run(delay - 2 * kFrame);
    EXPECT_FALSE(view->rewardGrid->gameObject()->activeSelf()) << "the chest opens first";
    view->Claim();
    // The second tap came 0.1 seconds before the first claim's delay ran out, and these 0.15
    // seconds pass that point by one frame. Had the tap restarted the wait, the prize would still
    // be hidden here.
    Run(3 * kFrame);
    EXPECT_TRUE(view->rewardGrid->gameObject()->activeSelf()) << "shown after the delay of the first claim";
    EXPECT_EQ(Played(*view->presentSpine), (std::vector<std::string>{"rumble (loop)", "open", "open cycle (loop)"}));
    EXPECT_FALSE(view->IsClosing()) << "the prize is shown before the view goes";

    // The limit of 400 frames is 20 seconds of engine time. A view that never closes then fails
    // the next line instead of hanging the test.
    for (int i = 0; i < 400 && !state->IsClosed(); ++i) engine.Step(kFrame);
    ASSERT_TRUE(state->IsClosed());
    // The pointer form of any_cast gives null for another type, so a wrong result type becomes a
    // failed check and not an exception.
    const int* result = std::any_cast<int>(&state->ClosingResult());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, 1);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled()) << "input comes back after the claim";
    // Still a single entry: neither the claim nor the second tap plays the chest sound again.
    EXPECT_EQ(audio->played, (std::vector<std::string>{"chest"}));
}

TEST_F(OneLifeChallengeViewsTest, AClaimCutShortByTheViewGoingGivesInputBack) {
    ASSERT_TRUE(Activate());
    // The view is closed from outside at two points, because input has to come back from either
    // wait. The second round shows the view anew and must be able to claim again, so nothing of
    // the first claim may remain.
    for (const bool chestOpen : {false, true}) {
        SCOPED_TRACE(chestOpen ? "while the prize shows" : "while the chest opens");
        auto state = VantrelModules::MapEvents::ShowPooledView<Fablewick::OneLifeChallengeRewardView>();
        ASSERT_TRUE(state);
        Run(0.2f);
        Fablewick::OneLifeChallengeRewardView* view = state->View();
        ASSERT_NE(view, nullptr);
        view->Claim();
        // Two frames beyond the delay land while the prize is showing, and a single frame lands
        // while the chest is still opening. The check on the grid below confirms that the intended
        // phase was reached.
        Run(chestOpen ? view->chestOpenAnimationDelay + 2 * kFrame : kFrame);
        ASSERT_EQ(view->rewardGrid->gameObject()->activeSelf(), chestOpen);
        // Without this check the later one could pass for a claim that had never taken input away.
        ASSERT_TRUE(OmbrelUI::UICamera::InputDisabled()) << "still claiming";
        // The test closes with 0 while a finished claim closes with 1, so the result tells which
        // of the two closed the view.
        view->Close(std::any(0));
        for (int i = 0; i < 100 && !state->IsClosed(); ++i) engine.Step(kFrame);
        ASSERT_TRUE(state->IsClosed());
        EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
        const int* result = std::any_cast<int>(&state->ClosingResult());
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(*result, 0) << "the claim closes nothing once the view went";
    }
}

}  // namespace olc_views_test
