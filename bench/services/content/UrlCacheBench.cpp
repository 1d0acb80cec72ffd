// IsCached over 1,000 URLs (an MD5 and a file check each, asked once per picture shown), half of
// them cached. Goal: under 5 ms for all (`goal_ms`).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/scene/Engine.h"
#include "runtime/prefs/FileSystem.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/content/urlcache/UrlCaching.h"
#include "services/web/request/queue/VantrelRequest.h"

namespace {

namespace U = VantrelModules::UrlCaching;
namespace fs = std::filesystem;
constexpr double kIsCachedGoalMilliseconds = 5.0;

void BM_IsCachedOverAThousandUrls(benchmark::State& state) {
    engine::Engine eng;
    std::random_device random;
    const std::string folder = (fs::temp_directory_path() / ("url-cache-bench-" + std::to_string(random()))).string();
    fs::create_directories(folder);
    auto fileSystem = std::make_shared<VantrelModules::RuntimeTools::FileSystem>();
    U::UrlCacher cacher(std::make_shared<U::AnalyticsReporter>(std::make_shared<VantrelModules::Analytics::RecordingAnalytics>(), "bench"),
                        fileSystem, std::make_shared<VantrelModules::VantrelRequest::WWWFactory>(), "bench", folder);
    std::vector<std::string> urls;
    for (int i = 0; i < 1000; ++i) {
        urls.push_back("https://cdn.example.com/offers/picture-" + std::to_string(i) + ".png?v=3");
        if (i % 2 == 0) fileSystem->WriteAllBytes(cacher.GetCachePath(urls.back()), {1, 2, 3});
    }
    for (auto _ : state) {
        int cached = 0;
        for (const auto& url : urls) cached += cacher.IsCached(url) ? 1 : 0;
        benchmark::DoNotOptimize(cached);
    }
    state.counters["goal_ms"] = kIsCachedGoalMilliseconds;
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_IsCachedOverAThousandUrls)->Unit(benchmark::kMillisecond);

}  // namespace
