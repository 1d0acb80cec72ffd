// The offer's row of tier widgets as the widget controller drives it: what each widget shows,
// a claim and its reward sequence (the row slides and the back widget takes the next tier), a
// failed purchase, a second press, the chest tooltip's event, a missing chest entry and the
// slide's timings.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/store/endlessoffer/screen/EndlessOfferWidgetController.h"
#include "tests/game/store/endlessoffer/EndlessOfferFakes.h"

namespace endless_test {
namespace {

// Keeps the last DTO it was given and counts the calls a test asks about, while its two events let
// the test play the part of the player. Calls with an empty body leave no trace, so no test here
// can tell whether they came.
class RecordingWidget final : public EO::IEndlessOfferTierWidget {
public:
    engine::EventView<const EO::EndlessOfferClaimRequest&> OnWidgetButtonClicked() override { return clicked; }
    engine::EventView<const EO::EndlessOfferWidgetDTO&> OnTooltipShown() override { return tooltip; }
    // Replaces the whole DTO but leaves `hidden` alone. Only Hide sets that flag and nothing
    // clears it, so a true value means Hide was called at some point, not that the widget is
    // hidden now.
    void InitializeWidget(const EO::EndlessOfferWidgetDTO& shown) override {
        dto = shown;
        ++initialized;
    }
    // Changes the index only. The tier data stays as the last InitializeWidget left it, which is
    // why a widget that slides forward still shows its own tier.
    void UpdateIndex(std::int32_t index) override { dto.WidgetIndex = index; }
    void RefreshBuyButton() override {}
    void UnlockAnimation() override {}
    void EnablePressing() override { ++pressingEnabled; }
    void OpenChest() override { ++chestsOpened; }
    void Dismiss() override {}
    void RefreshSkin() override {}
    void RefreshShimmers() override {}
    void Hide() override { hidden = true; }

    // What a press of the claim button raises, from the rewards' slots.
    void Press() { clicked.Invoke(EO::EndlessOfferClaimRequest{{engine::Vector3{1, 2, 0}}, dto}); }

    EO::EndlessOfferWidgetDTO dto;
    int initialized = 0, pressingEnabled = 0, chestsOpened = 0;
    bool hidden = false;
    engine::Event<const EO::EndlessOfferClaimRequest&> clicked;
    engine::Event<const EO::EndlessOfferWidgetDTO&> tooltip;
};

// Slides at once: the front widget to the back, then each place reports its step.
class InstantAnimator final : public EO::IEndlessOfferWidgetsAnimator {
public:
    explicit InstantAnimator(std::vector<EO::IEndlessOfferTierWidget*>& row) : row(row) {}
    engine::EventView<std::int32_t> OnAnimationStepFinished() override { return stepFinished; }
    // Rotates the very vector the view hands out, then reports each place that received a widget
    // from behind. For [A, B, C] the row becomes [B, C, A] and the steps are 0 and 1; the last
    // place gets no step, since its widget came round from the front. The row must hold at least
    // one widget for `begin() + 1` to be valid.
    Fibers::Coroutine MoveWidgets() override {
        ++moves;
        std::rotate(row.begin(), row.begin() + 1, row.end());
        for (std::int32_t i = 0; i + 1 < static_cast<std::int32_t>(row.size()); ++i) stepFinished.Invoke(i);
        co_return;
    }
    Fibers::Coroutine WaitForAnimation() override { co_return; }
    Fibers::Coroutine FadeFrontWidget() override {
        ++fades;
        co_return;
    }
    // A reference, not a copy: the rotation has to be visible through RowView::GetWidgets and At.
    std::vector<EO::IEndlessOfferTierWidget*>& row;
    engine::Event<std::int32_t> stepFinished;
    int moves = 0, fades = 0;
};

// Owns the widgets by value in `widgets`, while `row` holds pointers to them in display order.
// Only `row` is reordered. `widgets` must keep its size after construction, because growing it
// could move the elements and leave the pointers dangling.
class RowView final : public EO::IEndlessOfferView {
public:
    // The parameter hides the member of the same name, hence `this->widgets` in the body. The
    // vector gets its full size at once, so the addresses pushed into `row` stay valid.
    explicit RowView(int widgets) : widgets(static_cast<std::size_t>(widgets)), animator(row) {
        for (auto& widget : this->widgets) row.push_back(&widget);
    }
    engine::EventView<> OnDismissButtonClicked() override { return dismissed; }
    void SetTime(const std::string& text) override { time = text; }
    EO::IEndlessOfferWidgetsAnimator& GetWidgetsAnimation() override { return animator; }
    std::vector<EO::IEndlessOfferTierWidget*>& GetWidgets() override { return row; }
    // Counts places in the current order, so At(0) is another widget after a slide. The cast holds
    // because the constructor puts nothing but RecordingWidgets in the row. A place past the end
    // throws from at().
    RecordingWidget& At(std::size_t place) { return *static_cast<RecordingWidget*>(row.at(place)); }

    std::vector<RecordingWidget> widgets;
    std::vector<EO::IEndlessOfferTierWidget*> row;
    InstantAnimator animator;
    engine::Event<> dismissed;
    std::string time;
};

class RecordingRewardFlow final : public EO::IEndlessOfferRewardFlow {
public:
    // Records the call before the first yield, then stays suspended for `frames` frames, so a test
    // can hold a claim open by raising that number. The arguments are taken by value because the
    // coroutine outlives the expression that calls it.
    Fibers::Coroutine Run(std::vector<engine::Vector3> positions, EO::EndlessOfferTierData tier) override {
        runs.push_back({std::move(positions), std::move(tier)});
        for (int i = 0; i < frames; ++i) co_yield nullptr;
    }
    std::vector<std::pair<std::vector<engine::Vector3>, EO::EndlessOfferTierData>> runs;
    int frames = 1;
};

// Keeps the order of the switches as well as their values: {false, true} means the input went off
// once and came back once.
class RecordingInput final : public EO::IEndlessOfferInput {
public:
    void SetUIInput(bool enabled) override { states.push_back(enabled); }
    std::vector<bool> states;
};

// Joins item id and amount without a separator, in reward order. A tier with one Coin and one Life
// reads "Coin1Life1", so one string comparison covers ids, amounts and order.
std::string CoinsOf(const EO::EndlessOfferWidgetDTO& dto) {
    std::string text;
    for (const auto& reward : dto.WidgetData.Rewards) text += reward.ItemId + std::to_string(reward.Amount);
    return text;
}

class ScreenTest : public EndlessTest {
public:
    ScreenTest() {
        Build();
        // A free tier, a paid one, a chest tier of five items, then one free looping tier.
        const std::string five = R"({"Type":"Coin","Amount":1},{"Type":"Life","Amount":1},{"Type":"BoosterShield","Amount":1},)"
                                 R"({"Type":"BoosterBomb","Amount":1},{"Type":"BoosterAim","Amount":1})";
        // Three fixed tiers followed by the looping one. Counted from 0, tiers 0 to 2 are Coin 1,
        // Coin 2 and the five items with chest 3, and from tier 3 on it is Coin 10 each time.
        Schedule("endless-1", CoinTier("", 1) + "," + CoinTier("endless_tier", 2) + "," + TierJson("", five, 3), CoinTier("", 10));
        ScreenChange();
    }
    // Calling this without an argument gives a setup that knows chest 3. Passing `{}` is
    // different: it gives an empty setup, not the default one. The reward flow and input are
    // shared with the fixture, so a test can still change or read them after the controller is
    // made.
    std::unique_ptr<EO::EndlessOfferWidgetController> Controller(EO::EndlessOfferChestSetup setup = {{{3, "goldChest", "gold"}}}) {
        EO::EndlessOfferWidgetController::Parts parts;
        parts.offer = system->controller->GetEndlessOffer();
        parts.handler = system->featureHandler;
        parts.tierDataProvider = system->tierDataProvider;
        parts.purchaser = system->purchaser;
        parts.analytics = system->analyticsReporter;
        parts.rewardFlow = rewardFlow;
        parts.input = input;
        parts.chestSetup = std::move(setup);
        return std::make_unique<EO::EndlessOfferWidgetController>(std::move(parts));
    }

    std::shared_ptr<RecordingRewardFlow> rewardFlow = std::make_shared<RecordingRewardFlow>();
    std::shared_ptr<RecordingInput> input = std::make_shared<RecordingInput>();
};

TEST_F(ScreenTest, TheRowShowsTheTiersAheadWithTheirPricesAndChests) {
    RowView view(3);
    auto controller = Controller();
    controller->Init(view);
    struct Expected {
        const char* coins;
        const char* price;
        const char* chest;
    } expected[] = {{"Coin1", "Free", ""}, {"Coin2", "$4.50", ""}, {"Coin1Life1BoosterShield1BoosterBomb1BoosterAim1", "Free", "goldChest"}};
    for (std::size_t i = 0; i < 3; ++i) {
        // The trailing `<< i` names the place in a failure message, since the three rounds share
        // these lines.
        EXPECT_EQ(CoinsOf(view.At(i).dto), expected[i].coins) << i;
        EXPECT_EQ(view.At(i).dto.PriceTxt, expected[i].price) << i;
        EXPECT_EQ(view.At(i).dto.ChestName, expected[i].chest) << i;
        EXPECT_EQ(view.At(i).dto.WidgetIndex, static_cast<int>(i));
    }
    // The skin comes from the same chest entry as the chest name: {3, "goldChest", "gold"}.
    EXPECT_EQ(view.At(2).dto.SkinName, "gold");
}

TEST_F(ScreenTest, AClaimPresentsTheTierSlidesTheRowAndRefillsTheBack) {
    RowView view(3);
    auto controller = Controller();
    controller->Init(view);
    // Bound to the widget object, not to its place. After the slide At(0) is a different widget,
    // while `front` still names the one that was pressed.
    RecordingWidget& front = view.At(0);
    front.Press();
    front.Press();  // a quick second press
    features_test::Frames(5);

    EXPECT_EQ(shop->bought.size(), 1u) << "one purchase for two presses";
    EXPECT_EQ(inventory->GetAmount("Coin"), 1);
    EXPECT_EQ(Progress(), 1);
    ASSERT_EQ(rewardFlow->runs.size(), 1u);
    EXPECT_EQ(rewardFlow->runs[0].first, (std::vector<engine::Vector3>{{1, 2, 0}}));
    // OpenChest is called on the claimed widget even though this tier carries a plain coin and no
    // chest.
    EXPECT_EQ(front.chestsOpened, 1);
    EXPECT_EQ(view.animator.fades, 1);
    EXPECT_EQ(view.animator.moves, 1);
    EXPECT_EQ(input->states, (std::vector<bool>{false, true})) << "input off for the whole sequence";
    EXPECT_FALSE(controller->IsClaiming());

    // B and the chest tier moved forward; the former front is at the back with the looping tier.
    EXPECT_EQ(CoinsOf(view.At(0).dto), "Coin2");
    EXPECT_EQ(view.At(0).dto.WidgetIndex, 0);
    EXPECT_EQ(view.At(1).dto.WidgetIndex, 1);
    EXPECT_EQ(&view.At(2), &front);
    // With progress 1 the back of a row of three shows tier 1 + 2 = 3, the first looping one.
    EXPECT_EQ(CoinsOf(front.dto), "Coin10");
    EXPECT_EQ(front.dto.WidgetIndex, 2);

    const auto claimed = Events("endlessOfferClaimed");
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0]->Params.at("Paid"), "False");
    EXPECT_EQ(claimed[0]->Params.at("Cost"), "0");
    EXPECT_EQ(claimed[0]->Params.at("ProductId"), "");
    EXPECT_EQ(claimed[0]->Params.at("FeatureInstanceId"), "endless-1");
}

TEST_F(ScreenTest, AChainWithoutLoopingTiersShowsNoWidgetPastItsEnd) {
    // The fixture's constructor has already brought up endless-1, so that offer has to go before
    // the shorter chain can take its place.
    manager->DeactivateFeature(*system->featureHandler);
    Offer({});
    Schedule("short-chain", CoinTier("", 1) + "," + CoinTier("", 2), "");
    ScreenChange();
    ASSERT_EQ(system->featureHandler->GetFeatureId(), "short-chain");
    RowView view(4);
    auto controller = Controller();
    controller->Init(view);
    // Two tiers for four widgets: places 0 and 1 are filled, places 2 and 3 have nothing to show.
    EXPECT_EQ((std::vector<bool>{view.At(0).hidden, view.At(1).hidden, view.At(2).hidden, view.At(3).hidden}),
              (std::vector<bool>{false, false, true, true}));

    RecordingWidget& front = view.At(0);
    front.Press();
    features_test::Frames(5);
    EXPECT_EQ(Progress(), 1);
    EXPECT_EQ(CoinsOf(view.At(0).dto), "Coin2");
    EXPECT_FALSE(view.At(0).hidden);
    EXPECT_EQ(&view.At(3), &front);
    // The check above found this widget not hidden before the claim, so the flag can only come
    // from the refill. Its place 3 at progress 1 asks for tier 4, and the chain ends after tier 1.
    EXPECT_TRUE(front.hidden) << "the claimed tier does not come back at the end of the row";
}

TEST_F(ScreenTest, AFailedPurchaseLeavesTheRowPressable) {
    RowView view(3);
    auto controller = Controller();
    controller->Init(view);
    // Set after Init, so the row is filled as usual and only the purchase itself fails.
    shop->succeed = false;
    view.At(0).Press();
    features_test::Frames(5);
    EXPECT_EQ(view.At(0).pressingEnabled, 1);
    EXPECT_TRUE(rewardFlow->runs.empty());
    EXPECT_EQ(view.animator.moves, 0);
    EXPECT_TRUE(Events("endlessOfferClaimed").empty());
    EXPECT_FALSE(controller->IsClaiming());
}

TEST_F(ScreenTest, DismissingTheViewMidSequenceGivesTheInputBack) {
    RowView view(3);
    auto controller = Controller();
    controller->Init(view);
    // Ten frames keep the reward flow suspended, so the dismissal below arrives in the middle of
    // the sequence and not after it.
    rewardFlow->frames = 10;
    view.At(0).Press();
    features_test::Frames(1);
    ASSERT_EQ(input->states, (std::vector<bool>{false}));
    view.dismissed.Invoke();
    // No frame runs between the dismissal and this check, so the input has to come back within the
    // event itself and cannot wait for the coroutine's next step.
    EXPECT_EQ(input->states, (std::vector<bool>{false, true}));
    EXPECT_FALSE(controller->IsClaiming());
}

TEST_F(ScreenTest, ATooltipLogsTheChestViewedWithItsPlaceInTheChain) {
    ASSERT_EQ(Buy(""), true);  // progress 1
    RowView view(2);
    auto controller = Controller();
    controller->Init(view);
    view.At(1).tooltip.Invoke(view.At(1).dto);  // the chest tier, second in the row
    const auto viewed = Events("endlessOfferChestViewed");
    ASSERT_EQ(viewed.size(), 1u);
    // RewardNumber is the tier's place in the chain, progress 1 plus widget index 1, while
    // CurrentReward is the progress alone.
    EXPECT_EQ(viewed[0]->Params.at("RewardNumber"), "2");
    EXPECT_EQ(viewed[0]->Params.at("CurrentReward"), "1");
    EXPECT_EQ(viewed[0]->Params.at("Paid"), "False");
    view.At(0).tooltip.Invoke(view.At(0).dto);
    EXPECT_EQ(Events("endlessOfferChestViewed").at(1)->Params.at("Paid"), "True");
    // Cost is in cents, as a string: 450 for the tier whose button reads $4.50. The event is
    // logged for this widget too, although its tier has no chest.
    EXPECT_EQ(Events("endlessOfferChestViewed").at(1)->Params.at("Cost"), "450");
}

TEST_F(ScreenTest, AChestWithoutAnEntryIsAContentError) {
    RowView view(3);
    // The empty setup is accepted here, outside the try block. The error has to come from Init,
    // when the third widget asks for chest 3; the first two tiers need no entry.
    auto controller = Controller({});
    try {
        controller->Init(view);
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Cannot find chest entry for chest: 3 in EndlessOfferChestSetup");
    }
}

TEST(EndlessOfferMoveDelaysTest, ConsecutiveMovesOverlapByTheDelayBetweenThem) {
    // Each later move starts its duration less the overlap after the one before: 1.0 - 0.1 = 0.9,
    // then 1.8. The first two entries are both 0, so the second widget sets off at once. The
    // vectors are compared exactly, so a change in how the floats are summed can fail this line.
    EXPECT_EQ(EO::EndlessOfferMoveDelays(4, 1.0f, 0.1f), (std::vector<float>{0.0f, 0.0f, 0.9f, 1.8f}));
    EXPECT_EQ(EO::EndlessOfferMoveDelays(1, 1.0f, 0.1f), (std::vector<float>{0.0f}));
    EXPECT_TRUE(EO::EndlessOfferMoveDelays(0, 1.0f, 0.1f).empty());
}

}  // namespace
}  // namespace endless_test
