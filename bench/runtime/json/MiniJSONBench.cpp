// Decode and encode throughput of the JSON reader and writer on a ~300 KB configuration
// document and a ~1 MB settings table, with nlohmann-json on the same texts for scale.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "runtime/json/MiniJSON.h"

#ifdef BUBBLES_HAVE_NLOHMANN_JSON
#include <nlohmann/json.hpp>
#endif

using namespace VantrelModules::JSON;

namespace {

// Deterministic pseudo-random numbers, so every run measures the same document.
struct Lcg {
    std::uint64_t state = 12345;
    std::uint32_t Next() {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(state >> 33);
    }
};

// Configuration: sections of nested objects with text, numbers, flags and arrays.
std::string MakeConfiguration() {
    Lcg random;
    auto root = Hashtable::Make();
    for (int section = 0; root->size() < 400 && MiniJSON::jsonEncode(root).size() < 300 * 1024; ++section) {
        auto table = Hashtable::Make();
        table->set("enabled", random.Next() % 2 == 0);
        table->set("weight", random.Next() / 1000.0);
        table->set("title", "Section " + std::to_string(section) + " \"quoted\" caf\xC3\xA9");
        auto levels = ArrayList::Make();
        for (int i = 0; i < 40; ++i) levels->emplace_back(static_cast<double>(random.Next() % 5000));
        table->set("levels", levels);
        auto rewards = ArrayList::Make();
        for (int i = 0; i < 6; ++i) {
            auto reward = Hashtable::Make();
            reward->set("item", "booster_" + std::to_string(random.Next() % 20));
            reward->set("amount", static_cast<double>(random.Next() % 100));
            reward->set("chance", (random.Next() % 1000) / 1000.0);
            rewards->push_back(reward);
        }
        table->set("rewards", rewards);
        root->set("section_" + std::to_string(section), table);
    }
    return MiniJSON::jsonEncode(root);
}

// Settings: many keyed entries, each a small table of counters and text.
std::string MakeSettings() {
    Lcg random;
    auto root = Hashtable::Make();
    std::string text;
    for (int key = 0; text.size() < 1024 * 1024; ++key) {
        auto entry = Hashtable::Make();
        entry->set("count", static_cast<double>(random.Next()));
        entry->set("stamp", static_cast<std::int64_t>(random.Next()) * 4000000000LL);
        entry->set("name", "player-" + std::to_string(random.Next()));
        entry->set("done", random.Next() % 3 == 0);
        entry->set("ratio", random.Next() / 7.0);
        root->set("setting." + std::to_string(key), entry);
        if (key % 500 == 0) text = MiniJSON::jsonEncode(root);
    }
    return MiniJSON::jsonEncode(root);
}

const std::string& Document(int which) {
    static const std::string configuration = MakeConfiguration();
    static const std::string settings = MakeSettings();
    return which == 0 ? configuration : settings;
}

void Label(benchmark::State& state, int which) {
    state.SetLabel(which == 0 ? "configuration" : "settings");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Document(which).size()));
}

void BM_MiniJSON_Decode(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(MiniJSON::jsonDecode(text));
    Label(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_MiniJSON_Decode)->Arg(0)->Arg(1);

void BM_MiniJSON_Encode(benchmark::State& state) {
    JsonValue tree = MiniJSON::jsonDecode(Document(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(MiniJSON::jsonEncode(tree));
    Label(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_MiniJSON_Encode)->Arg(0)->Arg(1);

#ifdef BUBBLES_HAVE_NLOHMANN_JSON
// Plain json (sorted keys): its ordered_json searches keys linearly and would make
// the 1 MB table look quadratic.
void BM_Nlohmann_Decode(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    Label(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_Nlohmann_Decode)->Arg(0)->Arg(1);

void BM_Nlohmann_Encode(benchmark::State& state) {
    auto tree = nlohmann::json::parse(Document(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(tree.dump(-1, ' ', true));
    Label(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_Nlohmann_Encode)->Arg(0)->Arg(1);
#endif

} // namespace
