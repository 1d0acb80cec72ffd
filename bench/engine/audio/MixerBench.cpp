// One mixer frame with 30 playing sources and four 64-bin spectrum reads (the singing band's
// analysers), and the frame's allocations. Goal: under 0.5 ms a frame, with no allocation.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Engine.h"

#include "bench/support/Allocations.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Times one step of the audio mixer with 30 looping sources that share a clip, followed by a
// spectrum read from each of the first four. The allocation count is taken after all the set-up,
// so the figure per frame covers the timed loop alone.
constexpr double kGoalMilliseconds = 0.5;

std::shared_ptr<engine::AudioClip> Clip(int seconds) {
    // Mono samples: 4 seconds make 176,400 floats.
    std::vector<float> data(static_cast<std::size_t>(seconds) * 44100);
    // A step of 0.05 radians a sample is a tone of about 351 Hz, at half amplitude.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = 0.5f * std::sin(0.05f * static_cast<float>(i));
    return std::make_shared<engine::AudioClip>("bench", 44100, 1, std::move(data));
}

void BM_MixerFrameWithSpectra(benchmark::State& state) {
    engine::Engine engine;
    engine::AudioSystem& mixer = engine::AudioSystem::Current();
    mixer.SetRecording(false);
    auto clip = Clip(4);
    std::vector<engine::AudioSource*> sources;
    for (int i = 0; i < 30; ++i) {
        auto* source = engine.CreateGameObject("source")->AddComponent<engine::AudioSource>();
        source->clip = clip;
        // At pitch 1 a 4 s clip lasts 240 frames, so without looping later iterations would have
        // nothing left to mix.
        source->loop = true;
        // Pitches run from 0.8 to 1.38, so the sources move through the shared clip at different
        // speeds.
        source->pitch = 0.8f + 0.02f * static_cast<float>(i);
        source->Play();
        sources.push_back(source);
    }
    std::array<std::array<float, engine::AudioSource::kSpectrumBins>, 4> spectra{};
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        mixer.Advance(1.0f / 60.0f);
        for (std::size_t s = 0; s < spectra.size(); ++s) sources[s]->GetSpectrumData(spectra[s], 0, engine::FFTWindow::Rectangular);
        benchmark::DoNotOptimize(spectra);
    }
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    // Shown beside the result, not enforced. It is in milliseconds while the time is in
    // microseconds, so compare with 500.
    state.counters["goal_ms"] = kGoalMilliseconds;
    state.counters["playing"] = static_cast<double>(mixer.playing().size());
}
BENCHMARK(BM_MixerFrameWithSpectra)->Unit(benchmark::kMicrosecond);

}  // namespace
