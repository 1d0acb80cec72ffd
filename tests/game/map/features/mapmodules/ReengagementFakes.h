// The reengagement rewards' test world: the game's settings store with "rer" in place, a main
// database built in code with the real gate manager over it, and recording stand-ins of the
// inventory, the game event bus, the welcome views and the configuration.
#pragma once

#include "game/board/tutorial/GameEventType.h"
#include "game/map/features/reengagement/ReengagementRewardManager.h"
#include "game/progression/RegisterProgressionTypes.h"
#include "game/progression/gates/GateManager.h"
#include "game/progression/gates/GateSystemBuilder.h"
#include "game/screens/flows/FlowStack.h"
#include "runtime/util/time/DeviceClock.h"
#include "services/sync/settings/UserSettingsGetter.h"
#include "tests/game/map/features/mapmodules/MapModulesFakes.h"
#include "tests/game/progression/ProgressionFakes.h"

#include <memory>
#include <string>
#include <vector>

namespace reengagement_test {

using namespace VantrelModules::PuzzleGame::ReengagementRewards;
using runtime::util::DateTime;
using runtime::util::DateTimeKind;
using runtime::util::TimeSpan;

// "item amount source" per added item, in order.
class RecordingInventory final : public IReengagementInventory {
public:
    // Builds a complete run of the reengagement rewards around the real gate manager and settings
    // store, with recorders at the edges. The world's constructor registers types, boots the
    // store, lays out the map and then builds the gates, the reward provider and the reward
    // manager, each needing what came before. Tests move the player, the clock or the
    // configuration, call Visit as the map would, and read the recorded items, views and
    // activations. Its destructor takes the parts down in roughly the opposite order, because the
    // gate manager is a singleton and would carry over into the next test.
    void Add(const std::string& item, int amount, const std::string& source) override {
        added.push_back(item + " " + std::to_string(amount) + " " + source);
    }
    std::vector<std::string> added;
};

// Records the views shown; each closes a frame after it shows.
class RecordingViews final : public IReengagementViews {
public:
    // The name is recorded at the call, before the returned coroutine is stepped, so a view counts
    // as shown even if nobody waits for it.
    Fibers::Coroutine ShowAndWait(std::string viewName) override {
        shown.push_back(std::move(viewName));
        return OneFrame();
    }
    std::vector<std::string> shown;

private:
    static Fibers::Coroutine OneFrame() { co_yield nullptr; }
};

// The reengagement section, and the gate section the gate manager reads.
class HeldSections final : public VantrelModules::Configuration::IConfigurationRepositoryGetter,
                           public VantrelModules::Configuration::IConfigurationGetterFactory,
                           public std::enable_shared_from_this<HeldSections> {
public:
    core::reflection::Value GetConfig(const core::reflection::TypeInfo* sectionClass) override {
        // With `config` set to null this falls through to the empty value, which is how a test
        // plays a missing reengagement section. The gate section has no such check.
        if (sectionClass == core::reflection::TypeOf<Config>() && config) return core::reflection::Value::From(config);
        if (sectionClass == core::reflection::TypeOf<VantrelModules::PuzzleGame::Gates::GateConfig>())
            return core::reflection::Value::From(gate);
        return {};
    }
    // Works only while a shared_ptr owns the object, so create it with make_shared as the world
    // does.
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> RepositoryGetter() override { return shared_from_this(); }

    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<VantrelModules::PuzzleGame::Gates::GateConfig> gate = std::make_shared<VantrelModules::PuzzleGame::Gates::GateConfig>();
};

// A run on a booted device: the map is levels 1, 2, a gate, level 3 (dots 0 to 3), the player at
// `farthestUnlocked`, now 2026-05-07 12:00 UTC.
class ReengagementWorld {
public:
    // Index of the gate in the list L(1), L(2), G(0), L(3), counted from zero.
    static constexpr int kGateDot = 2;

    ReengagementWorld() {
        ::JsonSerializer::Reset();
        // Types go into the scoped registry before the store boots, so that its settings classes
        // are already described when it works with them.
        settings_test::RegisterTestTypes(registry.Get());
        game::ItemAmount::Describe(registry.Get());
        VantrelModules::PuzzleGame::RegisterProgressionTypes(registry.Get());
        RegisterReengagementTypes(registry.Get());
        Vantrel::SettingsRegistry settings = progression_test::ProgressionRegistry();
        // Has to come before Boot, which takes the registry by move; "rer" could not be added to
        // it afterwards.
        RegisterReengagementSettings(settings);
        store = &device.Boot(std::move(settings));
        // The map is in the collection before the gate system is built over that collection.
        levelData.collection->databases[levels::MapIdentifier("Main")] = progression_test::MakeMainDatabase(
            {progression_test::L(1), progression_test::L(2), progression_test::G(0), progression_test::L(3)}, 100, 100);
        VantrelModules::PuzzleGame::Gates::GateSystemBuilder(playerState, levelData.collection, sections, device.store).Build();
        // Fetched after Build and passed on to the provider, so gates and rewards share one
        // manager.
        gates = VantrelModules::PuzzleGame::Gates::GateManager::Instance();
        provider = ReengagementRewardProviderSystemBuilder(inventory, gates, device.store, bus, flows).BuildSystem()->reengagementDataProvider;
        manager = ReengagementRewardSystemBuilder(progression, provider, popups, views,
                                                  std::make_shared<Vantrel::UserSettingsGetterFactory>(device.store), sections)
                      .BuildSystem()
                      ->reengagementRewardManager;
        // The popup list is new in each world, so its first entry is the one the reward system
        // just registered. If none was registered the pointer is null, and Visit must not be
        // called.
        popup = popups->registered.empty() ? nullptr : popups->registered.front();
        // Subscribed after building, so `activated` counts from a finished system. The handler
        // captures this world and is therefore removed first in the destructor.
        activations = manager->OnReengagementActivated().Subscribe([this] { ++activated; });
        // Dot 1 is level 2, the last level before the gate at dot 2.
        StandOn(1);
    }
    // The popup is held twice, here and in the list, and both references go before the manager.
    // The gate reference is dropped before the singleton is reset, and the raw store pointer is
    // cleared before the store is released. The clock and the type registry are members, so they
    // last until this body has finished.
    ~ReengagementWorld() {
        activations.Unsubscribe();
        popup.reset();
        popups->registered.clear();
        manager.reset();
        provider.reset();
        gates.reset();
        VantrelModules::PuzzleGame::Gates::GateManager::ResetInstance();
        store = nullptr;
        device.store.reset();
        ::JsonSerializer::Reset();
    }

    // The gates read the player state and the rewards read the progression. Both are set together,
    // since changing one alone would put the player in two places.
    void StandOn(int dot) {
        playerState->farthestUnlocked = dot;
        progression->farthestUnlockedIndex = dot;
    }
    // The store's current "rer" (a reset puts a new one in).
    std::shared_ptr<PersistableState> Rer() { return store->GetSettings<PersistableState>(); }
    // One popup point of the map; the number of welcomes run.
    int Visit() { return map_modules_test::RunOffered(*popup, popup); }
    // Looks the level up on each call; the valid indices are 0 to 3.
    levels::LevelProxy Dot(int index) { return levelData.collection->GetLevelDatabase(levels::MapIdentifier("Main"))->GetLevel(index); }

    // The time stands wherever the test puts it, so elapsed days are set by hand and do not depend
    // on the real date.
    std::shared_ptr<engine::ManualDeviceClock> clock =
        std::make_shared<engine::ManualDeviceClock>(DateTime(2026, 5, 7, 12, 0, 0, DateTimeKind::Utc).Ticks());
    // Declared after `clock`, which it installs, and before the store, so everything built later
    // already sees the manual time.
    runtime::util::ScopedDeviceClock installedClock{clock};
    core::reflection::ScopedRegistry registry;
    // Declared after the type registry and so destroyed before it.
    settings_test::Device device;
    Vantrel::UserSettingsManager* store = nullptr;
    levels::testing::LevelDataRun levelData;
    std::shared_ptr<progression_test::FakePlayerState> playerState = std::make_shared<progression_test::FakePlayerState>();
    std::shared_ptr<map_modules_test::FarthestDotProgression> progression = std::make_shared<map_modules_test::FarthestDotProgression>();
    std::shared_ptr<HeldSections> sections = std::make_shared<HeldSections>();
    std::shared_ptr<RecordingInventory> inventory = std::make_shared<RecordingInventory>();
    // Its first completions reach the provider.
    std::shared_ptr<board::GameEventBus> bus = std::make_shared<board::GameEventBus>();
    std::shared_ptr<RecordingViews> views = std::make_shared<RecordingViews>();
    std::shared_ptr<screens::FlowStack> flows = std::make_shared<screens::FlowStack>();
    std::shared_ptr<map_modules_test::KeepingPopupManager> popups = std::make_shared<map_modules_test::KeepingPopupManager>();
    std::shared_ptr<VantrelModules::PuzzleGame::Gates::GateManager> gates;
    std::shared_ptr<IReengagementDataProvider> provider;
    std::shared_ptr<ReengagementRewardManager> manager;
    std::shared_ptr<placements::IMapPopup> popup;
    // Counts activation events, not welcomes; Visit returns the number of those.
    int activated = 0;
    engine::Subscription activations;
};

}  // namespace reengagement_test
