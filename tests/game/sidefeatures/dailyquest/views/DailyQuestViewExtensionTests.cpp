// The game's extension on the shipped daily quest map: the coin counter (the view manager's
// currency overlay) that the map holds while it is shown, the close button left alone, and a
// friend's coin flying into the counter.
#include "tests/game/sidefeatures/dailyquest/DailyQuestScreens.h"

#include "engine/device/Time.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/coins/CoinsAnimator.h"
#include "game/screens/widgets/coins/CoinsButton.h"
#include "game/screens/widgets/coins/CurrencyOverlay.h"
#include "game/sidefeatures/dailyquest/views/DailyQuestViewExtension.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/safearea/UISafeAreaElement.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace dailyquest_views_test {
namespace {

using namespace dailyquest_test;
using widgets::CurrencyOverlay;
using widgets_test::ExpectVector;

constexpr float kFrame = 0.01f;

// The shipped map over the model of the fakes.
class DailyQuestMapTest : public DailyQuestScreensTest {
protected:
    DQ::DailyQuestSagaView* Open() {
        if (!quest) {
            quest = DailyQuestWorld::Make();
            quest->StartChallenge();
        }
        view = DQ::ShowSagaView();
        if (!view) return nullptr;
        view->Initialize(config->config->Quests, quest, DQ::DailyQuestMapServices{});
        view->UpdateFromState(quest->GetCurrentChallengeState());
        Frames(3);
        return view;
    }
    void Close() {
        view->Close(0);
        Frames(120);
    }
    DQ::DailyQuestViewExtension* Extension() const { return view ? view->GetComponent<DQ::DailyQuestViewExtension>() : nullptr; }
    CurrencyOverlay* Overlay() const { return manager->FindOverlay<CurrencyOverlay>(); }

    std::shared_ptr<DQ::DailyQuest> quest;
    DQ::DailyQuestSagaView* view = nullptr;
};

// With a currency overlay whose counter stands away from the middle, so a coin's flight to it
// shows, and a view to stand below the map.
class DailyQuestViewExtensionTest : public DailyQuestMapTest {
protected:
    DailyQuestViewExtensionTest() {
        auto coin = engine::AssetValue::Parse(R"({"name": "Coin", "components": [{"class": "UISprite"}]})");
        engine.RegisterTemplate("Coins/Coin", *coin);
        AddTemplate("CurrencyOverlay", R"({"blockOtherViews": false})", R"([
            {"name": "Safe", "components": [{"class": "UISafeAreaElement"}], "children": [
                {"name": "CoinBar", "position": [-200, 420, 0], "components": [{"class": "UIButton"}, {"class": "CoinsButton"}]}]},
            {"name": "CoinFlights", "components": [{"class": "CoinsAnimator", "fields": {"coinPrefab": "Coins/Coin",
                "GiveCoinsCurve": [[0, 0, 0, 0], [1, 1, 0, 0]]}}]}])");
        manager->AddViewFromResources("Views/CurrencyOverlay", false);
        AddTemplate("ViewA");
        manager->AddViewFromResources("Views/ViewA", false);
    }
    static OmbrelUI::UISafeAreaElement* SafeArea(CurrencyOverlay& overlay) {
        return overlay.GetComponentInChildren<OmbrelUI::UISafeAreaElement>(true);
    }
};

TEST_F(DailyQuestViewExtensionTest, TheShownMapHoldsTheCoinCounterOnItsLayerAndGivesItBackWhenItCloses) {
    ASSERT_NE(Open(), nullptr) << "no shipped template";
    DQ::DailyQuestViewExtension* extension = Extension();
    ASSERT_NE(extension, nullptr) << "the shipped map has no extension";
    EXPECT_EQ(extension->View(), view);
    CurrencyOverlay* counter = Overlay();
    ASSERT_NE(counter, nullptr) << "the map took no coin counter";
    EXPECT_EQ(extension->CurrencyOverlay(), counter);
    EXPECT_EQ(counter->gameObject()->layer(), view->gameObject()->layer());
    EXPECT_TRUE(counter->gameObject()->activeInHierarchy());

    Close();
    EXPECT_EQ(Overlay(), nullptr) << "the map was the counter's last user";

    // Shown again, the map takes a counter again.
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Extension()->CurrencyOverlay(), Overlay());
    Close();
    EXPECT_EQ(Overlay(), nullptr);
}

// The main map holds the counter while the daily quest map opens over it: the counter moves up to
// the quest's map, its safe area is refitted there, and it comes back down when the map closes.
TEST_F(DailyQuestViewExtensionTest, ClosingTheMapGivesTheCounterBackToTheViewBelow) {
    auto below = manager->ShowView<toolkit_test::ViewA>();
    Frames(2);
    auto* host = static_cast<OmbrelUI::UIView*>(below->View());
    CurrencyOverlay* counter = manager->ObtainOverlay<CurrencyOverlay>(*host);
    ASSERT_NE(counter, nullptr);
    Frames(2);
    // The device's safe area changes while the view below holds the counter.
    engine.screen().safeAreaOverride = engine::Rect(0, 60, 640, 840);
    SafeArea(*counter)->transform()->SetLocalPosition({0.0f, 37.0f, 0.0f});

    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(view->gameObject()->layer(), host->gameObject()->layer());
    EXPECT_EQ(Extension()->CurrencyOverlay(), counter) << "one counter, lent to the map";
    EXPECT_EQ(counter->gameObject()->layer(), view->gameObject()->layer());
    EXPECT_FLOAT_EQ(SafeArea(*counter)->SafeAreaRect.y, 60.0f) << "the safe area was not updated";
    EXPECT_FLOAT_EQ(SafeArea(*counter)->transform()->localPosition().y, 0.0f);

    Close();
    EXPECT_EQ(Overlay(), counter) << "the view below lost its counter";
    EXPECT_EQ(counter->gameObject()->layer(), host->gameObject()->layer());
    EXPECT_TRUE(counter->gameObject()->activeInHierarchy());
}

TEST_F(DailyQuestViewExtensionTest, TheCloseButtonStaysWhileARewardIsPending) {
    ASSERT_NE(Open(), nullptr);
    engine::GameObject* close = view->transform()->Find("CloseButton")->gameObject();
    DQ::DailyQuestChallengeState state = quest->GetCurrentChallengeState();
    state.HasPendingReward = true;
    view->UpdateFromState(state);
    EXPECT_TRUE(close->activeSelf());
    EXPECT_TRUE(Active(view->claimPivot));
}

// Frames of a hundredth of a second: the coin's first and last frames, and where it last stood.
TEST_F(DailyQuestViewExtensionTest, AFriendsCoinFliesAloneIntoTheCounterInSevenTenthsOfASecond) {
    ASSERT_NE(Open(), nullptr);
    CurrencyOverlay* counter = Overlay();
    ASSERT_TRUE(counter && counter->coinAnimator && counter->coinButton);
    const engine::Ref<widgets::CoinsAnimator> animator = counter->coinAnimator;
    const engine::Vector3 from = view->GetNode(0)->transform()->position();
    const engine::Vector3 target = counter->coinButton->transform()->position();
    const float distance = std::hypot(target.x - from.x, target.y - from.y);
    ASSERT_GT(distance, 100.0f) << "the flight would show nothing";
    // How far the coin goes in one frame.
    const float step = distance * kFrame / DQ::DailyQuestViewExtension::kFriendCoinsSeconds;

    Extension()->AnimateCoinsForFriend(from, 250);
    const float start = engine::Time::time();
    engine::Ref<engine::GameObject> coin;
    float born = -1.0f, died = -1.0f;
    std::size_t mostCoins = 0;
    engine::Vector3 last{}, halfway{};
    for (int frame = 0; frame < 120 && died < 0.0f; ++frame) {
        engine.Step(kFrame);
        const float now = engine::Time::time() - start;
        mostCoins = std::max(mostCoins, animator->Coins().size());
        if (!coin && born < 0.0f && !animator->Coins().empty()) {
            coin = animator->Coins().front();
            born = now;
            ExpectVector(coin->transform()->position(), {from.x, from.y, animator->transform()->position().z}, 2 * step);
        }
        if (born < 0.0f) continue;
        if (!coin) {
            died = now;
            continue;
        }
        last = coin->transform()->position();
        if (now - born <= 0.35f + kFrame / 2) halfway = last;
    }
    EXPECT_EQ(mostCoins, 1u) << "the amount is not shown as coins";
    ASSERT_GE(born, 0.0f) << "no coin flew";
    ASSERT_GE(died, 0.0f) << "the coin never arrived";
    EXPECT_NEAR(died - born, DQ::DailyQuestViewExtension::kFriendCoinsSeconds, 2.5f * kFrame);
    EXPECT_NEAR(halfway.x, (from.x + target.x) / 2, 2 * step);
    EXPECT_NEAR(halfway.y, (from.y + target.y) / 2, 2 * step);
    EXPECT_NEAR(last.x, target.x, 2 * step) << "the coin did not end at the counter";
    EXPECT_NEAR(last.y, target.y, 2 * step);
}

// A game whose views list no currency overlay: the map shows without a counter and a friend's
// coin has nowhere to fly.
TEST_F(DailyQuestMapTest, WithoutACurrencyOverlayTheMapShowsWithNoCounter) {
    UseViewTable({});
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(Extension(), nullptr);
    EXPECT_EQ(Extension()->CurrencyOverlay(), nullptr);
    EXPECT_EQ(Overlay(), nullptr);
    Extension()->AnimateCoinsForFriend(view->transform()->position(), 10);
    Frames(2);
    Close();
    EXPECT_EQ(manager->TopLayer(), nullptr) << "the map did not close";
}

// The shipped coin counter stands above the shipped map: the map's title and close button must
// stay clear of it, or the counter's number runs under the button.
TEST_F(DailyQuestMapTest, TheShippedCoinCounterStandsClearOfTheTitleAndTheCloseButton) {
    ASSERT_NE(Open(), nullptr) << "no shipped template";
    CurrencyOverlay* counter = Overlay();
    ASSERT_NE(counter, nullptr) << "the map took no coin counter";
    struct Box {
        float left, bottom, right, top;
    };
    const auto box = [](const engine::Transform* at) -> std::optional<Box> {
        const auto* element = at ? at->GetComponent<OmbrelUI::UIElement>() : nullptr;
        if (!element) return std::nullopt;
        const engine::Vector2 half = element->Size() * 0.5f;
        const engine::Vector3 low = at->TransformPoint({-half.x, -half.y, 0}), high = at->TransformPoint({half.x, half.y, 0});
        return Box{std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
    };
    const auto bar = box(counter->transform()->Find("SafeArea/CoinBar"));
    ASSERT_TRUE(bar) << "the shipped counter has no coin bar";
    for (const char* name : {"Title", "CloseButton"}) {
        const auto part = box(view->transform()->Find(name));
        ASSERT_TRUE(part) << name;
        const bool overlap = part->left < bar->right && bar->left < part->right && part->bottom < bar->top && bar->bottom < part->top;
        EXPECT_FALSE(overlap) << name << " lies under the coin counter";
    }
}

}  // namespace
}  // namespace dailyquest_views_test
