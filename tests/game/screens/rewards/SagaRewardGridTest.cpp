// The saga reward grid: its cells, and a batch of rewards carried into the counters through the
// add-to-inventory view over fake time.
#include "tests/game/screens/rewards/RewardScreensTestSupport.h"

#include "game/screens/rewards/RewardGrid.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/coins/CoinsButton.h"
#include "ui/toolkit/elements/templates/UIInstantiator.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/views/UIViewLayer.h"

#include <functional>

namespace rewards_test {
namespace {

using rewards::SagaRewardGrid;

// Puts a reward grid on the host view and plays its animation frame by frame. What the player
// would see is turned into a log of slides and flights, which the tests compare as a whole instead
// of inspecting the animation's inner state.
class SagaRewardGridTest : public RewardScreensTest {
protected:
    SagaRewardGridTest() {
        // The child names double as markers: "Amount" tells this cell from the unlimited one,
        // which has "Forever" in its place.
        Template("Rewards/Cell", R"({"name": "Cell", "components": [{"class": "UIElement"}, {"class": "RewardItem"}],
            "children": [{"name": "Icon", "components": [{"class": "UISprite"}]}, {"name": "Amount", "components": [{"class": "UILabel"}]}]})");
        Template("Rewards/UnlimitedCell", R"({"name": "UnlimitedCell", "components": [{"class": "UIElement"}, {"class": "RewardItem"}],
            "children": [{"name": "Icon", "components": [{"class": "UISprite"}]}, {"name": "Forever"}]})");
        // The grid begins under the host, outside the add-to-inventory view, so that a test can
        // notice when the animation moves it into that view.
        engine::GameObject* root = Make("Rewards", Host()->gameObject());
        root->SetLayerRecursively(Host()->gameObject()->layer());
        grid = root->AddComponent<SagaRewardGrid>();
        // The template for unlimited items is left unset here; the test of custom templates sets
        // both fields itself.
        grid->customRewardItem = "Rewards/Cell";
        grid->itemArea = MakeElement("Items", {400.0f, 90.0f}, root)->gameObject()->AddComponent<OmbrelUI::UIGridLayout>();
    }

    // A target's slides, read from its instance's moves: "in:<name>" when it starts towards the
    // inside, "out:<name>" when it starts back.
    struct SlideWatch {
        std::string name;
        // A weak kind of handle that is tested before use, because the view and its bars can be
        // gone while the watch is still being sampled.
        engine::Ref<engine::GameObject> instance;
        float inward = 1.0f;  // +1 for a bottom target, −1 for a top one
        // Guards lastY, which means something only if the previous sample saw the target active.
        bool wasActive = false;
        float lastY = 0.0f;
        // The last logged way of moving: 1 inwards, -1 outwards, 0 for none since the target
        // became active.
        int direction = 0;
        // Called once per frame. The first sample after activation only records the height; later
        // ones compare with it.
        void Sample(std::vector<std::string>& log) {
            const bool active = instance && instance->activeInHierarchy();
            if (active) {
                // A bottom bar enters by rising and a top bar by falling. Multiplying by inward
                // makes a growing y mean "towards the inside" for both.
                const float y = instance->transform()->position().y * inward;
                if (wasActive) {
                    // Moves of up to a thousandth count as standing still and leave the direction
                    // alone. Heights of -50, -40, -30, -30, -40 give 1, 1, 0, -1, so the log gets
                    // one "in:" and one "out:".
                    const int d = y > lastY + 1e-3f ? 1 : (y < lastY - 1e-3f ? -1 : 0);
                    if (d != 0 && d != direction) log.push_back((d > 0 ? "in:" : "out:") + name);
                    if (d != 0) direction = d;
                }
                lastY = y;
            } else {
                // Forgetting the direction lets a bar that is hidden and shown again log a fresh
                // slide, even if the last one seen went the same way.
                direction = 0;
            }
            wasActive = active;
        }
    };

    struct Observed {
        std::vector<std::string> log;  // slides and "fly:<item>" as each cell hides
        std::vector<float> flights;    // when each cell hid
        float took = 0.0f;
        // Combined over the frames with "and", so a single frame with input enabled turns it false
        // for good.
        bool inputLockedThroughout = true;
    };
    // Runs the grid's animation to its end (or `stopAfter` frames) one frame at a time.
    Observed Animate(bool detach, bool dimBackground, const std::function<void(float)>& each = {}, int stopAfter = -1) {
        Observed seen;
        // Objects and ids are copied before the animation starts, so the log does not depend on
        // what the grid does with its slots on the way.
        std::vector<std::pair<engine::Ref<engine::GameObject>, std::string>> cells;
        std::vector<bool> hidden;
        for (const auto& slot : grid->Slots()) {
            cells.emplace_back(slot.obj->gameObject(), slot.item.ItemId);
            hidden.push_back(false);
        }
        std::vector<SlideWatch> watches;
        Fibers::Fiber fiber{Fibers::FiberBucket::Manual};
        const float start = engine::Time::time();
        fiber.Start(grid->Animate(detach, dimBackground));
        // Runs the animation up to its first wait while no time has passed. From then on Step
        // moves the engine before the fiber.
        bool running = fiber.Step();
        // The cap is 40 seconds of fake time at 0.01 per frame; an animation that hangs ends the
        // loop and fails the expectation below it.
        for (int frame = 0; running && frame < 4000; ++frame) {
            // With stopAfter at 30, frames 0 to 29 run, 0.3 seconds in all, and the fiber is
            // terminated before the next one.
            if (stopAfter >= 0 && frame == stopAfter) {
                fiber.Terminate();
                // Cleared by hand so that a wanted stop passes the same check as a natural end.
                running = false;
                break;
            }
            // The animation itself opens the view, so the bars can be looked up only once it is
            // there. After that the list is not empty and the lookup is skipped.
            if (watches.empty())
                if (auto* view = manager->FindView<rewards::AddToInventoryView>())
                    watches = {SlideWatch{"Boosters", view->rewardTargets[0].Instance(), 1.0f},
                               SlideWatch{"Default", view->defaultTarget.Instance(), -1.0f}};
            // Read before the step, which leaves out the state after the animation's last step;
            // only the time while it runs has to be locked.
            seen.inputLockedThroughout = seen.inputLockedThroughout && OmbrelUI::UICamera::InputDisabled();
            running = Step(engine, fiber);
            const float now = engine::Time::time() - start;
            // Slides are sampled ahead of the cells, so when both happen in one frame the slide
            // comes first in the log.
            for (SlideWatch& watch : watches) watch.Sample(seen.log);
            // A cell counts as flown the first time it is found inactive, and the flag keeps it
            // from counting twice. A cell that was destroyed is an empty reference and logs
            // nothing.
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (!hidden[i] && cells[i].first && !cells[i].first->activeSelf()) {
                    hidden[i] = true;
                    seen.log.push_back("fly:" + cells[i].second);
                    seen.flights.push_back(now);
                }
            if (each) each(now);
        }
        EXPECT_FALSE(running);
        seen.took = engine::Time::time() - start;
        return seen;
    }

    SagaRewardGrid* grid = nullptr;
};

// Runs whole batches and compares the full log, so both grouping and order are checked.
TEST_F(SagaRewardGridTest, ItemsOfOneTargetShareOneSlideAndItemsOfTheDefaultTargetSlideEachTime) {
    using Log = std::vector<std::string>;
    struct Case {
        const char* name;
        std::vector<economy::ItemAmount> rewards;
        Log expected;
    };
    // In the first batch the coin is listed second but flies last, because the boosters are kept
    // together in one slide. It has no slide of its own, since neither bar receives it. The last
    // batch shows the opposite of grouping: two items of the default bar bring it in and out
    // twice.
    const Case cases[] = {
        {"three boosters and a coin",
         {{"BoosterShield", 1}, {"Coin", 10}, {"BoosterSuperAim", 2}, {"BoosterSuperQueue", 3}},
         {"in:Boosters", "fly:BoosterShield", "fly:BoosterSuperAim", "fly:BoosterSuperQueue", "out:Boosters", "fly:Coin"}},
        {"one booster", {{"BoosterShield", 2}}, {"in:Boosters", "fly:BoosterShield", "out:Boosters"}},
        {"two items only the default target takes",
         {{"BoosterExtraMoves", 1}, {"BoosterExtraMoves", 2}},
         {"in:Default", "fly:BoosterExtraMoves", "out:Default", "in:Default", "fly:BoosterExtraMoves", "out:Default"}},
    };
    for (const Case& c : cases) {
        // The grant comes before the animation, which then only plays what the inventory already
        // holds.
        for (const auto& reward : c.rewards) inventory->Add(reward.ItemId, reward.Amount);
        grid->Clear();
        grid->Initialize(c.rewards, true);
        EXPECT_EQ(Animate(false, false).log, c.expected) << c.name;
        // Gives the closed view time to go, so the next batch does not find the old one.
        Frames(3);
    }
}

TEST_F(SagaRewardGridTest, TheCoinCounterStartsFromBeforeTheGrantAndCountsUpInOneStepPerCoinReward) {
    // This is the amount after the grant. The rewards of 50 and 30 are part of it, so the counter
    // has to start at 200 - 80 = 120 and pass 170 on its way.
    inventory->SetAmount("Coin", 200);
    inventory->SetAmount("BoosterShield", 2);
    // As the reward screens do, the screen below holds the coin counter.
    ASSERT_NE(Host()->ObtainOverlay<widgets::CurrencyOverlay>(), nullptr);
    grid->Initialize({{"Coin", 50}, {"BoosterShield", 2}, {"Coin", 30}}, true);
    // Filled in by the callback as soon as the view has saved its overlay, and used again after
    // the animation, when the view may be gone but the label is still on the host's overlay.
    engine::Ref<OmbrelUI::UILabel> coins;
    std::vector<std::pair<float, std::string>> shown;  // each change of the coin label
    const Observed seen = Animate(false, false, [&](float now) {
        if (!coins)
            if (auto* view = manager->FindView<rewards::AddToInventoryView>())
                if (view->SavedCurrencyOverlay()) coins = view->SavedCurrencyOverlay()->coinButton->coins;
        // Records a text only when it differs from the last one, so the time of an entry is the
        // moment that text appeared.
        if (coins && !coins->Text().empty() && (shown.empty() || shown.back().second != coins->Text())) shown.emplace_back(now, coins->Text());
    });
    EXPECT_EQ(seen.log, (std::vector<std::string>{"in:Boosters", "fly:BoosterShield", "out:Boosters", "fly:Coin", "fly:Coin"}));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front().second, "120");
    EXPECT_EQ(shown.back().second, "200");
    int last = 0;
    // Negative means not seen yet. If nothing followed 170, after170 would stay at -1 and the
    // check on the pause would fail as it should.
    float at170 = -1.0f, after170 = -1.0f;
    for (const auto& [when, text] : shown) {
        EXPECT_GE(std::stoi(text), last) << "counts only up";
        last = std::stoi(text);
        if (text == "170") at170 = when;
        else if (at170 >= 0.0f && after170 < 0.0f) after170 = when;
    }
    ASSERT_GE(at170, 0.0f) << "the first flight ends on 170";
    // The wait matches the 0.3 seconds a coin reward takes to settle after its flight.
    EXPECT_GE(after170 - at170, 0.3f) << "and holds it before the second flight";
    Frames(2);
    EXPECT_EQ(coins->Text(), "200") << "the counter follows the inventory again";
}

// Each case looks for a child that exists in just one kind of cell, which tells which template the
// cell was made from.
TEST_F(SagaRewardGridTest, WithoutCustomTemplatesTheUISetupsItemsServeAndUnlimitedItemsGetTheirOwn) {
    struct Case {
        const char* custom;
        const char* customUnlimited;
        const char* normalMarker;
        const char* unlimitedMarker;
    };
    // The second case has a custom template for ordinary items alone, and the unlimited item is
    // built from it too: its marker is "Amount", not "Infinity". The third gives unlimited items
    // their own.
    for (const Case& c : {Case{"", "", "Amount", "Infinity"}, Case{"Rewards/Cell", "", "Amount", "Amount"},
                          Case{"Rewards/Cell", "Rewards/UnlimitedCell", "Amount", "Forever"}}) {
        grid->Clear();
        // Set after Clear and before Initialize, because Initialize is the call that builds the
        // cells.
        grid->customRewardItem = c.custom;
        grid->customUnlimitedRewardItem = c.customUnlimited;
        grid->Initialize({{"BoosterShield", 2}, {"BoosterShield_Unlimited", 3600}}, false);
        ASSERT_EQ(grid->Slots().size(), 2u) << c.custom;
        engine::Transform* normal = grid->Slots()[0].obj->transform();
        engine::Transform* unlimitedCell = grid->Slots()[1].obj->transform();
        EXPECT_NE(normal->Find(c.normalMarker), nullptr) << c.custom;
        EXPECT_EQ(normal->Find("Infinity"), nullptr) << c.custom;
        EXPECT_NE(unlimitedCell->Find(c.unlimitedMarker), nullptr) << c.custom << " " << c.customUnlimited;
        EXPECT_EQ(grid->Slots()[1].sprite->SpriteName(), "icon_BoosterShield_Unlimited");
        EXPECT_TRUE(grid->Slots()[1].sprite->KeepAspect());
        // Cells are named by their index in the reward list, not by their item.
        EXPECT_EQ(normal->gameObject()->name(), "0");
        EXPECT_EQ(unlimitedCell->gameObject()->name(), "1");
    }
}

TEST_F(SagaRewardGridTest, ClearAfterInitializeLeavesNoSlotsAndNoChildren) {
    grid->Initialize({{"Coin", 5}, {"BoosterShield", 1}, {"Life", 2}}, true);
    // Three rewards give a single row of three columns.
    EXPECT_EQ(grid->ItemArea()->numColums, 3);
    ASSERT_EQ(grid->Slots().size(), 3u);
    EXPECT_EQ(grid->ItemArea()->transform()->childCount(), 3);
    EXPECT_EQ(grid->Slots()[0].obj->gameObject()->GetComponentInChildren<OmbrelUI::UILabel>(true)->Text(), "x5");
    grid->Clear();
    EXPECT_TRUE(grid->Slots().empty());
    // Checked before and after a frame: the children must leave at once, not only when the engine
    // next runs, and nothing may bring them back.
    EXPECT_EQ(grid->ItemArea()->transform()->childCount(), 0);
    Frames(1);
    EXPECT_EQ(grid->ItemArea()->transform()->childCount(), 0);
}

TEST_F(SagaRewardGridTest, ADimmedViewDimsToAHalfOverFourTenthsAndAnUndimmedOneOpensAfterATenthAndClosesAtOnce) {
    struct Case {
        bool dim;
        // Undimmed: 0.1 to open, then 0.5 of flight and 0.3 of settling, 0.9 in total. Dimmed: 0.4
        // to dim, the same 0.8, then 0.4 to clear again, 1.6 in total.
        float firstFlight, total;
    };
    // A coin reward takes 0.5 s of flight and 0.3 s of settling.
    for (const Case& c : {Case{false, 0.1f, 0.9f}, Case{true, 0.4f, 1.6f}}) {
        inventory->Add("Coin", 10);
        grid->Clear();
        grid->Initialize({{"Coin", 10}}, true);
        engine::Ref<rewards::AddToInventoryView> view;
        float alphaAtFlight = -1.0f;
        std::size_t flown = 0;
        Observed seen;
        seen = Animate(c.dim, c.dim, [&](float) {
            if (!view) view = manager->FindView<rewards::AddToInventoryView>();
            // Catches the first frame in which the cell is hidden, which is the start of the
            // flight; flown stops later frames from overwriting the value.
            if (view && flown == 0 && !grid->Slots().empty() && !grid->Slots()[0].obj->gameObject()->activeSelf()) {
                flown = 1;
                // An inactive background counts as an alpha of zero, whatever value it holds.
                alphaAtFlight = view->dimmedBackground->gameObject()->activeSelf() ? view->dimmedBackground->Alpha() : 0.0f;
            }
        });
        ASSERT_TRUE(view);
        ASSERT_EQ(seen.flights.size(), 1u);
        // Waits end on frame boundaries, so the slack is a few frames: 0.025 seconds here and
        // 0.045 for the whole run, which has more waits in it.
        EXPECT_NEAR(seen.flights[0], c.firstFlight, 2.5f * kFrame) << c.dim;
        EXPECT_NEAR(seen.took, c.total, 4.5f * kFrame) << c.dim;
        EXPECT_NEAR(alphaAtFlight, c.dim ? 0.5f : 0.0f, 0.01f) << c.dim;
        // No frame has passed since the animation ended, so the closing view still exists and can
        // be asked.
        EXPECT_TRUE(view->IsClosing()) << "closed with the animation's last step";
        EXPECT_FALSE(view->dimmedBackground->gameObject()->activeSelf()) << c.dim;
        if (c.dim) {
            // From here on the grid is a child of a view that is closing, so the dimmed case has
            // to stay the last one in the loop.
            EXPECT_EQ(grid->transform()->parent(), view->transform()) << "detached into the view";
            EXPECT_EQ(grid->gameObject()->layer(), view->gameObject()->layer());
        }
        EXPECT_TRUE(seen.inputLockedThroughout);
        // The lock outlasts the animation and is given back as the view goes, well within these
        // 0.3 seconds.
        Frames(30);
        EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled()) << "once the view has gone";
    }
}

// Covers the clean-up that must happen when the fiber is cut off and the rest of the animation
// does not run.
TEST_F(SagaRewardGridTest, ATerminatedAnimationGivesInputBackClosesTheViewAndResumesTheCounters) {
    inventory->SetAmount("Coin", 100);
    ASSERT_NE(Host()->ObtainOverlay<widgets::CurrencyOverlay>(), nullptr);
    grid->Initialize({{"Coin", 40}, {"BoosterShield", 1}}, true);
    engine::Ref<rewards::AddToInventoryView> view;
    const Observed seen = Animate(false, false, [&](float) {
        // The view is caught while it is open, since its state is examined after the stop.
        if (!view) view = manager->FindView<rewards::AddToInventoryView>();
    }, 30);
    ASSERT_TRUE(view);
    EXPECT_TRUE(seen.inputLockedThroughout);
    EXPECT_TRUE(view->IsClosing());
    ASSERT_NE(view->SavedCurrencyOverlay(), nullptr);
    EXPECT_FALSE(view->SavedCurrencyOverlay()->coinButton->pauseRefreshingCoins);
    // Exactly one: the bar's listeners must be resumed, and resumed once.
    EXPECT_EQ(view->rewardTargets[0].Instance()->GetComponent<ListedItemsTarget>()->reenabled, 1);
    Frames(30);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

// Each item that flies into an overlay obtains it; the view gives it back once the item is done,
// so the overlay returns to the view below and goes with that view's own release.
TEST_F(SagaRewardGridTest, ABatchWithCoinsAndLivesLeavesBothOverlayStacksAtTheirDepth) {
    inventory->SetAmount("Coin", 300);
    inventory->SetAmount("Life", 4);
    // The host obtains both overlays first, so the batch borrows them from a view that still needs
    // them.
    auto* coinsOnHost = Host()->ObtainOverlay<widgets::CurrencyOverlay>();
    auto* livesOnHost = Host()->ObtainOverlay<widgets::LivesOverlay>();
    ASSERT_NE(coinsOnHost, nullptr);
    ASSERT_NE(livesOnHost, nullptr);
    grid->Initialize({{"Coin", 50}, {"Life", 2}, {"Coin", 30}}, true);
    const Observed seen = Animate(false, false);
    EXPECT_EQ(seen.flights.size(), 3u);
    Frames(3);
    EXPECT_EQ(manager->StackCount(), 1) << "the add-to-inventory view has gone";
    OmbrelUI::UIViewLayer* hostLayer = LayerOf(Host());
    // Being back under the host's layer shows that the closing view did not take the overlay
    // along.
    EXPECT_EQ(coinsOnHost->transform()->parent(), hostLayer->transform());
    EXPECT_EQ(livesOnHost->transform()->parent(), hostLayer->transform());
    // One release for the one time the host obtained each overlay. If the batch had left a claim
    // behind, the overlay would still be found below.
    Host()->ReleaseOverlay<widgets::CurrencyOverlay>();
    Host()->ReleaseOverlay<widgets::LivesOverlay>();
    EXPECT_EQ(manager->FindOverlay<widgets::CurrencyOverlay>(), nullptr);
    EXPECT_EQ(manager->FindOverlay<widgets::LivesOverlay>(), nullptr);
}

// The host stands in both roles: the cell lies on its layer and it is also the view asked about.
// With no difference between the two cameras the position comes back unchanged.
TEST_F(SagaRewardGridTest, TheSourceIsTheCellScaledFromItsCameraToTheViews) {
    grid->Initialize({{"Coin", 5}}, true);
    engine::GameObject* cell = grid->Slots()[0].obj->gameObject();
    cell->transform()->SetPosition({30.0f, -40.0f, 0.0f});
    widgets_test::ExpectVector(SagaRewardGrid::GetSourcePosition(*Host(), *cell), {30.0f, -40.0f, 0.0f});
}

}  // namespace
}  // namespace rewards_test
