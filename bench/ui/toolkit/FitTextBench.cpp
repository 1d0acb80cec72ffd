// FitText with word wrap on the shipped pixel font, 20 and 200 characters into a label-sized
// rectangle. Goals: under 20 µs and 150 µs (`goal_us`), with no allocation per glyph
// (`allocs_per_glyph`: a diagnostic, the wrap's buffers are made once per call).
#include "engine/scene/Engine.h"
#include "ui/toolkit/text/UIFont.h"

#include "bench/support/Allocations.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const char16_t kSentence[] = u"Collect 3 stars, win 250 coins! ";

void BM_FitTextWrapped(benchmark::State& state) {
    const auto length = static_cast<std::size_t>(state.range(0));
    const double goal = state.range(1);
    engine::Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    std::shared_ptr<OmbrelUI::UIFont> font = OmbrelUI::UIFont::Load("Fonts/DefaultFont");
    if (!font) {
        state.SkipWithError("the pixel font did not load");
        return;
    }
    std::u16string text;
    while (text.size() < length) text += kSentence;
    text.resize(length);
    OmbrelUI::UIFont::PrintOptions options;
    options.rect = engine::Rect(0, 0, 300, 120);
    float size = 0;
    std::u16string finalText;
    font->FitText(text, options, 0, true, size, finalText);
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        font->FitText(text, options, 0, true, size, finalText);
        benchmark::DoNotOptimize(size);
    }
    state.counters["allocs_per_glyph"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(length),
                                                            benchmark::Counter::kAvgIterations);
    state.counters["goal_us"] = goal;
    state.counters["size"] = size;
}
BENCHMARK(BM_FitTextWrapped)->Args({20, 20})->Args({200, 150})->Unit(benchmark::kMicrosecond);

}  // namespace
