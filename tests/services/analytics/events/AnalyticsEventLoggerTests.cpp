// The logging pipeline over recording ports: the record and its keys, missing required values,
// decorators, the staging split and the unregistered-device path.
#include "AnalyticsFakes.h"

#include "core/fibers/FiberCtrl.h"
#include "core/reflection/AssembliesScanner.h"
#include "core/reflection/ClassBuilder.h"
#include "engine/scene/Engine.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/util/time/DateTime.h"
#include "services/analytics/events/AnalyticsEventLogger.h"
#include "services/analytics/events/AnalyticsModuleEvents.h"
#include "services/analytics/events/RecordingEventPorts.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace VantrelModules::Analytics;
using namespace analytics_test;
using core::reflection::Registry;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using JSON = VantrelModules::JSON::JsonValue;

// Ticks are 100 ns units counted from year 1, so 10,000,000 make a second. Subtracting the Unix
// epoch's 621,355,968,000,000,000 ticks leaves 17,040,672,000,000,000, which is the 1,704,067,200
// s below. The two constants must change together.
constexpr std::int64_t kTicks2024 = 638'396'640'000'000'000;  // 2024-01-01 UTC
constexpr double kUnix2024 = 1704067200.0;

// A game event with one parameter of each type, registered as the game's events are.
class ShopEvent : public BasicEvent {
public:
    // This text, not the C++ class name, is what a requiredParamMissing report carries in s_param2
    // for this event.
    static constexpr std::string_view QualifiedName = "Tests.ShopEvent";
    // One constant serves both Attribute() and Describe(), so the name an event reports at run
    // time can't drift from the one its definition was computed from.
    static constexpr VantrelAnalytics::EventAttribute kEvent{"shopOpened", true};
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return "Tests"; }
    VantrelAnalytics::OptionalParam<std::string> Placement;
    VantrelAnalytics::OptionalParam<int> Coins;
    VantrelAnalytics::OptionalParam<double> Price;
    VantrelAnalytics::OptionalParam<bool> FirstVisit;
    VantrelAnalytics::OptionalParam<runtime::util::DateTime> OfferEnds;

    // The single list of parameters. Params() reads an instance's values through it and Describe()
    // registers the same entries, so a field left out here would be neither described nor listed
    // for a record.
    static auto Members() {
        return std::make_tuple(EventParamField("Placement", &ShopEvent::Placement), EventParamField("Coins", &ShopEvent::Coins),
                               EventParamField("Price", &ShopEvent::Price), EventParamField("FirstVisit", &ShopEvent::FirstVisit),
                               EventParamField("OfferEnds", &ShopEvent::OfferEnds));
    }
    std::vector<EventParam> Params() const override { return ListParams(*this, Members()); }
    static void Describe(Registry& registry) {
        // Naming BasicEvent as the base brings the inherited parameters into the definition. That
        // is why a ShopEvent record also has ConfigVersion and UserLives among its integer
        // columns, next to its own Coins.
        auto builder = registry.Class<ShopEvent>().Base<BasicEvent>().Attribute(kEvent);
        DescribeEventParams(builder, Members());
    }
};

// Not registered: it has no definition.
class UnknownEvent : public AnalyticsEvent {
public:
    VantrelAnalytics::EventAttribute Attribute() const override { return {"unknown", true}; }
    std::string_view Category() const override { return {}; }
    std::vector<EventParam> Params() const override { return {}; }
};

// Fills the lives and the configuration version, so that no required parameter of a BasicEvent is missing.
class CommonDecorator : public IEventDecoratorOf<BasicEvent> {
public:
    void Decorate(BasicEvent& event) override {
        // Supplies UserLives. A decorator that skips this call leaves a required value open, and
        // each ShopEvent logged is then preceded by a requiredParamMissing record.
        event.SetInventoryManagerParameters(lives);
        event.SetPuzzleCoreCommonProperties("MapFlow", 7, "ctx");
    }
    int lives = 5;
};

// The test and the logger share ownership of every port. A test can therefore read what was
// recorded after the logger is gone, and change the clock or the install id under a running
// logger.
struct Ports {
    std::shared_ptr<RecordingEventsUploader> production = std::make_shared<RecordingEventsUploader>();
    std::shared_ptr<RecordingEventsUploader> staging = std::make_shared<RecordingEventsUploader>();
    std::shared_ptr<RecordingEventsUploader> unregistered = std::make_shared<RecordingEventsUploader>();
    std::shared_ptr<RecordingEventCountLogger> productionCounts = std::make_shared<RecordingEventCountLogger>();
    std::shared_ptr<RecordingEventCountLogger> stagingCounts = std::make_shared<RecordingEventCountLogger>();
    std::shared_ptr<RecordingUnregisteredDeviceSession> session = std::make_shared<RecordingUnregisteredDeviceSession>();
    std::shared_ptr<MemoryInstallId> installId = std::make_shared<MemoryInstallId>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

class AnalyticsEventLoggerTest : public ::testing::Test {
protected:
    // The order matters: the assembly is chosen first, then the module's events and ShopEvent are
    // registered, and only then are the definitions computed from what the scanner finds. An event
    // described after that point would have no definition and its lookup would throw.
    AnalyticsEventLoggerTest() {
        scope->UseAssembly("com.vantrel.analytics");
        RegisterAnalyticsEventsTypes(scope.Get());
        ShopEvent::Describe(scope.Get());
        auto scanner = VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create();
        definitions = std::make_shared<EventDefinitions>(AnalyticsDatabase::Compute(*scanner), *scanner);
        // With an install id the device counts as registered, which is the normal path. Tests of
        // the unregistered path reset this value.
        ports.installId->id = "install-1";
        ports.clock->ticks = kTicks2024 + 1234567;  // 0.1234567 s past the hour
    }

    // The default modulo of 0 selects no user for staging, so tests that don't ask for it see
    // records in the production store alone. The ports are copied from the fixture at the time of
    // the call, so replacing them afterwards doesn't affect a logger already made.
    std::unique_ptr<AnalyticsEventLogger> MakeLogger(std::string userId = "device-b", int modulo = 0) {
        AnalyticsEventLogger::Setup setup;
        setup.definitions = definitions;
        setup.productionUploader = ports.production;
        setup.stagingUploader = ports.staging;
        setup.unregisteredDeviceUploader = ports.unregistered;
        setup.productionCountLogger = ports.productionCounts;
        setup.stagingCountLogger = ports.stagingCounts;
        setup.unregisteredDeviceSession = ports.session;
        setup.installId = ports.installId;
        setup.clock = ports.clock;
        setup.userId = std::move(userId);
        setup.sessionId = "session-1";
        setup.platform = PlatformOfDeviceType("FireOS");
        setup.versionName = "5.1.3";
        setup.versionCode = 412;
        setup.sendToStagingModulo = modulo;
        // A plain pointer, not shared ownership: the pool has to outlive the logger. It does,
        // because the tests hold their loggers in locals that end before the fixture's members are
        // destroyed.
        setup.fiberPool = &pool;
        auto logger = std::make_unique<AnalyticsEventLogger>(std::move(setup));
        // Registered here so that a bare ShopEvent() has its required values and yields exactly
        // one record. Without it, tests that expect one stored record would find a report as well.
        logger->RegisterDecorator(std::make_shared<CommonDecorator>());
        return logger;
    }

    // Returns the keys in the record's own iteration order, unsorted. The caller decides whether
    // order counts by matching with ElementsAre or UnorderedElementsAre.
    static std::vector<std::string> Keys(const VantrelModules::JSON::HashtablePtr& record) {
        std::vector<std::string> keys;
        for (const auto& entry : *record) keys.push_back(entry.first);
        return keys;
    }
    static std::vector<std::string> Names(const RecordingEventsUploader& uploader) {
        std::vector<std::string> names;
        for (const auto& record : uploader.stored) names.push_back(record->getString("eventName"));
        return names;
    }

    // Members are built in this order and destroyed in reverse, so the ports and definitions go
    // first, then the pool, and the registry scope and engine last. Moving the pool or the scope
    // changes what still exists while the others are torn down.
    engine::Engine eng;
    core::reflection::ScopedRegistry scope;
    Fibers::FiberCtrl::FiberPool pool;
    std::shared_ptr<EventDefinitions> definitions;
    Ports ports;
};

// The production uploader stores the text written for the log; it must be the record's own text.
TEST_F(AnalyticsEventLoggerTest, TheProductionStoreGetsTheRecordsTextAndStagingEncodesItsOwn) {
    auto logger = MakeLogger("device-b", 1);  // every user goes to staging too
    ShopEvent event;
    // Holds a quote, which JSON has to escape, and a two-byte UTF-8 character, so a text built
    // differently from the encoder's would show. The hex escape must stay at the end of the
    // literal: a following hex digit would be read as part of it.
    event.Placement = std::string("quote\" and \xc3\xa9");
    event.Coins = 250;
    event.Price = 1.99;
    logger->LogEvent(event);
    logger->LogEvent(event);

    ASSERT_EQ(ports.production->stored.size(), 2u);
    ASSERT_EQ(ports.production->encodedTexts.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(ports.production->encodedTexts[i], VantrelModules::JSON::MiniJSON::jsonEncode(VantrelModules::JSON::JsonValue(ports.production->stored[i])));
    // Staging gets the same records in the same order, but no ready-made text comes with them, so
    // its list of encoded texts stays empty.
    EXPECT_EQ(ports.staging->stored, ports.production->stored);
    EXPECT_TRUE(ports.staging->encodedTexts.empty());
}

TEST_F(AnalyticsEventLoggerTest, TheRecordHasTheSevenDefaultKeysTheAssignedColumnsAndTheSchemaHash) {
    auto logger = MakeLogger();
    ShopEvent event;
    event.Placement = std::string("map");
    event.Coins = 250;
    event.Price = 1.99;
    event.FirstVisit = false;
    // Taken as UTC whatever its kind: one minute past 2024-01-01 00:00 reads 60 s past the epoch's day.
    event.OfferEnds = runtime::util::DateTime(2024, 1, 1, 0, 1, 0, runtime::util::DateTimeKind::Local);
    logger->LogEvent(event);

    ASSERT_EQ(ports.production->stored.size(), 1u);
    const auto& record = ports.production->stored[0];
    const EventDefinition& definition = definitions->GetEventDefinition(typeid(ShopEvent));
    // Coins, ConfigVersion, UserLives; Price; FirstVisit; OfferEnds; Context, FlowLocation, Placement.
    EXPECT_THAT(Keys(record), UnorderedElementsAre("eventName", "eventTimestamp", "userId", "sessionId", "platform", "versionName", "versionCode",
                                                   "i_param1", "i_param2", "i_param3", "f_param1", "b_param1", "ts_param1", "s_param3", "s_param4",
                                                   "s_param6", "eventSchemaHash"));
    EXPECT_EQ(record->getString("eventName"), "shopOpened");
    // The clock stands 1,234,567 ticks past the constant, which is 0.1234567 s. Near 1.7e9
    // neighbouring doubles lie about 2.4e-7 apart, wider than one tick, so the comparison has to
    // be the tolerant one.
    EXPECT_DOUBLE_EQ(record->getDouble("eventTimestamp"), kUnix2024 + 0.1234567);
    EXPECT_EQ(record->getString("userId"), "device-b");
    EXPECT_EQ(record->getString("sessionId"), "session-1");
    EXPECT_EQ(record->getString("platform"), "FIREOS");
    EXPECT_EQ(record->getString("versionName"), "5.1.3");
    // The kind is checked apart from the value, so that a number stored as a double or a text is
    // noticed even where reading it as an int would give 412.
    EXPECT_EQ(record->get("versionCode").kind(), JSON::Kind::Int32);
    EXPECT_EQ(record->getInt("versionCode"), 412);
    EXPECT_EQ(record->getInt("i_param1"), 250);
    EXPECT_EQ(record->get("f_param1").kind(), JSON::Kind::Double);
    EXPECT_DOUBLE_EQ(record->getDouble("f_param1"), 1.99);
    EXPECT_EQ(record->get("b_param1").kind(), JSON::Kind::Bool);
    // The fallback is true, so a missing key would fail here. Only a stored false passes, which
    // proves that an assigned false is kept and not treated as unassigned.
    EXPECT_FALSE(record->getBool("b_param1", true));
    EXPECT_DOUBLE_EQ(record->getDouble("ts_param1"), kUnix2024 + 60);
    EXPECT_EQ(record->getString("s_param6"), "map");
    EXPECT_EQ(record->getString("eventSchemaHash"), *definition.SchemaHash);
    EXPECT_EQ(definition.SchemaHash->size(), 32u);

    // The rest of the run: counted once, uploaded one frame later.
    ASSERT_EQ(ports.productionCounts->counted.size(), 1u);
    EXPECT_EQ(ports.productionCounts->counted[0].schemaHash, definition.SchemaHash);
    // LogEvent has stored and counted the record by now, but the upload waits in the fiber pool.
    // It takes the two steps below to reach it.
    EXPECT_EQ(ports.production->uploads, 0);
    pool.Step();
    pool.Step();
    EXPECT_EQ(ports.production->uploads, 1);
    EXPECT_DOUBLE_EQ(logger->LastActiveTimestamp(), kUnix2024 + 0.1234567);
}

TEST_F(AnalyticsEventLoggerTest, UnassignedParametersHaveNoKeyAndTheOverridesApplyAsGiven) {
    auto logger = MakeLogger();
    struct Case {
        double overrideTimestamp;
        std::optional<std::string> overrideSession;
        double timestamp;
        const char* session;
    };
    // A negative timestamp means no override and the clock is used. Zero is a real override and
    // yields 0.0, so the test for an override can't be a check for non-zero. The session id is
    // replaced only when one is given.
    for (const Case& c : {Case{-1.0, std::nullopt, kUnix2024 + 0.1234567, "session-1"}, Case{0.0, std::nullopt, 0.0, "session-1"},
                          Case{1700000000.5, std::string("old-session"), 1700000000.5, "old-session"}}) {
        // All cases share one logger and one store, so the store is emptied to make index 0 the
        // current case's record.
        ports.production->stored.clear();
        logger->LogEvent(ShopEvent(), c.overrideTimestamp, c.overrideSession);
        ASSERT_EQ(ports.production->stored.size(), 1u);
        const auto& record = ports.production->stored[0];
        EXPECT_DOUBLE_EQ(record->getDouble("eventTimestamp"), c.timestamp) << c.overrideTimestamp;
        EXPECT_EQ(record->getString("sessionId"), c.session);
        // Only the decorated ConfigVersion and UserLives, and the common strings.
        EXPECT_THAT(Keys(record), UnorderedElementsAre("eventName", "eventTimestamp", "userId", "sessionId", "platform", "versionName",
                                                       "versionCode", "i_param2", "i_param3", "s_param3", "s_param4", "eventSchemaHash"));
    }
}

TEST_F(AnalyticsEventLoggerTest, AMissingRequiredValueIsReportedBeforeTheEventWhichGoesOnWithoutIt) {
    // Without the inventory's decorator: a second logger with only the game core's.
    class ConfigOnly : public IEventDecoratorOf<BasicEvent> {
    public:
        void Decorate(BasicEvent& event) override { event.SetPuzzleCoreCommonProperties("MapFlow", 7, "ctx"); }
    };
    // The staging ports, user id and session id keep their Setup defaults. The pool isn't stepped
    // in this test, so only the work done inside LogEvent itself is exercised.
    AnalyticsEventLogger::Setup setup;
    setup.definitions = definitions;
    setup.productionUploader = ports.production;
    setup.unregisteredDeviceUploader = ports.unregistered;
    setup.productionCountLogger = ports.productionCounts;
    setup.unregisteredDeviceSession = ports.session;
    setup.installId = ports.installId;
    setup.clock = ports.clock;
    setup.fiberPool = &pool;
    AnalyticsEventLogger withoutInventory(setup);
    withoutInventory.RegisterDecorator(std::make_shared<ConfigOnly>());
    // Declared before the subscription, whose callback holds a reference to it, so that it is
    // destroyed after the subscription.
    std::vector<std::string> heard;
    auto subscription = withoutInventory.EventLogged().Subscribe(
        [&](const std::string& name, const EventDefinition&, const VantrelModules::JSON::HashtablePtr&) { heard.push_back(name); });

    withoutInventory.LogEvent(ShopEvent());
    EXPECT_THAT(Names(*ports.production), ElementsAre("requiredParamMissing", "shopOpened"));
    EXPECT_THAT(heard, ElementsAre("requiredParamMissing", "shopOpened"));
    const auto& missing = ports.production->stored[0];
    // A report names the event, then the class's qualified name, then the parameter that is
    // missing.
    EXPECT_EQ(missing->getString("s_param1"), "shopOpened");
    EXPECT_EQ(missing->getString("s_param2"), "Tests.ShopEvent");
    EXPECT_EQ(missing->getString("s_param3"), "UserLives");
    // ConfigVersion (i_param2) is there, UserLives (i_param3) has no key.
    EXPECT_TRUE(ports.production->stored[1]->ContainsKey("i_param2"));
    EXPECT_FALSE(ports.production->stored[1]->ContainsKey("i_param3"));

    // A report that lacks its own values reports nothing further.
    ports.production->stored.clear();
    // All three values are left empty. If the check also ran for the report itself, each report
    // would call for another and logging would not end.
    withoutInventory.LogEvent(Events::RequiredParamMissing(std::nullopt, std::nullopt, std::nullopt));
    EXPECT_THAT(Names(*ports.production), ElementsAre("requiredParamMissing"));
    // Order is checked here: the seven default keys come first and the schema hash last. No
    // integer column appears, so the BasicEvent decorator added nothing to this record.
    EXPECT_THAT(Keys(ports.production->stored[0]), ElementsAre("eventName", "eventTimestamp", "userId", "sessionId", "platform", "versionName",
                                                               "versionCode", "eventSchemaHash"));
}

TEST_F(AnalyticsEventLoggerTest, AClientDeviceWithoutTimeZoneIsReportedAndRecordedWithoutTheOffset) {
    auto logger = MakeLogger();
    FakeSystemInfo info;
    Events::ClientDeviceFacts facts;
    facts.deviceModel = "samsung SM-A525F";
    facts.operatingSystem = "Android OS 13 / API-33";
    // The only required value left open, hence exactly one report before the event. The storage
    // size checked at the end is absent too but causes no report, so it isn't required.
    facts.utcOffsetTicks = std::nullopt;
    logger->LogEvent(Events::ClientDeviceEvent(info, facts));
    EXPECT_THAT(Names(*ports.production), ElementsAre("requiredParamMissing", "clientDevice"));
    EXPECT_EQ(ports.production->stored[0]->getString("s_param3"), "TimezoneOffset");
    EXPECT_EQ(ports.production->stored[0]->getString("s_param2"), "VantrelModules.Analytics.Events.ClientDeviceEvent");
    const auto& device = ports.production->stored[1];
    EXPECT_FALSE(device->ContainsKey("s_param12"));
    EXPECT_EQ(device->getString("s_param8"), "ANDROID");
    EXPECT_EQ(device->getString("s_param13"), "NotSupported");
    EXPECT_EQ(device->getString("s_param14"), "35328411");
    EXPECT_TRUE(device->getBool("b_param1"));
    // No plug-in answer for the storage sizes: no keys.
    EXPECT_FALSE(device->ContainsKey("f_param1"));
}

TEST(RecordPlatform, TheDeviceTypeUpperCased) {
    EXPECT_EQ(PlatformOfDeviceType("Android"), "ANDROID");
    EXPECT_EQ(PlatformOfDeviceType("FireOS"), "FIREOS");
}

TEST_F(AnalyticsEventLoggerTest, AClassWithoutDefinitionFailsAtTheLookupBeforeAnythingIsCounted) {
    auto logger = MakeLogger();
    // The class was not described to the registry, so looking up its type throws to the caller.
    // The lookup has to come before counting and storing, or a count would remain for an event
    // that has no record.
    EXPECT_THROW(logger->LogEvent(UnknownEvent()), std::out_of_range);
    EXPECT_TRUE(ports.productionCounts->counted.empty());
    EXPECT_TRUE(ports.production->stored.empty());
}

TEST(StagingSelection, TheUserIdHashWrapsAndTheDivisorSelects) {
    EXPECT_EQ(TextHash32(""), 371857150);
    EXPECT_EQ(TextHash32("abc"), 1099313834);
    struct Case {
        const char* userId;
        int modulo;
        bool selected;
    };
    // Zero and negative divisors select nobody, and zero has to be caught before any division. A
    // divisor of 1 selects everyone, while 2 splits the two ids: device-a is in and device-b is
    // out.
    for (const Case& c : {Case{"device-a", 0, false}, Case{"device-a", -3, false}, Case{"device-a", 1, true}, Case{"device-b", 1, true},
                          Case{"device-a", 2, true}, Case{"device-b", 2, false}}) {
        EXPECT_EQ(SelectsForStaging(c.userId, c.modulo), c.selected) << c.userId << " % " << c.modulo;
    }
}

TEST_F(AnalyticsEventLoggerTest, OnlySelectedUsersCountAndStoreInStagingButBothEnvironmentsUpload) {
    struct Case {
        const char* userId;
        int modulo;
        std::size_t stagingRecords;
    };
    for (const Case& c : {Case{"device-a", 0, 0}, Case{"device-a", -1, 0}, Case{"device-b", 1, 1}, Case{"device-a", 2, 1}, Case{"device-b", 2, 0}}) {
        // Fresh ports bring every counter back to zero for the case. This also drops the install
        // id set by the fixture, so it is set again, and both must happen before MakeLogger copies
        // the ports.
        ports = Ports();
        ports.installId->id = "install-1";
        auto logger = MakeLogger(c.userId, c.modulo);
        EXPECT_EQ(logger->SendToStagingEnvironment(), c.stagingRecords == 1) << c.userId << " % " << c.modulo;
        logger->LogEvent(ShopEvent());
        pool.Step();
        pool.Step();
        pool.Step();
        EXPECT_EQ(ports.production->stored.size(), 1u);
        EXPECT_EQ(ports.staging->stored.size(), c.stagingRecords) << c.userId << " % " << c.modulo;
        EXPECT_EQ(ports.stagingCounts->counted.size(), c.stagingRecords);
        EXPECT_EQ(ports.production->uploads, 1);
        // Staging is asked to upload even when the user isn't selected and nothing was stored for
        // it. Selection governs counting and storing, not the upload call.
        EXPECT_EQ(ports.staging->uploads, 1);
    }
}

TEST_F(AnalyticsEventLoggerTest, UnregisteredDeviceEventsTravelOnlyTheirOwnPathWhileTheDeviceHasNoInstallId) {
    auto logger = MakeLogger();
    std::vector<std::string> heard;
    auto subscription = logger->EventLogged().Subscribe(
        [&](const std::string& name, const EventDefinition&, const VantrelModules::JSON::HashtablePtr&) { heard.push_back(name); });
    const Events::PersistedUnregisteredDeviceSession last{std::string("session-0"), 12.5, 3};

    // Registered: counted, but neither stored nor heard of; no summary.
    logger->LogEvent(Events::GameStartedUnregisteredDevice(std::string("device-b"), last));
    // Counting comes before the decision to drop the event, so a registered device still adds to
    // the count though no record is kept.
    EXPECT_EQ(ports.productionCounts->counted.size(), 1u);
    EXPECT_TRUE(ports.production->stored.empty());
    EXPECT_TRUE(ports.unregistered->stored.empty());
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(ports.session->logged.empty());

    // Without install id: the marked event goes to its own uploader alone, and every event joins the summary.
    ports.installId->id.reset();
    logger->LogEvent(Events::GameStartedUnregisteredDevice(std::string("device-b"), last));
    // The explicit timestamp must also reach the session summary, which is checked below as the
    // second logged pair.
    logger->LogEvent(Events::GameEndedEvent(), 1700000000.0);
    EXPECT_EQ(Names(*ports.unregistered), std::vector<std::string>{"gameStartedUnregisteredDevice"});
    EXPECT_EQ(Names(*ports.production), std::vector<std::string>{"gameEnded"});
    // No pool step has run in this test, so this upload happens inside LogEvent, unlike the
    // production upload that waits for the pool.
    EXPECT_EQ(ports.unregistered->uploads, 1);
    EXPECT_THAT(heard, ElementsAre("gameStartedUnregisteredDevice", "gameEnded"));
    ASSERT_EQ(ports.session->logged.size(), 2u);
    EXPECT_EQ(ports.session->logged[0].first, "gameStartedUnregisteredDevice");
    EXPECT_EQ(ports.session->logged[1], (std::pair<std::string, double>("gameEnded", 1700000000.0)));
    const auto& record = ports.unregistered->stored[0];
    EXPECT_EQ(record->getString("s_param1"), "device-b");
    EXPECT_EQ(record->getString("s_param2"), "session-0");
    EXPECT_DOUBLE_EQ(record->getDouble("f_param1"), 12.5);
    EXPECT_EQ(record->getInt("i_param1"), 3);
}

TEST_F(AnalyticsEventLoggerTest, StoreCoroutinesOutliveTheLoggerSafely) {
    auto logger = MakeLogger();
    logger->LogEvent(ShopEvent());
    // The upload is still pending when the logger is destroyed. The queued coroutine must own what
    // it needs, since the steps below resume it with no logger left, and the upload is still
    // expected to happen once.
    logger.reset();
    pool.Step();
    pool.Step();
    EXPECT_EQ(ports.production->uploads, 1);
}

}  // namespace
