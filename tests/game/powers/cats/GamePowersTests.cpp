// The power cats: charge sizes, feeding, activation, combinations, the three-way shot and the combo statistics.
#include "game/board/pieces/PieceKinds.h"
#include "game/board/setup/LevelImprovementConfig.h"
#include "game/powers/cats/GamePowers.h"
#include "game/powers/cats/PowerComboStats.h"

#include <gtest/gtest.h>

namespace powers {
namespace {

using board::MatchFlag;

// The four colours that have a cat, in the order of their combination bits: yellow 1, red 2, blue
// 4, green 8.
const std::vector<MatchFlag> kAllColours{MatchFlag::Yellow, MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green};

// A set override comes first, then the tutorial's 20. Otherwise the multiplier is a percentage of
// 20, so 150 gives 30, and a multiplier of 0 means none is configured and gives the plain 20.
TEST(GamePowersTest, ChargeNeeded) {
    struct Case {
        const char* name;
        int override;
        bool tutorial;
        int multiplier;
        int expected;
    };
    // The first two cases also carry a multiplier of 50, which would give 10 if it were applied,
    // so they check precedence as well as the value.
    for (const Case& c : {Case{"override wins", 7, true, 50, 7}, Case{"tutorial default", 0, true, 50, 20},
                          Case{"configured percentage", 0, false, 150, 30}, Case{"no configuration", 0, false, 0, 20}}) {
        board::LevelImprovementConfig config;
        config.PowerCatsChargeMultiplier = c.multiplier;
        EXPECT_EQ(GamePowers::MaxChargeFor(c.override, c.tutorial, config), c.expected) << c.name;
    }
}

TEST(GamePowersTest, OnlyTheLevelsColoursHaveCatsInTheLevelsOrder) {
    GamePowers powers;
    // Red is listed twice but gets one cat, at the place where it first appears.
    powers.Initialize(3, {MatchFlag::Red, MatchFlag::Blue, MatchFlag::Red});
    ASSERT_EQ(powers.AvailablePowers().size(), 2u);
    EXPECT_EQ(powers.AvailablePowers()[0]->Color, MatchFlag::Red);
    EXPECT_EQ(powers.AvailablePowers()[1]->Color, MatchFlag::Blue);
    // Indexing by a colour without a cat gives a null pointer, so callers must check before using
    // it.
    EXPECT_EQ(powers[MatchFlag::Green], nullptr);
    powers.CollectForCharging(MatchFlag::Green, {});  // no cat: nothing happens
}

TEST(GamePowersTest, FeedingStopsAtFullButAddValueStillReports) {
    GamePowers powers;
    powers.Initialize(2, kAllColours);
    GamePowers::Power& red = *powers[MatchFlag::Red];
    int changes = 0;
    const engine::Subscription onValueChanged = red.ValueChanged().Subscribe([&](const MatchFlag& c, engine::Vector3) {
        EXPECT_EQ(c, MatchFlag::Red);
        ++changes;
    });
    board::NormalPiece piece;
    piece.matchColor = MatchFlag::Red;
    struct Step {
        int valueAfter;
        int changesAfter;
    };
    // With room for 2, the third piece changes neither the value nor the number of reports:
    // collecting stops before it reaches AddValue.
    for (const Step& s : {Step{1, 1}, Step{2, 2}, Step{2, 2}}) {
        powers.CollectPieceForCharging(piece);
        EXPECT_EQ(red.value, s.valueAfter);
        EXPECT_EQ(changes, s.changesAfter);
    }
    EXPECT_TRUE(red.IsCharged());
    // Called directly on a full cat, AddValue holds the value at 2 yet raises ValueChanged again.
    // A listener can therefore be told of a change that left the value as it was.
    red.AddValue(5, MatchFlag::Red, {});
    EXPECT_EQ(red.value, 2);
    EXPECT_EQ(changes, 3);

    board::FillPowerPiece fill;
    fill.matchColor = MatchFlag::Blue;
    powers.FillInstantly(fill);
    // Filling sets the charge to its maximum, so a second fill piece leaves it at 2.
    powers.FillInstantly(fill);
    EXPECT_EQ(powers[MatchFlag::Blue]->value, 2);
    EXPECT_FLOAT_EQ(powers[MatchFlag::Yellow]->Progress(), 0.0f);
}

TEST(GamePowersTest, ActivationEmptiesTheChargeAndResetDoesNotRestoreIt) {
    GamePowers powers;
    powers.Initialize(2, kAllColours);
    // Set only so that the callback below can see it cleared: by the time PowerActivated is
    // raised, activation has already dropped the override.
    powers.SetOverrideCombination(PowerCombination::All);
    std::vector<MatchFlag> activated;
    const engine::Subscription onPowerActivated = powers.PowerActivated().Subscribe([&](GamePowers::Power& p) {
        EXPECT_EQ(powers.overrideCombination, PowerCombination::None);
        activated.push_back(p.Color);
    });
    GamePowers::Power& green = *powers[MatchFlag::Green];
    green.AddValue(2, MatchFlag::Green, {});
    green.Activate();
    EXPECT_EQ(green.value, 0);
    EXPECT_TRUE(powers.AnyActive());
    EXPECT_EQ(powers.GetPowerPiece().ToString(), "ComboPowerPiece");
    EXPECT_EQ(activated, (std::vector<MatchFlag>{MatchFlag::Green}));
    int resets = 0;
    const engine::Subscription onOnReset = powers.OnReset().Subscribe([&] { ++resets; });
    // Reset switches the cats off and raises OnReset once, but the charge spent on activation
    // stays spent.
    powers.Reset();
    EXPECT_FALSE(powers.AnyActive());
    EXPECT_EQ(green.value, 0);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(powers.GetPowerPiece(), board::PieceId::Empty);
    EXPECT_FALSE(powers.ChargingEnabled.Enabled() == false);
}

// A combination is the sum of its colours' bits, so yellow with green is 1 + 8 = 9. In these cases
// the three-way shot goes with yellow alone or with green, and is lost once red or blue joins.
TEST(GamePowersTest, CombinationsAndTheThreeWayShot) {
    struct Case {
        std::vector<MatchFlag> active;
        int combination;
        bool threeway;
    };
    const Case cases[] = {
        {{MatchFlag::Yellow}, 1, true},
        {{MatchFlag::Red}, 2, false},
        {{MatchFlag::Yellow, MatchFlag::Green}, 9, true},
        {{MatchFlag::Yellow, MatchFlag::Red, MatchFlag::Blue}, 7, false},
        {{MatchFlag::Red, MatchFlag::Blue, MatchFlag::Green}, 14, false},
        {kAllColours, 15, false},
    };
    for (const Case& c : cases) {
        // A new object per case, so cats activated in one case do not add to the next combination.
        GamePowers powers;
        powers.Initialize(1, kAllColours);
        // The cats were never fed: Activate itself does not ask for a full charge, so checking
        // that is up to its caller.
        for (const MatchFlag& color : c.active) powers[color]->Activate();
        EXPECT_EQ(powers.CurrentCombination().colors, c.combination);
        EXPECT_EQ(powers.UseThreewayShot(), c.threeway) << c.combination;
        EXPECT_EQ(powers.CurrentCombination().Count(), static_cast<int>(c.active.size()));
    }
    EXPECT_EQ(PowerCombination::All.colors, 15);
    EXPECT_EQ((PowerCombination{PowerColor::Yellow, PowerColor::Green}).colors, 9);

    GamePowers overridden;
    overridden.Initialize(1, kAllColours);
    overridden[MatchFlag::Red]->Activate();
    // The override hides the real combination without changing which cats are active, so resetting
    // it brings back red's 2.
    overridden.SetOverrideCombination(PowerCombination::All);
    EXPECT_EQ(overridden.CurrentCombination(), PowerCombination::All);
    overridden.ResetOverrideCombination();
    EXPECT_EQ(overridden.CurrentCombination().colors, 2);
}

// With a maximum of 0 the starting value of 0 already counts as full, and feeding leaves it there.
TEST(GamePowersTest, ZeroChargeMeansChargedFromTheStart) {
    GamePowers powers;
    powers.Initialize(0, {MatchFlag::Red});
    EXPECT_TRUE(powers[MatchFlag::Red]->IsCharged());
    powers.CollectForCharging(MatchFlag::Red, {});
    EXPECT_EQ(powers[MatchFlag::Red]->value, 0);
}

TEST(GamePowersTest, SinglePowerPiecesPerColour) {
    GamePowers powers;
    // Works without Initialize, so the piece for a colour does not depend on which cats the level
    // has.
    EXPECT_EQ(powers.PowerPieceFor(MatchFlag::Red).ToString(), "FirePiece");
    EXPECT_EQ(powers.PowerPieceFor(MatchFlag::Blue).ToString(), "PowerPieceVertical");
    EXPECT_EQ(powers.PowerPieceFor(MatchFlag::Green).ToString(), "PowerPieceHorizontal");
    EXPECT_EQ(powers.PowerPieceFor(MatchFlag::Yellow).ToString(), "PowerPieceTriple");
    EXPECT_EQ(powers.PowerPieceFor(MatchFlag::Purple), board::PieceId::Empty);
}

TEST(PowerComboStatsTest, ActivatedAndBoughtCats) {
    PowerComboStats stats;
    EXPECT_EQ(stats.CatsInCombo(), 0);
    stats.SetColorByMatchflag(MatchFlag::Red, 100);
    stats.IncrementColorByMatchflag(MatchFlag::Red);
    stats.SetColorByMatchflag(MatchFlag::Blue, 40);
    // A colour the statistics have no field for is ignored, so the count below stays at 2.
    stats.SetColorByMatchflag(MatchFlag("Orange"), 10);
    // Purple is kept under the Pink fields. A use alone does not put a cat in the combo; a charge
    // set above 0 does.
    stats.IncrementColorByMatchflag(MatchFlag::Purple);
    EXPECT_EQ(stats.CatsInCombo(), 2);
    // Blue's 40 falls short of a full 100 and so counts as bought, while red's 100 does not.
    EXPECT_EQ(stats.PurchasedCatsInCombo(), 1);
    EXPECT_EQ(stats.RedUses, 1);
    EXPECT_EQ(stats.PinkUses, 1);
}

}  // namespace
}  // namespace powers
