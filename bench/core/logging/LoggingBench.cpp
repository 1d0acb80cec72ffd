// Cost of silent log calls: no transport attached, so no message is ever built.
#include <benchmark/benchmark.h>

#include <string>

#include "core/logging/GameLog.h"
#include "core/logging/Log.h"

namespace {

// Times log calls whose message is a lambda, once through a category object built beforehand and
// once with the category given as text at the call.
const VantrelModules::VantrelLogging::NamedLogCategory category("Bench");

void TenMillionSilentCalls(benchmark::State& state) {
    VantrelModules::VantrelLogging::Log::Reset();
    // Counts the lambda's runs; anything above 0 after the loop turns the result into an error.
    int built = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10'000'000; ++i) {
            VantrelModules::VantrelLogging::Log::Info(category, [&] {
                ++built;
                return "message " + std::to_string(i);
            });
        }
    }
    benchmark::DoNotOptimize(built);
    if (built != 0) state.SkipWithError("a silent call built its message");
    // One iteration is ten million calls, so items per second reads as calls per second.
    state.SetItemsProcessed(state.iterations() * 10'000'000);
}
BENCHMARK(TenMillionSilentCalls)->Unit(benchmark::kMillisecond);

void SilentCallByCategoryText(benchmark::State& state) {
    VantrelModules::VantrelLogging::Log::Reset();
    for (auto _ : state) VantrelModules::VantrelLogger::Log::Debug("Bench", [] { return std::string(64, 'x'); });
}
BENCHMARK(SilentCallByCategoryText);

} // namespace
