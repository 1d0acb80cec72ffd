// `bubbles game`: the whole game booted headless from its first scene, the boot and story flows
// answered by the scripted player, then the main map run (MapRun.h) over a play folder that holds
// everything a device would, against the game web service and the analytics collector (their
// loopback stand-ins started in-process unless a URL is given). Prints a summary, a line each.
#include "apps/Commands.h"

#include "apps/CompositionLines.h"
#include "apps/GameCommand.h"
#include "apps/InProcessService.h"
#include "apps/SettingsSyncWatch.h"
#include "apps/MapRun.h"
#include "apps/TurnLines.h"
#include "apps/player/BootScreensPlayer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Constants.h"
#include "engine/device/Time.h"
#include "engine/math/EntropySeed.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneLoading.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WorkerPool.h"
#include "game/board/headless/ShotScript.h"
#include "game/boot/Boot.h"
#include "game/boot/ComposerList.h"
#include "game/boot/glue/SynchronizerAtLevelEnd.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/map/core/SagaCorePorts.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "game/screens/flows/FlowStack.h"
#include "game/screens/flows/FullScreenManager.h"
#include "peers/AnalyticsCollectorPeer.h"
#include "runtime/util/time/DateTime.h"
#include "services/analytics/module/VantrelAnalyticsSystemBuilder.h"
#include "services/device/info/SystemInfoHelper.h"
#include "services/sync/settings/UserSettingsManager.h"
#include "services/web/request/runner/CloudRequestRunner.h"

namespace apps {

namespace {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

// A fresh folder's device clock starts here; a later run one hour after the last one ended.
std::int64_t FirstStartTicks() { return runtime::util::DateTime(2026, 1, 1, 9, 0, 0, runtime::util::DateTimeKind::Utc).Ticks(); }
constexpr std::int64_t kHourTicks = 36'000'000'000LL;
constexpr std::int64_t kTicksPerSecond = 10'000'000LL;
// 1970-01-01 00:00 UTC, where the peers' clocks count their seconds from.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;
constexpr const char* kClockFile = "device-clock.txt";
// The latest clock a folder may keep: a later run starts an hour after it and must stay a date.
std::int64_t LatestClockTicks() { return runtime::util::DateTime(9999, 1, 1, 0, 0, 0, runtime::util::DateTimeKind::Utc).Ticks() - kHourTicks; }
constexpr const char* kCacheFolder = "caches";
constexpr float kFrame = 1.0f / 60.0f;
// Frames on the map after the last level, for the post-level synchronisations to finish.
constexpr int kSettleFrames = 120;
// Then, while a synchronisation with a service outside the process is still out, frames up to its
// longest time-out (the interactive one, 30 s) and a little more, so the summary can tell how it ended.
constexpr int kSyncWaitFrames = 60 * 35;
// The run played, but what it played could not be stored.
constexpr int kNotStored = 4;

// What the composed boot cannot carry yet, so the stand-ins the other commands use stay in.
constexpr const char* kStandIns[] = {
    "the story and intro views (the scripted player answers the boot and story flows)",
    "the consent step (no consent module)",
    "the signed-in account with a fixed id",
    "the lives, boosters, coins shop and ads of the level commands",
    "the leaderboards and the gift presenter of the map command",
    "every placement passing at once",
    "the map's asset bundles from the shipped data",
    // The composed analytics module defines the events of the composed modules only; the map's
    // cloud (device registration, settings sync) logs events it does not know.
    "the analytics of the map and its cloud (recorded, not uploaded)",
    // What the boot hands its composition until the subsystems are built.
    "the boot's signed-out account (accounts, subsystem 20)",
    "the boot's store launcher that opens nothing, push port without an id and kept notifications (device services, subsystem 22)",
};

bool ReadInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
}

// Why `text` is not a usable http or https URL, or empty when it is: a host is needed, a bracketed
// IPv6 host is closed, a port is a number from 1 to 65535, and nothing in it is blank or a control.
std::string UrlProblem(const std::string& text) {
    const std::size_t scheme = text.rfind("https://", 0) == 0 ? 8 : text.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0) return "not http or https";
    for (const unsigned char c : text)
        if (c <= ' ' || c == 0x7f) return "it holds a blank or a control character";
    std::string authority = text.substr(scheme, text.find_first_of("/?#", scheme) - scheme);
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    std::string host;
    std::string port;
    bool hasPort = false;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) return "its '[' is not closed";
        host = authority.substr(1, close - 1);
        for (const char c : host)
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return "its bracketed host is no IPv6 address";
        const std::string after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return "something follows its ']'";
        hasPort = !after.empty();
        if (hasPort) port = after.substr(1);
    } else {
        const std::size_t colon = authority.find(':');
        host = authority.substr(0, colon);
        hasPort = colon != std::string::npos;
        if (hasPort) port = authority.substr(colon + 1);
        for (const char c : host)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.' && c != '_') return "its host is not a name or an address";
    }
    if (host.empty()) return "it names no host";
    int number = 0;
    if (hasPort && !ReadInt(port, 1, 65535, number)) return "its port is not a number from 1 to 65535";
    return {};
}

bool ParseGameOptions(const Arguments& args, GameOptions& out) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--json") {
            out.json = true;
            continue;
        }
        if (a != "--seed" && a != "--levels" && a != "--data" && a != "--service" && a != "--collector") {
            std::fprintf(stderr, "game: unknown option %s (bubbles help game lists the options)\n", board::QuoteForMessage(a).c_str());
            return false;
        }
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "game: %s needs a value\n", a.c_str());
            return false;
        }
        const std::string& text = args[++i];
        if (a == "--seed" || a == "--levels") {
            const bool levels = a == "--levels";
            if (!ReadInt(text, levels ? 1 : std::numeric_limits<int>::min(), levels ? 1000 : std::numeric_limits<int>::max(),
                         levels ? out.levels : out.seed)) {
                std::fprintf(stderr, "game: %s wants %s, not %s\n", a.c_str(),
                             levels ? "a whole number from 1 to 1000" : "a whole number from -2147483648 to 2147483647",
                             board::QuoteForMessage(text).c_str());
                return false;
            }
            continue;
        }
        if (text.empty()) {
            std::fprintf(stderr, "game: %s wants a value, not an empty one\n", a.c_str());
            return false;
        }
        if ((a == "--service" || a == "--collector") && text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0) {
            std::fprintf(stderr, "game: %s wants an http or https URL, not %s\n", a.c_str(), board::QuoteForMessage(text).c_str());
            return false;
        }
        if (a == "--service" || a == "--collector") {
            if (const std::string problem = UrlProblem(text); !problem.empty()) {
                std::fprintf(stderr, "game: %s %s is a malformed URL: %s\n", a.c_str(), board::QuoteForMessage(text).c_str(), problem.c_str());
                return false;
            }
        }
        (a == "--data" ? out.data : a == "--service" ? out.service : out.collector) = text;
    }
    return true;
}

std::string Quoted(const std::string& text) { return JsonString(text); }

// "http://host:port" of a URL.
std::string Origin(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    return url.substr(0, url.find('/', scheme + 3));
}

// libcurl for the run. An answer of an in-process peer is handed back at the start of the frame
// after its request, never within the frame that sent it, however fast the peer answers, so the
// frames of a run do not depend on the speed of its threads. The transfers to anything else (a
// service outside the process) are counted, not held: the frame loop does not wait for them.
class ObservedTransport final : public engine::IHttpTransport {
public:
    engine::HttpResponse Send(const engine::HttpRequest& request, const std::atomic<bool>& aborted) override {
        if (InProcess(request.url)) {
            std::uint64_t sentIn = 0;
            {
                std::lock_guard lock(mutex_);
                sentIn = frame_;
            }
            engine::HttpResponse response = curl_.Send(request, aborted);
            std::unique_lock lock(mutex_);
            while (released_ < sentIn && !aborted.load() && !open_) frameStarted_.wait_for(lock, std::chrono::milliseconds(5));
            return response;
        }
        ++outsideInFlight_;
        struct Done {
            std::atomic<int>& count;
            ~Done() { --count; }
        } done{outsideInFlight_};
        return curl_.Send(request, aborted);
    }
    // A frame starts: the answers to the requests sent before it are handed back. Then, once they
    // are in, the requests that follow belong to this frame.
    void ReleaseAnswers() {
        {
            std::lock_guard lock(mutex_);
            released_ = frame_;
        }
        frameStarted_.notify_all();
    }
    void NextFrame() {
        std::lock_guard lock(mutex_);
        ++frame_;
    }
    // No more frames: every answer goes back as it comes.
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        frameStarted_.notify_all();
    }
    // The origins of the in-process peers; set before their first request.
    void AddInProcess(const std::string& url) {
        std::lock_guard lock(mutex_);
        inProcess_.push_back(Origin(url));
    }
    int OutsideInFlight() const { return outsideInFlight_.load(); }

private:
    bool InProcess(const std::string& url) const {
        const std::string origin = Origin(url);
        std::lock_guard lock(mutex_);
        for (const std::string& known : inProcess_)
            if (known == origin) return true;
        return false;
    }

    engine::CurlTransport curl_;
    mutable std::mutex mutex_;
    std::condition_variable frameStarted_;
    std::vector<std::string> inProcess_;
    std::uint64_t frame_ = 1;
    std::uint64_t released_ = 0;
    bool open_ = false;
    std::atomic<int> outsideInFlight_{0};
};

// The level-end synchroniser's port over the composed cloud-synchronisation handler, which
// registration makes a frame after the composition.
class CloudAtLevelEnd final : public Fablewick::ICloudSynchronizationHandler {
public:
    void SynchronizeCloud() override {
        VantrelModules::Foundation::ManagerRepository::Get<VantrelModules::CloudSynchronization::ICloudSynchronizationHandler>()->SynchronizeCloud();
    }
};

// The main map flow made by the map run, handed to the boot flow once.
class ComposedMainMapFlow final : public VantrelModules::SagaCore::IMainMapFlowFactory {
public:
    explicit ComposedMainMapFlow(std::shared_ptr<screens::IFlow> flow) : flow_(std::move(flow)) {}
    std::shared_ptr<screens::IFlow> CreateMainMapFlow() override { return flow_; }

private:
    std::shared_ptr<screens::IFlow> flow_;
};

// The play folder: made when missing; without --data a fresh one that goes with the run. One run at
// a time holds it, by a lock on the folder that ends with the process however it ends.
class PlayFolder {
public:
    explicit PlayFolder(const std::optional<std::string>& given) {
        if (given) {
            path = *given;
        } else {
            path = std::filesystem::temp_directory_path() / ("bubbles-game-" + std::to_string(::getpid()));
            std::filesystem::remove_all(path);
            temporary_ = true;
        }
        std::error_code error;
        std::filesystem::create_directories(path / kCacheFolder, error);
        ok = !error && std::filesystem::is_directory(path);
        if (!ok) return;
        lock_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (lock_ >= 0 && ::flock(lock_, LOCK_EX | LOCK_NB) != 0) busy = errno == EWOULDBLOCK;
        // A first boot has no stored preferences, nor their last good copy.
        const std::string prefs = (path / engine::Engine::kPlayerPrefsFileName).string();
        fresh = !std::filesystem::exists(prefs, error) && !std::filesystem::exists(prefs + ".bak", error);
    }
    ~PlayFolder() {
        std::error_code ignored;
        if (temporary_ && !busy) std::filesystem::remove_all(path, ignored);
        if (lock_ >= 0) ::close(lock_);
    }
    PlayFolder(const PlayFolder&) = delete;
    PlayFolder& operator=(const PlayFolder&) = delete;

    // The clock at the start: the fixed instant on a fresh folder, an hour after the last run ended
    // on a later one. A kept clock that is no number of ticks, or one outside what a date holds, is
    // told in one line and replaced by the fresh folder's start.
    std::int64_t StartTicks() const {
        std::ifstream in(path / kClockFile, std::ios::binary);
        if (!in) return FirstStartTicks();
        std::stringstream read;
        read << in.rdbuf();
        std::string text = read.str();
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        std::int64_t ticks = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
        const bool number = error != std::errc::invalid_argument && end == text.data() + text.size() && !text.empty();
        if (number && error == std::errc() && ticks >= 1 && ticks <= LatestClockTicks()) return ticks + kHourTicks;
        const std::string shown = board::QuoteForMessage(text.substr(0, 40));
        std::fprintf(stderr, "game: the device clock kept in %s %s; it starts again at the fresh folder's 2026-01-01 09:00 UTC\n",
                     (path / kClockFile).string().c_str(),
                     (number ? "reads " + shown + ", outside 1 to " + std::to_string(LatestClockTicks()) + " ticks"
                             : "reads " + shown + ", which is no number of ticks")
                         .c_str());
        return FirstStartTicks();
    }
    // A new file renamed over the old, so a failed write keeps the last one; why it failed, or empty.
    std::string KeepClock(std::int64_t ticks) const {
        const std::filesystem::path target = path / kClockFile;
        const std::filesystem::path written = target.string() + ".new";
        std::error_code error;
        {
            errno = 0;
            std::ofstream out(written, std::ios::trunc);
            out << ticks << "\n";
            if (!out.flush()) {
                const std::string reason = errno ? std::strerror(errno) : "the write failed";
                out.close();
                std::filesystem::remove(written, error);
                return reason;
            }
        }
        std::filesystem::rename(written, target, error);
        return error ? error.message() : std::string();
    }

    std::filesystem::path path;
    bool ok = false;
    // Another run holds the folder.
    bool busy = false;
    // Nothing was stored in it before this run.
    bool fresh = false;

private:
    bool temporary_ = false;
    int lock_ = -1;
};

// A level's number as JSON: a number when it is one.
std::string JsonNumberOrText(const std::string& text) {
    bool digits = !text.empty() && text.size() < 10;
    for (const char c : text) digits = digits && c >= '0' && c <= '9';
    return digits ? text : JsonString(text);
}

class GameRun final : public MapRunBoot {
public:
    explicit GameRun(const GameOptions& options) : options_(options), folder_(options.data) {}

    int Run() {
        if (!folder_.ok) {
            std::fprintf(stderr, "game: the play folder %s cannot be made\n", board::QuoteForMessage(folder_.path.string()).c_str());
            return 2;
        }
        if (folder_.busy) {
            std::fprintf(stderr, "game: another run is using the play folder %s; wait for it to end\n",
                         board::QuoteForMessage(folder_.path.string()).c_str());
            return 2;
        }
        // The ids a device draws from entropy (sessions, packages, requests) follow the seed too, so
        // a fresh folder stores the same bytes for the same seed.
        engine::FixEntropySeeds(static_cast<std::uint64_t>(static_cast<std::uint32_t>(options_.seed)));
        struct Unfix {
            ~Unfix() { engine::FixEntropySeeds(std::nullopt); }
        } unfix;
        MapOptions map;
        map.levels = options_.levels;
        map.prefs = folder_.path.string();
        map.seed = options_.seed;
        int status = 0;
        try {
            status = PlayMainMap(map, this);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "game: %s\n", e.what());
            status = 3;
        }
        // The service's record is kept for the next run once the game has stopped.
        serviceVersion_ = service_.RecordVersion();
        service_.Close();
        if (collector_) collector_->Stop();
        if (status != 0) {
            if (!fault_.empty()) std::fprintf(stderr, "game: crash report\n%s\n", fault_.c_str());
            return status;
        }
        if (options_.printSummary) PrintSummary();
        return notStored_.empty() ? 0 : kNotStored;
    }

    bool OpenFirstScene(const MapRunParts& parts) override {
        engine_ = &parts.engine;
        // A damaged preferences file read from its last good copy (or set aside) is told once, as it
        // was read, before anything is saved.
        if (const std::string read = parts.engine.prefs().lastError(); !read.empty())
            std::fprintf(stderr, "game: %s\n", read.substr(0, read.find('\n')).c_str());
        clock_ = parts.clock;
        flows_ = parts.flows;
        clock_->SetUtcTicks(folder_.StartTicks());
        frameStart_ = parts.engine.AddFrameHook(engine::FramePhase::Time, [this] { WaitForInProcessWork(); });
        parts.engine.SetHttpTransport(transport_);
        parts.engine.application().temporaryCachePath = (folder_.path / kCacheFolder).string();
        // The peers keep the device clock: read on their threads, so through a copy kept each frame.
        KeepPeerClock();
        if (!service_.Start([this] { return peerClockSeconds_.load(); })) return false;
        // The game's service URL, as the build constants give it to the boot's request core.
        Constants::CLOUD_URL = service_.Url();
        if (service_.InProcess()) transport_->AddInProcess(service_.Url());
        service_.OnStoreFailure([this](const std::string& file, const std::string& reason) { NotStored(file, reason); });
        if (!StartCollector()) return false;
        // The collector lists of the build, pointed at the collector of this run.
        auto& analytics = VantrelModules::Analytics::VantrelAnalyticsSettings::Current();
        analytics.endpoints.productionCollectUrls = {collectUrl_};
        analytics.endpoints.stagingCollectUrls = {collectUrl_};
        analytics.endpoints.productionCountUrls = {countUrl_};
        analytics.endpoints.stagingCountUrls = {countUrl_};

        Fablewick::BootServices& services = Fablewick::BootServices::Current();
        services.screens = screens_;
        services.flowStack = parts.flows;
        services.fullScreenManager = parts.screens;
        services.levelSessionSetter = parts.currentSession;
        services.levelDatabaseCollection = levels::ILevelDatabaseCollection::Current();
        // Until the accounts module signs players in, the player the service knows is signed in.
        services.signIn = {InProcessService::kPlayerId, service_.PlayerSecret()};

        engine::GameObject* scene = engine::OpenScene(parts.engine, "Boot");
        boot_ = scene ? scene->GetComponent<Fablewick::Boot>() : nullptr;
        if (!boot_) {
            std::fprintf(stderr, "game: the first scene carries no boot behaviour\n");
            return false;
        }
        for (int frame = 0; frame < 10 && boot_->BuildOrder().empty(); ++frame) {
            parts.engine.Step(kFrame);
            if (!AfterFrame()) return false;
        }
        if (boot_->BuildOrder().empty()) {
            std::fprintf(stderr, "game: the boot did not compose the game\n");
            return false;
        }
        settingsSync_.Watch(*boot_->GetBuildResult<VantrelModules::VantrelCloud::RequestManagement::ICloudRequestRunner>());
        return true;
    }

    const Fablewick::Boot& ComposedBoot() const override { return *boot_; }

    void Composed(const MapRunComposed& composed) override {
        mapFlow_ = composed.mainMapFlow;
        progression_ = composed.progression;
        Fablewick::BootServices& services = Fablewick::BootServices::Current();
        services.mainMapFlowFactory = std::make_shared<ComposedMainMapFlow>(composed.mainMapFlow);
        services.levelSessionFactory = composed.levelSessions;
        // A completed level synchronises at its end; registration makes this once the play flow is
        // composed, but the run's play flow is its own here.
        if (composed.playFlowEvents)
            levelEndSync_ = std::make_unique<Fablewick::SynchronizerAtLevelEnd>(*composed.playFlowEvents, std::make_shared<CloudAtLevelEnd>());
    }

    bool AfterFrame() override {
        clock_->AdvanceSeconds(kFrame);
        KeepPeerClock();
        screens_->Update();
        if (options_.afterFrame) options_.afterFrame(MapHandedOver() && flows_->Top() != mapFlow_);
        // The log is read whole only once a fault is in it.
        if (engine_->console().count(engine::LogType::Exception) > 0) {
            for (const auto& entry : engine_->console().entries())
                if (entry.type == engine::LogType::Exception) {
                    fault_ = entry.text;
                    break;
                }
            return false;
        }
        return true;
    }

    // Once the map has been on top it stays handed over, through the levels it starts.
    bool MapHandedOver() const override {
        if (!handedOver_) handedOver_ = flows_ && mapFlow_ && flows_->Top() == mapFlow_;
        return handedOver_;
    }

    // Printed as the level ends, so a run that stalls or is stopped shows how far it got.
    void LevelPlayed(const PlayedLevel& level) override {
        levels_.push_back(level);
        if (!options_.printSummary) return;
        PrintStart();
        PrintLevel(level);
    }

    void Finished(const std::string& farthestCompleted, int totalStars) override {
        farthestCompleted_ = farthestCompleted;
        totalStars_ = totalStars;
        // The story level (level 1) was skipped, not played: its stars are told apart.
        if (const auto database = progression_ ? progression_->GetDatabase() : nullptr;
            database && database->NumberOfAvailableLevels() > 0 && database->GetLevel(0).IsCompleted() && database->GetGateIndex(0) < 0) {
            storyLevel_ = database->GetLevel(0).DisplayName();
            storyStars_ = progression_->GetNumberOfStarsInLevel(0);
            totalStars_ -= storyStars_;
        }
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            engine_->Step(kFrame);
            if (!AfterFrame()) return;
        }
        for (int frame = 0; frame < kSyncWaitFrames && settingsSync_.Last().pending > 0; ++frame) {
            engine_->Step(kFrame);
            if (!AfterFrame()) return;
        }
        engine_->RequestQuit(0);
        engine_->StepFrames(2);  // the quit reaches the game, which flushes the stored preferences
        // What shuts down after the last frame is not held for one.
        transport_->Open();
        const engine::PlayerPrefsStore& prefs = engine_->prefs();
        if (prefs.dirty()) NotStored(prefs.path(), prefs.lastError().empty() ? "it was not written" : prefs.lastError());
        if (const std::string reason = folder_.KeepClock(clock_->UtcNowTicks()); !reason.empty())
            NotStored((folder_.path / kClockFile).string(), reason);
        lastSync_ = settingsSync_.Last();
    }

private:
    // At the start of each frame, the answers of the in-process peers to the requests sent before it
    // (by the frame before, or by the scripted player between frames) come in, and the jobs the
    // fibers handed to the workers (decoding an answer) end: the frames of a run do not depend on
    // how fast the threads are. The requests to a service outside the process are not waited for:
    // they run on their time-outs, as on a device.
    void KeepPeerClock() {
        peerClockSeconds_ = (clock_->UtcNowTicks() - kUnixEpochTicks) / kTicksPerSecond;
    }

    void WaitForInProcessWork() {
        transport_->ReleaseAnswers();
        engine_->webWorkers().WaitIdleExcept([transport = transport_.get()] { return transport->OutsideInFlight(); });
        engine_->workers().WaitIdle();
        transport_->NextFrame();
    }

    bool StartCollector() {
        if (options_.collector) {
            collectUrl_ = *options_.collector + "/collect/v4/";
            countUrl_ = *options_.collector;
            return true;
        }
        peers::AnalyticsCollectorPeer::Settings settings;
        settings.appId = Constants::VANTREL_ANALYTICS_APP_ID;
        settings.secret = Constants::VANTREL_ANALYTICS_SECRET;
        // The signature of the package this device installed, as the activity reports it.
        settings.packageSignature = VantrelModules::SystemInfoHelperModule::SystemInfoHelper::Signature();
        collector_ = std::make_unique<peers::AnalyticsCollectorPeer>(settings);
        if (collector_->Start(0) <= 0) {
            std::fprintf(stderr, "game: the analytics collector cannot listen on 127.0.0.1\n");
            return false;
        }
        collectUrl_ = collector_->CollectUrl();
        countUrl_ = collector_->CountUrl();
        transport_->AddInProcess(collectUrl_);
        transport_->AddInProcess(countUrl_);
        return true;
    }

    // Flushed line by line: a reader of a pipe sees each as it comes.
    void Print(const std::string& text, const std::string& json) const {
        std::printf("%s\n", options_.json ? json.c_str() : text.c_str());
        std::fflush(stdout);
    }

    // A file that could not be stored: told on stderr at once, counted for the summary's last line
    // and the exit status.
    void NotStored(const std::string& file, const std::string& reason) {
        std::fprintf(stderr, "game: progress could not be stored in %s: %s\n", file.c_str(), reason.c_str());
        notStored_.emplace_back(file, reason);
    }

    // The composition and the start, once, before the first level's line.
    void PrintStart() {
        if (startPrinted_) return;
        startPrinted_ = true;
        for (const std::string& line : boot_->Report())
            if (line.rfind("boot result: ", 0) == 0) previousBoot_ = line.substr(13);
        composedModules_ = ComposedModules(*boot_);
        bootStandIns_ = StandInTexts(*boot_);
        const std::vector<OutputLine> notComposed = NotComposedLines(*boot_);
        Print("composed  " + std::to_string(composedModules_) + " modules, " + std::to_string(notComposed.size()) + " of the list's " +
                  std::to_string(Fablewick::ComposerEntries().size()) + " positions not composed  previous boot: " + previousBoot_,
              "{\"composed\":" + std::to_string(composedModules_) + ",\"notComposed\":" + std::to_string(notComposed.size()) +
                  ",\"previousBoot\":" + Quoted(previousBoot_) + "}");
        for (const OutputLine& line : notComposed) Print(line.text, line.json);
        const bool story = screens_->Shown() == player::BootScreensPlayer::Start::Story;
        const char* start = story ? "story, skipped" : screens_->Shown() == player::BootScreensPlayer::Start::Intro ? "intro, Play tapped" : "none";
        Print(std::string("start  ") + start, std::string("{\"start\":") + Quoted(start) + "}");
    }

    void PrintLevel(const PlayedLevel& l) const {
        Print("level  " + l.map + " " + l.level + "  " + l.result + "  stars " + std::to_string(l.stars) + "  points " +
                  std::to_string(l.points) + "  turns " + std::to_string(l.turns) + "  continues declined " +
                  std::to_string(l.continuesDeclined),
              "{\"level\":{\"map\":" + Quoted(l.map) + ",\"number\":" + JsonNumberOrText(l.level) + ",\"result\":" + Quoted(l.result) +
                  ",\"stars\":" + std::to_string(l.stars) + ",\"points\":" + std::to_string(l.points) + ",\"turns\":" +
                  std::to_string(l.turns) + ",\"continuesDeclined\":" + std::to_string(l.continuesDeclined) + "}}");
    }

    void PrintSummary() {
        PrintStart();
        const std::string story = storyLevel_.empty() ? std::string()
                                                      : "  story level " + storyLevel_ + " stars " + std::to_string(storyStars_) + " (skipped, not counted)";
        Print("progress  farthest completed level " + farthestCompleted_ + "  total stars " + std::to_string(totalStars_) + story,
              "{\"farthestCompleted\":" + (farthestCompleted_ == "none" ? std::string("null") : JsonNumberOrText(farthestCompleted_)) +
                  ",\"totalStars\":" + std::to_string(totalStars_) +
                  ",\"storyLevelStars\":" + (storyLevel_.empty() ? std::string("null") : std::to_string(storyStars_)) + "}");
        const std::string version = serviceVersion_ ? std::to_string(*serviceVersion_) : "unknown";
        // "ok" only for an answer the client accepted; otherwise what went wrong.
        std::string status = !lastSync_.answered ? (lastSync_.pending > 0 ? std::string("none answered") : std::string("none sent"))
                             : lastSync_.ok     ? "ok (HTTP " + std::to_string(lastSync_.httpStatus) + ")"
                                                : "failed (" + lastSync_.cause + ")";
        Print("service  settings version " + version + "  last sync " + status,
              "{\"serviceSettingsVersion\":" + (serviceVersion_ ? version : "null") + ",\"lastSyncSucceeded\":" + (lastSync_.ok ? "true" : "false") +
                  ",\"lastSync\":" + Quoted(lastSync_.cause) + ",\"lastSyncStatus\":" + std::to_string(lastSync_.httpStatus) + "}");
        if (collector_) {
            int batches = 0;
            for (const auto& post : collector_->Posts()) batches += post.rc == 0 && post.path.rfind("/collect/", 0) == 0 ? 1 : 0;
            const auto events = collector_->AcceptedEvents().size();
            std::string names;
            std::string namesJson;
            for (const auto& [name, count] : collector_->CountsByName()) {
                names += (names.empty() ? "" : ", ") + name + " " + std::to_string(count);
                namesJson += (namesJson.empty() ? "" : ",") + Quoted(name) + ":" + std::to_string(count);
            }
            Print("collector  events " + std::to_string(events) + "  batches " + std::to_string(batches) + "  by name: " +
                      (names.empty() ? "none" : names),
                  "{\"collectorEvents\":" + std::to_string(events) + ",\"collectorBatches\":" + std::to_string(batches) +
                      ",\"collectorEventsByName\":{" + namesJson + "}}");
        } else {
            Print("collector  given, not counted", "{\"collectorEvents\":null,\"collectorBatches\":null}");
        }
        std::string text;
        std::string list;
        std::vector<std::string> standIns(std::begin(kStandIns), std::end(kStandIns));
        standIns.insert(standIns.end(), bootStandIns_.begin(), bootStandIns_.end());
        for (const std::string& s : standIns) {
            text += std::string(text.empty() ? "" : "; ") + s;
            list += std::string(list.empty() ? "" : ",") + Quoted(s);
        }
        Print("stand-ins  " + text, "{\"standIns\":[" + list + "]}");
        if (!notStored_.empty()) {
            std::string files;
            std::string failures;
            for (const auto& [file, reason] : notStored_) {
                files += (files.empty() ? "" : ", ") + file;
                failures += std::string(failures.empty() ? "" : ",") + "{\"file\":" + Quoted(file) + ",\"reason\":" + Quoted(reason) + "}";
            }
            Print("stored  NOT STORED: progress was not stored (" + files + "; see the error output)",
                  "{\"stored\":false,\"notStored\":[" + failures + "]}");
        }
    }

    const GameOptions& options_;
    PlayFolder folder_;
    std::shared_ptr<player::BootScreensPlayer> screens_ = std::make_shared<player::BootScreensPlayer>();
    std::shared_ptr<ObservedTransport> transport_ = std::make_shared<ObservedTransport>();
    std::unique_ptr<peers::AnalyticsCollectorPeer> collector_;
    std::string collectUrl_;
    std::string countUrl_;

    engine::Engine* engine_ = nullptr;
    engine::Engine::HookToken frameStart_ = 0;
    std::shared_ptr<engine::ManualDeviceClock> clock_;
    std::shared_ptr<screens::FlowStack> flows_;
    Fablewick::Boot* boot_ = nullptr;
    InProcessService service_{folder_.path.string(), options_.service, "game"};
    SettingsSyncWatch settingsSync_;
    std::atomic<std::int64_t> peerClockSeconds_{0};
    std::shared_ptr<screens::IFlow> mapFlow_;
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> progression_;
    std::unique_ptr<Fablewick::SynchronizerAtLevelEnd> levelEndSync_;
    // The stand-ins the boot composed, for the summary.
    std::vector<std::string> bootStandIns_;

    std::vector<PlayedLevel> levels_;
    bool startPrinted_ = false;
    std::string farthestCompleted_ = "none";
    int totalStars_ = 0;
    std::string storyLevel_;
    int storyStars_ = 0;
    std::optional<int> serviceVersion_;
    SettingsSyncOutcome lastSync_;
    std::vector<std::pair<std::string, std::string>> notStored_;
    std::string previousBoot_ = "none";
    int composedModules_ = 0;
    std::string fault_;
    mutable bool handedOver_ = false;
};

}  // namespace

int PlayGame(const GameOptions& options) {
    GameRun run(options);
    return run.Run();
}

int RunGame(const Arguments& args) {
    GameOptions options;
    if (!ParseGameOptions(args, options)) return 2;
    return PlayGame(options);
}

}  // namespace apps
