// The special-booster offer: what it offers, its slides, and its taps and purchase.
#include "game/presentation/level/hud/BuySpecialBooster.h"

#include "runtime/util/random/IRandom.h"
#include "tests/game/presentation/level/hud/HudFakes.h"

#include <gtest/gtest.h>

namespace hud::testing {
namespace {

// Answers the index it is told, and counts the draws.
class ScriptedRandom final : public VantrelModules::Random::IRandom {
public:
    // Range is the one draw that is scripted and counted. The two float draws give fixed answers
    // and leave the count alone, so a pick made through them would not show up in draws.
    float GetNextFloat() override { return 0.0f; }
    int Range(int minValue, int maxValue) override {
        ++draws;
        // Clamps the told index into minValue up to maxValue - 1, because the upper bound is
        // exclusive as it is for a list size. With next = 1 a list of one still gives 0 and a list
        // of two gives 1. The range must hold at least one value, as std::clamp needs its low
        // bound not above its high one.
        return std::clamp(next, minValue, maxValue - 1);
    }
    float RangeFloat(float minValue, float) override { return minValue; }
    int next = 0;
    int draws = 0;
};

// Builds the button on fakes but leaves it uninitialized. Tests set amounts and the ball count
// first and then call Start, so that the first offer already sees them.
struct SpecialFixture : ::testing::Test {
    SpecialFixture() {
        // Metadata and a shop item exist for extra moves and the shield alone. Tests also offer
        // super aim and super queue, which have neither, so the type on offer must not depend on
        // finding metadata.
        inventory->meta["BoosterExtraMoves"] = testing::Meta("Moves", "icon_m", -1, "ShopMoves", false);
        inventory->meta["BoosterShield"] = testing::Meta("Shield", "icon_s", -1, "ShopShield", false);
        shop->Add("ShopMoves");
        shop->Add("ShopShield");
        BoosterBarServices services;
        services.inventory = inventory;
        services.shop = shop;
        services.dialogs = dialogs;
        button = std::make_unique<BuySpecialBooster>(services, random);
        // Activations go into the same log as the fakes' calls, so one comparison checks both what
        // happened and in which order.
        activated = button->BoosterActivated().Subscribe([this](const board::InventoryItem& id) { log.push_back("Activated(" + id + ")"); });
    }
    void Start() {
        SpecialBoosterLevel level;
        // The level is handed over as closures over the fixture's fields, not as values. A test
        // can change playing, balls or canUse after Start and the button sees the new value when
        // it next asks.
        level.playing = [this] { return playing; };
        level.ballsLeft = [this] { return balls; };
        level.canUse = [this] { return canUse; };
        button->Initialize(std::move(level));
    }
    void Frames(int n) {
        // Steps of a sixtieth of a second, so 60 frames stand for about one second, enough for a
        // whole slide in either direction.
        for (int i = 0; i < n; ++i) button->Update(1.0f / 60.0f);
    }

    // Declared first because the inventory and the dialogs keep a reference to it. Members are
    // destroyed in reverse order, so the log outlives them and the button.
    CallLog log;
    std::shared_ptr<FakeBoosterInventory> inventory = std::make_shared<FakeBoosterInventory>(log);
    std::shared_ptr<FakeShop> shop = std::make_shared<FakeShop>();
    std::shared_ptr<FakeBoosterDialogs> dialogs = std::make_shared<FakeBoosterDialogs>(log);
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::unique_ptr<BuySpecialBooster> button;
    // Declared after the button, so the subscription goes before the button whose event it listens
    // to.
    engine::Subscription activated;
    bool playing = true, canUse = true;
    int balls = 20;
};

// Twenty balls is above the extra-moves limit and no effect has ended, so there is nothing to
// offer. The tap on the hidden button must neither consume nor activate, and either would leave a
// line in the log.
TEST_F(SpecialFixture, WithManyBallsAndNoCandidatesNothingShows) {
    Start();
    Frames(60);
    EXPECT_FALSE(button->IsEnabled());
    EXPECT_FALSE(button->Shown());
    button->BuyClicked();
    EXPECT_TRUE(log.empty());
}

TEST_F(SpecialFixture, AtNineBallsExtraMovesIsOfferedWhateverTheCandidatesHold) {
    Start();
    // A booster becomes a candidate when its effect ends, so this gives the button a rival offer
    // that extra moves then has to displace.
    button->BoosterEffectEnded("BoosterShield");
    EXPECT_EQ(button->BoosterType(), "BoosterShield");
    balls = 9;
    // Changing the fixture's number raises no event. UpdateState makes the button ask for the ball
    // count again and choose anew.
    button->UpdateState();
    EXPECT_EQ(button->BoosterType(), "BoosterExtraMoves");
    Frames(60);
    EXPECT_TRUE(button->Shown());
    EXPECT_FLOAT_EQ(button->SlidePosition(), 1.0f);
}

TEST_F(SpecialFixture, CandidatesFollowTheEffectsAndEachChangeSlidesOutAndIn) {
    Start();
    button->BoosterEffectEnded("BoosterShield");
    button->BoosterEffectEnded("BoosterSuperAim");
    // The running shield leaves the list again, so of the two ended effects super aim alone
    // remains and the offer moves to it.
    button->BoosterEffectStarted("BoosterShield");
    EXPECT_EQ(button->Candidates(), (std::vector<InventoryItem>{"BoosterSuperAim"}));
    EXPECT_EQ(button->BoosterType(), "BoosterSuperAim");
    Frames(60);
    EXPECT_FLOAT_EQ(button->SlidePosition(), 1.0f);

    // The candidate's effect starts again: the offer goes, and the button slides out and hides.
    button->BoosterEffectStarted("BoosterSuperAim");
    // The offer ends at once, while the button stays on screen until its slide out has finished.
    // IsEnabled and Shown are therefore separate states during the slide.
    EXPECT_FALSE(button->IsEnabled());
    // Five frames are about a twelfth of a second, which catches the slide under way, before the
    // position is back at zero.
    Frames(5);
    EXPECT_LT(button->SlidePosition(), 1.0f);
    Frames(60);
    EXPECT_FALSE(button->Shown());
    EXPECT_FLOAT_EQ(button->SlidePosition(), 0.0f);
}

TEST_F(SpecialFixture, ThePickAmongCandidatesUsesTheCosmeticStream) {
    Start();
    button->BoosterEffectEnded("BoosterShield");
    // Set between the two calls, so the second pick takes index 1 of shield and super queue, the
    // one added last.
    random->next = 1;
    button->BoosterEffectEnded("BoosterSuperQueue");
    EXPECT_EQ(button->BoosterType(), "BoosterSuperQueue");
    // Two effects ended and two draws were made. An additional roll anywhere, for example on
    // initialization, would shift the stream and show here.
    EXPECT_EQ(random->draws, 2);
}

TEST_F(SpecialFixture, AnOwnedBoosterIsConsumedAtOnceWithItsOwnTag) {
    inventory->amounts["BoosterExtraMoves"] = 2;
    balls = 5;
    Start();
    EXPECT_TRUE(button->AmountShown());
    EXPECT_EQ(button->AmountText(), "2");
    // No frame runs between the tap and the check, so an owned booster has to be consumed inside
    // the click itself, with no dialog. Consume comes before Activated in the log, and the amount
    // text follows the inventory's change from 2 to 1.
    button->BuyClicked();
    EXPECT_EQ(log, (CallLog{"Consume(BoosterExtraMoves,1,inGameBuySpecialBooster)", "Activated(BoosterExtraMoves)"}));
    EXPECT_EQ(button->AmountText(), "1");
}

TEST_F(SpecialFixture, WithNoneOwnedATapBuysThroughTheBarsFlowAndASecondTapWaits) {
    // Five balls offer extra moves while the inventory holds none, which turns the amount into an
    // add icon and the tap into a purchase.
    balls = 5;
    dialogs->buyAddsToInventory = "BoosterExtraMoves";
    Start();
    EXPECT_TRUE(button->AddIconShown());
    button->BuyClicked();
    // One tap comes in the same frame and another a frame later, while the first purchase is still
    // under way. The exact log shows a single dialog and a single activation, so neither extra tap
    // may start its own flow. The tag is the bar's here, not the button's own.
    button->BuyClicked();
    Frames(1);
    button->BuyClicked();
    Frames(5);
    EXPECT_EQ(log, (CallLog{"ShowBuyShopItem(ShopMoves,false)", "Consume(BoosterExtraMoves,1,BoosterBar)", "Activated(BoosterExtraMoves)"}));
}

TEST_F(SpecialFixture, TapsAreIgnoredWhenTheLevelCannotUseThem) {
    inventory->amounts["BoosterExtraMoves"] = 2;
    balls = 5;
    Start();
    // Each guard is closed on its own while the other is open, so dropping either check would let
    // a tap through. With two boosters owned, such a tap would log a Consume at once.
    canUse = false;
    button->BuyClicked();
    canUse = true;
    playing = false;
    button->BuyClicked();
    EXPECT_TRUE(log.empty());
    // While not playing the offer stays as it was.
    balls = 30;
    button->UpdateState();
    EXPECT_EQ(button->BoosterType(), "BoosterExtraMoves");
}

}  // namespace
}  // namespace hud::testing
