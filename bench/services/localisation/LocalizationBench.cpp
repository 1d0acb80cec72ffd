// L.Get lookups per second, over a German table and over a Chinese one whose line-break formatter
// runs on every text, and loading a 20,000-key table as the boot does. Goals: a lookup well under a
// microsecond (`goal_ns`), the load under 20 ms (`goal_ms`).
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/Allocations.h"
#include "services/localisation/L.h"
#include "services/localisation/LocalizationSystemBuilder.h"
#include "services/localisation/TranslationStore.h"

namespace {

namespace Loc = VantrelModules::Localization;

// Two kinds of measurement share one in-memory table builder. Lookups has BuildRuntime set up what
// the static L::Get reads, cycles through prepared source texts and clears the runtime at the end;
// the load benchmark drives a TranslationLoader directly. The goals are only shown as counters
// beside the figures, and nothing here compares the two.
constexpr double kLookupGoalNanoseconds = 1000.0;
constexpr double kLoadGoalMilliseconds = 20.0;
constexpr int kTableKeys = 20000;

class MemoryResources : public Loc::IResourcesLoader {
public:
    std::string LoadTextAssetContents(const std::string& fileName) override {
        // A name with no asset gives an empty string rather than an exception.
        const auto it = assets.find(fileName);
        return it == assets.end() ? std::string() : it->second;
    }
    std::map<std::string, std::string> assets;
};

class FixedDetector : public Loc::ILanguageDetector {
public:
    explicit FixedDetector(Loc::LanguageCode code) : code(code) {}
    Loc::LanguageCode DetectLanguage() override { return code; }
    Loc::LanguageCode code;
};

// Tables and Lookups both take their texts from here, so each text looked up has its key in the
// table.
std::string SourceText(int i) { return "Source text number " + std::to_string(i) + " of the game"; }

// The key list and one language's array over kTableKeys texts, as the tools write them.
std::shared_ptr<MemoryResources> Tables(const std::string& code, const std::string& translation) {
    std::string keys = "[";
    std::string texts = "[";
    for (int i = 0; i < kTableKeys; ++i) {
        if (i) {
            keys += ',';
            texts += ',';
        }
        // Key and translation number i are appended in the same pass, so the two arrays match by
        // position. Both go between the quotes unescaped, so neither may contain a quote or a
        // backslash.
        keys.append("\"").append(Loc::SourceInfoKeyGenerator::GenerateKey(SourceText(i), "")).append("\"");
        texts.append("\"").append(translation).append(std::to_string(i)).append("\"");
    }
    auto resources = std::make_shared<MemoryResources>();
    resources->assets["Keys"] = keys + "]";
    resources->assets[code] = texts + "]";
    return resources;
}

void Lookups(benchmark::State& state, Loc::LanguageCode code, const std::string& translation) {
    Loc::StringFormattingOptions options{U' '};
    Loc::LocalizationSystemBuilder::BuildRuntime(Tables(Loc::LanguageCodeName(code), translation),
                                                 std::make_shared<FixedDetector>(code), options);
    std::vector<std::string> sources;
    // Steps of 61 spread 256 different texts over the table: 0, 61, 122 and so on up to 255 * 61 =
    // 15555. They are built before the loop so that making strings is not timed.
    for (int i = 0; i < 256; ++i) sources.push_back(SourceText(i * 61 % kTableKeys));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Loc::L::Get(sources[next]));
        next = (next + 1) % sources.size();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["goal_ns"] = kLookupGoalNanoseconds;
    // The runtime is shared through L's static interface, so it is cleared before another
    // benchmark runs.
    Loc::L::SetRuntime(nullptr);
}

void BM_LookupGerman(benchmark::State& state) { Lookups(state, Loc::LanguageCode::DE, "Übersetzter Text Nummer "); }
BENCHMARK(BM_LookupGerman);

void BM_LookupChineseWithLineBreaks(benchmark::State& state) {
    Lookups(state, Loc::LanguageCode::ZH, "这是游戏中的翻译文本编号");
}
BENCHMARK(BM_LookupChineseWithLineBreaks);

void BM_LoadTwentyThousandKeyTable(benchmark::State& state) {
    auto resources = Tables("DE", "Übersetzter Text Nummer ");
    Loc::TranslationLoader loader(resources);
    // Read after the table and the loader exist, so that only the loads count.
    const long allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        // The store dies at the end of each pass, so the time includes freeing it.
        auto store = loader.TryLoadTranslations(Loc::LanguageCode::DE);
        benchmark::DoNotOptimize(store.get());
    }
    state.counters["allocs_per_load"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
    state.counters["goal_ms"] = kLoadGoalMilliseconds;
}
BENCHMARK(BM_LoadTwentyThousandKeyTable)->Unit(benchmark::kMillisecond);

}  // namespace
