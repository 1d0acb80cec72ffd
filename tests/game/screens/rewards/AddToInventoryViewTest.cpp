// The add-to-inventory view over fake time: where each item goes, how its sprites fly and how its
// counter counts, the targets' slides, the dimming and the paused listeners.
#include "tests/game/screens/rewards/RewardScreensTestSupport.h"

#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/coins/CoinsButton.h"
#include "game/screens/widgets/lives/LifeBar.h"
#include "services/economy/ports/SoundDefinition.h"
#include "ui/toolkit/elements/templates/UIInstantiator.h"
#include "ui/toolkit/text/UISprite.h"

#include <functional>
#include <map>

namespace rewards_test {
namespace {

using rewards::AddToInventoryView;

class AddToInventoryViewTest : public RewardScreensTest {
protected:
    AddToInventoryViewTest() {
        view = ShowAddToInventory();
        EXPECT_NE(view, nullptr);
    }
    // Runs the coroutine one step per frame; `each` sees the time since the start after every step.
    float Run(Fibers::Coroutine coroutine, const std::function<void(float)>& each = {}, int limit = 3000) {
        Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
        const float start = engine::Time::time();
        fiber.Start(std::move(coroutine));
        bool running = fiber.Step();
        if (each) each(0.0f);
        for (int i = 0; running && i < limit; ++i) {
            running = Step(engine, fiber);
            if (each) each(engine::Time::time() - start);
        }
        EXPECT_FALSE(running) << "did not end";
        return engine::Time::time() - start;
    }
    Fibers::Coroutine Animate(economy::ItemAmount item, int start, int final, std::function<void()> started = {}) {
        return view->AnimateItem(item, std::nullopt, std::nullopt, start, final, {0.0f, -200.0f, 0.0f}, {90.0f, 90.0f},
                                 Host()->transform(), std::move(started));
    }
    std::vector<engine::GameObject*> FlyingSprites() const {
        std::vector<engine::GameObject*> flying;
        for (engine::Transform* child : view->transform()->children())
            if (child->gameObject()->name().rfind("Flying", 0) == 0) flying.push_back(child->gameObject());
        return flying;
    }
    engine::GameObject* BoosterBar() const { return view->rewardTargets.at(0).Instance(); }
    ListedItemsTarget* Boosters() const { return BoosterBar()->GetComponent<ListedItemsTarget>(); }
    OmbrelUI::UILabel* BoosterAmount() const { return BoosterBar()->GetComponentInChildren<OmbrelUI::UILabel>(true); }

    AddToInventoryView* view = nullptr;
};

TEST_F(AddToInventoryViewTest, TheTemplateGivesTheViewItsTargetsHiddenAndItsDimmingSpriteHidden) {
    ASSERT_EQ(view->rewardTargets.size(), 1u);
    EXPECT_EQ(view->rewardTargets[0].screenLocation, rewards::ScreenLocation::Bottom);
    EXPECT_EQ(view->defaultTarget.screenLocation, rewards::ScreenLocation::Top);
    ASSERT_NE(view->defaultTarget.Target(), nullptr);
    ASSERT_NE(view->rewardTargets[0].Target(), nullptr);
    EXPECT_EQ(Boosters()->initialized, 1);
    EXPECT_FALSE(view->rewardTargets[0].IsActive());
    EXPECT_FALSE(view->defaultTarget.IsActive());
    ASSERT_TRUE(view->dimmedBackground);
    EXPECT_FALSE(view->dimmedBackground->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(view->slidingDuration, 0.1f);
}

TEST_F(AddToInventoryViewTest, TargetsSlideBetweenTheirEdgesOutsideAndInside) {
    struct Case {
        rewards::ScreenLocation location;
        float outside, inside;
    };
    // The view is 960 high, the booster bar 100.
    for (const Case& c : {Case{rewards::ScreenLocation::Top, 530.0f, 430.0f}, Case{rewards::ScreenLocation::Bottom, -530.0f, -430.0f}}) {
        rewards::InventoryRewardTarget target = view->rewardTargets[0];
        target.screenLocation = c.location;
        const auto [outside, inside] = target.GetInOutPositions(view->GetElementSize());
        widgets_test::ExpectVector(outside, {0.0f, c.outside, 0.0f});
        widgets_test::ExpectVector(inside, {0.0f, c.inside, 0.0f});
    }
}

// One booster alone: its target comes up from the bottom edge in slidingDuration, waits, lets the
// sprites land and goes back down.
TEST_F(AddToInventoryViewTest, ATargetSlidesInFromItsEdgeInATenthOfASecondAndBackOutAfterItsItem) {
    std::vector<std::pair<float, float>> path;  // time, y while the bar is shown
    float movingAt = -1.0f, now = 0.0f;
    Run(Animate({"BoosterShield", 1}, 0, 1, [&] { movingAt = now; }), [&](float t) {
        now = t;
        if (BoosterBar()->activeSelf()) path.emplace_back(t, BoosterBar()->transform()->position().y);
    });
    ASSERT_FALSE(path.empty());
    EXPECT_NEAR(path.front().second, -530.0f, 1e-3f) << "starts outside the bottom edge";
    float inside = -1.0f;
    for (const auto& [t, y] : path)
        if (inside < 0.0f && std::abs(y + 430.0f) < 1e-3f) inside = t;
    EXPECT_NEAR(inside - path.front().first, 0.1f, 2.5f * kFrame) << "in slidingDuration";
    EXPECT_NEAR(movingAt - inside, 0.2f, 2.5f * kFrame) << "then waits before the item flies";
    EXPECT_LT(path.back().second, -500.0f) << "and slides back out";
    EXPECT_FALSE(BoosterBar()->activeSelf());
}

TEST_F(AddToInventoryViewTest, TwentyFiveCoinsFlyAsTenCoinsIntoTheOverlayAndCountOverHalfASecond) {
    int started = 0;
    std::vector<engine::Ref<engine::GameObject>> seen;
    std::map<int, std::string> shown;  // hundredths of a second → coin label
    widgets::CurrencyOverlay* overlay = nullptr;
    Run(Animate({"Coin", 25}, 100, 125, [&] { ++started; }), [&](float t) {
        if (!overlay) overlay = manager->FindOverlay<widgets::CurrencyOverlay>();
        if (!overlay) return;
        for (const auto& coin : overlay->coinAnimator->Coins())
            if (std::find(seen.begin(), seen.end(), coin) == seen.end()) seen.push_back(coin);
        shown[static_cast<int>(std::lround(t * 100.0f))] = overlay->coinButton->coins->Text();
    });
    EXPECT_EQ(started, 1);
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(shown.begin()->second, "100");
    const int midway = std::stoi(shown.at(25));
    EXPECT_GT(midway, 105);
    EXPECT_LT(midway, 120);
    EXPECT_EQ(shown.at(52), "125") << "counted up by half a second";
    EXPECT_EQ(shown.rbegin()->second, "125");
    EXPECT_FALSE(BoosterBar()->activeSelf()) << "coins take no target";
    EXPECT_NE(std::find(economy::SoundPlayback::Played().begin(), economy::SoundPlayback::Played().end(),
                        "Sounds/itemPutIntoInventory"),
              economy::SoundPlayback::Played().end());
}

TEST_F(AddToInventoryViewTest, ABoosterRewardOfThreeFliesThreeSpritesAStaggerApartForHalfASecondEach) {
    float movingAt = -1.0f;
    std::map<engine::GameObject*, std::pair<float, float>> flights;  // born, died
    std::vector<engine::Ref<engine::GameObject>> alive;
    float now = 0.0f;
    Run(Animate({"BoosterSuperAim", 3}, 4, 7, [&] { movingAt = now; }), [&](float t) {
        now = t;
        for (engine::GameObject* sprite : FlyingSprites())
            if (!flights.count(sprite)) {
                flights[sprite] = {t, -1.0f};
                alive.emplace_back(sprite);
                EXPECT_EQ(sprite->GetComponent<OmbrelUI::UISprite>()->SpriteName(), "icon_BoosterSuperAim");
            }
        for (auto& [sprite, times] : flights)
            if (times.second < 0.0f && std::none_of(alive.begin(), alive.end(), [&](const auto& a) { return a.Get() == sprite && a; }))
                times.second = t;
    });
    ASSERT_GE(movingAt, 0.0f);
    ASSERT_EQ(flights.size(), 3u);
    std::vector<std::pair<float, float>> ordered;
    for (const auto& [sprite, times] : flights) ordered.push_back(times);
    std::sort(ordered.begin(), ordered.end());
    const float leaves[] = {0.0f, 0.5f / 6.0f, 1.0f / 6.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(ordered[i].first - movingAt, leaves[i], 2.5f * kFrame) << i;
        EXPECT_NEAR(ordered[i].second - ordered[i].first, 0.5f, 3.5f * kFrame) << i;
    }
    EXPECT_EQ(BoosterAmount()->Text(), "7");
}

TEST_F(AddToInventoryViewTest, ALabelChangeOfOneIsWrittenAtOnceAndLargerOnesCountOverTheDuration) {
    struct Case {
        int from, to;
        const char* first;
        bool counts;
    };
    for (const Case& c : {Case{4, 5, "5", false}, Case{4, 9, "4", true}, Case{9, 4, "9", true}, Case{1234566, 1234567, "1234567", false}}) {
        OmbrelUI::UILabel* label = BoosterAmount();
        std::vector<std::string> texts;
        const float took = Run(AddToInventoryView::AnimateLabel(label, c.from, c.to, 0.4f), [&](float) { texts.push_back(label->Text()); });
        EXPECT_EQ(texts.front(), c.first) << c.from << "→" << c.to;
        EXPECT_EQ(texts.back(), std::to_string(c.to)) << "plain decimal";
        if (c.counts) {
            EXPECT_NEAR(took, 0.4f, 2.5f * kFrame);
            EXPECT_GT(std::set<std::string>(texts.begin(), texts.end()).size(), 3u) << c.from << "→" << c.to;
        } else {
            EXPECT_LE(took, kFrame) << c.from << "→" << c.to;
        }
    }
}

TEST_F(AddToInventoryViewTest, UnlimitedLivesEndWithTheUnlimitedImageInsteadOfANumber) {
    inventory->SetAmount("UnlimitedLives", 3600);
    engine::Ref<widgets::LifeBar> lifeBar;
    std::vector<std::string> counts;
    Run(Animate({"UnlimitedLives", 3600}, 0, 3600), [&](float) {
        if (auto* overlay = manager->FindOverlay<widgets::LivesOverlay>()) lifeBar = overlay->lifeBar;
        if (lifeBar && lifeBar->lifeCounterLabel->gameObject()->activeSelf()) counts.push_back(lifeBar->lifeCounterLabel->Text());
    });
    ASSERT_TRUE(lifeBar);
    ASSERT_TRUE(lifeBar->unlimitedLivesImage);
    EXPECT_TRUE(lifeBar->unlimitedLivesImage->activeSelf());
    EXPECT_FALSE(lifeBar->lifeCounterLabel->gameObject()->activeSelf());
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.front(), "0") << "the lives before the grant, until the image takes over";
    EXPECT_EQ(manager->FindOverlay<widgets::LivesOverlay>(), nullptr) << "released after the item";
}

TEST_F(AddToInventoryViewTest, TheDimmingSpriteShowsExactlyWhileItsAlphaIsAboveTheThreshold) {
    OmbrelUI::UISprite* dim = view->dimmedBackground.Get();
    view->StartDimming(0.4f, 0.0f, 0.5f);
    EXPECT_FALSE(dim->gameObject()->activeSelf());
    Frames(1);
    EXPECT_FALSE(dim->gameObject()->activeSelf()) << "alpha 0 at the first step";
    for (int i = 0; i < 20; ++i) engine.Step(kFrame);
    EXPECT_TRUE(dim->gameObject()->activeSelf());
    EXPECT_NEAR(dim->Alpha(), 0.25f, 0.03f);
    for (int i = 0; i < 25; ++i) engine.Step(kFrame);
    EXPECT_FALSE(view->IsDimming());
    EXPECT_FLOAT_EQ(dim->Alpha(), 0.5f);
    view->StartDimming(0.4f, 0.5f, 0.00005f);
    for (int i = 0; i < 45; ++i) engine.Step(kFrame);
    EXPECT_FALSE(dim->gameObject()->activeSelf()) << "below 0.0001 it hides";
}

TEST_F(AddToInventoryViewTest, PausedListenersKeepTheCountersAndResumingHandsThemBack) {
    view->PauseInventoryListeners();
    widgets::CurrencyOverlay* overlay = view->SavedCurrencyOverlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(manager->FindOverlay<widgets::CurrencyOverlay>(), nullptr) << "obtained and released again";
    EXPECT_EQ(Boosters()->disabled, 1);
    EXPECT_TRUE(overlay->coinButton->pauseRefreshingCoins);
    view->ResumeInventoryListeners();
    EXPECT_FALSE(overlay->coinButton->pauseRefreshingCoins);
    EXPECT_EQ(Boosters()->reenabled, 1);
    EXPECT_EQ(view->defaultTarget.instantiator->GetInstance()->GetComponent<ListedItemsTarget>()->disabled, 0)
        << "the default target keeps listening";
}

TEST_F(AddToInventoryViewTest, ItemsGroupByTargetWithTheDefaultTargetLast) {
    const economy::ItemAmount shield{"BoosterShield", 1}, aim{"BoosterSuperAim", 2}, coin{"Coin", 5}, moves{"BoosterExtraMoves", 1};
    EXPECT_EQ(view->CompareItems(shield, aim), 0);
    EXPECT_EQ(view->CompareItems(coin, moves), 0);
    EXPECT_LT(view->CompareItems(shield, coin), 0);
    EXPECT_GT(view->CompareItems(moves, aim), 0);
    EXPECT_EQ(view->TryGetRewardTarget("BoosterShield"), &view->rewardTargets[0]);
    EXPECT_EQ(view->TryGetRewardTarget("Coin"), nullptr) << "the default target is not searched";
    EXPECT_EQ(AddToInventoryView::GetInventoryItem({"BoosterShield_Unlimited", 1}), "BoosterShield");
    EXPECT_EQ(AddToInventoryView::GetInventoryItem({"UnlimitedLives", 1}), "UnlimitedLives");
}

}  // namespace
}  // namespace rewards_test
