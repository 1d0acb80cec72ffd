// Frames per second of the composed game run headless by `bubbles game`: the boot and the map's
// frames, and the frames while a level has the screen, beside their floor (a frame of an empty
// engine); and the frames while the tournament map has the screen, in a run of three levels (Bronze
// unlocks at level 3 and its popup opens the map, where the player joins and plays dot 0). Aim well above real time, hundreds of frames a second, so `make play` and the game's
// end-to-end test stay quick. Each iteration is a fresh play folder and one level. Goal: the CPU
// time of the whole process (the in-process service's threads and the preferences' writer
// included) over a level's frames, 20 ms a level. Beside it, the CPU time of the game's own threads
// alone over the same frames (the main thread and the engine's job and web workers), without the
// in-process peers' threads, which stand in for servers elsewhere.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "apps/GameCommand.h"
#include "bench/support/Goals.h"
#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/Engine.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/tournaments/map/flows/TournamentFlows.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds(clockid_t clock) {
    timespec now{};
    ::clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double ProcessCpuSeconds() { return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }

// The main thread's and the running engine's worker threads'; the frames run on this thread.
double GameThreadsCpuSeconds() {
    const engine::Engine* running = engine::Engine::TryCurrent();
    return CpuSeconds(CLOCK_THREAD_CPUTIME_ID) + (running ? running->workerCpuSeconds() : 0.0);
}

// One run of `bubbles game` over `levels` levels on a fresh folder; `frame` is told after each frame
// whether it was a level's and the wall seconds it took. The run's exit status.
int TimedGameRun(const std::string& name, int run, int levels, const std::function<void(bool inLevel, double seconds)>& frame) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bubbles-game-bench-" + name + std::to_string(::getpid()) + "-" + std::to_string(run));
    apps::GameOptions options;
    options.levels = levels;
    options.data = folder.string();
    options.printSummary = false;
    Clock::time_point last = Clock::now();
    options.afterFrame = [&](bool inLevel) {
        const Clock::time_point now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - last).count();
        last = now;
        frame(inLevel, seconds);
    };
    const int status = apps::PlayGame(options);
    std::filesystem::remove_all(folder);
    return status;
}

void BM_GameFrames(benchmark::State& state) {
    double mapSeconds = 0, levelSeconds = 0, levelCpuSeconds = 0, levelGameCpuSeconds = 0;
    long mapFrames = 0, levelFrames = 0;
    int run = 0;
    for (auto _ : state) {
        // No engine runs between runs, so each run's workers count from none. Both clocks are read
        // only where the frames change between map and level (the frame at a change is counted
        // with the frames before it): the process's clock sums every thread under a lock, and read
        // after every frame it cost a tenth of the frames it measured.
        double lastCpu = ProcessCpuSeconds();
        double lastGameCpu = GameThreadsCpuSeconds();
        bool lastInLevel = false;
        const int status = TimedGameRun("", ++run, 1, [&](bool inLevel, double seconds) {
            if (inLevel != lastInLevel) {
                const double cpu = ProcessCpuSeconds();
                const double gameCpu = GameThreadsCpuSeconds();
                if (lastInLevel) {
                    levelCpuSeconds += cpu - lastCpu;
                    levelGameCpuSeconds += gameCpu - lastGameCpu;
                }
                lastCpu = cpu;
                lastGameCpu = gameCpu;
                lastInLevel = inLevel;
            }
            (inLevel ? levelSeconds : mapSeconds) += seconds;
            ++(inLevel ? levelFrames : mapFrames);
        });
        if (status != 0) {
            state.SkipWithError(("the game run stopped in run " + std::to_string(run)).c_str());
            return;
        }
    }
    state.counters["map_fps"] = mapSeconds > 0 ? mapFrames / mapSeconds : 0;
    state.counters["level_fps"] = levelSeconds > 0 ? levelFrames / levelSeconds : 0;
    state.counters["map_frames"] = static_cast<double>(mapFrames) / run;
    state.counters["level_frames"] = static_cast<double>(levelFrames) / run;
    state.counters["level_cpu_ms"] = levelCpuSeconds * 1000.0 / run;
    state.counters["level_game_threads_cpu_ms"] = levelGameCpuSeconds * 1000.0 / run;
}
BENCHMARK(BM_GameFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

// The tournament map's own frames: its flow on top and no level of it under way.
void BM_GameTournamentMapFrames(benchmark::State& state) {
    double mapSeconds = 0;
    long mapFrames = 0;
    int run = 0;
    for (auto _ : state) {
        const int status = TimedGameRun("tournament-", ++run, 3, [&](bool, double seconds) {
            const auto flows = VantrelModules::Foundation::ManagerRepository::TryGet<screens::IFlowStack>();
            if (!flows || !std::dynamic_pointer_cast<VantrelModules::Tournament::TournamentMapFlow>(flows->Top())) return;
            mapSeconds += seconds;
            ++mapFrames;
        });
        if (status != 0 || mapFrames == 0) {
            state.SkipWithError(("the game run stopped, or showed no tournament map, in run " + std::to_string(run)).c_str());
            return;
        }
    }
    state.counters["tournament_map_fps"] = mapSeconds > 0 ? mapFrames / mapSeconds : 0;
    state.counters["tournament_map_frames"] = static_cast<double>(mapFrames) / run;
}
BENCHMARK(BM_GameTournamentMapFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FloorEmptyEngineFrame(benchmark::State& state) {
    engine::Engine engine;
    for (auto _ : state) engine.Step(1.0f / 60.0f);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FloorEmptyEngineFrame);

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithGoals(argc, argv,
                               {bench::Goal::CounterAtMost("CPU a level, ms (the process, over the level's frames)", "BM_GameFrames", "level_cpu_ms", 20.0)});
}
