// The endless challenge's test world: the real feature manager on fake time with the handler
// registered, recording screens, the endless level database, and the loopback game web service
// that the leaderboard requests go to over real HTTP.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <thread>
#include <vector>

#include "core/fibers/Fiber.h"
#include "engine/web/WebRequest.h"
#include "game/mapevents/endless/EndlessChallengeHandler.h"
#include "game/powers/endless/EndlessChallengeLevelDatabase.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/liveops/abtests/GameAbTests.h"
#include "services/localisation/L.h"
#include "services/localisation/LocalizationRuntime.h"
#include "services/web/api/RequestFactory.h"
#include "services/web/records/RegisterWebRecordsTypes.h"
#include "tests/game/levels/LevelDataFakes.h"
#include "tests/game/screens/placements/MapPopupFakes.h"
#include "tests/peers/CoreOverPeer.h"
#include "tests/services/liveops/features/manager/ManagerFakes.h"
#include "tests/support/UniqueTestFolder.h"

namespace endless_test {

namespace EC = VantrelModules::PuzzleGames::EndlessChallenge;
namespace FM = VantrelModules::FeatureManager;
namespace JSON = VantrelModules::JSON;
namespace Api = VantrelModules::VantrelCloud::Api;
namespace RM = VantrelModules::VantrelCloud::RequestManagement;
using peers::GameWebServicePeer;

inline JSON::HashtablePtr Table(const std::string& json) { return JSON::MiniJSON::jsonDecode(json).asHashtable(); }
inline JSON::ArrayListPtr List(const std::string& json) { return JSON::MiniJSON::jsonDecode(json).asArrayList(); }

// What the model asked of the screens, in order.
class RecordingViews final : public EC::IEndlessChallengeViews {
public:
    Fibers::Coroutine ShowStartPopupView() override { return Note("start popup"); }
    Fibers::Coroutine ShowEndPopupView() override { return Note("end popup"); }
    void ShowProgressView(const std::string& text) override { shown.push_back("progress " + text); }
    Fibers::Coroutine CloseProgressView() override { return Note("progress closed"); }
    // The two flags are spelled into the note: true and true give "leaderboard until closed",
    // false and false give "leaderboard not connected".
    Fibers::Coroutine ShowLeaderboardView(bool showOthers, bool waitUntilClosed) override {
        return Note(std::string(showOthers ? "leaderboard" : "leaderboard not connected") + (waitUntilClosed ? " until closed" : ""));
    }
    void PushPlayFlow(levels::LevelProxy level) override { pushed.push_back(level); }
    // Routines are kept, not run, so a test can check that something was started and decide itself
    // when RunBackground carries it out.
    void RunInBackground(Fibers::Coroutine routine) override { background.push_back(std::move(routine)); }

    Fibers::Coroutine Note(std::string what) { return Record(this, std::move(what)); }
    // A static function with the text taken by value, so the coroutine owns its string while
    // suspended. The recorder is held by plain pointer and must outlive the routine. The yield
    // makes the routine last beyond its first step, so code that shows a view really has to wait
    // for it.
    static Fibers::Coroutine Record(RecordingViews* self, std::string what) {
        self->shown.push_back(std::move(what));
        co_yield nullptr;
    }
    std::vector<std::string> shown;
    std::vector<levels::LevelProxy> pushed;
    std::vector<Fibers::Coroutine> background;
};

using map_popups_test::KeepingPopups;

class FixedAbGroup final : public VantrelModules::AbTesting::IEndlessChallengeAbTestGroup {
public:
    // Read on each call, so a test can switch groups between two questions to the same handler.
    bool ShouldUseAlternativeLevel() const override { return alternative; }
    bool alternative = false;
};

// Texts as written: the tests read the source texts.
class SourceTexts final : public VantrelModules::Localization::ILocalizationRuntime {
public:
    VantrelModules::Localization::LanguageCode CurrentLanguageCode() const override { return {}; }
    VantrelModules::Localization::StringFormatter& GetStringFormatter() override { return formatter; }
    void UpdateTranslations(const VantrelModules::Localization::IAssetBundleReader&) override {}
    // The second argument is ignored and the source text comes back untouched, placeholders
    // included; filling those in is left to the caller and the formatter.
    std::string Get(const std::string& sourceText, const std::string&) override { return sourceText; }
    void LoadBestFittingTranslations() override {}
    void AddFormatter(std::shared_ptr<VantrelModules::Localization::ILanguageFormatter>) override {}
    VantrelModules::Localization::StringFormatter formatter;
};

// The device the peer sees for the core's fixed install id.
inline constexpr const char* kPlayerDevice = "device-install-1";
inline constexpr const char* kInstance = "endless-1";

// Puts the real handler and manager together with recorded screens and a real HTTP peer. The
// constructor builds the whole world, so a test starts with a registered handler but no instance;
// StartInstance or Offer provides that. Fields such as config, farthest and deviceId may be
// changed at any time and count from the next call.
class EndlessChallengeTest : public features_test::ManagerTest {
public:
    // The server time that Compose reports. Instance times are given relative to it: the default
    // end, T + 7200, lies at 107200, two hours ahead, and a start at 100 is long past.
    static constexpr std::int32_t T = 100000;

    EndlessChallengeTest() {
        // The text runtime is global state, so it is set before the handler can ask for a text and
        // taken away again in the destructor.
        VantrelModules::Localization::L::SetRuntime(std::make_shared<SourceTexts>());
        EC::RegisterEndlessChallengeTypes(types.registry.Get());
        game::ItemAmount::Describe(types.registry.Get());
        Api::RegisterWebRecordsTypes(types.registry.Get());
        // Requests leave through a real transport because the peer listens on a real loopback
        // socket.
        device.running->SetHttpTransport(std::make_shared<engine::CurlTransport>());
        // The peer keeps state in this folder, so anything left there is removed before the peer
        // is created over it.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        peer = std::make_unique<GameWebServicePeer>(webrequest_test::kSharedSecret, folder.string());
        peer->ServeGenericTournaments();
        // The group has one rival, with a score of 40 rows, and is in place before the peer starts
        // to answer.
        peer->SetGenericTournamentGroup(kInstance, List(R"([{"_id":"ana","device":"d-ana","score":{"maxRows":40}}])"),
                                        List(R"([{"_id":"ana","displayName":"Ana Maria Long","externalId":"x-ana"}])"));
        // Must come before the request factory is made, since the factory is built on the base URL
        // of the running peer.
        EXPECT_GT(peer->Start(0), 0);
        fakes.installId->Set("install-1");
        fakes.defaultTimeoutSeconds = 30;
        requestFactory = std::make_shared<Api::RequestFactory>(webrequest_test::MakeCoreOverPeer(peer->BaseUrl(), fakes));
        SetEndlessDatabase(1);
        config.IsActive = true;
        // With farthest at 12 the player is past this level from the start; a test has to lower
        // farthest below 10 to see the challenge withheld.
        config.LevelRequiredForEndlessChallenge = 10;
        Compose();
    }
    ~EndlessChallengeTest() override {
        // Kept routines and popups can still refer to the handler that made them, so they are
        // dropped before it.
        views->background.clear();
        popups.popups.clear();
        handler.reset();
        // Gone before the folder: a request still on its way when the peer stops could otherwise
        // save the peer's state into the folder while it is being removed.
        peer->Stop();
        peer.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    // Runs once per fixture, as the manager accepts a single registration of handlers. The server
    // time comes first so that the manager has a clock before it meets the handler.
    void Compose() {
        manager->ServerTimeUpdated(T);
        EC::EndlessChallengeServices services;
        services.featureManager = manager;
        services.requestFactory = requestFactory;
        services.levelDatabases = levelData.collection;
        services.views = views;
        services.abTestGroup = abGroup;
        services.analytics = analytics;
        services.userSettings = settings;
        // A function and not a value: the handler gets the fixture's current config each time it
        // asks, which is how a test can turn the challenge off halfway. The level, device id and
        // user id below work the same way.
        services.config = [this] { return config; };
        services.farthestUnlockedLevelHumanNumber = [this] { return farthest; };
        services.deviceId = [this] { return deviceId; };
        services.userId = [this] { return userId; };
        // Only one bonus type gets an info, so the tests can ask both for a type that is known and
        // for one that is not.
        powers::EndlessChallengeBonusInfo jar;
        jar.type = powers::EndlessChallengeBonusType::PindleJarSmall;
        jar.logicPrefab = "Boosters/JarSmallLogic";
        services.bonusInfos = {jar};
        handler = EC::EndlessChallengeHandler::Create(services, popups);
        manager->RegisterFeatureHandlers({handler});
    }

    // Builds a new database and puts it in place of the old one under the same map identifier.
    // Each stub's index equals its position, so with two stubs the levels are 0 and 1, stored as
    // endless-01 and endless-02.
    void SetEndlessDatabase(int stubs) {
        auto database = std::make_shared<powers::EndlessChallengeLevelDatabase>();
        for (int i = 0; i < stubs; ++i) {
            levels::LevelStub stub = levels::testing::Stub("EndlessLevelMetaData", "Assets/Bundle/endless-0" + std::to_string(i + 1) + ".asset", 1);
            stub.index = i;
            database->levelStubs.push_back(stub);
        }
        levelData.collection->databases[levels::MapIdentifier("EndlessChallenge")] = database;
    }

    // Lists the instance as available with these checkpoints (a JSON list) and activates it.
    void StartInstance(const std::string& id = kInstance, const std::string& checkpoints = "[]", std::int64_t end = T + 7200) {
        auto data = Feature(id, "endless-challenge", 100, end);
        // The checkpoints are pasted in as JSON text: the default gives
        // {"EndlessChallengeCheckpoints":[]}, an instance with no checkpoints.
        data->MetaData = Table(R"({"EndlessChallengeCheckpoints":)" + checkpoints + "}");
        // Equal to the version the handler reports, so the metadata needs no upgrade; the handler
        // throws when asked for one.
        data->MetaVersion = 1;
        Offer({data});
        handler->ActivateEndlessChallenge();
        // An ASSERT in a helper leaves only the helper. It marks the test as failed, but the
        // test's own next line still runs.
        ASSERT_TRUE(handler->IsEndlessChallengeActive());
    }

    // Steps the routine a frame at a time, giving the service's thread a moment, to its end.
    void Run(Fibers::Coroutine routine, std::source_location at = std::source_location::current()) {
        Fibers::Fiber fiber(std::move(routine), Fibers::FiberBucket::Manual);
        // Fiber and engine are both stepped because a routine waiting for a request moves on only
        // once the engine has progressed it. The limit keeps a stuck routine from hanging the run:
        // 20000 rounds of 500 microseconds are at least ten seconds.
        for (int i = 0; i < 20000 && !fiber.IsTerminated(); ++i) {
            fiber.Step();
            device.running->Step();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ASSERT_TRUE(fiber.IsTerminated()) << "waited from line " << at.line();
    }
    // Runs what the handler started in the background, in order.
    void RunBackground() {
        // The list is taken over before anything runs, so a routine that starts another one adds
        // it to the emptied list and does not disturb this loop. The new one waits for the next
        // call.
        auto routines = std::move(views->background);
        views->background.clear();
        for (auto& routine : routines) Run(std::move(routine));
    }
    // Bodies come in the order the peer lists its requests and are parsed anew on each call, so
    // changing a returned table does not alter what the peer recorded.
    std::vector<JSON::HashtablePtr> Bodies(const std::string& path) const {
        std::vector<JSON::HashtablePtr> bodies;
        for (const auto& request : peer->Requests())
            if (request.path == path) bodies.push_back(JSON::MiniJsonExtensions::hashtableFromJson(request.body));
        return bodies;
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        for (const auto& request : peer->Requests()) paths.push_back(request.path);
        return paths;
    }
    // The pointers lead into the recorder's own list, so use them before further events are
    // recorded.
    std::vector<const VantrelModules::Analytics::RecordingAnalytics::Record*> Events(const std::string& name) const {
        std::vector<const VantrelModules::Analytics::RecordingAnalytics::Record*> found;
        for (const auto& record : analytics->events)
            if (record.EventName == name) found.push_back(&record);
        return found;
    }
    // The popups that add a step now, by their place of registration.
    std::vector<int> PopupsWithSteps() {
        // Each popup is asked with a fresh flow and none of the steps is run, so this changes
        // nothing that the test waits for. Positions follow registration: 0 is the start popup, 1
        // the reminder and 2 the end.
        std::vector<int> found;
        for (std::size_t i = 0; i < popups.popups.size(); ++i) {
            placements::PopupFlow flow(popups.popups[i]);
            popups.popups[i]->TryShowPopup(3, flow);
            if (flow.AnythingToShow()) found.push_back(static_cast<int>(i));
        }
        return found;
    }

    // A folder of its own for each fixture keeps the state saved by one peer away from another's.
    std::filesystem::path folder = test_support::UniqueTestFolder("endless-peer");
    std::unique_ptr<GameWebServicePeer> peer;
    webrequest_test::CoreOverPeerFakes fakes;
    std::shared_ptr<Api::RequestFactory> requestFactory;
    levels::testing::LevelDataRun levelData;
    std::shared_ptr<RecordingViews> views = std::make_shared<RecordingViews>();
    std::shared_ptr<FixedAbGroup> abGroup = std::make_shared<FixedAbGroup>();
    EC::EndlessChallengeConfig config;
    KeepingPopups popups;
    int farthest = 12;
    std::string deviceId = kPlayerDevice;
    std::string userId;
    std::shared_ptr<EC::EndlessChallengeHandler> handler;
};

}  // namespace endless_test
