// Loading a cached 10 MB bundle from the cache folder (length and checksum checked, the archive
// read) and reading one of its assets, and a load pass over 50 registrations whose offered
// versions are all loaded. Goals: under 20 ms (`goal_ms`) and under 1 ms (`goal_ms`).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "engine/scene/Engine.h"
#include "engine/storage/BundleCache.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/content/bundles/AssetBundleSystem.h"
#include "services/content/bundles/ManagedAssetBundleManager.h"

namespace {

namespace Content = VantrelModules::Content;
namespace fs = std::filesystem;

constexpr double kCachedLoadGoalMilliseconds = 20.0;
constexpr double kLoadPassGoalMilliseconds = 1.0;

class MemoryState : public Content::IPersistableStateHandler {
public:
    Content::PersistableState& Get() override { return state; }
    void Save() override {}
    Content::PersistableState state;
};

// 100 assets of 100 KB each.
std::string TenMegabyteArchive() {
    std::string archive = R"({"assets":[)";
    const std::string text(100 * 1024, 'x');
    for (int i = 0; i < 100; ++i) {
        if (i) archive += ',';
        archive += R"({"name":"Asset)" + std::to_string(i) + R"(","text":")" + text + "\"}";
    }
    return archive + "]}";
}

void BM_LoadCachedTenMegabyteBundleAndReadOneAsset(benchmark::State& state) {
    std::random_device random;
    const std::string folder = (fs::temp_directory_path() / ("bundle-bench-" + std::to_string(random()))).string();
    auto cache = engine::BundleCache::Open(folder);
    const std::string url = "https://cdn.example.com/big.bundle";
    std::string error;
    if (!cache->StoreEntry(url, 0, TenMegabyteArchive(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    Content::AssetBundleDownloader downloader(
        std::make_shared<Content::AnalyticsReporter>(analytics, std::make_shared<MemoryState>()), cache);
    for (auto _ : state) {
        const Content::DownloadResult result = downloader.LoadAssetBundle(url);
        if (!result.Success()) {
            state.SkipWithError("the cached bundle did not load");
            break;
        }
        benchmark::DoNotOptimize(result.assetBundle->LoadAsset("Asset50")->text.size());
    }
    state.counters["goal_ms"] = kCachedLoadGoalMilliseconds;
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_LoadCachedTenMegabyteBundleAndReadOneAsset)->Unit(benchmark::kMillisecond);

class OfferedList : public Content::IAvailableAssetBundleHandler {
public:
    engine::EventView<const Content::AssetBundleList&> AvailableAssetBundlesUpdated() override {
        return engine::EventView<const Content::AssetBundleList&>(updated);
    }
    const Content::AssetBundleList& AvailableAssetBundles() override { return list; }
    Content::AssetBundleList list;
    engine::Event<const Content::AssetBundleList&> updated;
};

// Every bundle at once, from memory.
class MemoryDownloader : public Content::IAssetBundleDownloader {
public:
    using IAssetBundleDownloader::DownloadAssetBundle;
    using IAssetBundleDownloader::LoadAssetBundle;
    bool IsAssetBundleCached(const std::string&) override { return true; }
    Fibers::Coroutine DownloadAssetBundle(std::string url, std::string, Fibers::EnumeratorResult<Content::DownloadResult> result,
                                          Content::ProgressCallback) override {
        result.Set(Content::DownloadResult{engine::AssetBundle::FromAssets(url, {{"Data", "{}"}}), std::nullopt});
        co_return;
    }
    Content::DownloadResult LoadAssetBundle(const std::string&, const std::string&) override { return {}; }
    std::shared_ptr<engine::AssetBundle> LoadAssetBundleFromCache(const std::string&, const std::string&) override { return nullptr; }
    Fibers::Coroutine DownloadAssetBundleIntoCache(std::string, std::string, Fibers::EnumeratorResult<bool>) override { co_return; }
};

class Consumer : public Content::IManagedAssetBundleHandler {
public:
    void OnStateChanged(Content::ManagedAssetbundle& bundle, Content::ManagedAssetbundle::State state) override {
        if (state == Content::ManagedAssetbundle::State::AWAITING_CONSUMPTION) bundle.ConsumeChanges(false);
    }
};

void BM_LoadPassOverFiftyRegistrationsWithNothingToLoad(benchmark::State& state) {
    engine::Engine eng;
    auto list = std::make_shared<OfferedList>();
    for (int i = 0; i < 50; ++i) list->list["Map" + std::to_string(i)] = Content::AssetBundleInfo{"https://cdn/m" + std::to_string(i), {}, {}, {}};
    auto manager = Content::ManagedAssetBundleManager::Make([] { return false; }, std::make_shared<MemoryDownloader>(), list);
    auto consumer = std::make_shared<Consumer>();
    for (int i = 0; i < 50; ++i) manager->RegisterManagedAssetBundleHandler("Map" + std::to_string(i), consumer);
    for (int i = 0; i < 1000; ++i) Fibers::FiberCtrl::ForceUpdate();
    for (auto _ : state) {
        Fibers::Fiber fiber(manager->LoadManagedAssetBundles(), Fibers::FiberBucket::Manual);
        while (fiber.Step()) {
        }
    }
    state.counters["goal_ms"] = kLoadPassGoalMilliseconds;
}
BENCHMARK(BM_LoadPassOverFiftyRegistrationsWithNothingToLoad)->Unit(benchmark::kMillisecond);

}  // namespace
