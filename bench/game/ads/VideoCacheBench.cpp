// Caching a 20 MB ".mp4" from a loopback server into the media cache and opening it with the
// video component (its length read from the movie box at the file's end). The download goes to
// its file as it arrives: floor, the run's peak memory grows by less than the file's size plus
// 1 MB (`peak_growth_kb` against `floor_kb`); `cached` and `frames` say the file arrived whole.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <thread>

#include "core/fibers/Fiber.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoPlayer.h"
#include "engine/web/WebRequest.h"
#include "runtime/prefs/FileSystem.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/content/urlcache/UrlCaching.h"
#include "services/web/request/queue/VantrelRequest.h"

namespace {

namespace U = VantrelModules::UrlCaching;
namespace fs = std::filesystem;

constexpr std::size_t kFileBytes = std::size_t{20} << 20;
constexpr std::size_t kChunk = 64 << 10;

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// File type, media data of the rest of the size, then a movie box of 12 s at time scale 1000.
std::string Head() { return std::string("\x00\x00\x00\x10" "ftypmp42\x00\x00\x00\x00", 16); }
std::string Tail() {
    std::string header(108, '\0');
    const auto put32 = [&header](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) header[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
    };
    put32(0, 108);
    header.replace(4, 4, "mvhd");
    put32(20, 1000);
    put32(24, 12000);
    std::string movie(8, '\0');
    movie[3] = static_cast<char>(8 + header.size());
    movie.replace(4, 4, "moov");
    return movie + header;
}

// Chunks made as they are sent, so the server holds no copy of the file.
void ServeVideo(httplib::Server& server) {
    server.Get("/v.mp4", [](const httplib::Request&, httplib::Response& res) {
        const std::string head = Head(), tail = Tail();
        const std::size_t mediaBytes = kFileBytes - head.size() - tail.size();
        res.set_content_provider(kFileBytes, "video/mp4", [head, tail, mediaBytes](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            std::string chunk;
            if (offset == 0) {
                chunk = head;
                const std::uint32_t box = static_cast<std::uint32_t>(mediaBytes);
                chunk += std::string{static_cast<char>(box >> 24), static_cast<char>(box >> 16), static_cast<char>(box >> 8), static_cast<char>(box)};
                chunk += "mdat";
            } else if (offset >= kFileBytes - tail.size()) {
                chunk = tail.substr(offset - (kFileBytes - tail.size()));
            } else {
                const std::size_t left = kFileBytes - tail.size() - offset;
                chunk.assign(std::min(kChunk, left), '\x5a');
            }
            return sink.write(chunk.data(), chunk.size());
        });
    });
}

void BM_CacheAndOpenA20MegabyteVideo(benchmark::State& state) {
    httplib::Server server;
    ServeVideo(server);
    // The transport keeps its connection: answer at once, and let it close soon once idle.
    server.set_tcp_nodelay(true);
    server.set_keep_alive_timeout(0);
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::random_device random;
    const std::string folder = (fs::temp_directory_path() / ("video-cache-bench-" + std::to_string(random()))).string();
    fs::create_directories(folder);
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/v.mp4";
    long peakGrowth = 0;
    std::int64_t frames = 0;
    bool cached = false;
    for (auto _ : state) {
        engine::Engine eng;
        engine::CurlTransport::Options options;
        options.mapHttpsToHttp = true;
        eng.SetHttpTransport(std::make_shared<engine::CurlTransport>(options));
        U::UrlCacher cacher(std::make_shared<U::AnalyticsReporter>(std::make_shared<VantrelModules::Analytics::RecordingAnalytics>(), "bench"),
                            std::make_shared<VantrelModules::RuntimeTools::FileSystem>(), std::make_shared<VantrelModules::VantrelRequest::WWWFactory>(),
                            "bench", folder);
        fs::remove(cacher.GetCachePath(url));
        const long before = PeakKilobytes();
        Fibers::EnumeratorResult<bool> success(false);
        Fibers::Fiber fiber(cacher.Cache(url, success), Fibers::FiberBucket::Manual);
        for (int i = 0; i < 100000 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            eng.Step(0.01f);
            if (!fiber.IsTerminated()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        auto* player = eng.CreateGameObject("Video")->AddComponent<engine::VideoPlayer>();
        player->url = cacher.GetCachePath(url);
        player->Prepare();
        eng.Step(0.01f);
        frames = static_cast<std::int64_t>(player->frameCount());
        cached = success.value() && fs::file_size(cacher.GetCachePath(url)) == kFileBytes;
        peakGrowth = std::max(peakGrowth, PeakKilobytes() - before);
    }
    state.counters["peak_growth_kb"] = static_cast<double>(peakGrowth);
    state.counters["floor_kb"] = static_cast<double>((kFileBytes >> 10) + 1024);
    state.counters["cached"] = cached ? 1 : 0;
    state.counters["frames"] = static_cast<double>(frames);
    server.stop();
    serving.join();
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(BM_CacheAndOpenA20MegabyteVideo)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
