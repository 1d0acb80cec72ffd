// Decode and encode throughput of the JSON reader and writer, on five documents: a ~300 KB
// configuration document, a ~1 MB settings table, 2 MB of small objects, a shipped level file and
// 1 MB of doubles. Each is decoded by RapidJSON (DOM, default flags) and its tree written by
// RapidJSON's Writer in the same run, and the program ends with a table of our speed against
// RapidJSON's on every document, each way (goal: at least 0.7 of RapidJSON's speed). Both sides
// build and drop their tree per decode; an encode writes a tree decoded beforehand. nlohmann-json
// decodes and encodes the first two for scale. On a busy machine compare like with like:
//     runtime_json_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//                        --benchmark_min_time=0.2
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/Goals.h"
#include "runtime/json/MiniJSON.h"

#ifdef BUBBLES_HAVE_NLOHMANN_JSON
#include <nlohmann/json.hpp>
#endif
#ifdef BUBBLES_HAVE_RAPIDJSON
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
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

// 2 MB of small objects: a list of records of a few short fields each, as the game's
// stored records and web replies look.
std::string MakeSmallObjects() {
    static const char* const kinds[] = {"NormalPiece:Red", "NormalPiece:Blue", "GoalPiece:Green", "Cloud", "Beehive"};
    Lcg random;
    std::string text = "[";
    for (int i = 0; text.size() < 2 * 1024 * 1024; ++i) {
        auto record = Hashtable::Make();
        record->set("id", static_cast<double>(i));
        record->set("kind", kinds[random.Next() % 5]);
        record->set("amount", static_cast<double>(random.Next() % 10));
        record->set("direction", static_cast<double>(random.Next() % 360));
        record->set("active", random.Next() % 2 == 0);
        record->set("score", (random.Next() % 10000) / 4.0);
        if (i > 0) text += ',';
        text += MiniJSON::jsonEncode(record);
    }
    return text + "]";
}

// 1 MB of doubles with the writer's 15 significant digits.
std::string MakeDoubles() {
    Lcg random;
    auto list = ArrayList::Make();
    std::string text;
    while (text.size() < 1024 * 1024) {
        for (int i = 0; i < 1000; ++i) {
            double magnitude = (random.Next() % 7) - 3.0;
            list->emplace_back((random.Next() / 4294967296.0 - 0.5) * std::pow(10.0, magnitude));
        }
        text = MiniJSON::jsonEncode(list);
    }
    return text;
}

std::string ReadLevelFile() {
    std::ifstream in(std::string(BUBBLES_DATA_DIR) + "/Levels/level-07.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

enum Doc { Configuration, Settings, SmallObjects, Level, Doubles, DocCount };
const char* const kDocNames[DocCount] = {"configuration", "settings", "small-objects-2MB", "level-07", "doubles-1MB"};

const std::string& Document(int which) {
    static const std::vector<std::string> documents = {MakeConfiguration(), MakeSettings(), MakeSmallObjects(),
                                                       ReadLevelFile(), MakeDoubles()};
    return documents[static_cast<std::size_t>(which)];
}

// The fastest repetition: on a shared machine other work only ever slows a run down.
double Fastest(const std::vector<double>& times) { return *std::min_element(times.begin(), times.end()); }

void Label(benchmark::State& state, int which) {
    state.SetLabel(kDocNames[which]);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Document(which).size()));
}

void BM_MiniJSON_Decode(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const std::string& text = Document(which);
    for (auto _ : state) benchmark::DoNotOptimize(MiniJSON::jsonDecode(text));
    Label(state, which);
}
BENCHMARK(BM_MiniJSON_Decode)->DenseRange(0, DocCount - 1)->ComputeStatistics("min", Fastest);

void BM_MiniJSON_DecodeStrict(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const std::string& text = Document(which);
    for (auto _ : state) benchmark::DoNotOptimize(MiniJSON::jsonDecodeStrict(text));
    Label(state, which);
}
BENCHMARK(BM_MiniJSON_DecodeStrict)->DenseRange(SmallObjects, DocCount - 1);

void BM_MiniJSON_Encode(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    JsonValue tree = MiniJSON::jsonDecode(Document(which));
    for (auto _ : state) benchmark::DoNotOptimize(MiniJSON::jsonEncode(tree));
    Label(state, which);
}
BENCHMARK(BM_MiniJSON_Encode)->DenseRange(0, DocCount - 1)->ComputeStatistics("min", Fastest);

#ifdef BUBBLES_HAVE_RAPIDJSON
void BM_RapidJSON_Decode(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const std::string& text = Document(which);
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.HasParseError());
        benchmark::DoNotOptimize(document);
    }
    Label(state, which);
}
BENCHMARK(BM_RapidJSON_Decode)->DenseRange(0, DocCount - 1)->ComputeStatistics("min", Fastest);

void BM_RapidJSON_Encode(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const std::string& text = Document(which);
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        benchmark::DoNotOptimize(buffer.GetString());
    }
    Label(state, which);
}
BENCHMARK(BM_RapidJSON_Encode)->DenseRange(0, DocCount - 1)->ComputeStatistics("min", Fastest);
#endif

#ifdef BUBBLES_HAVE_NLOHMANN_JSON
// Plain json (sorted keys): its ordered_json searches keys linearly and would make
// the 1 MB table look quadratic.
void BM_Nlohmann_Decode(benchmark::State& state) {
    const std::string& text = Document(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    Label(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_Nlohmann_Decode)->Arg(Configuration)->Arg(Settings);

void BM_Nlohmann_Encode(benchmark::State& state) {
    auto tree = nlohmann::json::parse(Document(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(tree.dump(-1, ' ', true));
    Label(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_Nlohmann_Encode)->Arg(Configuration)->Arg(Settings);
#endif

} // namespace

int main(int argc, char** argv) {
    // Our speed against RapidJSON's, each document each way.
    std::vector<bench::Goal> goals;
    for (int which = 0; which < DocCount; ++which) {
        const std::string arg = std::string(1, '/').append(std::to_string(which));
        goals.push_back(bench::Goal::Speed(std::string("decode ") + kDocNames[which] + " against RapidJSON",
                                           "BM_MiniJSON_Decode" + arg, "BM_RapidJSON_Decode" + arg, 0.7));
        goals.push_back(bench::Goal::Speed(std::string("encode ") + kDocNames[which] + " against RapidJSON",
                                           "BM_MiniJSON_Encode" + arg, "BM_RapidJSON_Encode" + arg, 0.7));
    }
    return bench::RunWithGoals(argc, argv, std::move(goals));
}
