#include "apps/GameRun.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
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
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <mutex>
#include <sstream>

#include "apps/Commands.h"
#include "apps/InProcessService.h"
#include "apps/SupportAgent.h"
#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/FiberCtrl.h"
#include "core/reflection/Constants.h"
#include "services/content/automatic/AutomaticAssetBundles.h"
#include "core/reflection/Registry.h"
#include "engine/device/Time.h"
#include "engine/math/EntropySeed.h"
#include "engine/scene/Engine.h"
#include "engine/scene/SceneLoading.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WorkerPool.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/headless/ShotScript.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/session/LevelLogicRandom.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/setup/TuningAssetsJson.h"
#include "game/accounts/StandInExternalSignIn.h"
#include "game/boot/Boot.h"
#include "game/boot/HeadlessStart.h"
#include "game/boot/RunReset.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/api/ILivesManager.h"
#include "game/inventory/core/InventoryManager.h"
#include "game/store/endlessoffer/model/EndlessOfferFeatureHandler.h"
#include "game/store/lives/ILivesManager.h"
#include "platform/SignIn.h"
#include "platform/ads/ConsentFormSdk.h"
#include "platform/billing/BillingPlugin.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/progression/mainlevels/MainLevelDatabase.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "peers/AnalyticsCollectorPeer.h"
#include "peers/CrossPromotionAdServerPeer.h"
#include "peers/gameweb/UserSupport.h"
#include "platform/android/DeepLinkingPlugin.h"
#include "platform/android/OAuthPlugin.h"
#include "runtime/util/random/SeededRandom.h"
#include "runtime/util/time/DateTime.h"
#include "runtime/util/time/DeviceClock.h"
#include "services/accounts/Account.h"
#include "services/analytics/module/VantrelAnalyticsSystemBuilder.h"
#include "services/device/info/SystemInfoHelper.h"
#include "game/map/features/sidebuttons/SideButtonsArea.h"
#include "game/seasonpass/mapbutton/SeasonPassSideMapButton.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "services/liveops/features/manager/IFeatureManager.h"
#include "services/notifications/push/PushNotification.h"
#include "services/sync/settings/IUserSettings.h"
#include "services/web/request/runner/CloudRequestRunner.h"
#include "engine/scene/ObjectCast.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace apps {

namespace {

namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;
namespace MainLevels = VantrelModules::PuzzleGame::MainLevels;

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
// Then, while a synchronisation or an upload to a service outside the process is still out, frames up to its
// longest time-out (the interactive one, 30 s) and a little more, so the summary can tell how it ended.
constexpr int kSyncWaitFrames = 60 * 35;
// The run played, but what it played could not be stored.
constexpr int kNotStored = 4;
// A run that has not stopped after this many frames is taken for a hang (an hour of play).
constexpr int kMaxFrames = 60 * 60 * 60;
// The in-process cross-promotion ad server's address as the device knows it.
constexpr const char* kAdServerOrigin = "https://cross-promotion.loopback.invalid";
// What the stand-in signs with when the build names no secret (64 letters and digits, as the setting's form wants).
constexpr const char* kAdServerStandInSecret = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
// Frames for the boot to compose, and then for registration's two steps.
constexpr int kComposeFrames = 10;
constexpr int kRegistrationFrames = 2;

// "http://host:port" of a URL.
std::string Origin(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    return url.substr(0, url.find('/', scheme + 3));
}

// libcurl for the run. An answer of an in-process peer is handed back at the start of the frame
// after its request, never within the frame that sent it, however fast the peer answers, so the
// frames of a run do not depend on the speed of its threads. The transfers to anything else (a
// service outside the process) are not waited for, but while one is under way the frames keep
// within kGameAheadOfRealTime times real time (HoldForOutside).
class ObservedTransport final : public engine::IHttpTransport {
public:
    engine::HttpResponse Send(const engine::HttpRequest& request, const std::atomic<bool>& aborted) override {
        if (const auto aliased = Aliased(request)) return Send(*aliased, aborted);
        // A support message's submit: its status is the summary's, as the inbox's alert does not name it.
        if (request.url.find(peers::UserSupportService::kSubmitPath) != std::string::npos) {
            engine::HttpResponse response = Forward(request, aborted);
            lastSubmitStatus_ = static_cast<int>(response.status);
            return response;
        }
        return Forward(request, aborted);
    }
    // The HTTP status of the run's last support submit; 0 before one.
    int LastSubmitStatus() const { return lastSubmitStatus_; }

    engine::HttpResponse Forward(const engine::HttpRequest& request, const std::atomic<bool>& aborted) {
        if (InProcess(request.url)) {
            const std::uint64_t sentIn = frame_.load(std::memory_order_acquire);
            engine::HttpResponse response = Secure(request.url) ? plain_.Send(request, aborted) : curl_.Send(request, aborted);
            std::unique_lock lock(mutex_);
            ++releaseWaiters_;
            while (released_.load() < sentIn && !aborted.load() && !open_) frameStarted_.wait_for(lock, std::chrono::milliseconds(5));
            --releaseWaiters_;
            return response;
        }
        std::uint64_t id = 0;
        {
            std::lock_guard lock(mutex_);
            id = ++lastOutside_;
            outside_.emplace(id, Outside{std::chrono::steady_clock::now(), frame_.load()});
            outsideCount_.store(static_cast<int>(outside_.size()), std::memory_order_release);
        }
        struct Done {
            ObservedTransport& transport;
            std::uint64_t id;
            ~Done() {
                {
                    std::lock_guard lock(transport.mutex_);
                    transport.outside_.erase(id);
                    transport.outsideCount_.store(static_cast<int>(transport.outside_.size()), std::memory_order_release);
                }
                transport.outsideDone_.notify_all();
            }
        } done{*this, id};
        return curl_.Send(request, aborted);
    }
    // The game's request time-outs count the game's clock, which the frames move on by a
    // sixtieth of a second each, however fast they run: a run's frames go hundreds of times as
    // fast as a device's, so ten seconds of time-out were a few tens of milliseconds, and a service
    // outside the process that took longer (one under load, or across a network) saw every request
    // abandoned. While a transfer to one is under way, a frame waits until the time since the
    // oldest began is at least its frames' time over kGameAheadOfRealTime, or until it ends.
    void HoldForOutside() {
        // Mostly none is under way: nothing to hold for, and no lock to take to see it.
        if (outsideCount_.load(std::memory_order_acquire) == 0) return;
        std::unique_lock lock(mutex_);
        while (!outside_.empty() && !open_) {
            const Outside& oldest = outside_.begin()->second;
            const double gameSeconds = static_cast<double>(frame_.load() - oldest.frame) * kFrame;
            const auto due = oldest.started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>(gameSeconds / kGameAheadOfRealTime));
            if (std::chrono::steady_clock::now() >= due) return;
            outsideDone_.wait_until(lock, due);
        }
    }
    // So a request's ten seconds of time-out are at least one second of real time.
    static constexpr double kGameAheadOfRealTime = 10.0;
    // A frame starts: the answers to the requests sent before it are handed back. Then, once they
    // are in, the requests that follow belong to this frame.
    // Most frames no answer waits: the lock and the wake are taken only for one that does. A waiter
    // counts itself under the lock before it reads released_, so one that read the old frame is
    // counted here, and the lock taken here lets it reach its wait before the wake.
    void ReleaseAnswers() {
        released_.store(frame_.load());
        if (releaseWaiters_.load() == 0) return;
        { std::lock_guard lock(mutex_); }
        frameStarted_.notify_all();
    }
    // The requests sent from here on belong to the next frame.
    void NextFrame() { frame_.fetch_add(1); }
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
    // A loopback host of plain HTTP that the game reaches by "https://" (TLS ends before it, as on a
    // device behind the host's certificate); its answers are held like the in-process peers'.
    void AddSecureLoopback(const std::string& url) {
        const std::string origin = Origin(url);
        if (origin.rfind("http://", 0) != 0) return;
        std::lock_guard lock(mutex_);
        const std::string secure = "https://" + origin.substr(7);
        inProcess_.push_back(secure);
        secure_.push_back(secure);
    }
    // A fixed "https://" origin (a peer's stable name) sent to a loopback host of plain HTTP whose port
    // changes from run to run, held like the in-process peers' answers.
    void AddAlias(const std::string& secureOrigin, const std::string& url) {
        AddInProcess(url);
        std::lock_guard lock(mutex_);
        aliases_.emplace_back(Origin(secureOrigin), Origin(url));
    }
    int OutsideInFlight() const { return outsideCount_.load(std::memory_order_acquire); }

private:
    std::atomic<int> lastSubmitStatus_{0};
    std::optional<engine::HttpRequest> Aliased(const engine::HttpRequest& request) const {
        const std::string origin = Origin(request.url);
        std::lock_guard lock(mutex_);
        for (const auto& [alias, target] : aliases_) {
            if (alias != origin) continue;
            engine::HttpRequest sent = request;
            sent.url = target + request.url.substr(origin.size());
            return sent;
        }
        return std::nullopt;
    }
    bool InProcess(const std::string& url) const { return Lists(inProcess_, url); }
    bool Secure(const std::string& url) const { return Lists(secure_, url); }
    bool Lists(const std::vector<std::string>& origins, const std::string& url) const {
        const std::string origin = Origin(url);
        std::lock_guard lock(mutex_);
        return std::find(origins.begin(), origins.end(), origin) != origins.end();
    }

    engine::CurlTransport curl_;
    engine::CurlTransport plain_{engine::CurlTransport::Options{10.0, true}};
    mutable std::mutex mutex_;
    std::condition_variable frameStarted_;
    std::vector<std::string> inProcess_;
    std::vector<std::string> secure_;
    std::vector<std::pair<std::string, std::string>> aliases_;
    std::atomic<std::uint64_t> frame_{1};
    std::atomic<std::uint64_t> released_{0};
    // The in-process transfers waiting for their frame's release, counted under the lock.
    std::atomic<int> releaseWaiters_{0};
    bool open_ = false;
    // The outside transfers under way, oldest first: when each began, and in which frame.
    struct Outside {
        std::chrono::steady_clock::time_point started;
        std::uint64_t frame = 0;
    };
    std::map<std::uint64_t, Outside> outside_;
    // outside_'s size, stored under the lock with each change, for the frame's checks to read without it.
    std::atomic<int> outsideCount_{0};
    std::uint64_t lastOutside_ = 0;
    std::condition_variable outsideDone_;
};


// The play folder: made when missing; without --data a fresh one that goes with the run. One run at
// a time holds it, by a lock on the folder that ends with the process however it ends.
class PlayFolder {
public:
    PlayFolder(const std::optional<std::string>& given, const char* command) : command_(command) {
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
        std::fprintf(stderr, "%s: the device clock kept in %s %s; it starts again at the fresh folder's 2026-01-01 09:00 UTC\n", command_,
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
    const char* command_;
    bool temporary_ = false;
    int lock_ = -1;
};


class Run {
public:
    Run(const GameRunOptions& options, GameRunListener& listener)
        : options_(options), listener_(listener), folder_(options.data, options.command), service_(folder_.path.string(), options.service, options.command, options.serviceData) {
        service_.NamePlayer(options.namedPlayer);
    }

    GameRunEnd Play() {
        if (!folder_.ok) {
            std::fprintf(stderr, "%s: the play folder %s cannot be made\n", options_.command, board::QuoteForMessage(folder_.path.string()).c_str());
            end_.status = 2;
            return end_;
        }
        if (folder_.busy) {
            std::fprintf(stderr, "%s: another run is using the play folder %s; wait for it to end\n", options_.command,
                         board::QuoteForMessage(folder_.path.string()).c_str());
            end_.status = 2;
            return end_;
        }
        // The ids a device draws from entropy (sessions, packages, requests) follow the seed too, so
        // a fresh folder stores the same bytes for the same seed.
        engine::FixEntropySeeds(static_cast<std::uint64_t>(static_cast<std::uint32_t>(options_.seed)));
        struct Unfix {
            ~Unfix() { engine::FixEntropySeeds(std::nullopt); }
        } unfix;
        try {
            end_.status = Boot();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", options_.command, e.what());
            end_.status = 3;
        }
        // The service's record is kept for the next run once the game has stopped.
        if (!options_.namedPlayer) service_.ReadRecordOf(end_.accountUser);
        end_.serviceVersion = service_.RecordVersion();
        end_.serviceProgression = service_.ProgressionSummary();
        if (DeepLink()) end_.engagementReward = service_.EngagementRewardSummary();
        service_.Close();
        if (collector_) {
            collector_->Stop();
            CollectorCounts counts;
            for (const auto& post : collector_->Posts()) counts.batches += post.rc == 0 && post.path.rfind("/collect/", 0) == 0 ? 1 : 0;
            counts.events = collector_->AcceptedEvents().size();
            counts.byName = collector_->CountsByName();
            counts.accepted = collector_->AcceptedEvents();
            end_.collector = std::move(counts);
        }
        if (end_.status == 0 && !end_.notStored.empty()) end_.status = kNotStored;
        if (end_.status == 0 && framesStatus_ != 0) end_.status = framesStatus_;
        return end_;
    }

private:
    // The game from its first scene to the quit; the exit status.
    int Boot() {
        core::reflection::ScopedRegistry registry;
        engine::Engine engine;
        engine_ = &engine;
        // Counted from the engine's first frame, the run's.
        std::optional<FrameCapture> capture;
        if (options_.frames && options_.frames->Asked()) {
            if (!PrepareFramesFolder(options_.command, options_.frames->folder)) return 2;
            capture.emplace(engine, options_.frames->frames, options_.frames->folder, std::string(), options_.seed);
            capture->NameFiles(std::string(options_.command) + "-seed" + std::to_string(options_.seed), 5);
            capture->Every(options_.frames->every);
        }
        struct FramesWritten {
            std::optional<FrameCapture>& capture;
            const char* command;
            int& status;
            ~FramesWritten() {
                if (capture && !capture->Finish(command, "the run") && status == 0) status = 1;
            }
        } framesWritten{capture, options_.command, framesStatus_};
        struct Teardown {
            engine::Engine*& engine;
            ~Teardown() {
                if (auto flows = VantrelModules::Foundation::ManagerRepository::TryGet<screens::IFlowStack>()) flows->TerminateAll();
                // A routine still running at the end (a tap waiting on an answer that never came)
                // ends with the run, so what it holds, its owner among it, is released.
                Fibers::FiberCtrl::TerminateAll();
                Fablewick::ResetGameForNewRun();
                engine = nullptr;
            }
        } teardown{engine_};
        Fablewick::PrepareHeadlessStart(engine, registry.Get(), ShippedDataDir(), folder_.path);
        // The stored preferences are written by a thread of their own: a frame that saves waits on no
        // disk sync. The quit waits for the writer before the run tells what it stored.
        engine.prefs().WriteInBackground();
        // The engine's random stream and the levels' own start from the run's seed, as a device's
        // start from its entropy.
        engine.random().InitState(static_cast<std::uint32_t>(options_.seed));
        board::LevelLogicRandom::Seed(static_cast<std::uint32_t>(options_.seed));
        // A damaged preferences file read from its last good copy (or set aside) is told once, as it
        // was read, before anything is saved.
        if (const std::string read = engine.prefs().lastError(); !read.empty())
            std::fprintf(stderr, "%s: %s\n", options_.command, read.substr(0, read.find('\n')).c_str());

        // The board's contexts for the run: the shipped visuals and the seed's cosmetic randomness.
        board::LevelContext levelContext;
        board::LevelContext::Scope levelScope(levelContext);
        board::PieceContext pieceContext;
        pieceContext.levelVisuals = std::make_shared<board::LevelVisuals>(board::LoadTuningAsset<board::LevelVisuals>(ShippedDataDir()).asset);
        pieceContext.cosmeticRandom = std::make_shared<VantrelModules::Random::SeededRandom>(options_.seed);
        board::PieceContext::Scope pieceScope(pieceContext);

        clock_ = std::make_shared<runtime::util::ManualDeviceClock>();
        runtime::util::ScopedDeviceClock scopedClock(clock_);
        clock_->SetUtcTicks(folder_.StartTicks());
        engine.AddFrameHook(engine::FramePhase::Time, [this] { WaitForInProcessWork(); });
        consent_ = &platform::ads::ConsentFormSdk::Current();
        oauth_ = &platform::android::OAuthPlugin::Current();
        consent_->HoldAnswers(true);
        oauth_->HoldCallbacks(true);
        engine.SetHttpTransport(transport_);
        engine.application().temporaryCachePath = (folder_.path / kCacheFolder).string();
        // The peers keep the device clock: read on their threads, so through a copy kept each frame
        // once their work of the frame before has ended (WaitForInProcessWork).
        KeepPeerClock();
        if (!service_.Start([this] { return peerClockSeconds_.load(); })) return 2;
        if (options_.firstStartOffers && folder_.fresh) service_.ScheduleFirstStartOffers(peerClockSeconds_.load());
        if (options_.firstStartOffers && folder_.fresh) service_.SeedLeaderboardRivals(options_.seed);
        if (options_.steerService && service_.Peer()) options_.steerService(*service_.Peer());
        if (service_.Support()) agent_ = std::make_unique<SupportAgent>(service_.Support());
        // The game's service URL, as the build constants give it to the boot's request core.
        Constants::CLOUD_URL = service_.Url();
        if (service_.InProcess()) transport_->AddInProcess(service_.Url());
        // The automatic bundles come from the run's own content host when one runs, else from the
        // shipped host (kept from the first run, as a later run in the process may have none). The
        // game names the shipped host either way, so same-seed runs cache the same files.
        static const std::string shippedBundleHost = Constants::AUTOMATIC_ASSETBUNDLES_HOST;
        const std::string contentHost = service_.ContentUrl();
        Constants::AUTOMATIC_ASSETBUNDLES_HOST = shippedBundleHost;
        if (!contentHost.empty()) {
            transport_->AddAlias(shippedBundleHost, contentHost);
            // The signed-in account's picture comes from the content host too: looked up outside, its
            // host's failure would come in on a frame of the machine's choosing.
            const std::string picture = platform::android::OAuthPlugin::Current().account.picture;
            transport_->AddAlias(Origin(picture), contentHost);
            service_.ServePortrait(picture.substr(Origin(picture).size()));
        }
        for (const std::string& host : options_.secureLoopbackHosts) transport_->AddSecureLoopback(host);
        service_.OnStoreFailure([this](const std::string& file, const std::string& reason) { NotStored(file, reason); });
        if (!StartCollector()) return 2;
        if (!StartAdServer()) return 2;

        // The platform's sign-in stand-in hands the game the named player. The run's own service
        // issued that player's secret; a given one did not, so there the player signs in through it
        // and the service hands out the secret.
        platform::SignIn::Configure(options_.namedPlayer ? platform::SignedInUser{InProcessService::kPlayerId, service_.InProcess() ? service_.PlayerSecret() : std::string()}
                                                         : platform::SignedInUser{});

        if (options_.beforeBoot) options_.beforeBoot(engine, folder_.path.string());
        for (const platform::billing::BillingPurchase& owned : platform::billing::BillingPlugin::ForRun().Owned()) ownedAtStart_.push_back(owned.purchaseToken);
        if (const auto link = DeepLink()) platform::android::DeepLinkingPlugin::Current().Open(*link);
        engine::GameObject* scene = engine::OpenScene(engine, "Boot");
        boot_ = scene ? scene->GetComponent<Fablewick::Boot>() : nullptr;
        if (!boot_) {
            std::fprintf(stderr, "%s: the first scene carries no boot behaviour\n", options_.command);
            return 3;
        }
        // The scripted player answers the boot's flows on the game's own views.
        screens_->Watch(*boot_->screens);
        for (int frame = 0; frame < kComposeFrames && boot_->BuildOrder().empty(); ++frame)
            if (!Frame()) return 3;
        if (boot_->BuildOrder().empty()) {
            std::fprintf(stderr, "%s: the boot did not compose the game\n", options_.command);
            return 3;
        }
        settingsSync_.Watch(*boot_->GetBuildResult<VantrelModules::VantrelCloud::RequestManagement::ICloudRequestRunner>());
        for (int frame = 0; frame < kRegistrationFrames; ++frame)
            if (!Frame()) return 3;
        progression_ = boot_->GetBuildResult<MainLevels::IMainProgression>();
        listener_.Composed(*boot_, *screens_);
        // A given service never issued the named player's secret: the player signs in through it,
        // as after a tap on a login button, and the service hands the secret out.
        Fibers::Fiber signIn(Fibers::FiberBucket::Update);
        if (options_.namedPlayer && !service_.InProcess())
            if (auto account = boot_->GetBuildResult<VantrelModules::AccountModule::IAccountFacade>(); account && !account->IsUserLoggedIn())
                signIn.Start(SignInNamedPlayer(std::move(account)));

        std::unique_ptr<player::IRunPlayer> scripted;
        if (options_.player)
            scripted = options_.player(engine, *boot_);
        else
            scripted = std::make_unique<player::MapPlayer>(engine, *boot_->GetBuildResult<screens::IFlowStack>(), *OmbrelUI::UIViewManager::Instance(),
                                                           *boot_->GetBuildResult<LevelPlaying::IPlayFlowEvents>(), progression_, options_.levels,
                                                           listener_, options_.command);
        player_ = scripted.get();
        struct Forget {
            player::IRunPlayer*& player;
            ~Forget() { player = nullptr; }
        } forget{player_};
        for (int frame = 0; frame < kMaxFrames; ++frame) {
            if (!Frame()) return 3;
            switch (scripted->AfterFrame()) {
                case player::IRunPlayer::State::Playing: continue;
                case player::IRunPlayer::State::Done: return Finish(*scripted);
                case player::IRunPlayer::State::Stuck: return 3;
                case player::IRunPlayer::State::Refused: return 2;
            }
        }
        // The view it stopped at tells which answer the scripted player lacks.
        const auto* top = OmbrelUI::UIViewManager::Instance() ? engine::ObjectCast<OmbrelUI::UIView>(OmbrelUI::UIViewManager::Instance()->GetTopLayerView()) : nullptr;
        std::fprintf(stderr, "%s: the run did not stop%s\n", options_.command,
                     top ? (" (the view on top: " + top->gameObject()->name() + ")").c_str() : "");
        return 3;
    }

    // The link the app is opened with: the one given, else the first start's on a fresh folder.
    const std::optional<std::string>& DeepLink() const { return options_.deepLink || !folder_.fresh ? options_.deepLink : options_.firstStartDeepLink; }

    static Fibers::Coroutine SignInNamedPlayer(std::shared_ptr<VantrelModules::AccountModule::IAccountFacade> account) {
        // The login needs the registered device; its answer comes over the network, however many
        // frames that takes.
        while (!account->HasValidCloudDevice()) co_yield nullptr;
        Fibers::EnumeratorResult<bool> signedIn(false);
        co_yield account->DoLogin(Fablewick::Accounts::StandInExternalAccount::kAccountType, signedIn);
    }

    // One frame of the engine and of the clock; false when a fault was reported.
    bool Frame() {
        const auto started = std::chrono::steady_clock::now();
        FrameCost& cost = !player_ ? end_.bootFrames : player_->InLevel() ? end_.levelFrames : end_.mapFrames;
        struct Timed {
            FrameCost& cost;
            std::chrono::steady_clock::time_point started;
            ~Timed() {
                const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
                ++cost.frames;
                cost.totalMs += ms;
                cost.worstMs = std::max(cost.worstMs, ms);
            }
        } timed{cost, started};
        engine_->Step(kFrame);
        clock_->AdvanceSeconds(kFrame);
        screens_->Update(player_ && player_->InLevel());
        if (options_.afterFrame) options_.afterFrame(player_ && player_->InLevel());
        // The log is read whole only once a fault is in it.
        if (engine_->console().count(engine::LogType::Exception) > 0) {
            for (const auto& entry : engine_->console().entries())
                if (entry.type == engine::LogType::Exception) {
                    end_.fault = entry.text;
                    break;
                }
            return false;
        }
        return true;
    }

    // The scripted player has played its levels: the run waits on the map for the synchronisations
    // that follow, then quits and keeps what it must.
    int Finish(const player::IRunPlayer& scripted) {
        end_.levelsCompleted = scripted.LevelsCompleted();
        end_.farthestDot = progression_->GetFarthestUnlockedLevelIndex();
        // Gates are dots of their own, not levels.
        if (const auto database = progression_->GetDatabase())
            for (int i = 0; i < database->NumberOfAvailableLevels(); ++i) {
                if (!database->GetLevel(i).IsCompleted()) break;
                if (database->GetGateIndex(i) >= 0) continue;
                end_.farthestCompleted = database->GetLevel(i).DisplayName();
                end_.totalStars += progression_->GetNumberOfStarsInLevel(i);
            }
        // The story level (level 1) was played under the story, not from the map: its stars are told apart.
        if (const auto database = progression_->GetDatabase();
            database && database->NumberOfAvailableLevels() > 0 && database->GetLevel(0).IsCompleted() && database->GetGateIndex(0) < 0) {
            end_.storyLevel = database->GetLevel(0).DisplayName();
            end_.storyStars = progression_->GetNumberOfStarsInLevel(0);
            end_.totalStars -= end_.storyStars;
        }
        for (int frame = 0; frame < kSettleFrames; ++frame)
            if (!Frame()) return 3;
        // Uploads to a service outside the process (the collector's among them) are let finish too,
        // so the run does not quit with a batch on its way that the next run would send again.
        for (int frame = 0; frame < kSyncWaitFrames && (settingsSync_.Last().pending > 0 || transport_->OutsideInFlight() > 0); ++frame)
            if (!Frame()) return 3;
        ReadStandIns();
        engine_->RequestQuit(0);
        engine_->StepFrames(2);  // the quit reaches the game, which flushes the stored preferences
        // What shuts down after the last frame is not held for one.
        transport_->Open();
        engine::PlayerPrefsStore& prefs = engine_->prefs();
        // What the game set in the quit's frames after the quit's save (a request that failed just
        // then, say) is written too, as a device's engine writes the stored preferences at its exit.
        prefs.Save();
        prefs.Flush();
        if (prefs.dirty()) NotStored(prefs.path(), prefs.lastError().empty() ? "it was not written" : prefs.lastError());
        if (const std::string reason = folder_.KeepClock(clock_->UtcNowTicks()); !reason.empty())
            NotStored((folder_.path / kClockFile).string(), reason);
        end_.lastSync = settingsSync_.Last();
        return 0;
    }

    // What the inventory holds, its lives among them, for a command that prints them.
    void ReadStandIns() {
        if (auto account = boot_->GetBuildResult<VantrelModules::AccountModule::IAccountFacade>(); account && account->IsUserLoggedIn()) {
            end_.accountUser = account->GetCloudUser().CloudId;
            if (const auto external = account->GetExternalUser()) end_.accountType = external->AccountType.value_or("");
        }
        if (auto inventory = boot_->GetBuildResult<economy::IInventoryManager>()) end_.lives = inventory->Lives();
        if (auto inventory = std::dynamic_pointer_cast<VantrelModules::Inventory::InventoryManager>(boot_->GetBuildResult<economy::IInventoryManager>())) {
            end_.inventory = inventory->GetStoredItems();
            end_.reservedCoins = inventory->GetReservedAmount(economy::InventoryItem::Coin);
        }
        if (auto lives = boot_->GetBuildResult<Fablewick::Lives::ILivesManager>()) {
            end_.livesMax = lives->LifeRegenerationMaxCount();
            end_.nextLifeSeconds = lives->GetRegenerationTimeLeft();
            end_.unlimitedLivesSeconds = lives->HasUnlimitedLives() ? lives->GetTimeLeftForInfiniteLives() : 0;
        }
        if (auto features = boot_->GetBuildResult<VantrelModules::FeatureManager::IFeatureManager>())
            for (const auto& handler : features->GetAllFeatureHandlers())
                if (auto endless = std::dynamic_pointer_cast<VantrelModules::EndlessOffer::IEndlessOfferFeatureHandler>(handler)) {
                    end_.endlessOffer = endless->GetFeatureId();
                    const auto data = endless->InstanceCustomData();
                    end_.endlessOfferProgress = data ? data->Progress : 0;
                }
        if (auto bundles = boot_->GetBuildResult<VantrelModules::AutomaticAssetBundles::IExistenceQuerier>())
            end_.seasonPassBundleCached = bundles->IsAssetBundleCached(VantrelModules::AutomaticAssetBundles::AssetIdentifier("season-pass"));
        end_.seasonPassBundleFetches = service_.SeasonPassBundleFetches();
        if (auto push = boot_->GetBuildResult<VantrelModules::Notifications::IPushNotification>()) end_.registeredForPush = push->IsRegisteredForNotifications();
        if (agent_) end_.supportAgent = {true, agent_->Received(), agent_->Answered()};
        end_.supportSubmitStatus = transport_->LastSubmitStatus();
        ReadSeasonPassButton();
        // A payment owned at the start and gone by the end was delivered through the deferred path.
        const std::vector<platform::billing::BillingPurchase>& owned = platform::billing::BillingPlugin::ForRun().Owned();
        end_.deferredDeliveries = static_cast<int>(std::count_if(ownedAtStart_.begin(), ownedAtStart_.end(), [&owned](const std::string& token) {
            return std::none_of(owned.begin(), owned.end(), [&token](const platform::billing::BillingPurchase& p) { return p.purchaseToken == token; });
        }));
    }

    // The season's button in the map's side buttons area at the end, if the map still has one.
    void ReadSeasonPassButton() {
        namespace SP = VantrelModules::SeasonPass;
        // Each map's area (the main map's, an event map's) makes a button of its own: the one an area shows wins.
        SP::SeasonPassSideMapButton* button = nullptr;
        for (auto* area : engine_->FindObjectsOfType<VantrelModules::SideMapButtons::SideButtonsArea>(true))
            for (auto* candidate : area->FindButtons<SP::SeasonPassSideMapButton>()) {
                const bool shown = area->IsButtonVisible(*candidate);
                if (!button || (shown && !end_.seasonPassButton.shown)) {
                    button = candidate;
                    end_.seasonPassButton.shown = shown;
                }
            }
        if (!button) return;
        end_.seasonPassButton.placed = true;
        if (button->seasonPassMapButton && button->seasonPassMapButton->timerText)
            end_.seasonPassButton.countdown = button->seasonPassMapButton->timerText->Text();
        end_.seasonPassButton.tokens = button->LastPointsText();
        end_.seasonPassButton.flights = button->PointsAnimationsStarted();
    }

    void KeepPeerClock() { peerClockSeconds_ = (clock_->UtcNowTicks() - kUnixEpochTicks) / kTicksPerSecond; }

    // At the start of each frame, the answers of the in-process peers to the requests sent before it
    // (by the frame before, or by the scripted player between frames) come in, and the jobs the
    // fibers handed to the workers (decoding an answer) end: the frames of a run do not depend on
    // how fast the threads are. The requests to a service outside the process are not waited for:
    // they run on their time-outs, as on a device, with the frames kept within a bound of real time
    // while one is under way. Only then does the peers' clock move on, so a request answers with
    // the time of the frame it was sent in, however late its thread ran.
    void WaitForInProcessWork() {
        transport_->HoldForOutside();
        transport_->ReleaseAnswers();
        engine_->webWorkers().WaitIdleExcept(outsideInFlight_);
        engine_->workers().WaitIdle();
        // The consent form stand-in answers on threads of its own, as the SDK does, and so does the
        // OAuth plug-in's stand-in: what was asked before this frame is answered now, whatever the
        // threads' speed, and is in before the frame's updates read it.
        consent_->ReleaseAnswers();
        consent_->WaitForAnswers();
        oauth_->ReleaseCallbacks();
        oauth_->AwaitCallbacks();
        // The support agent reads what the service received, now that the frame's requests are in.
        if (agent_) agent_->AfterInProcessWork();
        // So does the collector's list of events, in an order of its own for the posts of one frame.
        if (collector_) collector_->SettleArrivals();
        KeepPeerClock();
        transport_->NextFrame();
    }

    bool StartCollector() {
        std::string collectUrl;
        std::string countUrl;
        if (options_.collector) {
            collectUrl = *options_.collector + "/collect/v4/";
            countUrl = *options_.collector;
        } else {
            peers::AnalyticsCollectorPeer::Settings settings;
            settings.appId = Constants::VANTREL_ANALYTICS_APP_ID;
            settings.secret = Constants::VANTREL_ANALYTICS_SECRET;
            // The signature of the package this device installed, as the activity reports it.
            settings.packageSignature = VantrelModules::SystemInfoHelperModule::SystemInfoHelper::Signature();
            collector_ = std::make_unique<peers::AnalyticsCollectorPeer>(settings, [this] { return peerClockSeconds_.load(); });
            if (collector_->Start(0) <= 0) {
                std::fprintf(stderr, "%s: the analytics collector cannot listen on 127.0.0.1\n", options_.command);
                return false;
            }
            collectUrl = collector_->CollectUrl();
            countUrl = collector_->CountUrl();
            transport_->AddInProcess(collectUrl);
            transport_->AddInProcess(countUrl);
        }
        // The collector lists of the build, pointed at the collector of this run.
        auto& analytics = VantrelModules::Analytics::VantrelAnalyticsSettings::Current();
        analytics.endpoints.productionCollectUrls = {collectUrl};
        analytics.endpoints.stagingCollectUrls = {collectUrl};
        analytics.endpoints.productionCountUrls = {countUrl};
        analytics.endpoints.stagingCountUrls = {countUrl};
        return true;
    }

    bool StartAdServer() {
        // The build's secret, kept from the first run, as a later run in the process sets the run's own.
        static const std::string shippedSecret = Constants::CROSS_PROMOTION_SECRET;
        if (options_.adServer) {
            Constants::CROSS_PROMOTION_SERVER_URL = *options_.adServer;
            Constants::CROSS_PROMOTION_SECRET = shippedSecret;
            return true;
        }
        // The peer checks the signatures with the secret the game signs with: the build's, else the stand-in's own.
        const std::string secret = shippedSecret.empty() ? std::string(kAdServerStandInSecret) : shippedSecret;
        adServer_ = std::make_unique<peers::CrossPromotionAdServerPeer>(secret);
        // Its ads name one address whatever the port, so that the stored records and the cached
        // media's file names are the same bytes from run to run.
        adServer_->ServeAs(kAdServerOrigin);
        if (adServer_->Start(0) <= 0) {
            std::fprintf(stderr, "%s: the cross-promotion ad server cannot listen on 127.0.0.1\n", options_.command);
            return false;
        }
        transport_->AddAlias(kAdServerOrigin, adServer_->BaseUrl());
        adServer_->SetGeneralData(adServer_->SampleGeneralData());
        peers::AdServerScript interstitials;
        interstitials.kind = peers::AdServerScript::Kind::Ads;
        interstitials.ads = {adServer_->SampleAd("map-1", false)};
        adServer_->Script(peers::CrossPromotionAdServerPeer::INTERSTITIAL_PATH, std::move(interstitials));
        Constants::CROSS_PROMOTION_SERVER_URL = adServer_->Origin();
        Constants::CROSS_PROMOTION_SECRET = secret;
        return true;
    }

    // A file that could not be stored: told on stderr at once, counted for the summary and the exit status.
    void NotStored(const std::string& file, const std::string& reason) {
        std::fprintf(stderr, "%s: progress could not be stored in %s: %s\n", options_.command, file.c_str(), reason.c_str());
        end_.notStored.emplace_back(file, reason);
    }

    const GameRunOptions& options_;
    GameRunListener& listener_;
    PlayFolder folder_;
    InProcessService service_;
    std::shared_ptr<player::BootScreensPlayer> screens_ = std::make_shared<player::BootScreensPlayer>(options_.skipStory);
    std::shared_ptr<ObservedTransport> transport_ = std::make_shared<ObservedTransport>();
    // What the web workers' wait of each frame leaves out; made once, not a function object a frame.
    const std::function<int()> outsideInFlight_ = [transport = transport_.get()] { return transport->OutsideInFlight(); };
    std::unique_ptr<peers::AnalyticsCollectorPeer> collector_;
    std::unique_ptr<peers::CrossPromotionAdServerPeer> adServer_;
    std::unique_ptr<SupportAgent> agent_;
    std::atomic<std::int64_t> peerClockSeconds_{0};
    SettingsSyncWatch settingsSync_;

    engine::Engine* engine_ = nullptr;
    std::shared_ptr<runtime::util::ManualDeviceClock> clock_;
    Fablewick::Boot* boot_ = nullptr;
    // The engine's stand-ins, looked up once for the frame hook that waits on them every frame.
    platform::ads::ConsentFormSdk* consent_ = nullptr;
    platform::android::OAuthPlugin* oauth_ = nullptr;
    player::IRunPlayer* player_ = nullptr;
    std::shared_ptr<MainLevels::IMainProgression> progression_;
    GameRunEnd end_;
    // The payments the billing stand-in held, unconsumed, as the run started.
    std::vector<std::string> ownedAtStart_;
    // 1 once a chosen frame was not reached or not written.
    int framesStatus_ = 0;
};

}  // namespace

GameRunEnd PlayGameRun(const GameRunOptions& options, GameRunListener& listener) {
    Run run(options, listener);
    return run.Play();
}

}  // namespace apps
