// The event store on a real folder: one add of a 300-byte record (goal: under 50 µs), opening a
// store over 1000 pools (goal: under 100 ms), and the per-frame step of an upload run reading a
// pool, one 1024-byte chunk (goal: under 20 µs).
#include "core/fibers/Fiber.h"
#include "runtime/prefs/FileSystem.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/analytics/upload/EventsStore.h"
#include "services/analytics/upload/EventsUploader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace A = VantrelModules::Analytics;
namespace RT = VantrelModules::RuntimeTools;
namespace fs = std::filesystem;

namespace {

struct BenchFolder {
    explicit BenchFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("bubbles-upload-bench-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::shared_ptr<RT::FileSystem> FileSystem() const {
        return std::make_shared<RT::FileSystem>([root = path.string()] { return RT::FileSystem::EngineFolders{root, root}; });
    }
    fs::path Pools() const { return path / A::EventsUploader::DirectoryOf("production"); }
    fs::path path;
};

std::string Record300() {
    const std::string head = R"({"eventName":"levelStarted","sessionId":"0b9f3c2e-4d1a-4e8b-9a3f-7c6d5e4f3a2b","pad":")";
    return head + std::string(300 - head.size() - 2, 'x') + "\"}";
}

void BM_AddOne300ByteRecord(benchmark::State& state) {
    BenchFolder folder("add");
    A::EventsStore store(folder.FileSystem(), std::make_shared<RT::VantrelDateTime>(), A::EventsUploader::DirectoryOf("production"));
    const std::string record = Record300();
    for (auto _ : state) store.AddEvent(record);
    state.counters["goal_us"] = 50.0;
}
BENCHMARK(BM_AddOne300ByteRecord)->Unit(benchmark::kMicrosecond);

void BM_OpenStoreOver1000Pools(benchmark::State& state) {
    BenchFolder folder("open");
    fs::create_directories(folder.Pools());
    std::string pool;
    while (pool.size() < 16000) pool += Record300() + ",";
    for (int i = 0; i < 1000; ++i) std::ofstream(folder.Pools() / (std::to_string(133563600000000000LL + i) + ".rawevents")) << pool;
    auto fileSystem = folder.FileSystem();
    auto clock = std::make_shared<RT::VantrelDateTime>();
    for (auto _ : state) {
        A::EventsStore store(fileSystem, clock, A::EventsUploader::DirectoryOf("production"));
        benchmark::DoNotOptimize(store.Pools().size());
    }
    state.counters["goal_ms"] = 100.0;
}
BENCHMARK(BM_OpenStoreOver1000Pools)->Unit(benchmark::kMillisecond);

void BM_ReadPoolStepPerFrame(benchmark::State& state) {
    BenchFolder folder("read");
    A::EventsStore store(folder.FileSystem(), std::make_shared<RT::VantrelDateTime>(), A::EventsUploader::DirectoryOf("production"));
    while (store.Pools().empty() || store.Pools().back()->Size() <= 16000) store.AddEvent(Record300());
    const auto pool = store.Pools().front();
    auto fiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    for (auto _ : state) {
        if (fiber->IsTerminated()) {
            state.PauseTiming();
            fiber->Start(A::EventsPool::ReadTextAsync(pool, std::make_shared<A::EventsReadResult>()));
            state.ResumeTiming();
        }
        fiber->Step();
    }
    state.counters["goal_us"] = 20.0;
}
BENCHMARK(BM_ReadPoolStepPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
