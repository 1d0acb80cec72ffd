// The quit dialog's message and consequence pages, the goal-achieved banner, the level-failed
// screen and the aftermath view's typing.
#include "tests/game/presentation/views/EndLevelFixture.h"

#include "core/fibers/Fiber.h"
#include "game/board/session/GameBallQueue.h"
#include "game/presentation/views/EndLevelRules.h"
#include "game/presentation/views/LevelEndViews.h"
#include "game/flow/api/PlayFlowValues.h"

namespace leveldialogs::testing {
namespace {

using Action = VantrelModules::PuzzleGames::GameCore::PostLevelPlayedAction;

// The fallback of -1 is a value that none of the checks here expects. The banner closes with 0, so
// a missing result can't pass for its normal one.
int IntResult(const OmbrelUI::UIView& view) { return OmbrelUI::ViewResultOr<int>(view.ClosingResult(), -1); }

TEST_F(EndLevelTest, TheQuitMessageShowsTheBallsLeft) {
    board::LevelSession& session = Session();
    QuitLevelView& view = Load<QuitLevelView>({&session});
    EXPECT_EQ(view.MessageText(), "You have " + std::to_string(session.BallQueue()->BallsLeft()) + " bubbles left!");
}

TEST_F(EndLevelTest, TheQuitDialogShowsTheSeasonPassPageOnlyWhenALaterAttemptEarnsLess) {
    // The rows vary one condition at a time. The "no pass" row keeps worse set to true, which
    // proves that a worse later attempt isn't enough without an active pass. The tournament row
    // expects TournamentLife, going from 1 to 0, in place of Life, going from 3 to 2.
    struct Case {
        const char* name;
        bool active, worse, tournament;
        bool seasonPassPage;
        const char* lifeItem;
        const char* before;
        const char* after;
    } cases[] = {{"pass, worse later", true, true, false, true, "", "", ""},
                 {"pass, as good later", true, false, false, false, "Life", "3", "2"},
                 {"no pass", false, true, false, false, "Life", "3", "2"},
                 {"tournament", false, false, true, false, "TournamentLife", "1", "0"}};
    // The services are shared by the rows, so each row sets all three flags. A flag left out would
    // keep its value from the row before.
    for (const Case& c : cases) {
        pass->active = c.active;
        pass->worse = c.worse;
        collections->tournament = c.tournament;
        QuitLevelView& view = Load<QuitLevelView>({&Session()});
        EXPECT_EQ(view.SeasonPassPageShown(), c.seasonPassPage) << c.name;
        // The two pages exclude each other: the lives panel must be hidden exactly when the season
        // pass page is shown.
        EXPECT_EQ(view.pages.livesPanelShown, !c.seasonPassPage) << c.name;
        if (c.seasonPassPage) {
            EXPECT_EQ(view.pages.pointsBefore, "30") << c.name;
            EXPECT_EQ(view.pages.pointsAfter, "10") << c.name;
        } else {
            EXPECT_EQ(view.pages.lifeItem, c.lifeItem) << c.name;
            EXPECT_EQ(view.pages.livesBefore, c.before) << c.name;
            EXPECT_EQ(view.pages.livesAfter, c.after) << c.name;
            // The sprite name is derived from the life item, so "Life" gives "heart_Life" and
            // "TournamentLife" gives "heart_TournamentLife".
            EXPECT_EQ(view.pages.heartSprite, std::string("heart_") + c.lifeItem) << c.name;
        }
    }
}

TEST_F(EndLevelTest, ALivesPageNeverShowsLessThanNoLives) {
    // With no lives held, taking one away would give -1, and the page must show 0 instead.
    lives->amounts["Life"] = 0;
    QuitLevelView& view = Load<QuitLevelView>({&Session()});
    EXPECT_EQ(view.pages.livesBefore, "0");
    EXPECT_EQ(view.pages.livesAfter, "0");
    // The rule itself is checked on both sides of the limit: -2 less one is raised to 0, while 5
    // less one stays 4.
    EXPECT_EQ(LivesShownAfter(-2), 0);
    EXPECT_EQ(LivesShownAfter(5), 4);
}

TEST_F(EndLevelTest, YesOnTheSeasonPassPageMovesToTheLivesPageOnlyWhenALifeIsAtStake) {
    // Both flags stay set for the whole test, so the dialogs open on the season pass page and the
    // rows differ only in what the first press leads to.
    pass->active = pass->worse = true;
    struct Case {
        const char* name;
        bool unlimited, dailyQuest;
        // Two presses mean that the first one turns the page and the second one quits. With one,
        // there is no life to lose, so the first press quits directly.
        int pressesToQuit;
    } cases[] = {{"life at stake", false, false, 2}, {"unlimited lives", true, false, 1}, {"daily quest", false, true, 1}};
    for (const Case& c : cases) {
        lives->unlimited = c.unlimited;
        // The lambda refers to an element of the cases array. The array lives until the test ends,
        // so the last lambda can still be called by the views loaded in the second loop.
        services->isDailyQuestLevel = [&c](const board::LevelSession&) { return c.dailyQuest; };
        QuitLevelView& view = Load<QuitLevelView>({&Session()});
        view.ButtonYesClicked();
        if (c.pressesToQuit == 2) {
            // The first press must leave the dialog open on the lives page. Without this check, a
            // dialog that quit too early could still end with kQuit and go unnoticed.
            EXPECT_FALSE(view.IsClosing()) << c.name;
            EXPECT_TRUE(view.pages.livesPanelShown) << c.name;
            view.ButtonYesClicked();
        }
        EXPECT_EQ(IntResult(view), QuitLevelView::kQuit) << c.name;
    }
    // Both ways of staying must give the same result on the first press, with no second page
    // between.
    for (void (QuitLevelView::*stay)() : {&QuitLevelView::ButtonCancelClicked, &QuitLevelView::DismissButton}) {
        QuitLevelView& view = Load<QuitLevelView>({&Session()});
        (view.*stay)();
        EXPECT_EQ(IntResult(view), QuitLevelView::kStay);
    }
}

TEST_F(EndLevelTest, TheBannerPlaysItsSoundAndClosesWithZeroAfterTwoSeconds) {
    LevelCompleteSlideInView& view = Make<LevelCompleteSlideInView>();
    view.ViewWillAppear();
    // The sound belongs to ViewWillAppear: the calls are compared before ViewDidAppear has run.
    EXPECT_EQ(audio->calls, (std::vector<std::string>{"play goalAchieved"}));
    view.ViewDidAppear();
    // The checks at 1.9 and 2.1 seconds enclose the two-second wait and leave room for time
    // advancing in whole frames.
    Seconds(1.9f);
    EXPECT_FALSE(view.IsClosing());
    Seconds(0.2f);
    EXPECT_EQ(IntResult(view), 0);
}

TEST_F(EndLevelTest, APressShortensTheBannersWait) {
    LevelCompleteSlideInView& view = Make<LevelCompleteSlideInView>();
    view.ViewDidAppear();
    Seconds(0.5f);
    // The banner is still open after half a second without input. Two frames later it is far from
    // its two seconds, so only the press can explain the close.
    EXPECT_FALSE(view.IsClosing());
    engine.input().PressMouseButton(0);
    Frames(2);
    EXPECT_EQ(IntResult(view), 0);
    engine.input().ReleaseMouseButton(0);
}

TEST_F(EndLevelTest, TheFailedScreenSilencesTheMusicAndShowsThePiggyBankOnlyWhenActive) {
    struct Case {
        const char* name;
        bool manager, active, shown;
    } cases[] = {{"no manager", false, false, false}, {"inactive", true, false, false}, {"active", true, true, true}};
    for (const Case& c : cases) {
        // The recorded calls build up across the rows, and the exact comparison below allows just
        // the two from this view.
        audio->calls.clear();
        // A null service and an inactive piggy bank are separate cases, and both must leave the
        // collector hidden.
        services->piggyBank = c.manager ? piggyBank : nullptr;
        piggyBank->active = c.active;
        engine::GameObject* collector = engine.CreateGameObject("Collector");
        // The collector starts hidden, so the "active" row proves that loading switches it on.
        collector->SetActive(false);
        LevelFailedView& view = Make<LevelFailedView>();
        view.piggyBankCollector = collector;
        view.LoadedFromPool({});
        // The whole list is compared, so the order counts too: the music is silenced before the
        // failure sound plays.
        EXPECT_EQ(audio->calls, (std::vector<std::string>{"silence", "play levelFailed"})) << c.name;
        EXPECT_EQ(view.IsPiggyBankActive(), c.shown) << c.name;
        EXPECT_EQ(collector->activeSelf(), c.shown) << c.name;
    }
    LevelFailedView& view = Make<LevelFailedView>();
    view.RetryButtonClicked();
    EXPECT_EQ(ResultOf<Action>(view), static_cast<int>(Action::Retry));
    // The second button needs a view of its own, since the first one already holds its closing
    // result.
    LevelFailedView& other = Make<LevelFailedView>();
    other.DismissClicked();
    EXPECT_EQ(ResultOf<Action>(other), static_cast<int>(Action::Exit));
}

TEST_F(EndLevelTest, TheAftermathLabelTypesInOverOneSecondAfterTheEntry) {
    AfterMathView& view = Make<AfterMathView>();
    Fibers::Fiber entry{Fibers::FiberBucket::Update};
    // The test drives the entry routine through its own fiber, which lets it check below that the
    // routine has ended along with the typing.
    entry.Start(view.AnimateIn());
    EXPECT_EQ(view.TypingProgress(), 0.0f);
    Seconds(0.5f);
    // After half a second about half the text is due. The wide limits absorb the frame or so by
    // which the start may shift.
    EXPECT_GT(view.TypingProgress(), 0.3f);
    EXPECT_LT(view.TypingProgress(), 0.7f);
    // This makes 1.1 seconds in total. Progress must then be exactly 1, so it stops at the end and
    // doesn't run past it.
    Seconds(0.6f);
    EXPECT_EQ(view.TypingProgress(), 1.0f);
    EXPECT_TRUE(entry.IsTerminated());
}

}  // namespace
}  // namespace leveldialogs::testing
