// The star tournament's view controllers over the shipped templates: the start view makes the
// player a participant before it shows and closes with its button; the leaderboard picks its
// variant, keeps its countdown running with or without results, closes the same way by button and
// by call, and every showing is a new view.
#include <memory>
#include <string>
#include <vector>

#include "game/tournaments/star/controllers/ViewControllerFactory.h"
#include "tests/game/tournaments/star/views/StarTournamentViewsFakes.h"
#include "tests/ui/toolkit/views/CountingViewManager.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace startour_screens_test {
namespace {

// Counts the shows and runs `onShow` at each, before the view is on screen.
class WatchingPresenter final : public view_fakes::CountingViewManager {
public:
    std::function<void()> onShow;
    // Views in the order they were shown, as plain pointers that do not own them.
    std::vector<OmbrelUI::UIView*> shown;

protected:
    // The hook runs first, so it sees the state as it was before the base class shows the view.
    // The state and parameters are moved on in the last step and cannot be used after it.
    bool ShowInstanceWith(std::shared_ptr<OmbrelUI::UIViewState> state, OmbrelUI::UIView* view, OmbrelUI::OptionalViewParameters parameters) override {
        if (onShow) onShow();
        shown.push_back(view);
        return CountingViewManager::ShowInstanceWith(std::move(state), view, std::move(parameters));
    }
};

// The screens' set-up is a base of its own, apart from the test framework, so a test can also
// build further independent copies of it.
class StarTournamentViewControllersTest : public ::testing::Test, public StarTournamentScreens {
public:
    static OmbrelUI::UIButton* CloseButtonOf(OmbrelUI::UIView& view) {
        // Expects the view's template to have a child named CloseButton that carries a button.
        // Clicking it takes the same route as a player's tap.
        return view.transform()->Find("CloseButton")->gameObject()->GetComponent<OmbrelUI::UIButton>();
    }
    // Gives the view of the latest showing. Ask again after another ShowView, because that
    // replaces the controller's view.
    ST::StarTournamentLeaderboardView& Shown(ST::LeaderboardViewController& controller) {
        auto* view = dynamic_cast<ST::StarTournamentLeaderboardView*>(controller.View());
        EXPECT_NE(view, nullptr);
        return *view;
    }
    std::shared_ptr<ST::LeaderboardViewController> Leaderboard() {
        return std::dynamic_pointer_cast<ST::LeaderboardViewController>(factory.CreateLeaderboardViewController(presenter));
    }

    std::shared_ptr<WatchingPresenter> presenter = std::make_shared<WatchingPresenter>();
    // Built from parts of the base class, which exist before the members of this class are
    // initialised.
    ST::ViewControllerFactory factory{activation, viewFactory, groupRewards, save};
};

TEST_F(StarTournamentViewControllersTest, TheStartViewMakesThePlayerAParticipantBeforeItShowsEvenWhenDismissedAtOnce) {
    RunInstance(false, {});
    bool participatingAtShow = false;
    // -1 cannot be a real count, so it would reveal that the hook never ran.
    int savesAtShow = -1;
    presenter->onShow = [&] {
        participatingAtShow = activation->GetParticipating();
        savesAtShow = save->saves;
    };
    auto controller = factory.CreateStartViewController(presenter);
    // The second controller is made but never shown, so exactly one view is expected below.
    EXPECT_NE(controller, factory.CreateStartViewController(presenter)) << "a new controller per call";
    // In the manual bucket the fiber moves only when the test steps it. The first step shows the
    // view and stops at the wait for its closing; the step after the click lets it finish.
    Fibers::Fiber fiber(controller->ShowView(), Fibers::FiberBucket::Manual);
    fiber.Step();
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_TRUE(participatingAtShow);
    EXPECT_EQ(savesAtShow, 1) << "stored before anything shows";
    OmbrelUI::UIView& view = *presenter->shown[0];
    CloseButtonOf(view)->OnClick();
    fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_TRUE(view.IsClosing());
    EXPECT_TRUE(activation->GetParticipating()) << "dismissing does not undo it";
}

TEST_F(StarTournamentViewControllersTest, TheStartViewCountsDownWhileItShows) {
    RunInstance(false, {});
    auto controller = factory.CreateStartViewController(presenter);
    Fibers::Fiber fiber(controller->ShowView(), Fibers::FiberBucket::Manual);
    fiber.Step();
    Frames(2);
    auto& view = dynamic_cast<ST::StarTournamentStartView&>(*presenter->shown.at(0));
    EXPECT_EQ(view.timerLabel->Text(), ST::TimeLeftText(*activation));
    // The expected text is worked out from the activation after the clock moves, so the label has
    // to follow the server's time and not count down by itself.
    manager->serverTime += 3600;
    Frames(10);
    EXPECT_EQ(view.timerLabel->Text(), ST::TimeLeftText(*activation)) << "every tenth of a second";
    // Jumps past the end of the instance, where the label changes from a remaining time to a fixed
    // word.
    manager->serverTime = 200000;
    Frames(10);
    EXPECT_EQ(view.timerLabel->Text(), "Ended");
}

TEST_F(StarTournamentViewControllersTest, TheGroupVariantShowsOnlyForAnActiveInstanceWithGroupRewards) {
    struct Case {
        const char* what;
        bool active;
        bool groupRewards;
        bool groupVariant;
    };
    // The first case separates the two conditions: group rewards are on offer, but without an
    // active instance the plain variant must be chosen.
    for (const Case& c : {Case{"group rewards, no active instance", false, true, false}, Case{"group rewards", true, true, true},
                          Case{"no group rewards", true, false, false}}) {
        // Each case gets its own world, so an instance activated in one case cannot decide the
        // variant in the next.
        StarTournamentScreens world;
        if (c.active) world.RunInstance(c.groupRewards, {{100, {}}});
        if (!c.active) {
            // An instance on offer with group rewards, never activated.
            world.manager->Offer(kInstance, "star-tournament", Table(R"({"GroupRewardsEnabled":true,"GroupRewards":[{"RequiredStars":100,"Rewards":[]}]})"), 1);
        }
        ST::ViewControllerFactory controllers{world.activation, world.viewFactory, world.groupRewards, world.save};
        auto controller = std::dynamic_pointer_cast<ST::LeaderboardViewController>(controllers.CreateLeaderboardViewController(presenter));
        controller->ShowView();
        auto* view = dynamic_cast<ST::StarTournamentLeaderboardView*>(controller->View());
        ASSERT_NE(view, nullptr) << c.what;
        // The widget tells the variants apart: it is set in the group variant and null in the
        // plain one.
        EXPECT_EQ(view->groupRewardsWidget.Get() != nullptr, c.groupVariant) << c.what;
    }
}

TEST_F(StarTournamentViewControllersTest, CloseViewClosesAndRaisesViewClosedAsTheCloseButtonDoes) {
    RunInstance(false, {});
    // Both ways of closing run through the same checks: one event, a closing view, the result 0
    // and the end of the wait.
    for (const bool byButton : {true, false}) {
        auto controller = Leaderboard();
        int closed = 0;
        auto subscription = controller->ViewClosed().Subscribe([&closed] { ++closed; });
        controller->ShowView();
        ST::StarTournamentLeaderboardView& view = Shown(*controller);
        // The wait starts before the view closes, and its first step must leave it running.
        // Otherwise its end after the close would prove nothing.
        Fibers::Fiber waiting(controller->WaitForClose(), Fibers::FiberBucket::Manual);
        waiting.Step();
        EXPECT_FALSE(waiting.IsTerminated());
        if (byButton)
            CloseButtonOf(view)->OnClick();
        else
            controller->CloseView();
        EXPECT_EQ(closed, 1) << "by button " << byButton;
        EXPECT_TRUE(view.IsClosing());
        // The cast throws if the result holds another type, so this checks that it is an int as
        // well as its value.
        EXPECT_EQ(std::any_cast<int>(view.ClosingResult()), 0);
        waiting.Step();
        EXPECT_TRUE(waiting.IsTerminated());
    }
}

TEST_F(StarTournamentViewControllersTest, ALeaderboardShownWithoutResultsKeepsItsCountdownAndResultsLaterFillIt) {
    RunInstance(false, {});
    auto controller = Leaderboard();
    controller->ShowView();
    ST::StarTournamentLeaderboardView& view = Shown(*controller);
    Frames(2);
    EXPECT_EQ(view.timerLabel->Text(), ST::TimeLeftText(*activation));
    EXPECT_TRUE(view.loadingSpinner->activeSelf());
    manager->serverTime += 61;
    // This countdown is refreshed once a second, where the start view's is refreshed every tenth,
    // so more frames have to pass before the label is read.
    Frames(70);
    EXPECT_EQ(view.timerLabel->Text(), ST::TimeLeftText(*activation)) << "every second";

    SetRows({Row("ana", "d-ana", 9), Row("me", "d-me", 4)}, Row("me", "d-me", 4));
    // Fills the view that is already open: the spinner goes away and the two rows appear without
    // another showing.
    controller->SetResults(results);
    EXPECT_FALSE(view.loadingSpinner->activeSelf());
    EXPECT_EQ(view.itemList->ScrollRoot()->childCount(), 2);

    controller->ShowView(results);
    // The first view serves here just for its address. Results given to ShowView must fill the new
    // view, so its two rows are checked separately.
    EXPECT_NE(controller->View(), &view) << "each showing is a new view";
    EXPECT_EQ(Shown(*controller).itemList->ScrollRoot()->childCount(), 2) << "results handed in before it shows";
    EXPECT_EQ(presenter->shown.size(), 2u);
}

}  // namespace
}  // namespace startour_screens_test
