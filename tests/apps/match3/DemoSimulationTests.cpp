// The demonstration game over the match-3 logic: its three rules, the first swap it finds, and
// a game saved and restored that plays on the same.
#include "apps/match3/DemoRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/match3/logic/Level.h"

namespace match3_demo_test {

using apps::match3::DemoRun;
using apps::match3::DemoSimulation;
using Match3::Logic::Level;
using Match3::Logic::Point;
using Result = DemoSimulation::SimulationResult;

// A level from rows: a digit is a piece of that colour, '#' a blocker, '.' an empty cell; a
// spawner stands on every top cell. `goal` pieces to collect, none when 0.
std::string LevelText(const std::vector<std::string>& rows, int moves = 10, int goal = 0) {
    std::string cells, pieces;
    auto at = [](std::size_t x, std::size_t y) {
        return R"(\"BoardPosition\":{\"x\":)" + std::to_string(x) + R"(,\"y\":)" + std::to_string(y) + "}";
    };
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            cells += R"({"id":"Cell","json":"{)" + at(x, y) + R"(}"},)";
            const char c = rows[y][x];
            if (c == '#') pieces += R"({"id":"Blocker","json":"{)" + at(x, y) + R"(}"},)";
            if (c >= '0' && c <= '9') {
                pieces += R"({"id":"Gem","json":"{)" + at(x, y) + R"(,\"Colorable\":{\"Color\":)" + std::string(1, c) + R"(}}"},)";
            }
            if (y == 0) {
                pieces += R"({"id":"Spawner","json":"{)" + at(x, y) +
                          R"(,\"Spawner\":{\"types\":[{\"type\":{\"Id\":\"Gem\",\"Data\":\"\"},\"weight\":1}]}}"},)";
            }
        }
    }
    pieces.pop_back();
    const std::string goals = goal ? R"([{"type":{"Id":"Gem","Data":""},"goal":)" + std::to_string(goal) + "}]" : "[]";
    return R"({"elements":[)" + cells + pieces + R"(],"collectGoals":)" + goals + R"(,"Moves":)" + std::to_string(moves) + "}";
}

class DemoTest : public ::testing::Test {
protected:
    void Start(const std::vector<std::string>& rows, int moves = 10, int goal = 0) {
        const auto level = Level::FromJson(LevelText(rows, moves, goal));
        ASSERT_EQ(run.Start(*level, 4), "");
    }
    DemoSimulation& Game() { return run.Simulation(); }

    DemoRun run{BUBBLES_DATA_DIR};
};

TEST_F(DemoTest, PiecesFallAndTheTopIsRefilled) {
    Start({"01", "2.", "#3"});
    const auto outcome = Game().Simulate(std::nullopt, nullptr);
    EXPECT_FALSE(outcome.updateLimitReached);
    // The 1 fell into the hole and a new piece came in over it (the load's update began it); the
    // blocker stays put.
    const std::string picture = Game().Picture();
    EXPECT_EQ(picture[0], '0');
    EXPECT_NE(picture[1], '.');
    EXPECT_EQ(picture.substr(2), "\n21\n#3\n");
    // No swap was asked for: no turn.
    EXPECT_EQ(Game().Turns(), 0);
    EXPECT_EQ(Game().MovesLeft(), 10);
}

TEST_F(DemoTest, ASwapThatLinesUpThreeRemovesThem) {
    Start({"0100", "2323", "3232"});
    // The first swap from the top left: the 0 and the 1 of the top row trade places.
    const auto swap = Game().FindFirstSwap();
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->at, Point(0, 0));
    EXPECT_EQ(swap->direction, Point(1, 0));
    Game().SetSwapDirection(swap->direction);
    const auto outcome = Game().Simulate(swap->at, nullptr);
    // Three (or more, where the new pieces line up again) went, as many came.
    EXPECT_GE(Game().LastMove().removed, 3);
    EXPECT_EQ(Game().LastMove().spawned, Game().LastMove().removed);
    EXPECT_EQ(Game().Picture().substr(0, 1), "1");
    EXPECT_EQ(Game().Picture().substr(4), "\n2323\n3232\n");
    EXPECT_EQ(Game().Turns(), 1);
    EXPECT_EQ(Game().MovesLeft(), 9);
    EXPECT_GT(outcome.worldUpdates, 1);
    EXPECT_FALSE(outcome.updateLimitReached);
}

TEST_F(DemoTest, ResultsOfAnAction) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int goal;
        Result result;
    };
    const Case cases[] = {
        {"the goal met", {"001", "110"}, 3, Result::GoalComplete},
        {"no swap left", {"01", "23"}, 0, Result::NoPossibleMatches},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DemoRun fresh(BUBBLES_DATA_DIR);
        ASSERT_EQ(fresh.Start(*Level::FromJson(LevelText(c.rows, 10, c.goal)), 1), "");
        const auto swap = fresh.Simulation().FindFirstSwap();
        if (swap) fresh.Simulation().SetSwapDirection(swap->direction);
        const auto outcome = fresh.Simulation().Simulate(swap ? std::optional(swap->at) : std::nullopt, nullptr);
        if (c.result == Result::NoPossibleMatches) {
            // Two colours that never line up three: nothing the spawners bring can help a 2x2.
            EXPECT_FALSE(swap);
        }
        EXPECT_EQ(outcome.result, c.result);
    }
}

TEST(DemoRunTest, ARestoredGamePlaysOnTheSame) {
    DemoRun first(BUBBLES_DATA_DIR);
    ASSERT_EQ(first.Load("large", 3), "");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(first.PlayFirstSwap());
    const auto board = first.Simulation().GetState();
    Match3::Logic::ByteArray random;
    first.Simulation().Random().StoreState(random);

    DemoRun second(BUBBLES_DATA_DIR);
    ASSERT_EQ(second.Load("large", 99), "");
    second.Simulation().SetState(&board);
    second.Simulation().Random().RestoreState(random);
    EXPECT_EQ(second.StateRecord(), first.StateRecord());
    for (int i = 0; i < 4; ++i) {
        const auto a = first.PlayFirstSwap();
        const auto b = second.PlayFirstSwap();
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->swap.at, b->swap.at);
        EXPECT_EQ(a->counts.removed, b->counts.removed);
    }
    EXPECT_EQ(second.StateRecord(), first.StateRecord());
}

TEST(DemoRunTest, RefusesLevelNamesOutsideItsFolder) {
    for (const char* name : {"", "../Configuration/configuration", "no-such-level", "small.json"}) {
        SCOPED_TRACE(name);
        DemoRun run(BUBBLES_DATA_DIR);
        EXPECT_NE(run.Load(name, std::nullopt).find("no level named"), std::string::npos);
    }
}

} // namespace match3_demo_test
