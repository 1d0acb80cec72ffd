// What the bonus drop's tests hand its manager: a configuration and a "pr" object they set, a main
// progression at a chosen level, boosters of a chosen lock state and views that record their showing.
#pragma once

#include "game/board/session/LevelSessionPorts.h"
#include "game/sidefeatures/bonusdrop/BonusDropManager.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/util/random/SeededRandom.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "services/sync/settings/UserSettingsGetter.h"
#include "tests/game/progression/FixedMainProgression.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace bonus_drop_test {

using VantrelModules::BonusDrop::BonusDropConfig;
using VantrelModules::BonusDrop::PersistableState;

class FixedConfig final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<BonusDropConfig> {
public:
    // Hands out the same object on each call, not a copy, so a test's later change to it is seen
    // by whoever asks again or still holds the pointer.
    std::shared_ptr<BonusDropConfig> Get() override { return config; }
    std::shared_ptr<BonusDropConfig> config = std::make_shared<BonusDropConfig>();
};

class FixedState final : public Vantrel::IUserSettingsGetter<PersistableState> {
public:
    // The pointer is read at the time of the call, so a test may change the object or put another
    // in its place. Friends have no state here.
    std::shared_ptr<PersistableState> Get() override { return state; }
    std::shared_ptr<PersistableState> GetFriend(const VantrelModules::VantrelCloud::Api::CloudUser&) override { return nullptr; }
    std::shared_ptr<PersistableState> state = std::make_shared<PersistableState>();
};

// Items named "Booster..." are boosters; those in `unlocked` are unlocked.
class NamedBoosters final : public board::IBoostersForSaga {
public:
    // Compares the start of the name only: "BoosterA" is a booster, "MyBooster" is not.
    bool IsInventoryItemABooster(const board::InventoryItem& item) const override { return std::string(item).rfind("Booster", 0) == 0; }
    // The level passed in is ignored. Only the names a test put into the set decide, so with an
    // empty set no booster is unlocked.
    bool IsBoosterUnlocked(const board::InventoryItem& item, int) const override { return unlocked.count(std::string(item)) > 0; }
    std::set<std::string> unlocked;
};

class RecordingViews final : public VantrelModules::BonusDrop::IBonusDropViews {
public:
    Fibers::Coroutine ShowInfoView() override { return Record("info"); }
    Fibers::Coroutine ShowStartView() override { return Record("start"); }
    std::vector<std::string> shown;

private:
    // Takes the name by value, so the coroutine owns its text and does not depend on the caller's.
    // It ends without waiting, as if the view had been closed at once.
    Fibers::Coroutine Record(std::string name) {
        shown.push_back(std::move(name));
        co_return;
    }
};

struct ManagerFixture {
    // The fakes below are created by their initialisers before this body runs, so the services get
    // real objects. The fixture keeps its own pointers to them, which is how a test changes or
    // reads what a manager uses.
    ManagerFixture() {
        services.config = config;
        services.state = state;
        services.inventory = inventory;
        services.mainProgression = progression;
        // Looks up `boosters` on each call, so a test can replace it later. It captures the
        // fixture itself, which must therefore stay in place and outlive the managers it makes.
        services.boostersForSaga = [this] { return boosters; };
        services.views = views;
        // The fixed seed gives the same draws on each run, so expectations about random choices
        // stay stable.
        services.random = std::make_shared<VantrelModules::Random::SeededRandom>(11);
    }
    std::shared_ptr<VantrelModules::BonusDrop::BonusDropManager> Make() {
        return std::make_shared<VantrelModules::BonusDrop::BonusDropManager>(services);
    }
    // Changes the shared configuration in place. Leaving out the pool empties it, also one set by
    // an earlier call.
    void Configure(int interval, int required, int level, std::vector<game::ItemAmount> pool = {}) {
        config->config->SpawnIntervalInMoves = interval;
        config->config->ItemsRequiredForPrize = required;
        config->config->LevelRequired = level;
        config->config->RewardPool = std::move(pool);
    }
    int Drops() const { return inventory->GetAmount(economy::InventoryItem("BonusDrop")); }
    // Sets the total to n by adding the difference: with 2 held, asking for 5 adds 3.
    void HoldDrops(int n) { inventory->Add(economy::InventoryItem("BonusDrop"), n - Drops(), std::string("test")); }

    std::shared_ptr<FixedConfig> config = std::make_shared<FixedConfig>();
    std::shared_ptr<FixedState> state = std::make_shared<FixedState>();
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<progression_test::FixedMainProgression> progression = std::make_shared<progression_test::FixedMainProgression>();
    std::shared_ptr<NamedBoosters> boosters = std::make_shared<NamedBoosters>();
    std::shared_ptr<RecordingViews> views = std::make_shared<RecordingViews>();
    VantrelModules::BonusDrop::BonusDropServices services;
};

}  // namespace bonus_drop_test
