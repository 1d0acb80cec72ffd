// The star tournament's test world: its classes registered, a settable section, a main
// progression whose stars per level the test sets, a full-screen manager whose mid-change hooks
// the test runs, the recording feature manager, and the loopback game web service with the
// request core over real HTTP.
#pragma once

#include "tests/engine/scene/PacedFrames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/reflection/Registry.h"
#include "engine/scene/Engine.h"
#include "engine/web/WebRequest.h"
#include "game/map/api/IMainMapFlow.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/HookList.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "game/tournaments/star/StarTournamentSystemBuilder.h"
#include "game/tournaments/star/feature/RegisterStarTournamentFeatureTypes.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "services/liveops/features/RegisterLiveopsFeaturesTypes.h"
#include "services/localisation/L.h"
#include "services/localisation/StringFormatter.h"
#include "services/sync/usersettings/UserSettingsPorts.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/game/progression/liveops/FakeFeatureManager.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/support/BracketLocalization.h"
#include "tests/support/UniqueTestFolder.h"

namespace startour_test {

namespace ST = VantrelModules::StarTournament;
namespace FM = VantrelModules::FeatureManager;
namespace JSON = VantrelModules::JSON;
namespace Api = VantrelModules::VantrelCloud::Api;
namespace MainLevels = VantrelModules::PuzzleGame::MainLevels;

inline JSON::HashtablePtr Table(const std::string& json) { return JSON::MiniJSON::jsonDecode(json).asHashtable(); }
inline JSON::ArrayListPtr List(const std::string& json) { return JSON::MiniJSON::jsonDecode(json).asArrayList(); }

// Registers the classes for the test's lifetime, with a clean serializer and stored preferences.
class StarTournamentTypes {
public:
    StarTournamentTypes() {
        ::JsonSerializer::Reset();
        ::VantrelPrefStore::ResetForNewRun();
        ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string(webrequest_test::kSharedSecret); });
        FM::RegisterLiveopsFeaturesTypes(registry.Get());
        Api::RegisterWebRecordsTypes(registry.Get());
        VantrelModules::Analytics::RegisterAnalyticsEventsTypes(registry.Get());
        ST::RegisterStarTournamentTypes(registry.Get());
    }
    ~StarTournamentTypes() {
        ::VantrelPrefsExtensions::SetGameSecretSource({});
        ::VantrelPrefStore::ResetForNewRun();
        ::JsonSerializer::Reset();
    }
    core::reflection::ScopedRegistry registry;
};

// Every text comes back in brackets.
using PlainLocalization = test_support::BracketLocalization;

class ScopedLocalization {
public:
    ScopedLocalization() { VantrelModules::Localization::L::SetRuntime(std::make_shared<PlainLocalization>()); }
    ~ScopedLocalization() { VantrelModules::Localization::L::SetRuntime(nullptr); }
};

// Enabled, from level 2, prizes for the ranks 1 to 3 unless a test edits it.
class SettableConfig final : public ST::StarTournamentConfigGetter, public VantrelModules::Configuration::IConfigurationRepositoryGetter {
public:
    SettableConfig() {
        section->FeatureEnabled = true;
        section->LevelRequired = 2;
    }
    std::shared_ptr<ST::StarTournamentConfig> Get() override { return section; }
    core::reflection::Value GetConfig(const core::reflection::TypeInfo* sectionClass) override {
        if (sectionClass != core::reflection::TypeOf<ST::StarTournamentConfig>()) return {};
        return core::reflection::Value::From(section);
    }
    std::shared_ptr<ST::StarTournamentConfig> section = std::make_shared<ST::StarTournamentConfig>();
};

class FixedConfigurationFactory final : public VantrelModules::Configuration::IConfigurationGetterFactory {
public:
    explicit FixedConfigurationFactory(std::shared_ptr<SettableConfig> config) : config(std::move(config)) {}
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> RepositoryGetter() override { return config; }
    std::shared_ptr<SettableConfig> config;
};

// The farthest unlocked level (human number) and the stored stars of each level index.
class StarsProgression final : public MainLevels::IMainProgression {
public:
    int farthestUnlocked = 5;
    std::map<int, int> stars;

    engine::EventView<> DeveloperCheated() override { return cheated; }
    int MaxAvailableLevel() override { return 100; }
    int MaxAvailableLevelHumanNumber() override { return 100; }
    levels::LevelProxy GetFarthestCompletedLevelProxy() override { return {}; }
    int GetFarthestCompletedLevelIndex() override { return farthestUnlocked - 2; }
    int GetFarthestUnlockedLevelIndex() override { return farthestUnlocked - 1; }
    int GetFarthestCompletedLevelHumanNumber() override { return farthestUnlocked - 1; }
    int GetFarthestUnlockedLevelHumanNumber() override { return farthestUnlocked; }
    levels::LevelProxy GetFarthestUnlockedLevelProxy() override { return {}; }
    std::shared_ptr<MainLevels::MainLevelDatabase> GetDatabase() override { return nullptr; }
    void Developer_CompleteLevels(int, int, bool) override {}
    int GetNumberOfStarsInLevel(int levelIndex) override {
        const auto found = stars.find(levelIndex);
        return found == stars.end() ? 0 : found->second;
    }
    void SaveLevelAccomplishments(const levels::LevelProxy&, int) override {}
    void Save() override {}
    std::shared_ptr<levels::ILevelAccomplishment> GetLevelData(bool, const levels::LevelProxy&) override { return nullptr; }

private:
    engine::Event<> cheated;
};

// Only the mid-change hooks are used; the test runs them as a change would.
class HookedFullScreenManager final : public screens::IFullScreenManager {
public:
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& PreChange() override { return pre; }
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& PostChange() override { return post; }
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& MidChange() override { return mid; }
    const std::shared_ptr<screens::IFullScreenOwner>& Top() const override { return top; }
    Fibers::Coroutine Push(std::shared_ptr<screens::IFullScreenOwner>) override { co_return; }
    Fibers::Coroutine Pop() override { co_return; }
    void PushInstantly(std::shared_ptr<screens::IFullScreenOwner>) override {}
    void PopInstantly() override {}
    Fibers::Coroutine ChangeToSameScreen() override { co_return; }

    // Runs the mid-change hooks of a change towards `next` to their end.
    void ChangeTo(std::shared_ptr<screens::IFullScreenOwner> next) {
        Fibers::Fiber fiber(mid.InvokeAll(std::make_shared<screens::ChangeInfo>(top, next)), Fibers::FiberBucket::Manual);
        fiber.StepUntilTerminated();
        top = std::move(next);
    }

    screens::ChangeHookList pre, post, mid;
    std::shared_ptr<screens::IFullScreenOwner> top;
};

class Owner : public screens::IFullScreenOwner {
public:
    Fibers::Coroutine ScreenAcquired() override { co_return; }
    void ScreenLost() override {}
    void ScreenReady() override {}
};
class MainMapOwner final : public Owner, public map::IMainMapFlow {};

class FixedNotificationText final : public ST::IStarTournamentNotificationProvider {
public:
    std::string GetNotificationText(const runtime::util::TimeSpan&) override { return "ends soon"; }
};

// Signed in as "me" with the given display name; signed out with none.
class NamedAccount final : public VantrelModules::UserSettings::IAccount {
public:
    std::optional<VantrelModules::UserSettings::CloudUser> user;
    engine::EventView<> LoggedIn() override { return loggedIn; }
    engine::EventView<> LoggedOut() override { return loggedOut; }
    engine::EventView<const VantrelModules::UserSettings::CloudUser&> UserChanged() override { return changed; }
    std::optional<VantrelModules::UserSettings::CloudUser> GetCloudUser() override { return user; }
    Fibers::Coroutine DoLogout(Fibers::EnumeratorResult<bool>, VantrelModules::UserSettings::LogoutOptions) override { co_return; }

private:
    engine::Event<> loggedIn, loggedOut;
    engine::Event<const VantrelModules::UserSettings::CloudUser&> changed;
};

// Scripts of one misbehaviour each.
inline peers::PeerScript HttpStatus(int status) {
    peers::PeerScript script;
    script.httpStatus = status;
    return script;
}
inline peers::PeerScript RawBody(std::string body) {
    peers::PeerScript script;
    script.rawBody = std::move(body);
    return script;
}
inline peers::PeerScript Stall() {
    peers::PeerScript script;
    script.stall = true;
    return script;
}
inline peers::PeerScript ForcedReturnCode(int code) {
    peers::PeerScript script;
    script.forcedReturnCode = code;
    return script;
}

// The instance every test offers, and the group it seeds: four rivals, two with user records.
inline constexpr const char* kInstance = "star-1";
inline const char* kFourRivals = R"([
    {"_id":"ana","user":"ana","device":"d-ana","score":{"stars":9,"maxLevel":20}},
    {"_id":"bo","user":"bo","device":"d-bo","score":{"stars":4,"maxLevel":8}},
    {"_id":"cy","user":"cy","device":"d-cy","score":{"stars":2,"maxLevel":6}},
    {"_id":"di","user":"di","device":"","score":{"stars":1,"maxLevel":3}}])";
inline const char* kRivalUsers = R"([{"_id":"ana","externalId":"ext-ana","displayName":"Anastasia Maximiliana Long"},
    {"_id":"bo","externalId":"ext-bo","displayName":"Bo"}])";
// The device the peer sees for the core's fixed install id.
inline constexpr const char* kPlayerDevice = "device-install-1";

// The core composed over the loopback service and the recording feature manager, which offers
// the instance the peer schedules.
class StarTournamentOverPeerTest : public ::testing::Test {
public:
    StarTournamentOverPeerTest() {
        engine.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        peer = StartPeer();
        Compose();
    }
    ~StarTournamentOverPeerTest() override {
        system.reset();
        peer->Stop();
        std::filesystem::remove_all(folder);
    }

    std::unique_ptr<peers::GameWebServicePeer> StartPeer() {
        auto started = std::make_unique<peers::GameWebServicePeer>(webrequest_test::kSharedSecret, folder.string());
        started->ServeScheduledFeatures();
        started->ServeGenericTournaments();
        started->SetSchedule(Table(R"({"available":[{"id":"star-1","type":"star-tournament","startAt":0,"endAt":1800000000}]})"));
        started->SetGenericTournamentGroup(kInstance, List(kFourRivals), List(kRivalUsers));
        EXPECT_GT(started->Start(0), 0);
        return started;
    }
    // The time-out is counted in frames, and each frame below waits half a millisecond: a busy
    // machine may take many frames to answer a healthy request.
    void Compose(int timeoutSeconds = 30) {
        fakes = webrequest_test::CoreOverPeerFakes{};
        fakes.installId->Set("install-1");
        fakes.defaultTimeoutSeconds = timeoutSeconds;
        requestFactory = std::make_shared<Api::RequestFactory>(webrequest_test::MakeCoreOverPeer(peer->BaseUrl(), fakes));
        if (manager->available["star-tournament"].empty()) manager->Offer(kInstance, "star-tournament", Table("{}"), 1);
        ST::StarTournamentServices services;
        services.inventoryManager = inventory;
        services.featureManager = manager;
        services.mainProgression = progression;
        services.configurationGetterFactory = std::make_shared<FixedConfigurationFactory>(config);
        services.account = account;
        services.requestFactory = requestFactory;
        services.fullScreenManager = screens;
        services.notificationProvider = std::make_shared<FixedNotificationText>();
        services.analytics = analytics;
        if (addScreens) addScreens(services);
        system = std::dynamic_pointer_cast<ST::StarTournamentSystem>(ST::StarTournamentSystemBuilder(services).Build());
        ASSERT_NE(system, nullptr);
    }

    // Frames paced by the machine's clock until `done`: the requests' time-outs, which run on the
    // engine's clock, must not expire before a loaded machine lets the service's thread answer.
    void FramesUntil(const std::function<bool()>& done, std::source_location at = std::source_location::current()) {
        ASSERT_TRUE(engine_test::StepPacedUntil(engine, done)) << "waited from line " << at.line();
    }
    // Runs a request to its end.
    void Run(const std::shared_ptr<ST::IStarTournamentCloudRequest>& request) {
        auto fiber = std::make_shared<Fibers::Fiber>(request->Execute(), Fibers::FiberBucket::Manual);
        FramesUntil([&] {
            fiber->Step();
            return fiber->IsTerminated();
        });
    }
    // The change towards the main map, and the synchronisation it starts run to its end.
    void ChangeToMainMap() {
        int done = 0;
        auto subscription = system->synchronizer->SynchronizationDone().Subscribe([&] { ++done; });
        screens->ChangeTo(std::make_shared<Owner>());
        screens->ChangeTo(std::make_shared<MainMapOwner>());
        FramesUntil([&] { return done > 0; });
    }
    // A won attempt of that level index with `stars`, and the submission it starts run to its end.
    void Win(int levelIndex, int stars) {
        auto collector = system->starCollectorFactory->CreateStarCollector(levelIndex);
        int done = 0;
        auto subscription = system->starSubmitter->SubmittingDone().Subscribe([&] { ++done; });
        collector->SetStarsAtLevelEnded(stars, levels::LevelDifficulty::Normal);
        if (collector->GetStarsEarned() > 0) FramesUntil([&] { return done > 0; });
        progression->stars[levelIndex] = std::max(progression->GetNumberOfStarsInLevel(levelIndex), stars);
    }
    std::size_t Received(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : peer->Requests()) count += request.path == path;
        return count;
    }
    // The bodies the peer received on that path, in order.
    std::vector<JSON::HashtablePtr> Bodies(const std::string& path) const {
        std::vector<JSON::HashtablePtr> bodies;
        for (const auto& request : peer->Requests())
            if (request.path == path) bodies.push_back(JSON::MiniJsonExtensions::hashtableFromJson(request.body));
        return bodies;
    }
    std::optional<std::int32_t> ServiceStars() const { return peer->GenericTournamentStars(kInstance, kPlayerDevice); }

    StarTournamentTypes types;
    ScopedLocalization localization;
    engine::Engine engine;
    const std::filesystem::path folder = test_support::UniqueTestFolder("star-tournament-peer");
    std::unique_ptr<peers::GameWebServicePeer> peer;
    webrequest_test::CoreOverPeerFakes fakes;
    std::shared_ptr<Api::RequestFactory> requestFactory;
    std::shared_ptr<liveops_test::FakeFeatureManager> manager = std::make_shared<liveops_test::FakeFeatureManager>();
    std::shared_ptr<StarsProgression> progression = std::make_shared<StarsProgression>();
    std::shared_ptr<SettableConfig> config = std::make_shared<SettableConfig>();
    std::shared_ptr<NamedAccount> account = std::make_shared<NamedAccount>();
    std::shared_ptr<HookedFullScreenManager> screens = std::make_shared<HookedFullScreenManager>();
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<ST::StarTournamentSystem> system;
    // Adds the screens' services before the build; none builds the core alone.
    std::function<void(ST::StarTournamentServices&)> addScreens;
};

}  // namespace startour_test
