// Coin flights, the coin counter and the currency overlay.
#include "tests/game/screens/widgets/WidgetsTestSupport.h"

#include "engine/device/Time.h"
#include "engine/scene/Messages.h"
#include "engine/storage/AssetJson.h"
#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/coins/CoinsButton.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/safearea/UISafeAreaElement.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <algorithm>

namespace widgets_test {
namespace {

using widgets::CoinsAnimator;

// Seconds per step. The timing tolerances below are multiples of it, because births and deaths can
// be noticed only on frame boundaries.
constexpr float kFrame = 0.01f;

class CoinsAnimatorTest : public WidgetsTest {
protected:
    CoinsAnimatorTest() {
        // The coin template names its component by the string "UISprite", so the toolkit's classes
        // are registered before a coin is built from it.
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        auto coin = engine::AssetValue::Parse(R"({"name": "Coin", "components": [{"class": "UISprite"}]})");
        engine.RegisterTemplate("Coins/Coin", *coin);
        animator = MakeWith<CoinsAnimator>("Coins");
        // The animator's z of 5 and the counter's z of -3 differ on purpose: a coin's z tells
        // which of the two the flight took its depth from.
        animator->transform()->SetPosition({0.0f, 0.0f, 5.0f});
        animator->coinPrefab = "Coins/Coin";
        // A straight line from 0 to 1 makes progress equal to the elapsed share of the flight, so
        // positions and times in the tests are easy to predict.
        animator->GiveCoinsCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        animator->destination = Make("Counter")->transform();
        animator->destination->SetPosition({100.0f, 200.0f, -3.0f});
    }
    // Times are in seconds after the start passed to Watch(). A value of -1 means the event has
    // not been seen, which cannot clash with a real time because those are not negative.
    struct Life {
        float born = -1.0f, died = -1.0f;
    };
    // Steps until the flight has ended, noting when each coin appeared and went.
    std::vector<Life> Watch(float start) {
        // The two lists run in parallel: index i is the same coin in both. The references become
        // false once their object is destroyed, which is how a coin's end is noticed after the
        // animator has dropped it.
        std::vector<engine::Ref<engine::GameObject>> seen;
        std::vector<Life> lives;
        // Frame 0 runs regardless of the animator's state, so a flight without coins still gets a
        // step. The limit of 200 frames, two seconds, keeps a flight that never ends from hanging
        // the test.
        for (int frame = 0; frame < 200 && (frame == 0 || animator->IsAnimating()); ++frame) {
            engine.Step(kFrame);
            const float now = engine::Time::time() - start;
            for (const auto& coin : animator->Coins())
                if (std::find(seen.begin(), seen.end(), coin) == seen.end()) {
                    seen.push_back(coin);
                    lives.push_back({now, -1.0f});
                    // Checked on the frame a coin is first seen: it flies at the animator's depth
                    // and not at the counter's.
                    EXPECT_FLOAT_EQ(coin->transform()->position().z, 5.0f);
                }
            for (std::size_t i = 0; i < seen.size(); ++i)
                if (lives[i].died < 0.0f && !seen[i]) lives[i].died = now;
        }
        // One more step after the flight, so coins destroyed in its last frame have time to go
        // before the check that none is left.
        engine.Step(kFrame);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (lives[i].died < 0.0f && !seen[i]) lives[i].died = engine::Time::time() - start;
            EXPECT_FALSE(seen[i]) << "coin " << i << " outlived the flight";
        }
        return lives;
    }

    CoinsAnimator* animator = nullptr;
    int callbacks = 0;
};

TEST_F(CoinsAnimatorTest, FiveCoinsOverHalfASecondStartAFortiethApartAndGoWhenTheirFlightEnds) {
    const float start = engine::Time::time();
    animator->GiveCoins({0.0f, 0.0f, 5.0f}, 5, 0.5f, {}, [this] { ++callbacks; });
    const std::vector<Life> lives = Watch(start);
    ASSERT_EQ(lives.size(), 5u);
    for (std::size_t i = 0; i < lives.size(); ++i) {
        // With five coins over 0.5 s the births fall at 0, 0.05, 0.10, 0.15 and 0.20 s. The
        // tolerance of 0.025 s is half that gap, so a coin starting one place early or late fails.
        EXPECT_NEAR(lives[i].born, 0.05f * static_cast<float>(i), 2.5f * kFrame) << i;
        // The 0.5 s is the flight time of each coin and not of the whole group, so the last one
        // lands about 0.7 s after the call.
        EXPECT_NEAR(lives[i].died - lives[i].born, 0.5f, 2.5f * kFrame) << i;
    }
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(animator->Coins().empty());
}

TEST_F(CoinsAnimatorTest, ZeroVisibleCoinsShowNoneAndStillCallBack) {
    // A count of zero is a valid flight that ends at once, so a caller waiting for the callback is
    // still released.
    animator->GiveCoins({0.0f, 0.0f, 0.0f}, 0, 0.5f, {}, [this] { ++callbacks; });
    EXPECT_TRUE(Watch(engine::Time::time()).empty());
    EXPECT_EQ(callbacks, 1);
}

TEST_F(CoinsAnimatorTest, WithoutACounterNothingFliesAndNothingCallsBack) {
    // Unlike a count of zero, a missing destination drops the whole request, callback included. A
    // caller that must go on afterwards cannot rely on the callback unless the counter is set.
    animator->destination = nullptr;
    animator->GiveCoins({0.0f, 0.0f, 0.0f}, 3, 0.5f, {}, [this] { ++callbacks; });
    animator->UseCoins({0.0f, 0.0f, 0.0f}, 3, 0.5f);
    EXPECT_FALSE(animator->IsAnimating());
    EXPECT_EQ(callbacks, 0);
}

TEST_F(CoinsAnimatorTest, ASecondFlightDestroysTheCoinsInFlightAndDropsTheFirstCallback) {
    int second = 0;
    animator->GiveCoins({0.0f, 0.0f, 5.0f}, 4, 0.5f, {}, [this] { ++callbacks; });
    // Twelve frames are 0.12 s, well inside the first flight, so some of its coins are in the air
    // when the second begins.
    Frames(12, kFrame);
    // A copy of the list, because the animator's own list is about to be refilled by the second
    // flight and could no longer tell what became of these coins.
    std::vector<engine::Ref<engine::GameObject>> first = animator->Coins();
    ASSERT_FALSE(first.empty());
    animator->GiveCoins({0.0f, 0.0f, 5.0f}, 2, 0.2f, {}, [&] { ++second; });
    engine.Step(kFrame);
    for (const auto& coin : first) EXPECT_FALSE(coin);
    // Runs the second flight to its end, long enough for a leftover callback of the first to show
    // itself. It also finishes before the local counter captured by reference goes out of scope.
    Watch(engine::Time::time());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(CoinsAnimatorTest, ACustomSpriteNameRetintsEachCoinAndUsedCoinsFlyToThePoint) {
    animator->GiveCoins({0.0f, 0.0f, 0.0f}, 1, 0.2f, "heart");
    // Coins appear when the flight is stepped and not inside GiveCoins(), so a frame has to pass
    // before the list can be indexed.
    engine.Step(kFrame);
    ASSERT_EQ(animator->Coins().size(), 1u);
    EXPECT_EQ(animator->Coins()[0]->GetComponent<OmbrelUI::UISprite>()->SpriteName(), "heart");

    animator->UseCoinsCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Starts while the "heart" coin is still flying. The list holding exactly one coin afterwards
    // shows that this direction replaces a running flight as well.
    animator->UseCoins({-40.0f, -60.0f, 5.0f}, 1, 0.2f);
    engine.Step(kFrame);
    ASSERT_EQ(animator->Coins().size(), 1u);
    engine::Ref<engine::GameObject> coin = animator->Coins()[0];
    // It starts at the counter (its x and y, the animator's z) and heads for the point.
    ExpectVector(coin->transform()->position(), {100.0f, 200.0f, 5.0f}, 1e-3f);
    // Ten frames are 0.1 s, about half of the 0.2 s flight, so the coin has moved clearly towards
    // (-40, -60) but still exists.
    Frames(10, kFrame);
    EXPECT_LT(coin->transform()->position().x, 100.0f);
    EXPECT_LT(coin->transform()->position().y, 200.0f);
}

TEST_F(CoinsAnimatorTest, DestroyingTheAnimatorDestroysItsCoinsInFlight) {
    animator->GiveCoins({0.0f, 0.0f, 0.0f}, 3, 0.5f);
    // After 0.3 s all three coins have started and none has finished its 0.5 s, so the list holds
    // the full three when the animator is destroyed.
    Frames(30, kFrame);
    std::vector<engine::Ref<engine::GameObject>> flying = animator->Coins();
    ASSERT_EQ(flying.size(), 3u);
    engine.Destroy(animator->gameObject());
    Frames(2, kFrame);
    for (const auto& coin : flying) EXPECT_FALSE(coin);
}

TEST_F(CoinsAnimatorTest, WaitingForTheFlightEndsOnTheFirstFrameWithoutOne) {
    animator->GiveCoins({0.0f, 0.0f, 0.0f}, 2, 0.1f);
    Driven wait(animator->WaitForAnimationToComplete());
    int frames = 0;
    // The wait is entered before any frame runs, while the flight is in progress, so it has to
    // suspend at least once.
    wait.Step();
    while (wait.Running() && frames < 100) {
        engine.Step(kFrame);
        // The engine steps first and the wait second, so the wait judges the state this frame
        // produced. That is why it must agree with IsAnimating() on every pass and not lag by a
        // frame.
        wait.Step();
        ++frames;
        EXPECT_EQ(wait.Running(), animator->IsAnimating());
    }
    EXPECT_FALSE(wait.Running());
    // Guards against a wait that returns immediately, which would also satisfy the check above. A
    // flight of 0.1 s takes about ten frames.
    EXPECT_GT(frames, 5);
}

class CoinsButtonTest : public WidgetsTest {
protected:
    CoinsButtonTest() {
        inventory = std::make_shared<economy::InMemoryInventory>();
        inventory->SetAmount(economy::kCoin, 100);
        widgets::WidgetServices::Current().inventory = inventory;
        engine::GameObject* go = Make("CoinBar");
        // The object is inactive while it is put together, so the counter is first enabled with
        // its label and the inventory already in place.
        go->SetActive(false);
        counter = go->AddComponent<widgets::CoinsButton>();
        counter->coins = Make("Amount", go)->AddComponent<OmbrelUI::UILabel>();
        go->SetActive(true);
    }
    std::string Shown() const { return counter->coins->Text(); }

    std::shared_ptr<economy::InMemoryInventory> inventory;
    widgets::CoinsButton* counter = nullptr;
};

TEST_F(CoinsButtonTest, ItShowsTheCoinCountOnTheFrameAfterAChange) {
    Frames(1);
    EXPECT_EQ(Shown(), "100");
    inventory->Add(economy::kCoin, 20);
    // The change does not write the label directly. The text is renewed in the next frame, so code
    // that reads it right after a change still gets the old count.
    EXPECT_EQ(Shown(), "100");
    Frames(1);
    EXPECT_EQ(Shown(), "120");
}

TEST_F(CoinsButtonTest, OnlyCoinChangesChangeInformationlessOnesAndCoinReservationsRefreshIt) {
    // Uses up the counter's first refresh. Left pending, it would overwrite "stale" in the first
    // row and make the change of lives look like a reason to refresh.
    Frames(1);
    struct Case {
        const char* name;
        std::function<void()> change;
        bool refreshes;
    };
    const Case cases[] = {
        {"a life", [&] { inventory->Add(economy::kLife, 1); }, false},
        {"a reservation of a booster", [&] { inventory->RaiseReserveChanged("BoosterShield"); }, false},
        {"a change without item", [&] { inventory->RaiseChangeWithoutItem(); }, true},
        {"a reservation of coins", [&] { inventory->RaiseReserveChanged(economy::kCoin); }, true},
        {"a reservation of every item", [&] { inventory->RaiseReserveChanged(""); }, true},
    };
    for (const Case& c : cases) {
        // None of the changes alters the number of coins, so the count alone could not reveal a
        // refresh. The marker text can: it survives if nothing was written and turns into "100"
        // otherwise.
        counter->coins->SetText("stale");
        c.change();
        Frames(1);
        EXPECT_EQ(Shown(), c.refreshes ? "100" : "stale") << c.name;
    }
}

TEST_F(CoinsButtonTest, APausedCounterKeepsItsTextAndShowsTheCountTheFrameAfterItResumes) {
    Frames(1);
    counter->PauseRefreshingCoins(true);
    inventory->Add(economy::kCoin, 30);
    // Several frames, to show that the pause holds the text back for its whole length and does not
    // merely delay it by one frame.
    Frames(3);
    EXPECT_EQ(Shown(), "100");
    // Resuming only allows the refresh again, and the text follows a frame later. The 30 coins
    // added during the pause are not lost: 100 + 30 = 130.
    counter->PauseRefreshingCoins(false);
    EXPECT_EQ(Shown(), "100");
    Frames(1);
    EXPECT_EQ(Shown(), "130");
}

TEST_F(CoinsButtonTest, ADisabledCounterStopsListening) {
    Frames(1);
    counter->SetEnabled(false);
    inventory->Add(economy::kCoin, 5);
    Frames(2);
    EXPECT_EQ(Shown(), "100");
    // The change happened while the counter was not listening, so enabling it has to read the
    // inventory afresh instead of waiting for the next event.
    counter->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Shown(), "105");
}

class CurrencyOverlayTest : public WidgetsTest {
protected:
    CurrencyOverlayTest() {
        engine.screen().SetResolution(1000, 2000);
        // Leaves 60 free at the bottom and, as 60 + 1880 = 1940 of 2000, another 60 at the top.
        engine.screen().safeAreaOverride = engine::Rect(0, 60, 1000, 1880);
        overlay = MakeWith<widgets::CurrencyOverlay>("CurrencyOverlay");
        safe = Make("Safe", overlay->gameObject())->AddComponent<OmbrelUI::UISafeAreaElement>();
        // An unusual starting position, so the test can tell which coordinates the overlay
        // changes. Only y is rewritten to 0, while x and z keep their 12 and 1.
        safe->transform()->SetLocalPosition({12.0f, 37.0f, 1.0f});
        engine::GameObject* bar = Make("CoinBar", safe->gameObject());
        bar->AddComponent<OmbrelUI::UIButton>();
        overlay->coinButton = bar->AddComponent<widgets::CoinsButton>();
        overlay->scaleCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }

    widgets::CurrencyOverlay* overlay = nullptr;
    OmbrelUI::UISafeAreaElement* safe = nullptr;
};

TEST_F(CurrencyOverlayTest, WhenShownItKeepsItsBarInsideTheSafeArea) {
    overlay->UpdateSafeArea();  // not shown yet: no element looked up
    ExpectVector(safe->transform()->localPosition(), {12.0f, 37.0f, 1.0f});
    overlay->ViewDidAppear();
    ExpectVector(safe->transform()->localPosition(), {12.0f, 0.0f, 1.0f});
    EXPECT_FLOAT_EQ(safe->ScreenRect.height, 2000.0f);
    EXPECT_FLOAT_EQ(safe->SafeAreaRect.y, 60.0f);
    EXPECT_FLOAT_EQ(safe->SafeAreaRect.height, 1880.0f);
}

TEST_F(CurrencyOverlayTest, TheWobbleGrowsTheCoinBarInFourTenthsOfASecondAndStopsWhenTheOverlayLeaves) {
    overlay->WobbleCoinBar(1.0f);
    EXPECT_TRUE(overlay->IsWobbling());
    // 45 frames are 0.45 s, just past the 0.4 s of the wobble. The bar stays at the enlarged scale
    // when the animation ends and does not shrink back by itself.
    Frames(45, kFrame);
    EXPECT_FALSE(overlay->IsWobbling());
    ExpectVector(overlay->coinButton->transform()->localScale(), widgets::CurrencyOverlay::kWobbleScale);

    overlay->WobbleCoinBar(1.0f);
    // A quarter of the way through, so the scale lies strictly between its ends. This also shows
    // that a second wobble begins low again and does not continue from the size the first one
    // left.
    Frames(10, kFrame);
    const engine::Vector3 partway = overlay->coinButton->transform()->localScale();
    EXPECT_GT(partway.x, 1.0f);
    EXPECT_LT(partway.x, 1.4f);
    overlay->ViewWillDisappear();
    EXPECT_FALSE(overlay->IsWobbling());
    Frames(10, kFrame);
    // Leaving the screen freezes the bar at the size it had reached. The scale is neither reset
    // nor carried on to the end.
    ExpectVector(overlay->coinButton->transform()->localScale(), partway);
}

TEST_F(CurrencyOverlayTest, TappingTheCoinButtonRaisesItsEvent) {
    int clicked = 0;
    engine::Subscription subscription = overlay->OnCoinButtonClicked().Subscribe([&] { ++clicked; });
    overlay->ViewDidAppear();
    engine::SendMessage(overlay->coinButton->gameObject(), "OnClick");
    overlay->ViewDidAppear();  // showing again does not bind twice
    // One tap after each appearance gives two events. A handler bound again on the second
    // appearance would answer this tap twice and bring the total to three.
    engine::SendMessage(overlay->coinButton->gameObject(), "OnClick");
    EXPECT_EQ(clicked, 2);
}

}  // namespace
}  // namespace widgets_test
