// A grant of ten items through the inventory over the real settings store, each change saving the
// local tables, with 50 kB and 200 kB of other settings stored beside "in". Floor: one frame
// (16 ms) at 200 kB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>
#include <memory>
#include <string>

#include "bench/support/FastestRun.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "game/inventory/InventorySystemBuilder.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/inventory/core/InventoryPersistableState.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/sync/settings/RawJsonSettings.h"
#include "services/sync/settings/RegisterSyncSettingsTypes.h"
#include "services/sync/settings/SettingsRegistry.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "services/web/records/RegisterWebRecordsTypes.h"

namespace {

// Times giving a player one of each of ten items, with the inventory built over the user settings
// manager. Setup prepares the types, the preference store, the settings and the filler whose size
// comes from the benchmark argument, then saves once. The timed loop only calls Add, and the
// stored size is read afterwards. main passes the floor to a reporter that sets it beside the
// results.
constexpr double kFloorMilliseconds = 16.0;

struct Setup {
    // The order matters: process-wide state is reset and types are registered before the settings
    // that use them are built, and the secret source is in place before the first save. The filler
    // needs the store to exist.
    explicit Setup(const benchmark::State& state) {
        JsonSerializer::Reset();
        VantrelModules::VantrelCloud::Api::RegisterWebRecordsTypes(registry.Get());
        Vantrel::RegisterSyncSettingsTypes(registry.Get());
        VantrelModules::Inventory::RegisterInventoryTypes(registry.Get());
        VantrelPrefStore::ResetForNewRun();
        VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        Vantrel::SettingsRegistry settings = Vantrel::SettingsRegistry::Game();
        VantrelModules::Inventory::RegisterInventorySettings(settings);
        store = std::make_shared<Vantrel::UserSettingsManager>(std::move(settings), 0, nullptr, nullptr);
        FillOtherSettings(static_cast<std::size_t>(state.range(0)) * 1024);
        manager = VantrelModules::Inventory::InventoryManager::CreateInstance(store);
        // Saves before the timing starts, so the first timed Add does not bear the cost of storing
        // the filler for the first time.
        store->SaveLocalSettings();
    }
    // Manager and store are released by hand because members are destroyed only after this body,
    // when the secret source would already be cleared.
    ~Setup() {
        manager.reset();
        store.reset();
        VantrelPrefsExtensions::SetGameSecretSource({});
        JsonSerializer::Reset();
    }

    // Another private object, held as raw JSON, grown to about `bytes` of stored text.
    void FillOtherSettings(std::size_t bytes) {
        // The cast yields null when the settings object is of another type; the throw then stops a
        // run that would measure without its filler.
        const auto other = std::dynamic_pointer_cast<Vantrel::RawJsonSettings>(store->GetSettingsForKey("le"));
        if (!other) throw std::logic_error("no raw settings under \"le\"");
        auto levels = VantrelModules::JSON::Hashtable::Make();
        // Counts 40 bytes an entry: 50 kB is 51,200 bytes and gives 1,280 entries, 200 kB gives
        // 5,120.
        for (std::size_t i = 0; i * 40 < bytes; ++i)
            levels->set("0_" + std::to_string(i), VantrelModules::JSON::Hashtable::Make({{"stars", 3}, {"points", 100000 + static_cast<int>(i)}}));
        other->Tree()->set("levels", levels);
    }
    std::size_t StoredBytes() const {
        // Measures the private local settings alone, as the text read back from the store.
        return VantrelPrefStore::GetSecuredString(Vantrel::UserSettingsManager::PREFS_LOCAL_PRIVATE_USER_SETTINGS, "").size();
    }

    engine::Engine engine;
    core::reflection::ScopedRegistry registry;
    std::shared_ptr<Vantrel::UserSettingsManager> store;
    std::shared_ptr<VantrelModules::Inventory::InventoryManager> manager;
};

// One iteration adds each entry once, so a longer or shorter list changes what the reported time
// means.
const char* const kItems[] = {"Coin", "Life", "BoosterShield", "BoosterSuperAim", "BoosterSuperQueue",
                              "BoosterRainbow", "BoosterFinalPower", "BoosterPaintbrush", "BoosterExtraMoves", "TicketGold"};

// Setup is built once per run, so quantities carry over: after n iterations each item has been
// granted n times.
void BM_GrantTenItems(benchmark::State& state) {
    Setup setup(state);
    for (auto _ : state)
        for (const char* item : kItems) setup.manager->Add(item, 1, "Bench", "session", "transaction");
    state.counters["storedBytes"] = static_cast<double>(setup.StoredBytes());
}
// The extra statistic picks the fastest repetition, the one least disturbed by other work on the
// machine.
BENCHMARK(BM_GrantTenItems)
    ->ArgName("otherKB")
    ->Arg(50)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

}  // namespace

int main(int argc, char** argv) {
    char heading[64];
    std::snprintf(heading, sizeof heading, "Floor: within %.0f ms (one frame) at 200 kB", kFloorMilliseconds);
    bench::SingleGoalReporter reporter(heading, kFloorMilliseconds, /*withArguments=*/true);
    return bench::RunAndPrintGoals(argc, argv, reporter);
}
