// The out-of-moves, death-triggered and season-pass out-of-moves dialogs: their pages, titles and
// buttons, the continues for coins, a video or the shield, and the quit confirmation.
#include "tests/game/presentation/views/EndLevelFixture.h"

#include "game/presentation/views/ContinueOfferViews.h"
#include "game/presentation/views/LevelEndViews.h"

namespace leveldialogs::testing {
namespace {

int IntResult(const OmbrelUI::UIView& view) { return OmbrelUI::ViewResultOr<int>(view.ClosingResult(), -1); }

// The video appears only when the claimer is enabled and also available for this level; either
// flag alone hides it. The coin button, texts and badge text are the same in all three cases.
TEST_F(EndLevelTest, TheOutOfMovesViewTitlesItsOffersAndShowsTheVideoOnlyWhenTheClaimerOffersIt) {
    struct Case {
        const char* name;
        bool enabled, available, offered;
    } cases[] = {{"offered", true, true, true}, {"disabled", false, true, false}, {"not for this level", true, false, false}};
    for (const Case& c : cases) {
        claimer->enabled = c.enabled;
        claimer->availableForContext = c.available;
        engine::GameObject* videoHost = engine.CreateGameObject("Video");
        engine::GameObject* badge = engine.CreateGameObject("Badge");
        OutOfMovesConsequencesView& view = Make<OutOfMovesConsequencesView>();
        // The host objects must be assigned before LoadedFromPool, which switches them on or off,
        // so this test uses Make and loads the view itself.
        view.buttonWithSpinnerInstantiator = videoHost;
        view.adsButtonNumberOfMovesIcon = badge;
        view.LoadedFromPool({&Session(), true});
        EXPECT_EQ(view.CoinButtonTitle(), "Keep Playing") << c.name;
        EXPECT_EQ(view.CoinButtonPrice(), 90) << c.name;
        EXPECT_EQ(view.VideoButtonTitle(), "Free Moves [A]") << c.name;
        // The number comes from the claimer's rewarded moves, 5 by default.
        EXPECT_EQ(view.BadgeText(), "+5") << c.name;
        EXPECT_EQ(view.DescriptionText(), "If you proceed to quit, you will lose a life") << c.name;
        EXPECT_EQ(view.ScheduledBoosterShown(), std::optional<bool>(true)) << c.name;
        EXPECT_EQ(view.VideoOffered(), c.offered) << c.name;
        EXPECT_EQ(videoHost->activeSelf(), c.offered) << c.name;
        EXPECT_EQ(badge->activeSelf(), c.offered) << c.name;
    }
}

// Checks three states of the claimer: a running request shows the spinner, nothing to claim shows
// a plain notice, and a cooldown shows the time left. A fresh view is loaded for each, and the
// last one then sees its cooldown run out.
TEST_F(EndLevelTest, TheVideoButtonFollowsTheClaimersRequestAndCooldown) {
    claimer->requesting = true;
    OutOfMovesConsequencesView& requesting = Load<OutOfMovesConsequencesView>({&Session()});
    EXPECT_FALSE(requesting.VideoButtonEnabled());
    EXPECT_TRUE(requesting.VideoButtonSpinning());
    EXPECT_EQ(requesting.VideoLoadingTitle(), "Loading...");
    claimer->requesting = false;
    claimer->canClaim = false;
    OutOfMovesConsequencesView& none = Load<OutOfMovesConsequencesView>({&Session()});
    EXPECT_FALSE(none.VideoButtonEnabled());
    EXPECT_EQ(none.VideoLoadingTitle(), "No Video available");
    claimer->canClaim = true;
    // Claiming is allowed again here, so the cooldown alone is what keeps the button disabled.
    claimer->cooldownLeft = 2;
    OutOfMovesConsequencesView& cooling = Load<OutOfMovesConsequencesView>({&Session()});
    Frames(1);
    EXPECT_FALSE(cooling.VideoButtonEnabled());
    EXPECT_EQ(cooling.VideoLoadingTitle(), "2 [NW]");
    claimer->cooldownLeft = 0;
    // The view that is already loaded must notice the end of the cooldown by itself. At 60 frames
    // a second, 1.1 s is 66 frames.
    Seconds(1.1f);
    EXPECT_TRUE(cooling.VideoButtonEnabled());
    EXPECT_FALSE(cooling.VideoButtonSpinning());
}

TEST_F(EndLevelTest, ASeasonPassPlayerWhoAlsoRisksALifePressesCloseTwice) {
    // Both flags are needed for the season pass page: the pass is running and the next attempt
    // would earn worse points.
    pass->active = pass->worse = true;
    struct Case {
        const char* name;
        bool unlimited, endlessChallenge;
        bool seasonPassFirst;
        int presses;
    } cases[] = {{"life at stake", false, false, true, 2},
                 {"unlimited lives", true, false, true, 1},
                 {"endless challenge", false, true, false, 1}};
    // With a life at stake the first press moves from the season pass page to the lives panel and
    // the second gives up. Unlimited lives drop the lives panel, so one press is enough. An
    // endless challenge level skips the season pass page as well and also closes on the first
    // press.
    for (const Case& c : cases) {
        lives->unlimited = c.unlimited;
        collections->endlessChallenge = c.endlessChallenge;
        OutOfMovesConsequencesView& view = Load<OutOfMovesConsequencesView>({&Session()});
        EXPECT_EQ(view.SeasonPassPageShown(), c.seasonPassFirst) << c.name;
        view.DismissButton();
        if (c.presses == 2) {
            EXPECT_FALSE(view.IsClosing()) << c.name;
            EXPECT_TRUE(view.pages.livesPanelShown) << c.name;
            // The panel shows what would remain after quitting: 3 lives by default, less one.
            EXPECT_EQ(view.pages.livesAfter, "2") << c.name;
            view.DismissButton();
        }
        EXPECT_EQ(IntResult(view), kGiveUp) << c.name;
    }
}

TEST_F(EndLevelTest, ATournamentLevelShowsTournamentLivesAndNoLifeLeftReadsZero) {
    collections->tournament = true;
    // With no life left the count after quitting stays at 0 and does not become -1.
    lives->amounts["TournamentLife"] = 0;
    OutOfMovesConsequencesView& view = Load<OutOfMovesConsequencesView>({&Session()});
    EXPECT_EQ(view.pages.lifeItem, "TournamentLife");
    EXPECT_EQ(view.pages.livesBefore, "0");
    EXPECT_EQ(view.pages.livesAfter, "0");
}

TEST_F(EndLevelTest, ACoinContinueClosesWithOneAndAClaimedVideoWithTwo) {
    coins->SetAmount(economy::kCoin, 100);
    OutOfMovesConsequencesView& bought = Load<OutOfMovesConsequencesView>({&Session()});
    // 100 coins cover the price of 90. The view stops the coin care on success but does not start
    // it, unlike the death dialog below.
    bought.BuyButton();
    Frames(2);
    EXPECT_EQ(IntResult(bought), kContinueWithCoins);
    EXPECT_EQ(shop->Purchases().back().analyticsTag, "ShopItemContinue");
    EXPECT_EQ(care->calls, (std::vector<std::string>{"stop Coin"}));

    // With 10 coins the purchase fails and the dialog stays open, so the player can still choose
    // something else.
    coins->SetAmount(economy::kCoin, 10);
    OutOfMovesConsequencesView& poor = Load<OutOfMovesConsequencesView>({&Session()});
    poor.BuyButton();
    Frames(2);
    EXPECT_FALSE(poor.IsClosing());

    for (bool claimed : {true, false}) {
        claimer->claimed = claimed;
        OutOfMovesConsequencesView& view = Load<OutOfMovesConsequencesView>({&Session()});
        view.WatchAdClicked();
        // The claimer yields once before it answers, so the result is not there right after the
        // click.
        Frames(3);
        EXPECT_EQ(IntResult(view), claimed ? kContinueEarned : -1);
    }
    // The refused claim was made too; it left its view open with -1.
    EXPECT_EQ(claimer->claims, 2);
}

TEST_F(EndLevelTest, TheShieldPurchaseClosesWithTwoAndAlwaysStopsTheCoinCare) {
    shop->SetFullIAPIdentifier("ContinueAfterDeathWithBooster", "com.game.shield");
    struct Case {
        const char* name;
        int coinsHeld;
        int result;
    } cases[] = {{"bought", 500, kContinueEarned}, {"too few coins", 10, -1}};
    // The price is 120, so 500 coins buy the shield and 10 do not. The care call pair is the same
    // either way: a failed purchase must not leave the care running.
    for (const Case& c : cases) {
        // The recorder is shared by both cases; without clearing, the second would also see the
        // first one's calls.
        care->calls.clear();
        coins->SetAmount(economy::kCoin, c.coinsHeld);
        DeathTriggeredView& view = Load<DeathTriggeredView>({&Session()});
        EXPECT_EQ(view.CoinButtonTitle(), "Play with shield");
        EXPECT_EQ(view.CoinButtonPrice(), 120);
        view.BuyWithBoosterButton();
        Frames(3);
        EXPECT_EQ(IntResult(view), c.result) << c.name;
        EXPECT_EQ(care->calls, (std::vector<std::string>{"start Coin", "stop Coin"})) << c.name;
    }
}

TEST_F(EndLevelTest, ADeathViewClosedInTheMiddleOfThePurchaseStopsTheCoinCare) {
    coins->SetAmount(economy::kCoin, 500);
    // Keeps the purchase unanswered, so the coroutine is still waiting when the view is closed.
    shop->outcome = economy::StandInShop::Outcome::Pending;
    DeathTriggeredView& view = Load<DeathTriggeredView>({&Session()});
    view.BuyWithBoosterButton();
    Frames(2);
    EXPECT_EQ(care->calls, (std::vector<std::string>{"start Coin"}));
    view.Close(kGiveUp);
    // No view manager runs here, so the test calls this step of the view's life itself. The care
    // must be stopped by now although the purchase never came back.
    view.ViewDidDisappear();
    EXPECT_EQ(care->calls, (std::vector<std::string>{"start Coin", "stop Coin"}));
}

TEST_F(EndLevelTest, ThreeParametersGiveTheGoalsFormWhoseCloseWaitsForTheQuitDialog) {
    board::LevelSession& session = Session();
    // Two levels of emptiness matter: an empty optional means the quit dialog is still open, while
    // an optional holding an empty any means it was closed without an answer.
    std::optional<std::any> scripted;
    int asked = 0;
    // A lambda coroutine reads its captures through the closure and not from its own frame, so the
    // stored function must not be replaced while a quit dialog is waiting.
    services->showQuitDialog = [&](board::LevelSession* asking, Fibers::EnumeratorResult<std::any> result) -> Fibers::Coroutine {
        EXPECT_EQ(asking, &session);
        ++asked;
        while (!scripted) co_yield nullptr;
        result.Set(*scripted);
    };
    struct Case {
        const char* name;
        std::any answer;
        int result;
    } cases[] = {{"quit", std::any(0), kGiveUp}, {"stay", std::any(1), -1}, {"closed by force", std::any(), -1}};
    // Only the answer 0 gives up. The answer 1 and a forced close both leave the offer open, so
    // losing the quit dialog does not cost the player the level.
    for (const Case& c : cases) {
        scripted.reset();
        // The third parameter, the goal text, is what selects the goals form; a view loaded with
        // the session alone is the plain form.
        DeathTriggeredView& view = Load<DeathTriggeredView>({&session, false, std::string("Save them all!")});
        EXPECT_TRUE(view.IsGoalsView()) << c.name;
        EXPECT_EQ(view.DescriptionText(), "Save them all!") << c.name;
        EXPECT_EQ(view.KittensLeftText(), std::to_string(session.GoalPiecesCollected()) + "/" + std::to_string(session.TotalGoalPieces));
        view.DismissButton();
        Frames(3);
        EXPECT_FALSE(view.IsClosing()) << c.name;
        // A second press while the quit dialog is open must not ask again: three cases with two
        // presses each give three questions, not six.
        view.DismissButton();
        scripted = c.answer;
        Frames(3);
        EXPECT_EQ(IntResult(view), c.result) << c.name;
    }
    EXPECT_EQ(asked, 3);
    DeathTriggeredView& plain = Load<DeathTriggeredView>({&session});
    EXPECT_FALSE(plain.IsGoalsView());
    plain.DismissButton();
    EXPECT_EQ(IntResult(plain), kGiveUp);
}

TEST_F(EndLevelTest, UnlimitedLivesCloseTheGoalsFormAtOnce) {
    lives->unlimited = true;
    // No quit dialog is set up and no frame is stepped, so the result has to be there as soon as
    // the button is pressed.
    DeathTriggeredView& view = Load<DeathTriggeredView>({&Session(), true, std::string("Goals")});
    view.DismissButton();
    EXPECT_EQ(IntResult(view), kGiveUp);
}

TEST_F(EndLevelTest, TheSeasonPassOutOfMovesViewBuysTheContinueUnderItsStoreProduct) {
    coins->SetAmount(economy::kCoin, 100);
    SeasonPassOutOfMovesView& view = Load<SeasonPassOutOfMovesView>({&Session()});
    EXPECT_EQ(view.CoinButtonTitle(), "Keep Playing");
    view.BuyButton();
    Frames(2);
    EXPECT_EQ(IntResult(view), kContinueWithCoins);
    // As in the ordinary out-of-moves view, the care is stopped but not started.
    EXPECT_EQ(care->calls, (std::vector<std::string>{"stop Coin"}));
    SeasonPassOutOfMovesView& closed = Load<SeasonPassOutOfMovesView>({&Session()});
    closed.DismissButton();
    EXPECT_EQ(IntResult(closed), kGiveUp);
}

}  // namespace
}  // namespace leveldialogs::testing
