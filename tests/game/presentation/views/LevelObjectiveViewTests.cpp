// The goal card: its texts, the countdown that closes it, the free bee bought with coins or earned
// with a video, the shop pausing the countdown, the endless form and the video button's states.
#include "tests/game/presentation/views/EndLevelFixture.h"

#include "game/levels/assets/LevelAsset.h"
#include "game/presentation/level/view/GameViewRules.h"
#include "game/presentation/views/LevelObjectiveView.h"
#include "game/presentation/views/LevelViewsPresenter.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace leveldialogs::testing {
namespace {

using Result = LevelObjectiveView::Result;

// Adds the steps that bring a goal card on screen. Most tests start from Show and then move time
// with Seconds or Frames. Tests that need scene objects wired into the card use Make and call
// LoadedFromPool themselves.
class ObjectiveTest : public EndLevelTest {
protected:
    // Follows the order of a real opening: load with the session, appear, then gain focus. Each
    // call loads a card anew, so loops over cases don't carry on with one that has closed.
    LevelObjectiveView& Show() {
        LevelObjectiveView& view = Load<LevelObjectiveView>({&Session()});
        view.ViewWillAppear();
        view.ViewGotFocus();
        return view;
    }
    // This name hides the base class's template, so the call has to be qualified. A plain
    // ResultOf<Result> would find this non-template function and fail to compile.
    static int ResultOf(const LevelObjectiveView& view) { return EndLevelTest::ResultOf<Result>(view); }
};

TEST_F(ObjectiveTest, WithoutInputItClosesOnceAfterFiveSecondsOfUnpausedTime) {
    board::LevelSession& session = Session();
    // The amount text is built from this count, so 7 must appear as "x 7". It is set before the
    // card loads.
    session.TotalGoalPieces = 7;
    LevelObjectiveView& view = Show();
    EXPECT_EQ(view.AmountText(), "x 7");
    EXPECT_EQ(view.GoalText(), "Save the Kittens!");
    EXPECT_TRUE(view.KittenPictureShown());
    EXPECT_EQ(view.CoinButtonTitle(), "50 [C]");
    EXPECT_EQ(view.VideoButtonTitle(), "Watch Ad");
    // Checks at 4.9 and 5.1 seconds enclose the five-second countdown.
    Seconds(4.9f);
    EXPECT_FALSE(view.IsClosing());
    Seconds(0.2f);
    EXPECT_EQ(ResultOf(view), static_cast<int>(Result::NoFreeBeeObtained));
    // More time and late presses on both offers must have no effect on a closed card. It must not
    // close a second time, buy anything or start a video.
    Seconds(6.0f);
    view.OnBuyButtonClick();
    view.OnWatchAdButtonClick();
    Frames(5);
    EXPECT_EQ(view.Closes(), 1);
    EXPECT_TRUE(shop->Purchases().empty());
    EXPECT_TRUE(videos->shown.empty());
}

TEST_F(ObjectiveTest, ACoinPurchaseClosesAtOnceOrAfterThreeSecondsWhenItFails) {
    struct Case {
        const char* name;
        int coinsHeld;
        float closedBy;  // seconds after the press
        Result result;
    } cases[] = {{"bought", 100, 2 * kFrame, Result::FreebieBought}, {"too few coins", 10, 3.1f, Result::NoFreeBeeObtained}};
    for (const Case& c : cases) {
        // The offer costs 50 coins, so 100 covers it and 10 doesn't. The amount is set afresh for
        // each row, whatever the previous purchase took.
        coins->SetAmount(economy::kCoin, c.coinsHeld);
        LevelObjectiveView& view = Show();
        Frames(1);
        view.OnBuyButtonClick();
        // Only the failing row takes this branch. The card must still be open 2.9 seconds after
        // the failed purchase.
        if (c.closedBy > 1.0f) {
            Seconds(2.9f);
            EXPECT_FALSE(view.IsClosing()) << c.name;
        }
        Seconds(c.closedBy);
        EXPECT_EQ(ResultOf(view), static_cast<int>(c.result)) << c.name;
        // Calling back() on an empty vector is undefined, so the test has to stop here if no
        // purchase was recorded.
        ASSERT_FALSE(shop->Purchases().empty());
        EXPECT_EQ(shop->Purchases().back().analyticsTag, "ShopItemFreebie") << c.name;
    }
    // The shop records attempts, so the purchase that failed for lack of coins counts as well.
    EXPECT_EQ(shop->Purchases().size(), 2u);
    // Buying with coins must not emit the reward event; that belongs to the video path.
    EXPECT_TRUE(emitted.empty());
}

TEST_F(ObjectiveTest, WhileAPurchaseRunsTheOffersIgnorePresses) {
    coins->SetAmount(economy::kCoin, 100);
    // A pending outcome keeps the purchase open until ResolvePending is called, which gives the
    // test time to press the buttons meanwhile.
    shop->outcome = economy::StandInShop::Outcome::Pending;
    LevelObjectiveView& view = Show();
    Frames(1);
    view.OnBuyButtonClick();
    // The second press comes in the same frame as the first, before any frame has run, and must
    // already be ignored. The presses two frames later cover the time while the shop is waiting.
    view.OnBuyButtonClick();
    Frames(2);
    view.OnWatchAdButtonClick();
    view.OnBuyButtonClick();
    // Six seconds is longer than the whole countdown, so a card that is still open proves that a
    // running purchase holds the countdown.
    Seconds(6.0f);
    EXPECT_FALSE(view.IsClosing());
    shop->ResolvePending(true);
    Frames(2);
    EXPECT_EQ(ResultOf(view), static_cast<int>(Result::FreebieBought));
    EXPECT_EQ(shop->Purchases().size(), 1u);
    EXPECT_TRUE(videos->shown.empty());
}

TEST_F(ObjectiveTest, ACompletedVideoClosesAtOnceAndEmitsTheRewardEventAnUnfinishedOneWaitsThreeSeconds) {
    struct Case {
        const char* name;
        bool completes;
        Result result;
        // The emitted events are compared as a whole list, so the empty one for the skipped video
        // means that no reward may be emitted at all.
        std::vector<int> events;
    } cases[] = {{"watched", true, Result::FreebieFromAd, {31}}, {"skipped", false, Result::NoFreeBeeObtained, {}}};
    for (const Case& c : cases) {
        emitted.clear();
        videos->shown.clear();
        videos->completes = c.completes;
        LevelObjectiveView& view = Show();
        Frames(1);
        // The requests aren't cleared between rows, so the check at the end compares against this
        // number. It is taken once the card is open, so requests made while opening don't count.
        const std::size_t requestsBefore = videos->requests.size();
        view.OnWatchAdButtonClick();
        EXPECT_TRUE(view.TimerPaused()) << c.name;
        // The video takes longer than the card's own countdown would.
        Seconds(videos->showFrames * kFrame + 0.05f);
        // A skipped video leaves the card open for three more seconds. With the 0.05 seconds
        // already passed since the video, the check comes just after that wait ends.
        if (!c.completes) {
            EXPECT_FALSE(view.IsClosing()) << c.name;
            Seconds(3.0f);
        }
        EXPECT_EQ(ResultOf(view), static_cast<int>(c.result)) << c.name;
        EXPECT_EQ(emitted, c.events) << c.name;
        // The lines below index the first entry, so the test stops here if no video was shown. A
        // size of exactly one also rules out a second showing.
        ASSERT_EQ(videos->shown.size(), 1u) << c.name;
        EXPECT_EQ(videos->shown[0].adGroupContext, "LevelObjective");
        EXPECT_EQ(videos->shown[0].rewardType, "FreeBee");
        EXPECT_EQ(videos->shown[0].rewardAmount, 1);
        EXPECT_EQ(videos->fetchTimeouts.back(), 5.0f);
        // The next video is asked for once this one is over.
        EXPECT_EQ(videos->requests.size(), requestsBefore + 1) << c.name;
    }
}

TEST_F(ObjectiveTest, TheShopOpenedFromTheCoinCounterStopsTheCountdownUntilTheViewRegainsFocus) {
    LevelObjectiveView& view = Show();
    Seconds(1.0f);
    view.OnCoinCounterClicked();
    // The test reports the focus loss itself. The matching ViewGotFocus below is what lets the
    // countdown go on.
    view.ViewLostFocus();
    EXPECT_EQ(shopsOpened, 1);
    // Ten seconds is twice the full countdown, so the card would have closed long ago if time
    // still counted.
    Seconds(10.0f);
    EXPECT_FALSE(view.IsClosing());
    view.ViewGotFocus();
    // The countdown resumes and doesn't restart: 1.0 second before the shop and 3.9 after make
    // 4.9, and the next 0.2 pass the five-second limit.
    Seconds(3.9f);
    EXPECT_FALSE(view.IsClosing());
    Seconds(0.2f);
    EXPECT_EQ(ResultOf(view), static_cast<int>(Result::NoFreeBeeObtained));
}

TEST_F(ObjectiveTest, AnEndlessLevelAsksHowFarThePlayerGetsWithoutTheKittenPicture) {
    auto endless = std::make_shared<levels::EndlessLevel>();
    // Copies only the LevelAsset part of the fixture's level, so the endless level keeps the same
    // base settings and differs by its type. The swap is done before the session is handed to the
    // card.
    static_cast<levels::LevelAsset&>(*endless) = *sessions.level;
    sessions.level = endless;
    engine::GameObject* picture = engine.CreateGameObject("Kittens");
    engine::GameObject* labelObject = engine.CreateGameObject("Goal");
    labelObject->AddComponent<OmbrelUI::UIElement>()->SetSize(engine::Vector2(300, 40));
    // The label starts off-centre, so that its move to the origin can be seen below.
    labelObject->transform()->SetLocalPosition(engine::Vector3(5, 7, 0));
    engine::GameObject* barObject = engine.CreateGameObject("GoalBar");
    auto* bar = barObject->AddComponent<OmbrelUI::UIElement>();
    bar->SetSize(engine::Vector2(400, 10));
    // Make is used here and not Show, because the picture, label and bar must be assigned before
    // LoadedFromPool lays them out.
    LevelObjectiveView& view = Make<LevelObjectiveView>();
    view.saveKittensGoalObjective = picture;
    view.goalLabel = labelObject->AddComponent<OmbrelUI::UILabel>();
    view.goalBar = bar;
    view.LoadedFromPool({&Session()});
    EXPECT_EQ(view.GoalText(), "See how far you can get!");
    EXPECT_EQ(view.goalLabel->Text(), "See how far you can get!");
    EXPECT_FALSE(view.KittenPictureShown());
    EXPECT_FALSE(picture->activeSelf());
    // The goal text sits in the middle of a bar twice its height.
    EXPECT_EQ(labelObject->transform()->localPosition(), engine::Vector3(0, 0, 0));
    // The height becomes twice the label's 40, which gives 80 in place of 10. The width of 400
    // must stay as it was.
    EXPECT_EQ(bar->Size(), engine::Vector2(400, 80));
}

TEST_F(ObjectiveTest, TheVideoButtonWaitsForTheRequestThenShowsWhetherAVideoCanBeShown) {
    struct Case {
        const char* name;
        bool available;
    } cases[] = {{"a video", true}, {"no video", false}};
    for (const Case& c : cases) {
        videos->displayed.clear();
        videos->available = c.available;
        // The request is still running for three frames. The first check falls inside that time,
        // and the four ticks below carry it past the end.
        videos->requestingFramesLeft = 3;
        LevelObjectiveView& view = Show();
        Frames(1);
        EXPECT_FALSE(view.VideoButtonEnabled()) << c.name;
        EXPECT_TRUE(view.VideoButtonSpinning()) << c.name;
        EXPECT_EQ(view.VideoLoadingTitle(), "Loading...") << c.name;
        for (int i = 0; i < 4; ++i) {
            // The video source moves on first and the card's frame follows, so the card can react
            // to the new state.
            videos->Tick();
            Frames(1);
        }
        EXPECT_EQ(view.VideoButtonEnabled(), c.available) << c.name;
        EXPECT_FALSE(view.VideoButtonSpinning()) << c.name;
        // The same text is expected in both rows: it changes when the request ends, whether or not
        // a video was found. The enabled state is what tells the rows apart.
        EXPECT_EQ(view.VideoLoadingTitle(), "No Video available") << c.name;
        // A video that can be offered is reported as displayed once, although several frames pass.
        // Without a video nothing may be reported.
        EXPECT_EQ(videos->displayed.size(), c.available ? 1u : 0u) << c.name;
    }
}

TEST_F(ObjectiveTest, TheOffersShowOnlyWhenThePlacementMeetsItsRequirements) {
    for (bool meets : {true, false}) {
        videos->meets = meets;
        engine::GameObject* pivot = engine.CreateGameObject("Offers");
        LevelObjectiveView& view = Make<LevelObjectiveView>();
        view.freeBoostPivot = pivot;
        view.LoadedFromPool({&Session()});
        view.ViewWillAppear();
        EXPECT_EQ(view.OffersShown(), meets);
        // Both the card's own answer and the scene object are checked, so a flag that is right but
        // never applied to the pivot would fail.
        EXPECT_EQ(pivot->activeSelf(), meets);
    }
}

// Needs no fixture, since it checks only how a closing value is translated into a gift.
TEST(ObjectiveForTheGameView, OnlyAGiftTheCardGaveIsGrantedAndACardClosedByForceGrantsNothing) {
    using gameview::ObjectiveResult;
    struct Case {
        const char* name;
        // An empty std::any stands for a card closed without a choice. The int 0 isn't a Result,
        // because std::any matches the exact type, so it must not be read as an enum value.
        std::any closing;
        bool granted, bought;
    } cases[] = {{"bought", Result::FreebieBought, true, true},
                 {"from a video", Result::FreebieFromAd, true, false},
                 {"none", Result::NoFreeBeeObtained, false, false},
                 {"closed by force", std::any(), false, false},
                 {"a foreign result", std::any(0), false, false}};
    for (const Case& c : cases) {
        // The value passes through both steps, first GameViewObjectiveResult and then
        // ObjectiveResultOr, so the test covers the two conversions together.
        const ObjectiveResult read = gameview::ObjectiveResultOr(GameViewObjectiveResult(c.closing));
        EXPECT_EQ(gameview::GrantsFreeGift(read), c.granted) << c.name;
        EXPECT_EQ(gameview::FreeGiftWasBought(read), c.bought) << c.name;
    }
}

}  // namespace
}  // namespace leveldialogs::testing
