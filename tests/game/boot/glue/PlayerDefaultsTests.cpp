// A new player's defaults and the upgrader handed to the store, the send-lives pacing on a fake
// clock with its signed stored time, and the game statistics' freebie count.
#include "tests/game/boot/glue/GlueStoreFixture.h"
#include "tests/game/boot/glue/ProviderFakes.h"

#include "game/boot/glue/PlayerDefaults.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/liveops/features/RegisterLiveopsFeaturesTypes.h"
#include "services/liveops/features/data/FeatureManagerPersistableState.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "runtime/util/time/DeviceClock.h"

#include <gmock/gmock.h>

#include <map>
#include <string>

namespace glue_test {
namespace {

using Fablewick::InventoryPersistableState;
using Fablewick::SendLivesAtStartManager;
using runtime::util::DateTime;
using runtime::util::DateTimeKind;
using runtime::util::TimeSpan;
namespace JSON = VantrelModules::JSON;

// Builds the lives and tournament sections that the tests below configure. The default of 0
// seconds switches the send-lives offer off, which suits the tests that only need the two
// maximums.
std::shared_ptr<VantrelModules::Configuration::ConfigurationGetterFactory> Sections(int notLoggedInMaxLives, int tournamentMaxLives,
                                                                                   int minSecondsBetweenSendLives = 0) {
    auto lives = std::make_shared<game::LivesConfig>();
    lives->NotLoggedInMaxlives = notLoggedInMaxLives;
    // 99 is used by no expectation, so a default taken from the logged-in maximum by mistake would
    // show up as 99 lives.
    lives->LoggedInMaxlives = 99;
    lives->MinSecondsBetweenShowSendLivesAtStart = minSecondsBetweenSendLives;
    auto tournament = std::make_shared<Fablewick::TournamentConfig>();
    tournament->LifeRegenerationMaxCount = tournamentMaxLives;
    return std::make_shared<VantrelModules::Configuration::ConfigurationGetterFactory>(ConfigurationWith(lives, tournament));
}

// Runs the real builder and takes the initialization data out of the system it makes. The tests
// pass this data on to the store's start.
Vantrel::UserSettingsInitializationData InitializationOver(std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory> sections) {
    auto system = std::dynamic_pointer_cast<Fablewick::UserSettingsInitializationSystem>(
        Fablewick::UserSettingsInitializationSystemBuilder(std::move(sections)).Build());
    // ASSERT_NE returns without a value and so can't be used in a function that returns one.
    // EXPECT_NE records the failure, and the next line then returns empty data instead of reading
    // a null system.
    EXPECT_NE(system, nullptr);
    return system ? system->userSettingsInitializationData : Vantrel::UserSettingsInitializationData{};
}

class PlayerDefaultsTest : public GlueStoreTest {};

TEST_F(PlayerDefaultsTest, ANewPlayerStartsWithTheTournamentAndTheNotLoggedInLivesMaximum) {
    // Nothing has been saved yet, so this start is a new player's: 5 becomes "Life" and 3 becomes
    // "TournamentLife". Comparing the whole map also rules out further items.
    Vantrel::UserSettingsManager& store = Boot(InitializationOver(Sections(5, 3)));
    EXPECT_EQ(store.GetSettings<InventoryPersistableState>()->items, (std::map<std::string, int>{{"Life", 5}, {"TournamentLife", 3}}));
    store.SaveLocalSettings();
    // The saved text is searched for the inventory's part, items under "it" in the object "in", so
    // the other settings objects in the table don't matter.
    EXPECT_NE(device.Stored(Vantrel::UserSettingsManager::PREFS_LOCAL_PRIVATE_USER_SETTINGS).find(R"("in":{"it":{"Life":5,"TournamentLife":3}})"),
              std::string::npos)
        << device.Stored(Vantrel::UserSettingsManager::PREFS_LOCAL_PRIVATE_USER_SETTINGS);
}

TEST_F(PlayerDefaultsTest, AReturningPlayersStoredItemsGoThroughTheConverterNotTheDefaults) {
    Vantrel::UserSettingsManager& first = Boot(InitializationOver(Sections(5, 3)));
    // 1 differs from both configured lives maximums, 5 and 8, so the value can be traced to the
    // save.
    first.GetSettings<InventoryPersistableState>()->items["Life"] = 1;
    first.SaveLocalSettings();
    const std::string stored = device.Stored(Vantrel::UserSettingsManager::PREFS_LOCAL_PRIVATE_USER_SETTINGS);

    // The second start is configured with 8 and 8. If the defaults were applied again, an 8 would
    // turn up in the items.
    Vantrel::UserSettingsInitializationData data = InitializationOver(Sections(8, 8));
    int converted = 0;
    // The original converter is copied out first. The wrapper below replaces
    // data.versionConverter, and it needs the copy to call the original.
    auto upgrade = data.versionConverter;
    // The wrapper holds converted and upgrade by reference, so both must stay alive as long as the
    // store may call it. Here they are locals of the test.
    data.versionConverter = [&](const JSON::HashtablePtr& privateSettings, const JSON::HashtablePtr& publicSettings) {
        ++converted;
        upgrade(privateSettings, publicSettings);
    };
    Vantrel::UserSettingsManager& again = Boot(std::move(data));
    // At least one call is required, and the exact number is left open.
    EXPECT_GE(converted, 1);
    // Life is the 1 saved by the first run and TournamentLife its default of 3; neither comes from
    // the new maximums.
    EXPECT_EQ(again.GetSettings<InventoryPersistableState>()->items, (std::map<std::string, int>{{"Life", 1}, {"TournamentLife", 3}}));
    again.SaveLocalSettings();
    EXPECT_EQ(device.Stored(Vantrel::UserSettingsManager::PREFS_LOCAL_PRIVATE_USER_SETTINGS), stored) << "a table at the current version is left as it is";
}

TEST_F(PlayerDefaultsTest, WithoutTheInventorysSettingsObjectTheDefaultsAreAnErrorInTheLogAndTheStoreStillStarts) {
    Vantrel::UserSettingsInitializationData data = InitializationOver(Sections(5, 3));
    // The current store is dropped and the device started again, because this test boots with a
    // registry of its own choice.
    device.store.reset();
    device.Start();
    // The recording starts before Boot because the error is logged while the store starts.
    auto log = device.RecordLog();
    // SettingsRegistry::Game() is used as it stands, without the inventory's object, so the
    // new-player defaults have nothing to be written to.
    Vantrel::UserSettingsManager& store = device.Boot(Vantrel::SettingsRegistry::Game(), std::move(data));
    EXPECT_EQ(Vantrel::UserSettingsManager::Instance(), &store);
    // A settings type that is not registered gives null, so callers have to be ready for it.
    EXPECT_EQ(store.GetSettings<InventoryPersistableState>(), nullptr);
    EXPECT_TRUE(log->Contains("the inventory's settings object \"in\"")) << "the lost defaults are reported";
}

// The feature manager's data of older versions, as a returning player's device has it stored.
class StoredFeatureDataTest : public GlueStoreTest {
protected:
    // The live-ops feature types are added to the fixture's reflection registry before a test
    // starts the store.
    StoredFeatureDataTest() { VantrelModules::FeatureManager::RegisterLiveopsFeaturesTypes(registry.Get()); }

    // A start with `privateTable` stored as the private settings of the run before.
    Vantrel::UserSettingsManager& BootOver(const std::string& privateTable) {
        // The order matters: the old store goes first, the device starts, and the table is stored
        // before Boot, because the store reads its settings while starting.
        device.store.reset();
        device.Start();
        device.StoreSigned(Vantrel::UserSettingsManager::PREFS_LOCAL_PRIVATE_USER_SETTINGS, privateTable);
        // The feature settings are added on top of the glue's own registry, so the tests can read
        // the feature state and the inventory from one store.
        Vantrel::SettingsRegistry settings = GlueSettingsRegistry();
        VantrelModules::FeatureManager::RegisterFeatureSettings(settings);
        return device.Boot(std::move(settings), InitializationOver(Sections(5, 3)));
    }
    // Flattens the state into "type/id" texts that can be compared in one go, for example
    // "one-life-challenge/olc-1". An empty list means that no activated instance was read.
    static std::vector<std::string> Ids(const VantrelModules::FeatureManager::FeatureManagerPersistableState& state) {
        std::vector<std::string> ids;
        for (const auto& [type, record] : state.FeatureTypeDatas)
            for (const auto& instance : record->ActivatedFeatureInstanceDatas) ids.push_back(type + "/" + instance->Id());
        return ids;
    }

    // It is created for each test but not registered here, so that a test can also run without any
    // analytics.
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
};

TEST_F(StoredFeatureDataTest, OldFeatureDataIsUpgradedWhenTheSettingsAreReadAndAFailedStepIsReportedWithTheReadGoingOn) {
    // Registered before the first start, so that a failure during the read has somewhere to be
    // reported.
    Register<VantrelModules::Analytics::IAnalytics>(analytics);
    struct Case {
        const char* what;
        std::string stored;
        std::vector<std::string> instances;  // type/id of what "fmps" holds after the read
        std::vector<std::string> ended;
        std::vector<std::string> events;
    };
    // The first case moves the challenge from its old "olc" entry into the feature state, keeping
    // its id. The last has a version that can't be read: one event is sent, yet its "df" list
    // still arrives as "y", so a failed step does not throw away the rest.
    const Case cases[] = {
        {"a running one-life challenge of the first version",
         R"({"olc":{"rf":{"n":"one-life-challenge","id":"olc-1","sd":"03/01/2024 00:00:00","ed":"03/08/2024 00:00:00",)"
         R"("jed":"03/07/2024 00:00:00","mptd":86400.0,"m":{}},"csd":"03/02/2024 12:00:00","rv":2,"pr":5,"c":true}})",
         {"one-life-challenge/olc-1"}, {}, {}},
        {"the current version", R"({"fmps":{"sv":1,"fid":{},"df":["x"],"dfp":[],"st":7}})", {}, {"x"}, {}},
        {"a star tournament's old entry", R"({"srt":{"ost":{"a":1}}})", {}, {}, {"errorReportingFeatureUpgradeException"}},
        {"a version that is no number", R"({"fmps":{"sv":"one","fid":{},"df":["y"]}})", {}, {"y"}, {"errorReportingFeatureUpgradeException"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One recorder serves all the cases, so the events of the case before have to be cleared.
        analytics->events.clear();
        Vantrel::UserSettingsManager& store = BootOver(c.stored);
        const auto state = store.GetSettings<VantrelModules::FeatureManager::FeatureManagerPersistableState>();
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(Ids(*state), c.instances);
        EXPECT_EQ(state->DeactivatedFeatures, c.ended);
        EXPECT_EQ(analytics->Names(), c.events);
        // None of the stored tables has an inventory, so a wrongly applied default would show up
        // as a "Life" entry of 5.
        EXPECT_EQ(store.GetSettings<InventoryPersistableState>()->items.count("Life"), 0u) << "a returning player gets no new player's defaults";
    }
}

TEST_F(StoredFeatureDataTest, BeforeAnyAnalyticsIsRegisteredAFailedStepIsLoggedAsAnError) {
    // This test does not register the recorder, so the failure has to appear in the log. Recording
    // starts before the store does.
    auto log = device.RecordLog();
    Vantrel::UserSettingsManager& store = BootOver(R"({"lr":{"rf":{"n":"level-rush","id":"x"}}})");
    // The state object exists even though the upgrade of the "lr" entry failed, so the start went
    // through.
    EXPECT_NE(store.GetSettings<VantrelModules::FeatureManager::FeatureManagerPersistableState>(), nullptr);
    EXPECT_TRUE(log->Contains("errorReportingFeatureUpgradeException")) << "the failure is not lost";
    EXPECT_TRUE(log->Contains("FeatureType = level-rush"));
}

// The send-lives pacing on a device whose clock a test moves.
class SendLivesAtStartTest : public GlueStoreTest {
protected:
    // The device is started without booting a settings store: the pacing keeps its time in a
    // signed preference.
    SendLivesAtStartTest() { device.Start(); }
    // Each call makes a new manager. The last time lies in the preference, so a second manager
    // stands for the next run of the game.
    std::unique_ptr<SendLivesAtStartManager> Manager(int minSeconds) {
        auto sections = Sections(5, 3, minSeconds);
        return std::make_unique<SendLivesAtStartManager>(sections->GetConfiguration<game::LivesConfig>());
    }
    std::string Stored() const { return VantrelPrefStore::GetSignedString(SendLivesAtStartManager::kPreference, "<none>"); }

    // 2024-03-05 07:08:09 UTC, on a device two hours ahead of UTC.
    std::shared_ptr<engine::ManualDeviceClock> clock = std::make_shared<engine::ManualDeviceClock>(
        DateTime(2024, 3, 5, 7, 8, 9, DateTimeKind::Utc).Ticks(), TimeSpan(2, 0, 0).Ticks());
    // Members are initialised in the order of declaration and before the constructor body. The
    // clock therefore exists when it is installed here, and it is already in place when
    // device.Start() runs.
    runtime::util::ScopedDeviceClock scopedClock{clock};
};

TEST_F(SendLivesAtStartTest, TheOfferIsDueOnlyStrictlyAfterTheMinimumSinceTheLastReset) {
    struct Step {
        double advanceSeconds;  // before asking
        bool reset;             // ResetTimer after asking
        bool canShow;
    };
    struct Case {
        const char* name;
        int minSeconds;
        std::vector<Step> steps;
    };
    // With 60, the fourth row asks 0, 30, 60 and 60.5 seconds after its reset: exactly 60 is still
    // too early, and 60.5 is due. In the last row the second reset falls at 61 seconds, so 59
    // seconds later the offer is not due and 2 seconds after that, at 61, it is.
    const Case cases[] = {
        {"a minimum of 0 switches the offer off", 0, {{0, false, false}, {0, true, false}, {1000, false, false}}},
        {"a negative minimum switches the offer off", -5, {{0, false, false}, {100000, false, false}}},
        {"a fresh install with a positive minimum", 60, {{0, false, true}}},
        {"after a reset with 60", 60, {{0, true, true}, {0, false, false}, {30, false, false}, {30, false, false}, {0.5, false, true}}},
        {"a reset starts the wait again", 60, {{0, true, true}, {61, true, true}, {59, false, false}, {2, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins without a stored time. The clock runs on from case to case, which does
        // no harm because the steps depend on time differences.
        VantrelPrefStore::DeleteKey(SendLivesAtStartManager::kPreference);
        auto manager = Manager(c.minSeconds);
        int step = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(step++);
            clock->AdvanceSeconds(s.advanceSeconds);
            // The question comes before the reset, so a step's reset first shows in the answer of
            // the next step.
            EXPECT_EQ(manager->CanShowSendLivesAtStart(), s.canShow);
            if (s.reset) manager->ResetTimer();
        }
    }
}

TEST_F(SendLivesAtStartTest, TheLastTimeIsStoredSignedInUniversalTimeAndReadByTheNextRun) {
    auto manager = Manager(60);
    EXPECT_EQ(Stored(), "<none>");
    manager->ResetTimer();
    // The device's local time is 09:08:09, two hours ahead, so this text also shows that local
    // time was not stored.
    EXPECT_EQ(Stored(), "2024-03-05 07:08:09") << "universal time, no zone marker";
    EXPECT_EQ(manager->GetTimeToNextSendLives(), TimeSpan::FromSeconds(60));
    clock->AdvanceSeconds(90);
    // 60 seconds minus the 90 that passed gives -30. The result is not cut off at zero.
    EXPECT_EQ(manager->GetTimeToNextSendLives(), TimeSpan::FromSeconds(-30)) << "negative once due";

    // The clock is set to 30 seconds after the stored time, which is less than 60. The 31 seconds
    // added below make it 61, so the offer is due.
    clock->SetUtcTicks(DateTime(2024, 3, 5, 7, 8, 39, DateTimeKind::Utc).Ticks());
    EXPECT_FALSE(Manager(60)->CanShowSendLivesAtStart()) << "a new run reads the stored time";
    clock->AdvanceSeconds(31);
    EXPECT_TRUE(Manager(60)->CanShowSendLivesAtStart());
}

TEST_F(SendLivesAtStartTest, AnEmptyTamperedOrUnreadableStoredTimeCountsAsNeverSent) {
    struct Case {
        const char* name;
        std::function<void()> store;
    };
    // The tampered text is a well-formed time, so its format can't be the reason it is turned
    // down. The last text is the opposite case: properly signed, but in another date format.
    const Case cases[] = {
        {"nothing stored", [] { VantrelPrefStore::DeleteKey(SendLivesAtStartManager::kPreference); }},
        {"an empty text", [] { VantrelPrefStore::SetSignedString(SendLivesAtStartManager::kPreference, ""); }},
        {"a tampered text", [this] { device.Tamper(SendLivesAtStartManager::kPreference, "2024-03-05 07:08:09"); }},
        {"signed but another format", [] { VantrelPrefStore::SetSignedString(SendLivesAtStartManager::kPreference, "05/03/2024 07:08"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.store();
        // DateTime.MinValue is the value for "never sent", and all four cases end up there without
        // an exception.
        EXPECT_EQ(SendLivesAtStartManager::LastTimeLivesWereSent(), DateTime::MinValue);
        auto manager = Manager(60);
        EXPECT_TRUE(manager->CanShowSendLivesAtStart());
        // The manual clock stands still between the two calls, so both sides use the same present
        // time and can be compared exactly.
        EXPECT_EQ(manager->GetTimeToNextSendLives(), (DateTime::MinValue - DateTime::UtcNow()) + TimeSpan::FromSeconds(60));
        // The earliest date less 5 seconds can't be held in a DateTime. The result has to be
        // worked out with time spans, as in the line above, and is then simply negative.
        EXPECT_LT(Manager(-5)->GetTimeToNextSendLives(), TimeSpan()) << "no overflow below the earliest date";
    }
}

TEST_F(SendLivesAtStartTest, TheBuilderMakesTheManagerOverTheLivesSection) {
    auto system = std::dynamic_pointer_cast<Fablewick::SendLivesAtStartSystem>(Fablewick::SendLivesAtStartSystemBuilder(Sections(5, 3, 60)).Build());
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->sendLivesAtStartManager, nullptr);
    // No time has been stored in this test, so with a minimum of 60 the offer is due at once.
    EXPECT_TRUE(system->sendLivesAtStartManager->CanShowSendLivesAtStart());
    // The lives section is required, and a null one is refused at construction.
    EXPECT_THROW(SendLivesAtStartManager(nullptr), std::invalid_argument);
}

class GameStatsTest : public GlueStoreTest {};

TEST_F(GameStatsTest, TheFreebieCountIsStoredUnderGsFrAndAMergeKeepsTheLocalCount) {
    Fablewick::GameStatsManager stats;
    // The object can be built before the store exists, but asking for its state is then an
    // exception and not a null result.
    EXPECT_THROW(stats.GetState(), std::logic_error) << "no store yet";
    Boot();
    // The same object is used through the interface by which freebies are counted, so both views
    // must show one count.
    powers::IFreebieCounter& freebies = stats;
    EXPECT_EQ(freebies.NumFreebieUsed(), 0);
    freebies.SetNumFreebieUsed(3);
    EXPECT_EQ(stats.GetState()->NumFreebieUsed, 3);
    stats.Save();
    EXPECT_NE(device.Stored(Vantrel::UserSettingsManager::PREFS_LOCAL_PRIVATE_USER_SETTINGS).find(R"("gs":{"fr":3})"), std::string::npos);

    // The store is started again while stats stays the same object, so it must find the current
    // store at each call and not keep the old one.
    Boot();
    EXPECT_EQ(freebies.NumFreebieUsed(), 3) << "read back after a restart";

    Fablewick::GameStatsManager::PersistableState cloud;
    cloud.NumFreebieUsed = 9;
    // The local 3 has to survive a merge with a cloud count of 9: neither the larger value nor the
    // sum is taken.
    stats.GetState()->MergeFromOther(cloud, &cloud);
    EXPECT_EQ(stats.GetState()->NumFreebieUsed, 3);
}

}  // namespace
}  // namespace glue_test
