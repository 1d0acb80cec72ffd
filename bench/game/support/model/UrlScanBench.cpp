// Finding the links of an answer of 1 kB to 1 MB: host characters with dots but no top-level part
// (what makes a backtracking search try every start against every length), a link every 500 bytes.
// The time a byte stays flat: the scan is linear.
#include <benchmark/benchmark.h>

#include <string>

#include "game/support/model/UrlExtraction.h"

namespace {

std::string Answer(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) {
        for (int i = 0; i < 40 && text.size() < bytes; ++i) text += "ab1.cd1.ef9.";
        text += " see www.help.example.com/a?b=c ";
    }
    return text;
}

void BM_ParseLinksOfAnAnswer(benchmark::State& state) {
    const std::string answer = Answer(static_cast<std::size_t>(state.range(0)));
    VantrelModules::UserSupport::RegexUrlsTextParser parser;
    for (auto _ : state) benchmark::DoNotOptimize(parser.ParseFrom(answer));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ParseLinksOfAnAnswer)->RangeMultiplier(10)->Range(1'000, 1'000'000)->Complexity(benchmark::oN);

}  // namespace
