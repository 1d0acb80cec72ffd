// The gate flow over stored preferences: a run killed right after the gate flow's first step, or
// after it ended, leaves a restart over the same preferences folder with the gate open and the
// gate's rewards in the stored inventory, exactly once.
#include "game/map/core/LevelVictory.h"
#include "game/map/core/MainLevelFlows.h"
#include "services/sync/settings/RawJsonSettings.h"
#include "tests/game/map/core/MainRoadFakes.h"
#include "tests/game/progression/ProgressionFakes.h"
#include "tests/support/UniqueTestFolder.h"

#include <filesystem>
#include <map>

namespace gate_crash_test {
namespace {

using namespace VantrelModules::SagaCore;
namespace Gates = VantrelModules::PuzzleGame::Gates;
namespace JSON = VantrelModules::JSON;
using progression_test::G;
using progression_test::ProgressionWorld;

// The inventory as the game stores it: "in" holds the count of every item by id under "it". The
// gift is granted and saved in its first step, then waits a frame for the player to open it.
class StoredInventoryGifts : public IGiftPresenter {
public:
    explicit StoredInventoryGifts(Vantrel::IUserSettings& store) : store(store) {}
    Fibers::Coroutine GivePresent(std::vector<game::ItemAmount> items, std::string, std::string, bool, std::string, std::string) override {
        return Give(this, std::move(items));
    }
    static std::map<std::string, int> Inventory(Vantrel::IUserSettings& store) {
        std::map<std::string, int> counts;
        auto raw = std::dynamic_pointer_cast<Vantrel::RawJsonSettings>(store.GetSettingsForKey("in"));
        const JSON::JsonValue* items = raw ? raw->Tree()->find("it") : nullptr;
        if (!items || !items->isHashtable()) return counts;
        for (const auto& [id, amount] : *items->asHashtable()) counts[id] = amount.asInt();
        return counts;
    }
    bool opened = false;

private:
    static Fibers::Coroutine Give(StoredInventoryGifts* self, std::vector<game::ItemAmount> items) {
        auto raw = std::dynamic_pointer_cast<Vantrel::RawJsonSettings>(self->store.GetSettingsForKey("in"));
        JSON::JsonValue* counts = raw->Tree()->find("it");
        if (!counts || !counts->isHashtable()) {
            raw->Tree()->set("it", JSON::JsonValue::NewHashtable());
            counts = raw->Tree()->find("it");
        }
        for (const auto& item : items) {
            const JSON::JsonValue* held = counts->asHashtable()->find(item.ItemId);
            counts->asHashtable()->set(item.ItemId, JSON::JsonValue((held ? held->asInt() : 0) + item.Amount));
        }
        self->store.SaveLocalSettings();
        co_yield nullptr;
        self->opened = true;
    }
    Vantrel::IUserSettings& store;
};

TEST(GateCrash, ARestartFindsTheGateOpenAndItsRewardsGrantedOnce) {
    const std::vector<progression_test::Dot> map = {progression_test::L(1), progression_test::L(2), G(0), progression_test::L(3)};
    Gates::GateConfig config;
    config.GateRewards = {Gates::GateRewardsInfo{0, {game::ItemAmount{"Coin", 50}, game::ItemAmount{"BoosterSuperAim", 1}}}};
    const std::map<std::string, int> granted = {{"BoosterSuperAim", 1}, {"Coin", 50}};

    const struct {
        const char* killed;
        int stepsBeforeKill;  // of the gate flow's fiber; 0 runs it to its end
    } cases[] = {{"right after the gate flow's first step", 1}, {"after the gate flow ended", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.killed);
        const std::filesystem::path folder = test_support::UniqueTestFolder("bubbles-gate-crash");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto run = [&](auto&& body) { progression_test::RunAsNewProcess(folder, map, body); };
        run([&](ProgressionWorld& w, engine::Engine& engine) {
            w.Complete({0, 1});
            w.progression->Save();
            ASSERT_TRUE(w.gates->PlayerOnGate());
            main_road_test::Log log;
            auto gifts = std::make_shared<StoredInventoryGifts>(*w.device.store);
            auto victory = std::make_shared<GateVictory>(std::make_shared<main_road_test::ScriptedVictoryViews>(&log), gifts);
            auto flow = std::make_shared<GateFlow>(nullptr, w.gates, w.progression, victory, [&] { return config; });
            Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
            fiber.Start(flow->Run());  // the flow's own steps, as the flow stack runs it
            for (int step = 0; step < (c.stepsBeforeKill ? c.stepsBeforeKill : 10) && !fiber.IsTerminated(); ++step) fiber.Step();
            EXPECT_EQ(gifts->opened, c.stepsBeforeKill == 0) << "killed before the player opened the gift";
            EXPECT_EQ(flow->NextDotIndexToOpen(), 3);
            engine.StepFrames(2);  // the frame ends with the flow still alive: the deferred flush writes the file, then the run dies
        });
        run([&](ProgressionWorld& w, engine::Engine&) {
            EXPECT_FALSE(w.gates->PlayerOnGate()) << "the gate is open";
            EXPECT_EQ(w.Dot(2).Points(), Gates::GateManager::GATE_COMPLETE_POINTS);
            EXPECT_EQ(w.progression->GetFarthestUnlockedLevelIndex(), 3) << "the level behind the gate";
            EXPECT_EQ(StoredInventoryGifts::Inventory(*w.device.store), granted);
        });
        run([&](ProgressionWorld& w, engine::Engine&) {
            EXPECT_EQ(StoredInventoryGifts::Inventory(*w.device.store), granted) << "a restart grants nothing again";
        });
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
}  // namespace gate_crash_test
