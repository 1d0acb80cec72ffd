// `bubbles game`: the whole game booted headless from its first scene, the boot and story flows
// answered by the scripted player, then the main map run (MapRun.h) over a play folder that holds
// everything a device would, against the game web service and the analytics collector (their
// loopback stand-ins started in-process unless a URL is given). Prints a summary, a line each.
#include "apps/Commands.h"
#include "apps/GameCommand.h"
#include "apps/MapRun.h"
#include "apps/TurnLines.h"
#include "apps/player/BootScreensPlayer.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "core/reflection/Constants.h"
#include "engine/device/Time.h"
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
#include "game/screens/flows/FlowStack.h"
#include "game/screens/flows/FullScreenManager.h"
#include "peers/AnalyticsCollectorPeer.h"
#include "runtime/util/time/DateTime.h"
#include "services/analytics/module/VantrelAnalyticsSystemBuilder.h"
#include "services/device/info/SystemInfoHelper.h"
#include "services/sync/settings/UserSettingsManager.h"

namespace apps {

namespace {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;

// A fresh folder's device clock starts here; a later run one hour after the last one ended.
std::int64_t FirstStartTicks() { return runtime::util::DateTime(2026, 1, 1, 9, 0, 0, runtime::util::DateTimeKind::Utc).Ticks(); }
constexpr std::int64_t kHourTicks = 36'000'000'000LL;
constexpr const char* kClockFile = "device-clock.txt";
constexpr const char* kCacheFolder = "caches";
constexpr float kFrame = 1.0f / 60.0f;
// Frames on the map after the last level, for the post-level synchronisations to finish.
constexpr int kSettleFrames = 120;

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
};

bool ReadInt(const std::string& text, int low, int high, int& out) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return false;
    out = value;
    return true;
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
                std::fprintf(stderr, "game: %s wants %s, not %s\n", a.c_str(), levels ? "a whole number from 1 to 1000" : "a whole number",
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
        (a == "--data" ? out.data : a == "--service" ? out.service : out.collector) = text;
    }
    return true;
}

std::string Quoted(const std::string& text) { return JsonString(text); }

// libcurl, counting answers: the last status of a user-settings request tells whether the last
// synchronisation reached the service.
class ObservedTransport final : public engine::IHttpTransport {
public:
    engine::HttpResponse Send(const engine::HttpRequest& request, const std::atomic<bool>& aborted) override {
        engine::HttpResponse response = curl_.Send(request, aborted);
        if (request.url.find("/user-settings/") != std::string::npos) {
            std::lock_guard lock(mutex_);
            lastSettingsStatus_ = response.status;
        }
        return response;
    }
    long LastSettingsStatus() const {
        std::lock_guard lock(mutex_);
        return lastSettingsStatus_;
    }

private:
    engine::CurlTransport curl_;
    mutable std::mutex mutex_;
    long lastSettingsStatus_ = -1;
};

// The level-end synchroniser's port over the map run's cloud, whose handler owns the triggers.
class CloudAtLevelEnd final : public Fablewick::ICloudSynchronizationHandler {
public:
    explicit CloudAtLevelEnd(MapCloud& cloud) : cloud_(cloud) {}
    void SynchronizeCloud() override { cloud_.SynchronizeCloud(); }

private:
    MapCloud& cloud_;
};

// The main map flow made by the map run, handed to the boot flow once.
class ComposedMainMapFlow final : public VantrelModules::SagaCore::IMainMapFlowFactory {
public:
    explicit ComposedMainMapFlow(std::shared_ptr<screens::IFlow> flow) : flow_(std::move(flow)) {}
    std::shared_ptr<screens::IFlow> CreateMainMapFlow() override { return flow_; }

private:
    std::shared_ptr<screens::IFlow> flow_;
};

// The play folder: made when missing; without --data a fresh one that goes with the run.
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
    }
    ~PlayFolder() {
        std::error_code ignored;
        if (temporary_) std::filesystem::remove_all(path, ignored);
    }
    // The clock at the start: the fixed instant on a fresh folder, an hour after the last run ended
    // on a later one.
    std::int64_t StartTicks() const {
        std::ifstream in(path / kClockFile);
        long long ticks = 0;
        if (in >> ticks && ticks > 0) return ticks + kHourTicks;
        return FirstStartTicks();
    }
    // A new file renamed over the old, so a failed write keeps the last one.
    bool KeepClock(std::int64_t ticks) const {
        const std::filesystem::path target = path / kClockFile;
        const std::filesystem::path written = target.string() + ".new";
        {
            std::ofstream out(written, std::ios::trunc);
            out << ticks << "\n";
            if (!out.flush()) return false;
        }
        std::error_code error;
        std::filesystem::rename(written, target, error);
        return !error;
    }

    std::filesystem::path path;
    bool ok = false;

private:
    bool temporary_ = false;
};

class GameRun final : public MapRunBoot {
public:
    explicit GameRun(const GameOptions& options) : options_(options), folder_(options.data) {}

    int Run() {
        if (!folder_.ok) {
            std::fprintf(stderr, "game: the play folder %s cannot be made\n", board::QuoteForMessage(folder_.path.string()).c_str());
            return 2;
        }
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
        if (collector_) collector_->Stop();
        if (status != 0) {
            if (!fault_.empty()) std::fprintf(stderr, "game: crash report\n%s\n", fault_.c_str());
            return status;
        }
        if (options_.printSummary) PrintSummary();
        return 0;
    }

    std::optional<std::string> ServiceUrl() const override { return options_.service; }

    bool OpenFirstScene(const MapRunParts& parts) override {
        engine_ = &parts.engine;
        clock_ = parts.clock;
        flows_ = parts.flows;
        clock_->SetUtcTicks(folder_.StartTicks());
        parts.engine.SetHttpTransport(transport_);
        parts.engine.application().temporaryCachePath = (folder_.path / kCacheFolder).string();
        // The game's service URL, as the build constants give it to the boot's request core.
        cloud_ = parts.cloud;
        Constants::CLOUD_URL = cloud_->ServiceUrl();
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
        return true;
    }

    void Composed(const MapRunComposed& composed) override {
        mapFlow_ = composed.mainMapFlow;
        progression_ = composed.progression;
        Fablewick::BootServices& services = Fablewick::BootServices::Current();
        services.mainMapFlowFactory = std::make_shared<ComposedMainMapFlow>(composed.mainMapFlow);
        services.levelSessionFactory = composed.levelSessions;
        services.userSettings = composed.store;
        bootCompleted_ = Fablewick::Boot::OnBootCompleted().Subscribe([this] { cloud_->BootCompleted(); });
        // A completed level synchronises at its end; the registration would make this, but the
        // handler lives in the map run's cloud here.
        if (composed.playFlowEvents)
            levelEndSync_ = std::make_unique<Fablewick::SynchronizerAtLevelEnd>(*composed.playFlowEvents, std::make_shared<CloudAtLevelEnd>(*cloud_));
    }

    bool AfterFrame() override {
        clock_->AdvanceSeconds(kFrame);
        // Each answer of an in-process peer arrives on the frame after its request.
        if (!options_.service || !options_.collector) engine_->webWorkers().WaitIdle();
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

    std::shared_ptr<engine::IHttpTransport> Transport() const override { return transport_; }

    // Once the map has been on top it stays handed over, through the levels it starts.
    bool MapHandedOver() const override {
        if (!handedOver_) handedOver_ = flows_ && mapFlow_ && flows_->Top() == mapFlow_;
        return handedOver_;
    }

    void LevelPlayed(const PlayedLevel& level) override { levels_.push_back(level); }

    void Finished(const std::string& farthestCompleted, int totalStars) override {
        farthestCompleted_ = farthestCompleted;
        totalStars_ = totalStars;
        for (int frame = 0; frame < kSettleFrames; ++frame) {
            engine_->Step(kFrame);
            if (!AfterFrame()) return;
        }
        engine_->RequestQuit(0);
        engine_->StepFrames(2);  // the quit reaches the game, which flushes the stored preferences
        if (!folder_.KeepClock(clock_->UtcNowTicks()))
            std::fprintf(stderr, "game: the device clock could not be kept in %s\n", folder_.path.string().c_str());
        serviceVersion_ = cloud_->ServiceVersion();
        lastSettingsStatus_ = transport_->LastSettingsStatus();
        for (const std::string& line : boot_->Report())
            if (line.rfind("boot result: ", 0) == 0) previousBoot_ = line.substr(13);
        composedModules_ = static_cast<int>(boot_->BuildOrder().size());
    }

private:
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
        return true;
    }

    void Print(const std::string& text, const std::string& json) const {
        std::printf("%s\n", options_.json ? json.c_str() : text.c_str());
    }

    void PrintSummary() {
        // The boot composes the life cycle and crash reporting beside the list, and one builder sits
        // at two positions, so the two counts need not add up to the list's length.
        int missing = 0;
        const auto& entries = Fablewick::ComposerEntries();
        for (const auto& entry : entries) missing += entry.type ? 0 : 1;
        Print("composed  " + std::to_string(composedModules_) + " modules, " + std::to_string(missing) + " of the list's " +
                  std::to_string(entries.size()) + " positions not composed  previous boot: " + previousBoot_,
              "{\"composed\":" + std::to_string(composedModules_) + ",\"notComposed\":" + std::to_string(missing) +
                  ",\"previousBoot\":" + Quoted(previousBoot_) + "}");
        const bool story = screens_->Shown() == player::BootScreensPlayer::Start::Story;
        const char* start = story ? "story, skipped" : screens_->Shown() == player::BootScreensPlayer::Start::Intro ? "intro, Play tapped" : "none";
        Print(std::string("start  ") + start, std::string("{\"start\":") + Quoted(start) + "}");
        for (const PlayedLevel& l : levels_)
            Print("level  " + l.map + " " + l.level + "  " + l.result + "  stars " + std::to_string(l.stars) + "  points " +
                      std::to_string(l.points) + "  turns " + std::to_string(l.turns) + "  continues declined " +
                      std::to_string(l.continuesDeclined),
                  "{\"level\":{\"map\":" + Quoted(l.map) + ",\"number\":" + Quoted(l.level) + ",\"result\":" + Quoted(l.result) +
                      ",\"stars\":" + std::to_string(l.stars) + ",\"points\":" + std::to_string(l.points) + ",\"turns\":" +
                      std::to_string(l.turns) + ",\"continuesDeclined\":" + std::to_string(l.continuesDeclined) + "}}");
        Print("progress  farthest completed level " + farthestCompleted_ + "  total stars " + std::to_string(totalStars_),
              "{\"farthestCompleted\":" + Quoted(farthestCompleted_) + ",\"totalStars\":" + std::to_string(totalStars_) + "}");
        const std::string version = serviceVersion_ ? std::to_string(*serviceVersion_) : "unknown";
        const bool synced = lastSettingsStatus_ == 200;
        const std::string status = lastSettingsStatus_ < 0 ? "none sent" : (synced ? "ok" : "failed") + std::string(" (HTTP ") +
                                                                              std::to_string(lastSettingsStatus_) + ")";
        Print("service  settings version " + version + "  last sync " + status,
              "{\"serviceSettingsVersion\":" + (serviceVersion_ ? version : "null") + ",\"lastSyncSucceeded\":" + (synced ? "true" : "false") +
                  ",\"lastSyncStatus\":" + std::to_string(lastSettingsStatus_) + "}");
        if (collector_) {
            int batches = 0;
            for (const auto& post : collector_->Posts()) batches += post.rc == 0 && post.path.rfind("/collect/", 0) == 0 ? 1 : 0;
            const auto events = collector_->AcceptedEvents().size();
            Print("collector  events " + std::to_string(events) + "  batches " + std::to_string(batches),
                  "{\"collectorEvents\":" + std::to_string(events) + ",\"collectorBatches\":" + std::to_string(batches) + "}");
        } else {
            Print("collector  given, not counted", "{\"collectorEvents\":null,\"collectorBatches\":null}");
        }
        std::string text;
        std::string list;
        for (const char* s : kStandIns) {
            text += std::string(text.empty() ? "" : "; ") + s;
            list += std::string(list.empty() ? "" : ",") + Quoted(s);
        }
        Print("stand-ins  " + text, "{\"standIns\":[" + list + "]}");
    }

    const GameOptions& options_;
    PlayFolder folder_;
    std::shared_ptr<player::BootScreensPlayer> screens_ = std::make_shared<player::BootScreensPlayer>();
    std::shared_ptr<ObservedTransport> transport_ = std::make_shared<ObservedTransport>();
    std::unique_ptr<peers::AnalyticsCollectorPeer> collector_;
    std::string collectUrl_;
    std::string countUrl_;

    engine::Engine* engine_ = nullptr;
    std::shared_ptr<engine::ManualDeviceClock> clock_;
    std::shared_ptr<screens::FlowStack> flows_;
    Fablewick::Boot* boot_ = nullptr;
    MapCloud* cloud_ = nullptr;
    std::shared_ptr<screens::IFlow> mapFlow_;
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> progression_;
    engine::Subscription bootCompleted_;
    std::unique_ptr<Fablewick::SynchronizerAtLevelEnd> levelEndSync_;

    std::vector<PlayedLevel> levels_;
    std::string farthestCompleted_ = "none";
    int totalStars_ = 0;
    std::optional<int> serviceVersion_;
    long lastSettingsStatus_ = -1;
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
