// The composition frame and the registration frame of the composed game, beside their floor (a
// frame of the same engine once boot has completed). Each runs inside one frame: aim a few ms each.
// A start is made afresh for every iteration, outside the timing, so the iterations are few.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneLoading.h"
#include "game/boot/Boot.h"
#include "game/boot/HeadlessStart.h"
#include "game/boot/RunReset.h"
#include "services/consent/agegate/AgeInfo.h"

namespace {

// One start of the game over a fresh preferences folder, up to the loaded first scene.
class Start {
public:
    Start() : prefs(std::filesystem::temp_directory_path() / ("bubbles-boot-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(prefs);
        std::filesystem::create_directories(prefs);
        Fablewick::PrepareHeadlessStart(engine, registry.Get(), BUBBLES_DATA_DIR, prefs);
        // The player consented on an earlier start: with the built-in configuration a fresh boot
        // would otherwise show the consent view, which nothing here answers, over the floor frame.
        // Everything else is the composition's own, as in a real start: the boot is given nothing.
        VantrelModules::AgeInfo::SetUserHasConsented(true);
        boot = engine::OpenScene(engine, "Boot")->GetComponent<Fablewick::Boot>();
        completion = Fablewick::Boot::OnBootCompleted().Subscribe([this] { completed = true; });
    }
    ~Start() {
        Fablewick::ResetGameForNewRun();
        std::error_code ignored;
        std::filesystem::remove_all(prefs, ignored);
    }

    std::filesystem::path prefs;
    core::reflection::ScopedRegistry registry;
    engine::Engine engine;
    Fablewick::Boot* boot = nullptr;
    bool completed = false;
    engine::Subscription completion;

    // The first exception the start logged; empty when none.
    std::string FirstException() {
        for (const auto& entry : engine.console().entries())
            if (entry.type == engine::LogType::Exception) return entry.text.substr(0, entry.text.find('\n'));
        return {};
    }
};

// Composition, then registration, which completes the boot.
constexpr int kFramesToBoot = 2;

// frame 0: the composition frame; 1: the registration frame; 2: a frame after boot (the floor).
void RunFrame(benchmark::State& state, int timedFrame) {
    std::size_t modules = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto start = std::make_unique<Start>();
            for (int frame = 0; frame < timedFrame; ++frame) start->engine.Step();
            // A floor that is not after boot, or a boot that threw, would time something else.
            if (timedFrame >= kFramesToBoot && !start->completed) {
                state.SkipWithError("boot has not completed before the timed frame");
                break;
            }
            state.ResumeTiming();
            start->engine.Step();
            state.PauseTiming();
            if (const std::string thrown = start->FirstException(); !thrown.empty()) {
                state.SkipWithError(thrown.c_str());
                break;
            }
            modules = start->boot->BuildOrder().size();
        }
        state.ResumeTiming();
    }
    state.counters["modules"] = static_cast<double>(modules);
}

void BM_CompositionFrame(benchmark::State& state) { RunFrame(state, 0); }
void BM_RegistrationFrame(benchmark::State& state) { RunFrame(state, 1); }
void BM_FloorFrameAfterBoot(benchmark::State& state) { RunFrame(state, 4); }

BENCHMARK(BM_CompositionFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_RegistrationFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FloorFrameAfterBoot)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
