// Activating a power cat from the shot script: the line it reads, the checks before activation and what activation loads.
#include "tests/game/board/SessionFakes.h"

#include "game/board/headless/ShotScript.h"
#include "game/powers/cats/CatActivation.h"
#include "game/powers/cats/GamePowers.h"
#include "game/powers/cats/PowerComboStats.h"

#include <gtest/gtest.h>

namespace powers {
namespace {

using board::MatchFlag;

// Six script lines give three commands and three errors, so a bad line is reported and parsing
// goes on with the next.
TEST(CatLineTest, NamesOneCatByColourInAnyCase) {
    const board::ShotScriptParse parse = board::ShotScript::Parse("cat Red\nCAT yellow # the star cat\n95\ncat\ncat Pink\ncat Red Blue\n");
    ASSERT_EQ(parse.commands.size(), 3u);
    EXPECT_EQ(parse.commands[0].kind, "cat");
    // The words keep the script's own casing; matching without regard to case is left to
    // PowerColorFromName.
    EXPECT_EQ(parse.commands[0].words, std::vector<std::string>{"Red"});
    EXPECT_EQ(parse.commands[1].words, std::vector<std::string>{"yellow"});
    EXPECT_EQ(parse.commands[2].kind, "aim");
    ASSERT_EQ(parse.errors.size(), 3u);
    // Line numbers count from 1 and include the good lines. A bare "cat" fails on its word count,
    // "Pink" on its name.
    EXPECT_EQ(parse.errors[0], "line 4: a cat is one colour: Yellow, Red, Blue or Green");
    EXPECT_EQ(parse.errors[1], "line 5: \"Pink\" is not a power colour");

    EXPECT_EQ(PowerColorFromName("gReEn"), PowerColor::Green);
    EXPECT_EQ(PowerColorFromName("Purple"), std::nullopt);
    EXPECT_EQ(PowerColorFromName(""), std::nullopt);
}

// Joins GoogleTest's fixture with the session fixture, which supplies Start() and the level that a
// test may edit before calling it.
class CatActivationTest : public ::testing::Test, public board::testing::SessionFixture {};

TEST_F(CatActivationTest, ChargedCatLoadsTheComboBall) {
    board::LevelSession& s = Start();
    GamePowers& cats = *s.Powers();
    EXPECT_EQ(TryActivateCat(s, MatchFlag::Red), CatActivation::NotCharged);
    cats[MatchFlag::Red]->FillInstantly(MatchFlag::Red, {});
    EXPECT_EQ(TryActivateCat(s, MatchFlag::Red), CatActivation::Activated);
    EXPECT_TRUE(cats[MatchFlag::Red]->IsActivated);
    // Activating spends the whole charge. The repeat below still answers AlreadyActivated, so that
    // is decided before the charge is looked at.
    EXPECT_EQ(cats[MatchFlag::Red]->value, 0);
    EXPECT_EQ(s.SpecialPieceToShoot, GamePowers::ComboPowerPieceId());
    EXPECT_EQ(cats.CurrentCombination(), PowerCombination{PowerColor::Red});
    EXPECT_EQ(TryActivateCat(s, MatchFlag::Red), CatActivation::AlreadyActivated);

    // A second cat joins the combination of the same ball.
    cats[MatchFlag::Blue]->FillInstantly(MatchFlag::Blue, {});
    EXPECT_EQ(TryActivateCat(s, MatchFlag::Blue), CatActivation::Activated);
    EXPECT_EQ(cats.CurrentCombination(), (PowerCombination{PowerColor::Red, PowerColor::Blue}));

    const PowerComboStats& stats = s.Stats()->GetPowercomboStats();
    EXPECT_EQ(stats.Red, 100);
    EXPECT_EQ(stats.RedUses, 1);
    // Both cats were filled to the full 100, so neither counts as purchased.
    EXPECT_EQ(stats.CatsInCombo(), 2);
    EXPECT_EQ(stats.PurchasedCatsInCombo(), 0);
}

TEST_F(CatActivationTest, RefusedWhileThePlayerCannotAct) {
    // Has to be set before Start, which creates the cats; Green then has none and answers
    // NoSuchCat.
    level->enabledPowerupColors = std::vector<std::string>{"Red", "Blue"};
    board::LevelSession& s = Start();
    EXPECT_EQ(TryActivateCat(s, MatchFlag::Green), CatActivation::NoSuchCat);
    // Red is charged once here, so a refusal below cannot come from a missing charge.
    s.Powers()->operator[](MatchFlag::Red)->FillInstantly(MatchFlag::Red, {});

    // One blocking condition with its undo. Cases run one at a time on the same session, so an
    // undo left out, such as a Push without its Pop, would spoil the cases after it.
    struct Case {
        const char* name;
        std::function<void()> block, unblock;
    };
    const std::vector<Case> cases = {
        {"charging off", [&] { s.Powers()->ChargingEnabled.Push(); }, [&] { s.Powers()->ChargingEnabled.Pop(); }},
        {"turn resolving", [&] { s.IsTurnResolving = true; }, [&] { s.IsTurnResolving = false; }},
        {"beehive shot", [&] { s.BeehiveActive = true; }, [&] { s.BeehiveActive = false; }},
        {"death waiting", [&] { s.IsDeathTriggered = true; }, [&] { s.IsDeathTriggered = false; }},
        {"not playing", [&] { s.SessionState = board::LevelSessionState::NoMoreMoves; },
         [&] { s.SessionState = board::LevelSessionState::Playing; }},
    };
    for (const Case& c : cases) {
        c.block();
        EXPECT_EQ(TryActivateCat(s, MatchFlag::Red), CatActivation::NotAllowed) << c.name;
        EXPECT_FALSE(s.Powers()->operator[](MatchFlag::Red)->IsActivated) << c.name;
        c.unblock();
    }
    // Succeeds without a refill, which shows that the refused attempts neither used up the charge
    // nor left a block behind.
    EXPECT_EQ(TryActivateCat(s, MatchFlag::Red), CatActivation::Activated);
}

}  // namespace
}  // namespace powers
