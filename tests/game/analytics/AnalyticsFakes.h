// Stand-ins for the analytics front's tests: the gates, the main progression's farthest level,
// the progression logger, a flow stack that only announces its top, and a main map with a gate.
#pragma once

#include "game/levels/LevelGroupAsset.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "services/analytics/external/ProgressionEvents.h"
#include "tests/game/levels/LevelDataFakes.h"
#include "game/progression/gates/IGateManager.h"
#include "tests/game/progression/GateManagerFake.h"

#include <memory>
#include <string>
#include <vector>

namespace game_analytics_test {

namespace Gates = VantrelModules::PuzzleGame::Gates;
namespace MainLevels = VantrelModules::PuzzleGame::MainLevels;

// A gate manager on a gate and with keys of the test's choosing.
class SetGates final : public gates_test::FakeGateManager {
public:
    // Starts on a gate, so a test only has to choose the gate index and the keys.
    SetGates() { onGate = true; }
};

// Answers only the farthest completed level's human number.
class FarthestCompleted final : public MainLevels::IMainProgression {
public:
    engine::EventView<> DeveloperCheated() override { return cheated; }
    int MaxAvailableLevel() override { return 0; }
    int MaxAvailableLevelHumanNumber() override { return 0; }
    levels::LevelProxy GetFarthestCompletedLevelProxy() override { return {}; }
    // The position counted from 0 is one less than the human number. With `humanNumber` 11 the
    // farthest completed index is 10, the farthest unlocked index is 11 and the unlocked human
    // number is 12; with 0 nothing is completed and the index is -1.
    int GetFarthestCompletedLevelIndex() override { return humanNumber - 1; }
    int GetFarthestUnlockedLevelIndex() override { return humanNumber; }
    int GetFarthestCompletedLevelHumanNumber() override { return humanNumber; }
    int GetFarthestUnlockedLevelHumanNumber() override { return humanNumber + 1; }
    levels::LevelProxy GetFarthestUnlockedLevelProxy() override { return {}; }
    std::shared_ptr<MainLevels::MainLevelDatabase> GetDatabase() override { return nullptr; }
    void Developer_CompleteLevels(int, int, bool) override {}
    int GetNumberOfStarsInLevel(int) override { return 0; }
    void SaveLevelAccomplishments(const levels::LevelProxy&, int) override {}
    void Save() override {}
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool, const levels::LevelProxy&) override { return nullptr; }

    // The one value a test sets; the index and unlocked answers above are worked out from it, so
    // they cannot contradict each other.
    int humanNumber = 0;
    engine::Event<> cheated;
};

class NotedProgression final : public VantrelModules::Analytics::IClientProgressionEventsLogger {
public:
    // Keeps each call in order, so a level reported twice shows up twice.
    void LogLevelCompleted(int levelNumber) override { completed.push_back(levelNumber); }
    std::vector<int> completed;
};

class AnnouncingFlowStack final : public screens::IFlowStack {
public:
    engine::EventView<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> Changed() override { return changed; }
    const std::shared_ptr<screens::IFlow>& Top() const override { return top; }
    void Push(std::shared_ptr<screens::IFlow> flow) override {
        // The old top is copied before it is replaced, as listeners get both flows, the new one
        // first. When they run, `Top` already answers with the new flow. A null flow may be pushed
        // and is announced like any other.
        std::shared_ptr<screens::IFlow> old = top;
        top = std::move(flow);
        changed(top, old);
    }
    Fibers::Coroutine PushAndWait(std::shared_ptr<screens::IFlow> flow) override {
        // Announces the flow and returns an empty coroutine, so there is nothing to wait for.
        Push(std::move(flow));
        return {};
    }
    // Stays empty unless a test fills it: `Push` replaces `top` and does not touch this list.
    const std::vector<std::shared_ptr<screens::IFlow>>& TraverseStack() const override { return stack; }
    void TerminateAll() override {}

    std::shared_ptr<screens::IFlow> top;
    std::vector<std::shared_ptr<screens::IFlow>> stack;
    engine::Event<const std::shared_ptr<screens::IFlow>&, const std::shared_ptr<screens::IFlow>&> changed;
};

// The run's level data: the main map [levels 1 to 12, the first gate (quest levels 13 and 14),
// level 15, the second gate] and a map "Other" with its own level 12.
struct MainMapWithGate {
    MainMapWithGate() {
        auto firstGate = std::make_shared<levels::GateAsset>();
        // The quest levels carry on the numbering of the main map, 13 and 14, which is why the
        // next plain level is number 15.
        firstGate->levelStubs = {levels::testing::LevelEntryStub("G/quest-a.asset", 13), levels::testing::LevelEntryStub("G/quest-b.asset", 14)};
        // Bundle entries go by the bare file name: "G/quest-a.asset" in a stub belongs to the
        // entry "quest-a". A stub whose path is changed needs an entry under the new name.
        bundle->entries["gate"] = firstGate;
        auto tutorial = std::make_shared<levels::LevelAsset>();
        tutorial->tutorialSteps = std::make_shared<VantrelModules::JSON::ArrayList>();
        // A single step is enough to make level 1 a tutorial level; the other levels have none.
        tutorial->tutorialSteps->push_back(VantrelModules::JSON::JsonValue(std::string("step")));
        for (const char* name : {"quest-a", "quest-b", "level-15"}) bundle->entries[name] = std::make_shared<levels::LevelAsset>();
        for (int human = 2; human <= 12; ++human) bundle->entries["level-" + std::to_string(human)] = std::make_shared<levels::LevelAsset>();
        bundle->entries["level-1"] = tutorial;
        main->levelStubs.clear();
        for (int human = 1; human <= 12; ++human)
            main->levelStubs.push_back(levels::testing::LevelEntryStub("M/level-" + std::to_string(human) + ".asset", human));
        main->levelStubs.push_back(levels::testing::GateStub(0));
        main->levelStubs.push_back(levels::testing::LevelEntryStub("M/level-15.asset", 15));
        main->levelStubs.push_back(levels::testing::GateStub(1, "M/gate-2.asset"));
        // Each stub's index is its place in the list, gates included. Levels 1 to 12 take 0 to 11,
        // the first gate 12, level 15 takes 13 and the second gate 14. From the first gate on,
        // index and level number no longer differ by one.
        for (std::size_t i = 0; i < main->levelStubs.size(); ++i) main->levelStubs[i].index = static_cast<int>(i);
        main->SetAssetBundle(bundle);
        // Entered under "Main" by hand, since this database is built here and not by
        // `MakeDatabase` as "Other" is.
        run.collection->databases[levels::MapIdentifier("Main")] = main;
        // Its single level has the same number as a main level, so a test can check that the
        // database is looked at and not just the number.
        other = run.Add(levels::testing::MakeDatabase({levels::testing::LevelEntryStub("O/level-12.asset", 12)}, "Other"));
    }
    // A group loaded from the bundle holds the bundle, which holds the group: break the ring.
    ~MainMapWithGate() { bundle->entries.clear(); }

    // A path is a list of places counted from 0: `Main({11})` is level 12, `Main({12})` the first
    // gate and `Main({12, 0})` that gate's first quest, level 13.
    levels::LevelProxy Main(std::vector<int> path) const { return levels::LevelProxy(*main, std::move(path)); }
    levels::LevelProxy Other(int index) const { return levels::LevelProxy(*other, std::vector<int>{index}); }

    levels::testing::LevelDataRun run;
    std::shared_ptr<levels::testing::FakeEntrySource> bundle = std::make_shared<levels::testing::FakeEntrySource>("bundle");
    std::shared_ptr<MainLevels::MainLevelDatabase> main = std::make_shared<MainLevels::MainLevelDatabase>();
    std::shared_ptr<levels::MapLevelDatabase> other;
};

}  // namespace game_analytics_test
