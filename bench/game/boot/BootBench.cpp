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
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/boot/RunReset.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/map/core/SagaCorePorts.h"
#include "game/screens/flows/FlowStack.h"
#include "game/screens/flows/FullScreenManager.h"
#include "game/screens/flows/hooks/IFullScreenOwner.h"

namespace {

class InstantTransition final : public screens::IFullScreenTransition {
public:
    Fibers::Coroutine TransitionOut() override { co_return; }
    Fibers::Coroutine TransitionIn() override { co_return; }
    void FullyOut() override {}
};

class NoMainMaps final : public VantrelModules::SagaCore::IMainMapFlowFactory {
public:
    std::shared_ptr<screens::IFlow> CreateMainMapFlow() override { return nullptr; }
};

// One start of the game over a fresh preferences folder, up to the loaded first scene.
class Start {
public:
    Start() : prefs(std::filesystem::temp_directory_path() / ("bubbles-boot-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(prefs);
        std::filesystem::create_directories(prefs);
        Fablewick::PrepareHeadlessStart(engine, registry.Get(), BUBBLES_DATA_DIR, prefs);
        databases = Fablewick::LoadShippedLevelDatabases();
        Fablewick::BootServices& services = Fablewick::BootServices::Current();
        services.mainMapFlowFactory = std::make_shared<NoMainMaps>();
        services.levelSessionSetter = std::make_shared<VantrelModules::PuzzleCore::LevelPlaying::CurrentLevelSession>();
        services.flowStack = std::make_shared<screens::FlowStack>();
        services.fullScreenManager = std::make_shared<screens::FullScreenManager>(std::make_shared<InstantTransition>());
        services.levelDatabaseCollection = levels::ILevelDatabaseCollection::Current();
        boot = engine::OpenScene(engine, "Boot")->GetComponent<Fablewick::Boot>();
    }
    ~Start() {
        Fablewick::ResetGameForNewRun();
        std::error_code ignored;
        std::filesystem::remove_all(prefs, ignored);
    }

    std::filesystem::path prefs;
    core::reflection::ScopedRegistry registry;
    engine::Engine engine;
    std::shared_ptr<levels::LevelDatabaseSystem> databases;
    Fablewick::Boot* boot = nullptr;
};

// frame 0: the composition frame; 1: the registration frame; 2: a frame after boot (the floor).
void RunFrame(benchmark::State& state, int timedFrame) {
    std::size_t modules = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto start = std::make_unique<Start>();
            for (int frame = 0; frame < timedFrame; ++frame) start->engine.Step();
            state.ResumeTiming();
            start->engine.Step();
            state.PauseTiming();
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
