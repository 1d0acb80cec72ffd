// Signed reads and writes (one HMAC each) and the save of a 50-entry JSON object.
#include <benchmark/benchmark.h>

#include "core/reflection/Constants.h"
#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "runtime/prefs/JsonTableCodec.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"

namespace JSON = VantrelModules::JSON;
using namespace VantrelModules::VantrelPrefs;

namespace {

const std::string kValue(120, 'v');  // about the size of a timer or configuration-version record

// An in-memory engine store and a fixed secret; `byName` reads the secret from the build constants
// in the type registry on every signature, as the stored preferences do in the game.
struct Setup {
    // Both members are already constructed when this body runs, so the engine exists before the
    // store is reset and the registry before types are put into it. With byName the types are
    // registered first, then the settings are loaded with a lookup that supplies no value, and the
    // secret source is left empty. Otherwise the source is a lambda returning the same text on
    // each call.
    explicit Setup(bool byName) {
        VantrelPrefStore::ResetForNewRun();
        if (byName) {
            core::reflection::RegisterCoreReflectionTypes(registry.Get());
            Constants::LoadSettings(BUBBLES_DATA_DIR, [](const std::string&) { return std::nullopt; });
            VantrelPrefsExtensions::SetGameSecretSource({});
        } else {
            VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("01234567-89ab-cdef-0123-456789abcdef"); });
        }
    }
    // The secret source and the constants are static state that outlives this object, so they are
    // put back for the next benchmark in the process. This happens while the registry and engine
    // are still alive, as members are destroyed after the destructor's body.
    ~Setup() {
        VantrelPrefsExtensions::SetGameSecretSource({});
        Constants::ResetToDefaults();
    }
    engine::Engine engine;
    core::reflection::ScopedRegistry registry;
};

// Each pass writes the same value under the same key, so the store does not grow as the iterations
// add up.
void BM_SignedWrite(benchmark::State& state) {
    Setup setup(state.range(0) != 0);
    for (auto _ : state) VantrelPrefStore::SetSecuredString("Timing.Timers", kValue);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SignedWrite)->ArgName("secretByName")->Arg(0)->Arg(1);

// The record is written once before the loop under the same secret source that the reads use, so
// the loop measures reading a stored record and not the fallback for an absent one.
void BM_SignedRead(benchmark::State& state) {
    Setup setup(state.range(0) != 0);
    VantrelPrefStore::SetSecuredString("Timing.Timers", kValue);
    for (auto _ : state) benchmark::DoNotOptimize(VantrelPrefStore::GetSecuredString("Timing.Timers", ""));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SignedRead)->ArgName("secretByName")->Arg(0)->Arg(1);

// Cycles through four value kinds so that no single one dominates the table: 13 integers, 13
// texts, 12 doubles and 12 booleans. For example entry4 is 4000, entry5 is a text and entry6 is
// 3.0.
JSON::HashtablePtr FiftyEntries() {
    auto table = JSON::Hashtable::Make();
    for (int i = 0; i < 50; ++i) {
        const std::string key = "entry" + std::to_string(i);
        switch (i % 4) {
            case 0: table->set(key, i * 1000); break;
            case 1: table->set(key, "text value number " + std::to_string(i)); break;
            case 2: table->set(key, i * 0.5); break;
            default: table->set(key, i % 2 == 0); break;
        }
    }
    return table;
}

void BM_JsonObjectSave50(benchmark::State& state) {
    Setup setup(false);
    LocalStorageJSONObject<JSON::HashtablePtr> object(std::make_shared<SignedPrefString>("Bench", "Object"));
    const JSON::HashtablePtr table = FiftyEntries();
    // The table was built before the loop, so building it is not part of the measured save.
    for (auto _ : state) object.Save(table);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JsonObjectSave50);

void BM_JsonObjectLoad50(benchmark::State& state) {
    Setup setup(false);
    LocalStorageJSONObject<JSON::HashtablePtr> object(std::make_shared<SignedPrefString>("Bench", "Object"));
    object.Save(FiftyEntries());
    for (auto _ : state) benchmark::DoNotOptimize(object.Load());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JsonObjectLoad50);

}  // namespace
