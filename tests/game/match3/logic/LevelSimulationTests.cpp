// The level asset and the simulation base: loading a level or a state, overrides of piece ids,
// the state round trip, and one player action run to its end (or to the update limit).
#include "game/match3/logic/LevelSimulation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ecs/world/Identifiable.h"
#include "core/logging/Log.h"
#include "tests/core/logging/RecordingTransport.h"
#include "tests/game/match3/logic/Match3TestFixture.h"

namespace match3_simulation_test {

using match3_test::Match3Test;
using namespace Match3::Logic;
using SimulationResult = LevelSimulationBase::SimulationResult;

std::shared_ptr<Level::SpawnType> Spawn(const char* id, float weight) {
    auto entry = std::make_shared<Level::SpawnType>();
    entry->type.Id = id;
    entry->weight = weight;
    return entry;
}

TEST(LevelTest, ResetKeepsTheDefaultSpawnTypes) {
    Level level;
    // Each value set here differs from its default, so a field that Reset forgets would show up in
    // the checks below.
    level.StarThresholds = {1, 2, 3, 4};
    level.Moves = 3;
    level.Seed = 8;
    level.elements.push_back(std::make_shared<Level::Element>());
    level.collectGoals.push_back(std::make_shared<Level::CollectGoal>());
    level.defaultSpawnTypes.push_back(Spawn("Gem", 1));
    level.additionalSpawnTypes.push_back(Spawn("Crate", 1));
    level.Reset();
    EXPECT_EQ(level.StarThresholds, (std::vector{10000, 20000, 30000, 40000}));
    EXPECT_EQ(level.Moves, 20);
    EXPECT_EQ(level.Seed, -1);
    EXPECT_TRUE(level.elements.empty());
    EXPECT_TRUE(level.collectGoals.empty());
    EXPECT_TRUE(level.additionalSpawnTypes.empty());
    // Reset empties the additional spawn types but leaves the default ones, so a caller that wants
    // those gone has to clear them itself.
    EXPECT_EQ(level.defaultSpawnTypes.size(), 1u);
}

TEST(LevelTest, IteratesTheUsableSpawnTypes) {
    Level level;
    // An entry is usable when its id is not empty and its weight is not negative. The first two
    // entries fail one test each, while "b" passes with weight 0. Default entries come before
    // additional ones.
    level.defaultSpawnTypes = {Spawn("", 1), Spawn("a", -1), Spawn("b", 0)};
    level.additionalSpawnTypes = {Spawn("c", 2)};
    std::vector<std::string> ids;
    for (const auto& entry : level.IterateSpawnTypes()) ids.push_back(entry->type.Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "c"}));
    const Level::CollectGoal goal{{"Gem", ""}, 5};
    // The goal comes back unscaled for the hard difficulty: 5 stays 5.
    EXPECT_EQ(goal.GetGoal(LevelDifficulty::Hard), 5);
}

TEST_F(Match3Test, TheHashedFieldsOfALevel) {
    std::vector<std::string> hashed;
    const auto* attribute = core::reflection::TypeOf<HashableAttribute>();
    // The list is built from reflection data, so it follows the marks on the fields themselves.
    // Both the set and the order are compared, so marking another field or moving a marked one
    // fails the test. The difficulty is not among them, although a level reads it from JSON.
    for (const auto* property : core::reflection::TypeOf<Level>()->GetProperties()) {
        for (const auto& mark : core::reflection::AllAttributes(*property)) {
            if (mark.Type() == attribute) hashed.push_back(property->name);
        }
    }
    EXPECT_EQ(hashed, (std::vector<std::string>{"elements", "collectGoals", "defaultSpawnTypes", "additionalSpawnTypes",
                                                "StarThresholds", "Moves", "Seed"}));
}

// Counts its updates; keeps reporting work while `busy`.
class CountingSystem : public ECS::System, public IPostUpdateSystem {
public:
    int updates = 0;
    bool busy = false;
    // Holds one entry per Execute call with the flag it was given, so the length tells how often
    // the call came and the values tell which actions used a turn.
    std::vector<bool> executed;
    void Update(float) override { ++updates; }
    void Execute(bool increasedTurnCounter) override { executed.push_back(increasedTurnCounter); }

protected:
    // The system asks for no component types, as it only counts calls and looks at no entities.
    void SetComponentTypes(ECS::ComponentList&) override {}
};

// Replaces the game-specific hooks of the base with ones that write a line into calls, so a test
// can check which hooks ran, in what order and with how many entities in the world. The two
// switches, countTurn here and busy on the system, let a test choose how an action unfolds.
class TestSimulation : public LevelSimulationBase {
public:
    using LevelSimulationBase::LevelSimulationBase;

    std::shared_ptr<CountingSystem> counting;
    std::vector<std::string> calls;
    // When set, the hit hook raises the turn counter, as an action that costs a turn would. It has
    // to be set before Simulate is called.
    bool countTurn = false;

    IRandom& Random() override { return random_; }
    IAttackSystem* AttackSystem() override { return nullptr; }

protected:
    void CreateGameSystems(LevelSimulationInitFlags) override {
        // The pointer stays null until this hook has run, so tests may use the counting system
        // only once the simulation is initialized.
        counting = World().AddSystem(std::make_shared<CountingSystem>());
    }
    bool IsNonTemplateComponentsAllowedOnEntity(const std::string& pieceId) override { return pieceId == "Gem"; }
    void PreLevelDeserialization(const Level&, LevelDifficulty, std::int32_t seed, int) override {
        // The entity count is recorded along with the call, because it shows whether the hook ran
        // before or after the pieces were created.
        calls.push_back("pre " + std::to_string(seed) + " entities " + std::to_string(World().Entities().size()));
    }
    void PostLevelDeserialization(const Level&, LevelDifficulty, std::int32_t, int) override {
        calls.push_back("post entities " + std::to_string(World().Entities().size()));
    }
    void HandleSimulationHitLocation(std::optional<Point> at) override {
        calls.push_back(at ? "hit " + at->ToString() : "hit none");
        if (countTurn) ++turnCounter;
    }
    // Decides how long an action goes on: while this returns true, Simulate keeps updating the
    // world until it reaches its limit.
    bool AreGameSystemsRunning() override { return counting->busy; }
    SimulationResult GetResult() override { return SimulationResult::GoalComplete; }

private:
    Match3::Logic::Random random_{std::make_shared<NoiseRNGFactory>()};
};

class SimulationTest : public Match3Test {
protected:
    SimulationTest() {
        auto database = std::make_shared<ECS::EntityTemplateDatabase>();
        auto add = [&](const char* id, const char* json) {
            database->templates.push_back({id, ECS::EntityTemplateDatabase::TemplateFromJson(json)});
        };
        add("Cell", R"({"components":[{"Name":"Cell","Json":""},{"Name":"BoardPosition","Json":""}]})");
        add("Gem", R"({"components":[{"Name":"BoardPosition","Json":""},{"Name":"CellElement","Json":""},{"Name":"Colorable","Json":""}]})");
        // A component's data is itself JSON held in a string, hence the escaped quotes. The 3 hit
        // points are what a crate has when the level sets none.
        add("Crate", R"({"components":[{"Name":"BoardPosition","Json":""},{"Name":"CellElement","Json":""},{"Name":"Health","Json":"{\"Hitpoints\":3}"}]})");
        // The handlers are attached before Initialize is called below, since the initialized event
        // is raised during that call and would otherwise be missed.
        events->SimulationInitialized += [this](LevelSimulationBase&) { seen.push_back("initialized"); };
        events->SimulationDestroyed += [this](LevelSimulationBase&) { seen.push_back("destroyed"); };
        events->OnPostLevelSerialization += [this](const Level&) { seen.push_back("level loaded"); };
        simulation.Initialize(database);
    }
    // The body of a destructor runs before the members go away, so the handler for the destroyed
    // event can still write to the list of seen events.
    ~SimulationTest() override { simulation.Destroy(); }

    // Cells of a w x h board and the given pieces.
    static Level Board(int w, int h, std::vector<std::pair<std::string, std::string>> pieces) {
        Level level;
        // Cells are added row by row, so the cell at (x, y) has index y * w + x. The pieces follow
        // from index w * h onwards, and tests that pick elements or entities by index rely on this
        // order.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                level.elements.push_back(std::make_shared<Level::Element>(Level::Element{
                    "Cell", R"({"BoardPosition":{"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}}"}));
            }
        }
        for (auto& [id, json] : pieces) level.elements.push_back(std::make_shared<Level::Element>(Level::Element{id, json}));
        return level;
    }
    // Returns the fragment without outer braces, so that callers can append further components
    // before closing the object.
    static std::string At(int x, int y) { return R"("BoardPosition":{"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}"; }

    std::vector<std::string> seen;
    // Must stay declared above the simulation, whose initializer uses it: members are initialized
    // in the order of their declaration.
    std::shared_ptr<LevelSimulationEvents> events = std::make_shared<LevelSimulationEvents>();
    TestSimulation simulation{events};
};

TEST_F(SimulationTest, LoadsALevelAndLinksItsPieces) {
    const Level level = Board(3, 2, {{"Gem", "{" + At(1, 0) + R"(,"Colorable":{"Color":2}})"},
                                     {"NoSuchPiece", "{" + At(0, 0) + "}"},
                                     {"Crate", "{" + At(2, 1) + "}"},
                                     {"Gem", "{" + At(7, 7) + "}"}});
    simulation.LoadLevel(level, LevelDifficulty::Normal, 5, 0);
    // Six cells and four pieces make ten, but the unknown id is skipped, which leaves nine. The
    // gem at (7, 7) does count: it becomes an entity although no cell exists there.
    EXPECT_EQ(simulation.calls, (std::vector<std::string>{"pre 5 entities 0", "post entities 9"}));
    EXPECT_EQ(seen, (std::vector<std::string>{"initialized", "level loaded"}));
    // The level's update has run: the systems have started.
    EXPECT_EQ(simulation.counting->updates, 1);

    const auto gemCell = simulation.FindCellFromPosition({1, 0});
    ASSERT_EQ(gemCell->Elements().size(), 1u);
    EXPECT_EQ(gemCell->FindComponentInCell<Colorable>()->GetColor(), ColorType::Blue);
    // The level gives this crate no health data, so the value is the template's 3. The gem above
    // shows the opposite case, where the level's own colour applies.
    EXPECT_EQ(simulation.FindCellFromPosition({2, 1})->FindComponentInCell<Health>()->GetHitpoints(), 3);
    // The piece with the unknown id was meant for this cell. It is left out and the rest of the
    // level still loads.
    EXPECT_TRUE(simulation.FindCellFromPosition({0, 0})->Elements().empty());
    EXPECT_EQ(simulation.FindCellFromPosition({7, 7}), nullptr);
    EXPECT_FALSE(simulation.LastPieceCreatedBySpawner());
    // Pieces loaded with the level leave the flag false; one created through the spawner's call
    // sets it.
    EXPECT_TRUE(simulation.SpawnerSystemCreatePiece("Gem", {0, 1}));
    EXPECT_TRUE(simulation.LastPieceCreatedBySpawner());
}

TEST_F(SimulationTest, AMegaElementJoinsTheCellsAtItsCoordinates) {
    // 2x3 at (4, 4) on a board whose (5, 6) is missing.
    Level level = Board(6, 7, {{"Crate", "{" + At(4, 4) + R"(,"CellElement":{"size":{"x":2,"y":3}}})"}});
    // Index 6 * 6 + 5 = 41 is column 5 of row 6 on a board six cells wide. That is the last of the
    // 42 cells, and the crate behind it moves up by one.
    level.elements.erase(level.elements.begin() + (6 * 6 + 5));
    simulation.LoadLevel(level, LevelDifficulty::Normal, 0, 0);
    std::vector<std::string> covered;
    for (int y = 0; y < 7; ++y) {
        // The scan goes one column past the board, whose last x is 5. The lookup returns null
        // there and for the removed cell, hence the check before the elements are read.
        for (int x = 0; x < 7; ++x) {
            const auto cell = simulation.FindCellFromPosition({x, y});
            if (cell && !cell->Elements().empty()) covered.push_back(Point(x, y).ToString());
        }
    }
    // A 2x3 element at (4, 4) spans x 4 to 5 and y 4 to 6, six positions in all. The missing (5,
    // 6) is passed over, and the other five are joined by their coordinates.
    EXPECT_EQ(covered, (std::vector<std::string>{"x = 4, y = 4", "x = 5, y = 4", "x = 4, y = 5", "x = 5, y = 5", "x = 4, y = 6"}));
}

TEST_F(SimulationTest, OverridesAreRecordedAndRestored) {
    simulation.SetSpawnOverride("Gem", "Crate");
    // An id can be overridden only once. The rejected call leaves the first override in place, as
    // the next check shows.
    EXPECT_THROW(simulation.SetSpawnOverride("Gem", "Cell"), DuplicateSpawnOverride);
    EXPECT_EQ(simulation.GetSpawnOverride("Gem"), "Crate");
    // An id without an override maps to itself, so callers need no separate test for that case.
    EXPECT_EQ(simulation.GetSpawnOverride("Crate"), "Crate");
    simulation.LoadLevel(Board(1, 1, {{"Gem", "{" + At(0, 0) + "}"}}), LevelDifficulty::Normal, 0, 0);
    auto state = simulation.GetState();
    ASSERT_EQ(state.size(), 2u);
    // The state records the id after the override, so the level's gem is saved as a crate. The id
    // is kept beside the data and is not repeated inside it.
    EXPECT_EQ(state[1].Id, "Crate");
    EXPECT_EQ(state[1].Data.find("Identifiable"), std::string::npos);

    // Restoring follows an override of the recorded id.
    simulation.SetSpawnOverride("Crate", "Gem");
    simulation.SetState(&state);
    // Gem and Crate now point at each other, but a lookup takes a single step: the recorded crate
    // becomes a gem and is not turned back into a crate. Entity 0 is the board's only cell.
    EXPECT_EQ(simulation.World().Entities()[1]->GetComponent<ECS::Identifiable>()->Id, "Gem");
}

TEST_F(SimulationTest, TheStateRoundTripsByteForByte) {
    // The colour and the hit points are set explicitly, with 2 hit points instead of the
    // template's 3, so a restore that fell back to the template would change the saved text.
    simulation.LoadLevel(Board(2, 2, {{"Gem", "{" + At(0, 1) + R"(,"Colorable":{"Color":4}})"},
                                      {"Crate", "{" + At(1, 1) + R"(,"Health":{"Hitpoints":2}})"},
                                      {"Crate", "{" + At(1, 0) + R"(,"CellElement":{"size":{"x":1,"y":2}}})"}}),
                         LevelDifficulty::Normal, 0, 0);
    const auto state = simulation.GetState();
    simulation.SetState(&state);
    EXPECT_EQ(simulation.GetState(), state);
    // The cell holds its own crate and also the second half of the 1x2 crate that starts at (1,
    // 0), so restoring a state registers large elements again in all the cells they cover.
    EXPECT_EQ(simulation.FindCellFromPosition({1, 1})->Elements().size(), 2u);
    // A state restore is not a level load.
    EXPECT_EQ(seen, (std::vector<std::string>{"initialized", "level loaded"}));
    // A null state clears the world instead of leaving the previous entities in place.
    simulation.SetState(nullptr);
    EXPECT_TRUE(simulation.World().Entities().empty());
}

TEST_F(SimulationTest, AnActionRunsUntilTheSystemsSettle) {
    simulation.LoadLevel(Board(1, 1, {}), LevelDifficulty::Normal, 0, 0);
    int started = 0;
    simulation.SimulationStarted += [&] { ++started; };
    // Loading the level has already run an update, so the action is measured as a difference from
    // this value.
    const int before = simulation.counting->updates;
    auto log = std::make_shared<logging_test::RecordingTransport>();
    VantrelModules::VantrelLogging::Log::AddTransport(log);
    const auto outcome = simulation.Simulate(Point(0, 0), nullptr);
    VantrelModules::VantrelLogging::Log::RemoveTransport(log);
    EXPECT_TRUE(log->lines.empty());
    EXPECT_EQ(outcome.result, SimulationResult::GoalComplete);
    // The systems report no work from the start, yet one update still runs: an action always
    // updates the world before it can be found settled.
    EXPECT_EQ(outcome.worldUpdates, 1);
    EXPECT_FALSE(outcome.updateLimitReached);
    EXPECT_EQ(simulation.counting->updates - before, 1);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(simulation.calls.back(), "hit x = 0, y = 0");

    simulation.countTurn = true;
    simulation.Simulate(std::nullopt, nullptr);
    // The first action left the turn counter alone and passed false; the second raised it in the
    // hit hook and passed true. Each action runs the post-update systems once.
    EXPECT_EQ(simulation.counting->executed, (std::vector<bool>{false, true}));
}

TEST_F(SimulationTest, SystemsThatNeverSettleAreStoppedAndReported) {
    simulation.LoadLevel(Board(1, 1, {}), LevelDifficulty::Normal, 0, 0);
    simulation.counting->busy = true;
    const int before = simulation.counting->updates;
    auto log = std::make_shared<logging_test::RecordingTransport>();
    VantrelModules::VantrelLogging::Log::AddTransport(log);
    const auto outcome = simulation.Simulate(std::nullopt, nullptr);
    // The transport is removed before any check, because a failing ASSERT returns from the test at
    // once and would leave it attached for later tests.
    VantrelModules::VantrelLogging::Log::RemoveTransport(log);
    // The limit is reported once per action, not once per update, however long the systems stay
    // busy.
    ASSERT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(log->lines[0].level, VantrelModules::VantrelLogging::Level::Error);
    EXPECT_EQ(log->lines[0].category, "Match3");
    EXPECT_EQ(simulation.counting->updates - before, LevelSimulationBase::kMaxWorldUpdatesPerAction);
    EXPECT_EQ(outcome.worldUpdates, 1001);
    EXPECT_TRUE(outcome.updateLimitReached);
    // The post-update systems still run, and the result is still asked for.
    EXPECT_EQ(simulation.counting->executed, (std::vector<bool>{false}));
    EXPECT_EQ(outcome.result, SimulationResult::GoalComplete);
}

TEST_F(SimulationTest, DestroyingRaisesItsEvent) {
    simulation.Destroy();
    EXPECT_EQ(seen.back(), "destroyed");
    EXPECT_TRUE(simulation.World().Systems().empty());
    // Leaves the simulation initialized again for the fixture's destructor, which calls Destroy a
    // second time. The database is still available after the first Destroy.
    simulation.Initialize(simulation.Database());
}

TEST_F(SimulationTest, ALevelReadsFromJson) {
    const auto level = Level::FromJson(R"({"elements":[{"id":"Gem","json":"{}"}],"Moves":12,"Seed":3,"StarThresholds":[5,6,7],)"
                                       R"("defaultSpawnTypes":[{"type":{"Id":"Gem","Data":""},"weight":1.5,"disabledLocations":[{"x":1,"y":2}]}],)"
                                       R"("collectGoals":[{"type":{"Id":"Gem","Data":""},"goal":10}],"difficulty":2})");
    ASSERT_EQ(level->elements.size(), 1u);
    EXPECT_EQ(level->elements[0]->id, "Gem");
    EXPECT_EQ(level->Moves, 12);
    // The three values from the JSON replace the four default thresholds completely; no default is
    // left at the end.
    EXPECT_EQ(level->StarThresholds, (std::vector{5, 6, 7}));
    EXPECT_EQ(level->defaultSpawnTypes[0]->weight, 1.5f);
    EXPECT_EQ(*level->defaultSpawnTypes[0]->disabledLocations[0], Point(1, 2));
    EXPECT_EQ(level->collectGoals[0]->goal, 10);
    // The difficulty is stored as a number, and 2 reads as hard, so reordering the enum would
    // change the meaning of saved levels.
    EXPECT_EQ(level->difficulty, LevelDifficulty::Hard);
    // A level has to be a JSON object. Valid JSON of another kind, such as an array, is refused
    // with an exception and does not yield an empty level.
    EXPECT_THROW(Level::FromJson("[1]"), ECS::EntitySerializationError);
}

} // namespace match3_simulation_test
