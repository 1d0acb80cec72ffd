// The game's analytics over the real pieces around it: a level played headless through the real
// play flow, its seagull and power cat logged by the analytics front with the decorators'
// parameters and counted by the loopback collector; and the progression milestones' section as the
// built-in configuration ships it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/game/flow/level/HeadlessPlayFlowFixture.h"

#include "core/reflection/Registry.h"
#include "game/board/headless/AutoAimer.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/analytics/Analytics.h"
#include "game/analytics/AnalyticsPorts.h"
#include "game/analytics/RegisterGameAnalyticsTypes.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/modules/Seagull.h"
#include "game/board/modules/TurnModuleContext.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/session/LevelSessionIdPatchup.h"
#include "game/flow/analytics/LevelEventsLogger.h"
#include "game/flow/analytics/RegisterGameFlowAnalyticsTypes.h"
#include "game/flow/level/BasicMissionEventDecorator.h"
#include "game/flow/level/CannonAimingListener.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/level/effects/SeagullEffect.h"
#include "game/presentation/level/hud/PowerArea.h"
#include "game/screens/flows/FlowStack.h"
#include "game/screens/flows/PuzzleCoreCommonSystemBuilders.h"
#include "peers/AnalyticsCollectorPeer.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/prefs/VantrelPrefsExtensions.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/analytics/module/PersonalDataAnalytics.h"
#include "services/analytics/module/VantrelAnalyticsSystemBuilder.h"
#include "services/device/bridges/ActivityManager.h"
#include "tests/game/analytics/AnalyticsFakes.h"
#include "tests/services/analytics/events/AnalyticsFakes.h"
#include "tests/services/analytics/module/SystemFakes.h"
#include "tests/services/analytics/upload/UploadFixtures.h"

#include "core/reflection/RegisterCoreReflectionTypes.h"
#include "engine/scene/Engine.h"
#include "runtime/config/RegisterRuntimeConfigTypes.h"
#include "runtime/config/configuration/ConfigurationData.h"
#include "runtime/config/configuration/ConfigurationFactory.h"
#include "runtime/config/configuration/ConfigurationLocator.h"
#include "runtime/config/configuration/ConfigurationRepository.h"
#include "runtime/json/JsonSerializer.h"
#include "services/analytics/external/ProgressionEvents.h"
#include "services/analytics/external/RegisterAnalyticsExternalTypes.h"

namespace {

namespace A = VantrelModules::Analytics;
namespace Cfg = VantrelModules::Configuration;
namespace JSON = VantrelModules::JSON;
namespace lp = VantrelModules::PuzzleCore::LevelPlaying;
using gameview::testing::kFrame;
using peers::AnalyticsCollectorPeer;

// A cannon of the power area's whose shot the test raises as the headless cannon fires: its
// object stays inactive, so it never aims by itself.
class MirroredCannon final : public board::GameCannon {
public:
    // The aim is set straight up by hand, because this cannon never works out one of its own. The
    // state is then handed to shoot_ just as a real shot would hand it over. Play calls this right
    // before the headless cannon's shot, so the power area hears of a shot that the headless
    // cannon alone puts on the board.
    void Fire() {
        aimingState.Main().direction = engine::Vector2(0.0f, 1.0f);
        shoot_(aimingState);
    }
};

// The master context of the front for the common decorator.
class FrontContext final : public A::IAnalyticsContextProvider {
public:
    explicit FrontContext(Fablewick::Analytics& front) : port_(front) {}
    // The value is asked of the port on each call and not kept, so an event carries the master
    // context of the moment it is decorated.
    std::string CreateContextString() override { return port_.MasterContextValue(); }

private:
    Fablewick::AnalyticsMasterContextPort port_;
};

// The analytics module built as the boot builds it, against one loopback collector (staging too,
// which the device is not selected for), the front over it with its session port and seagull
// logger in the level's services, and the decorators of the flow and the level plugged in.
class GameAnalyticsPlay : public playlevel_test::HeadlessPlayFlowTest {
protected:
    GameAnalyticsPlay() {
        // The collector has to run before its URLs are read into the settings further down.
        collector.Start(0);
        // Preferences, the activity manager and the secret source are static and outlive a
        // fixture. They are brought to a known state before anything is built that could read
        // them.
        engine::PlayerPrefs::DeleteAll();
        ::VantrelPrefStore::ResetForNewRun();
        VantrelModules::DeviceUtils::ActivityManager::ResetForNewRun();
        ::VantrelPrefsExtensions::SetGameSecretSource([] { return std::string("e2e-secret"); });
        scope->UseAssembly("com.vantrel.analytics");
        A::RegisterAnalyticsEventsTypes(scope.Get());
        A::Module::RegisterAnalyticsModuleTypes(scope.Get());
        A::RegisterAnalyticsSystemTypes(scope.Get());
        lp::RegisterGameFlowAnalyticsTypes(scope.Get());
        Fablewick::RegisterGameAnalyticsTypes(scope.Get());
        // Production and staging share one collector here, so the test's counts of exactly 1 rest
        // on an id that staging does not select.
        systemInfo->deviceId = UnselectedDevice();
        clock->ticks = runtime::util::DateTime(2024, 3, 31, 12, 0, 0, runtime::util::DateTimeKind::Utc).Ticks();
        // This is a reference to the shared current settings, not a copy. The endpoints, clock and
        // file system are therefore all in place before the builder runs.
        A::VantrelAnalyticsSettings& settings = A::VantrelAnalyticsSettings::Current();
        settings.endpoints.productionCollectUrls = {collector.CollectUrl()};
        settings.endpoints.stagingCollectUrls = {collector.CollectUrl()};
        settings.endpoints.productionCountUrls = {collector.CountUrl()};
        settings.endpoints.stagingCountUrls = {collector.CountUrl()};
        settings.requestTimeoutSeconds = 10.0;
        settings.clock = clock;
        settings.fileSystem = upload_test::FileSystemOver(folder.path);
        settings.deviceFacts = [] { return A::Events::ClientDeviceFacts{}; };
        // The test later expects every accepted event to be counted under this id, so it is set
        // before the builder receives it.
        installId->Set("install-e2e");
        A::VantrelAnalyticsSystemBuilder builder(systemInfo, std::make_shared<analytics_system_test::Sections>(),
                                                 std::make_shared<analytics_system_test::NoCrash>(),
                                                 std::make_shared<analytics_system_test::FixedConstants>(), installId);
        system = std::dynamic_pointer_cast<A::VantrelAnalyticsSystem>(builder.Build());

        // The front logs through system->analytics, so it can only be built once the system
        // exists. The destructor takes the two down in the opposite order.
        front = std::make_unique<Fablewick::Analytics>(std::make_shared<game_analytics_test::SetGates>(), gameEvents, *flowEvents, nullptr,
                                                       system->analytics, nullptr);
        front->HookIntoGameCore(*flowStack);
        Fablewick::AddGameMasterContextFlows(*front);
        // This decorator supplies the master context and the flow location that the test looks for
        // on both events. It is registered before any level is played, so both events are logged
        // with it in place.
        analytics().RegisterDecorator(std::make_shared<VantrelModules::PuzzleGames::GameCore::Analytics::BasicEventDecorator>(
            flowStack, nullptr, std::make_shared<FrontContext>(*front)));
        levelAnalytics = lp::BuildLevelAnalytics(system->analytics, nullptr, *flowEvents, nullptr, nullptr);
        // The aiming listener is shared with this decorator, which adds the level's session id to
        // the events.
        analytics().RegisterDecorator(std::make_shared<lp::BasicMissionEventDecorator>(aiming));

        // A seagull in every level, shown by the real effect.
        seagullConfig.IsActive = true;
        seagullConfig.SpawnIntervalInLevelEnds = 0;
        // The manager gets the configuration through a lambda over the fixture's field, so it sees
        // the field as it is when asked and not as it was here.
        seagull->manager = std::make_shared<board::SeagullManager>(nullptr, [this] { return seagullConfig; });
        seagull->spawnSeagull = [](const board::SeagullSetupParameters& parameters, int layer) -> std::shared_ptr<board::ISeagullFlight> {
            // Without an effect pool there is nothing to show the bird with, so no flight is
            // returned.
            if (!effects::EffectPool::Instance) return nullptr;
            return leveleffects::SpawnSeagullFlight(*effects::EffectPool::Instance, parameters, layer);
        };
        // The real logger is wrapped so that the fixture also counts the calls. Play waits for
        // that count to leave zero before it lets the first shot go.
        seagull->logSeagullSeen = [this, log = Fablewick::SeagullSeenLogger(*front)](bool hit) {
            ++seagullLogs;
            log(hit);
        };
        // This only fills the fixture's own context. Play puts it in force with a Scope for as
        // long as the level runs.
        turnModules.seagull = seagull;

        // The power cats' slots; their shot is the mirrored cannon's.
        hud::PowerAreaServices powerServices;
        powerServices.gameEvents = gameEvents;
        powerServices.pieceDatabase = environment->services.pieceDatabase;
        powerArea = std::make_shared<hud::PowerArea>(powerServices);
        // UsePower looks up the slot of whichever enabled colour comes first and uses it directly,
        // so each colour a level may enable needs its slot here.
        for (const board::MatchFlag& colour : {board::MatchFlag::Yellow, board::MatchFlag::Red, board::MatchFlag::Blue, board::MatchFlag::Green})
            powerArea->AddSlot(colour);
        cannonObject_ = engine.CreateGameObject("MirroredCannon");
        // The object is switched off before the cannon is added, so the component is at no time on
        // an active object.
        cannonObject_->SetActive(false);
        mirrored = cannonObject_->AddComponent<MirroredCannon>();
        powerArea->gameCannon = mirrored;
        environment->parts.powerArea = powerArea;

        board::LevelSessionServices sessionServices = SessionServices(std::make_shared<gameview::testing::MemoryPrefs>());
        sessionServices.gameEvents = gameEvents;
        // The session reports through the same front as the seagull, so both events pass the same
        // decorators and reach the same collector.
        sessionServices.analytics = std::make_shared<Fablewick::SessionAnalyticsPort>(*front);
        board::TutorialServices tutorial;
        tutorial.events = gameEvents;
        tutorial.views = std::make_shared<board::ScriptedTutorialViews>(true);
        sessionServices.makeTutorial = board::MakeTutorialFactory(tutorial);
        playlevel_test::PlayLevelServices services;
        services.controllers = controllers;
        services.music = music;
        services.gameEvents = gameEvents;
        // Composing comes last because it takes the services filled in above. The local services
        // object is moved from and must not be used after this.
        Compose(std::move(services), sessionServices);
    }
    ~GameAnalyticsPlay() override {
        // Play ends first, while everything it logs to is still there. Then the level analytics
        // and the front go before the system whose analytics they were built over. The static
        // state set in the constructor is cleared last, so the next test does not inherit it.
        EndPlay();
        levelAnalytics.reset();
        front.reset();
        system.reset();
        VantrelModules::DeviceUtils::ActivityManager::ResetForNewRun();
        ::VantrelPrefsExtensions::SetGameSecretSource({});
    }

    // The reference points into system, so it is good only after the constructor has built that
    // and until the destructor resets it.
    A::IAnalytics& analytics() { return *system->analytics; }

    static std::string UnselectedDevice() {
        // Ids are tried in order, device-0, then device-1 and so on, and the first that staging
        // does not select is returned. The choice is the same on every run and keeps working if
        // the modulo changes.
        for (int n = 0;; ++n)
            if (std::string id = "device-" + std::to_string(n); !A::SelectsForStaging(id, analytics_system_test::kStagingModulo)) return id;
    }

    // Plays level 3 of "Main": no shot until the seagull has flown by, then a full power cat is
    // used with the next shot, then aimed shots to the end.
    void Play() {
        const std::optional<levels::LevelProxy> level = board::FindShippedLevel("level-03");
        ASSERT_TRUE(level.has_value());
        flow = flowFactory->CreateCorePlayFlow(*level, context);
        // Declared before the fiber, so it is destroyed after it: the modules stay in force until
        // the fiber is gone.
        board::TurnModuleContext::Scope modules(turnModules);
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(flow));
        bool seagullGone = false;
        // At most 43,200 frames are run. A level that never ends leaves the loop at that limit and
        // is reported by the check below it, instead of hanging the test run.
        for (int frame = 0; frame < 60 * 60 * 12 && !fiber.IsTerminated(); ++frame) {
            engine.Step(kFrame);
            fiber.Step();
            // The step just made may have ended the flow, and then there is no turn left to ask
            // for a shot.
            if (fiber.IsTerminated()) break;
            seagullGone = seagullGone || seagullLogs > 0;
            const Shot shot = ShotReady();
            // Both conditions must hold: the board is ready for a shot, and the seagull has been
            // logged. Until then frames go by without a shot, so the bird's flight is not cut
            // short by the level's end.
            if (!shot || !seagullGone) continue;
            if (!powerUsed) {
                UsePower(*shot.session);
                // UsePower runs hundreds of engine frames, so the shot read above is out of date.
                // The next round asks for a fresh one.
                continue;
            }
            const engine::Vector2 muzzle = board::MuzzleBelowLowestPiece(*shot.board);
            // The mirrored cannon fires first, so the power area has been told of the shot before
            // the bubble leaves the headless cannon. The flag is cleared at once, so just the one
            // shot after the tap is mirrored.
            if (powerActive) {
                mirrored->Fire();
                powerActive = false;
            }
            cannon.Fire(muzzle, board::AutoAimer(*shot.session, *shot.board, *shot.turn).ChooseAngle(muzzle));
        }
        EXPECT_TRUE(fiber.IsTerminated()) << "the flow did not end";
    }

    // Fills the first enabled cat and taps it; the shot that follows carries its combo.
    void UsePower(board::LevelSession& session) {
        const std::vector<board::MatchFlag> colours = session.AdjustedEnabledPowerupColors();
        // A fatal check returns from this method only and needs it to return void. It guards
        // front(), which must not be called on an empty list.
        ASSERT_FALSE(colours.empty());
        powerColour = colours.front();
        powers::GamePowers::Power& power = *(*session.Powers())[*powerColour];
        // The whole MaxValue is added in one go instead of being earned by matches. The test later
        // finds this colour reported as 100 in the combo event.
        power.AddValue(power.MaxValue, *powerColour, engine::Vector3(0, 0, 0));
        // Only the engine is stepped here, not the play fiber, so the fill can run its course
        // while the level flow stands still. The same wait after the tap lets the activation
        // finish before the next shot.
        for (int i = 0; i < 200; ++i) engine.Step(kFrame);
        powerArea->FindSlot(*powerColour)->ChargerClicked();
        for (int i = 0; i < 200; ++i) engine.Step(kFrame);
        // The first flag is never cleared, which keeps Play to one power per level. The second
        // lasts until the next shot.
        powerUsed = true;
        powerActive = true;
    }

    bool collectorSaw(const std::string& name) const { return collector.CountOfEvent(name) > 0; }

    // Frames until the collector holds both events (at most 30 s), the peer answering on its thread.
    void SettleUploads() {
        // The deadline is in real time because the collector answers on its own thread, whose pace
        // has nothing to do with simulated frames. Running out of time raises no failure here; the
        // test's event counts show it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while ((!collectorSaw("powerCombo") || !collectorSaw("SeagullSeen")) && std::chrono::steady_clock::now() < deadline) {
            engine.Step(kFrame);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // An upload sent in the last frame may still be on its way: the collector's counts are
        // read once none is, so that they agree with each other.
        engine.webWorkers().WaitIdle();
    }

    // The accepted records of an event, each by its parameters' names.
    std::vector<std::map<std::string, std::string>> Records(const core::reflection::TypeInfo* type) const {
        // The definition ties the names sent over the wire to the members' names. Records are
        // found by the wire name and returned under the member name, so the test can ask for
        // WasHit or LevelNumber.
        const A::EventDefinition definition = A::EventDefinitions::GenerateDefinition(type, nullptr);
        std::vector<std::map<std::string, std::string>> records;
        for (const std::string& text : collector.AcceptedEvents()) {
            const JSON::HashtablePtr record = JSON::MiniJSON::jsonDecode(text).tryHashtable();
            if (record->getString("eventName") != definition.EventAttribute.EventName) continue;
            std::map<std::string, std::string> named;
            // A parameter absent from the record gets no entry, so count() tells whether it was
            // sent. Values are encoded as JSON again: the text main comes back with its quotes,
            // while the number 1 comes back as a bare 1.
            for (const A::EventParamDefinition& param : definition.EventParams)
                if (record->ContainsKey(param.ParamName)) named[param.MemberName] = JSON::MiniJSON::jsonEncode(record->get(param.ParamName));
            records.push_back(std::move(named));
        }
        return records;
    }

    // Declared first and so destroyed last of these members, which keeps the types registered
    // while the others are torn down.
    core::reflection::ScopedRegistry scope;
    upload_test::TempFolder folder;
    AnalyticsCollectorPeer collector{{analytics_system_test::kAppId, "vantrel", analytics_system_test::kSecret, "AppSig"}};
    std::shared_ptr<analytics_test::FakeSystemInfo> systemInfo = std::make_shared<analytics_test::FakeSystemInfo>();
    std::shared_ptr<analytics_test::MemoryInstallId> installId = std::make_shared<analytics_test::MemoryInstallId>();
    std::shared_ptr<analytics_test::FakeClock> clock = std::make_shared<analytics_test::FakeClock>();
    std::shared_ptr<A::VantrelAnalyticsSystem> system;

    // The music and the controllers below keep this log's address, so it is declared before them.
    playlevel_test::Log playLog;
    std::shared_ptr<board::GameEventBus> gameEvents = std::make_shared<board::GameEventBus>();
    std::shared_ptr<playlevel_test::RecordingMusic> music = std::make_shared<playlevel_test::RecordingMusic>(&playLog);
    std::shared_ptr<playlevel_test::ScriptedControllers> controllers = std::make_shared<playlevel_test::ScriptedControllers>(&playLog);
    board::LevelSessionIdPatchup patchup{flowEvents};
    std::shared_ptr<screens::FlowStack> flowStack = std::make_shared<screens::FlowStack>();
    std::shared_ptr<lp::CannonAimingListener> aiming = std::make_shared<lp::CannonAimingListener>();
    std::unique_ptr<Fablewick::Analytics> front;
    std::shared_ptr<lp::LevelAnalytics> levelAnalytics;

    board::SeagullConfig seagullConfig;
    std::shared_ptr<board::SeagullServices> seagull = std::make_shared<board::SeagullServices>();
    board::TurnModuleContext turnModules;
    std::shared_ptr<hud::PowerArea> powerArea;
    // A plain pointer that does not own the cannon: the component belongs to the object the engine
    // created.
    MirroredCannon* mirrored = nullptr;
    // Empty until UsePower has picked a colour; the test checks that before reading it.
    std::optional<board::MatchFlag> powerColour;
    bool powerUsed = false;
    bool powerActive = false;
    int seagullLogs = 0;

private:
    engine::GameObject* cannonObject_ = nullptr;
};

TEST_F(GameAnalyticsPlay, AHeadlessLevelSendsItsSeagullAndPowerComboWithTheDecoratorsParameters) {
    Play();
    // The uploads are waited for before anything is counted, since the level can end while events
    // are still on their way.
    SettleUploads();
    ASSERT_NE(flow->FinalLevelAttempt(), nullptr);
    EXPECT_EQ(flow->FinalLevelAttempt()->FinalEndState(), lp::LevelEndState::Completed);
    const std::shared_ptr<board::LevelSession> session = LastSession();
    ASSERT_NE(session, nullptr);

    EXPECT_EQ(collector.CountOfEvent("SeagullSeen"), 1);
    EXPECT_EQ(collector.CountOfEvent("powerCombo"), 1);
    // Each accepted event must carry the install id, not only the two looked at below, so the
    // count for the id has to equal the total.
    EXPECT_EQ(collector.CountOfInstallId("install-e2e"), static_cast<int>(collector.AcceptedEvents().size()));

    const auto gulls = Records(core::reflection::TypeOf<Fablewick::Analytics::SeagullSeenEvent>());
    ASSERT_EQ(gulls.size(), 1u);
    const auto combos = Records(core::reflection::TypeOf<Fablewick::Analytics::PowerComboEvent>());
    ASSERT_EQ(combos.size(), 1u);
    for (const auto* record : {&gulls[0], &combos[0]}) {
        // The common decorator's master context and flow, the level decorator's session.
        EXPECT_EQ(record->count("Context") ? record->at("Context") : "", "\"main\"");
        // The quotes are part of the expected text because Records returns values as JSON. A
        // missing parameter gives an empty string, which cannot match and shows up as an ordinary
        // failed comparison.
        EXPECT_EQ(record->count("LevelSessionId") ? record->at("LevelSessionId") : "", "\"" + session->SessionId.id + "\"");
        EXPECT_TRUE(record->count("FlowLocation"));
    }
    // Only the parameter's presence is checked, so the test does not depend on whether a shot met
    // the bird.
    EXPECT_TRUE(gulls[0].count("WasHit"));
    // The combo: one cat from full, of the level's enabled colours, over the attempt and the aim.
    const std::map<std::string, std::string>& combo = combos[0];
    ASSERT_TRUE(powerColour.has_value());
    EXPECT_EQ(combo.at("PowersUsedCount"), "1");
    EXPECT_EQ(combo.at("PurchaseCount"), "0");
    EXPECT_EQ(combo.at("AvailableCount"), std::to_string(session->AdjustedEnabledPowerupColors().size()));
    // Parameters are named after the colour: if Red was used, Red must be 100 and RedUses must be
    // 1.
    EXPECT_EQ(combo.at(powerColour->ToString()), "100");
    EXPECT_EQ(combo.at(powerColour->ToString() + "Uses"), "1");
    // The other enabled colours took no part; a colour the level does not have is left out.
    const std::vector<board::MatchFlag> enabled = session->AdjustedEnabledPowerupColors();
    for (const board::MatchFlag& colour : {board::MatchFlag::Blue, board::MatchFlag::Red, board::MatchFlag::Green, board::MatchFlag::Yellow}) {
        if (colour == *powerColour) continue;
        const std::string name = colour.ToString();
        // A colour the level lacks must send neither parameter, so the two counts add up to 0. An
        // enabled but unused colour does send both, with -1 for its value and 0 for its uses.
        if (std::find(enabled.begin(), enabled.end(), colour) == enabled.end()) {
            EXPECT_EQ(combo.count(name) + combo.count(name + "Uses"), 0u) << name;
        } else {
            EXPECT_EQ(combo.count(name) ? combo.at(name) : "", "-1") << name;
            EXPECT_EQ(combo.count(name + "Uses") ? combo.at(name + "Uses") : "", "0") << name;
        }
    }
    // Pink is not among the colours looped over above, so its absence is checked by itself.
    EXPECT_EQ(combo.count("PinkUses"), 0u);
    EXPECT_EQ(combo.at("LevelNumber"), "3");
    EXPECT_TRUE(combo.count("LevelSecondsAimed"));
}

TEST(ShippedProgressionMilestones, TheBuiltInConfigurationReadsIntoTheSection) {
    engine::Engine eng;
    // The data folder is set before the built-in document is read.
    eng.application().dataPath = BUBBLES_DATA_DIR;
    core::reflection::ScopedRegistry scope;
    core::reflection::RegisterCoreReflectionTypes(scope.Get());
    Cfg::RegisterRuntimeConfigTypes(scope.Get());
    A::RegisterAnalyticsExternalTypes(scope.Get());
    // The serializer is reset once this test's types are registered, and again after the section
    // is read, so nothing it holds carries over between this registry and another test's.
    JsonSerializer::Reset();

    Cfg::DefaultConfigurationRuntimeGetter document;
    Cfg::ConfigurationData data(document.Get());
    Cfg::ConfigurationTypesCollector collector;
    Cfg::ConfigurationFactory factory(collector);
    auto configuration = std::make_shared<Cfg::ConfigurationRepository>();
    // The factory makes the section objects from the parsed document, using the types registered
    // above. The repository then hands one out by its type, and a null result means the section
    // was not there.
    configuration->Set(data.GetConfigurationVersion(), factory.GenerateInstances(data));
    const auto section = configuration->GetConfig<A::ExternalAnalyticsProgressionEventsConfig>();
    JsonSerializer::Reset();

    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->Enabled);
    // The lists are compared whole, so an added, dropped or reordered value in the shipped
    // configuration fails here and has to be changed in both places.
    EXPECT_EQ(section->TrackedLevels.Values, (std::vector<int>{5, 10, 20, 30, 50, 100}));
    EXPECT_EQ(section->TrackedLevels.InFirst24Hours, (std::vector<int>{5, 10, 20}));
    EXPECT_EQ(section->TrackedChapters.Values, (std::vector<int>{1, 2, 3, 5}));
    EXPECT_EQ(section->TrackedChapters.InFirst24Hours, (std::vector<int>{1, 2}));
    // Every first-day value is one the module tracks at any time too.
    for (const A::TrackedValues* tracked : {&section->TrackedLevels, &section->TrackedChapters})
        for (int value : tracked->InFirst24Hours)
            EXPECT_NE(std::find(tracked->Values.begin(), tracked->Values.end(), value), tracked->Values.end()) << value;
}

}  // namespace
