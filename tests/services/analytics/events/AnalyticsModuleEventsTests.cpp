// The analytics module's own events: their columns, the device facts of "clientDevice" and the
// refusals and texts of "clientError".
#include "AnalyticsFakes.h"

#include "core/reflection/AssembliesScanner.h"
#include "engine/console/StackTrace.h"
#include "engine/device/Time.h"
#include "engine/scene/Engine.h"
#include "services/analytics/events/AnalyticsModuleEvents.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <typeindex>

namespace {

using namespace VantrelModules::Analytics;
using namespace VantrelModules::Analytics::Events;
using namespace analytics_test;
using ::testing::HasSubstr;

// Checks the module's own events at three levels: the columns that their registered classes are
// given, the helper functions that turn device facts into texts, and the constructors that assign
// the parameters. The fixture registers the event types in a scoped registry and computes the
// definitions from it, and the column test looks them up by C++ type. The other tests need no
// registry and build events directly from FakeSystemInfo, engine facts or plain values.
constexpr std::int64_t kTicksPerHour = 3600LL * engine::kTicksPerSecond;

class ModuleEventsTest : public ::testing::Test {
protected:
    ModuleEventsTest() {
        // The order counts: the types have to be registered before the definitions are computed,
        // because the scanner finds event classes through the registry.
        scope->UseAssembly("com.vantrel.analytics");
        RegisterAnalyticsEventsTypes(scope.Get());
        auto scanner = VantrelModules::ReflectionUtilities::RuntimeAssembliesScannerFactory::Create();
        // The hash database and the definitions are built from the same scanner, so both cover the
        // same set of classes.
        definitions = std::make_unique<EventDefinitions>(AnalyticsDatabase::Compute(*scanner), *scanner);
    }
    // "Member=column" in the definition's order.
    std::string Columns(std::type_index type) const {
        std::string out;
        // The separator is written before every entry but the first, so an event without
        // parameters gives "", as gameEnded expects.
        for (const EventParamDefinition& param : definitions->GetEventDefinition(type).EventParams)
            out += (out.empty() ? "" : " ") + param.MemberName + "=" + param.ParamName + (param.Required ? "" : "?");
        return out;
    }
    // Declared before definitions, so it is ready when the constructor body uses it and is
    // destroyed after them.
    core::reflection::ScopedRegistry scope;
    std::unique_ptr<EventDefinitions> definitions;
};

TEST_F(ModuleEventsTest, TheNineEventsHaveTheirNamesAndColumns) {
    struct Case {
        std::type_index type;
        const char* name;
        const char* columns;  // "?" marks an optional parameter
    };
    // Numbers run per value type over the sorted member names. In clientDevice the two Available
    // storages take f_param1 and f_param2, twelve texts follow as s_param1 to s_param12, and
    // TotalExternalStorage goes on with f_param3. A new member therefore moves every later one of
    // its type by a column.
    const Case cases[] = {
        {typeid(GameStartedEvent), "gameStarted",
         "ColdBooted=b_param1 IsFirstSession=b_param2 PackageName=s_param1 PackageSignature=s_param2 Store=s_param3"},
        {typeid(GameEndedEvent), "gameEnded", ""},
        {typeid(GameCrashedLastSessionEvent), "gameCrashedLastSession", "CrashedSessionId=s_param1"},
        {typeid(NewPlayerEvent), "newPlayer", "Store=s_param1"},
        {typeid(UserIdChangedEvent), "userIdChanged", "LastUserId=s_param1"},
        {typeid(RequiredParamMissing), "requiredParamMissing", "MissingEventName=s_param1 MissingEventType=s_param2 MissingParamName=s_param3"},
        {typeid(GameStartedUnregisteredDevice), "gameStartedUnregisteredDevice",
         "DeviceId=s_param1 LastSessionDuration=f_param1? LastSessionId=s_param2? LastSessionTotalEvents=i_param1?"},
        {typeid(ClientDeviceEvent), "clientDevice",
         "AdTrackingEnabled=b_param1? AvailableExternalStorage=f_param1? AvailableInternalStorage=f_param2? Device=s_param1 "
         "DeviceLanguageCode=s_param2 DeviceModel=s_param3 DeviceName=s_param4 DeviceType=s_param5 Manufacturer=s_param6 Model=s_param7 "
         "OperatingSystem=s_param8 OperatingSystemEngine=s_param9 OperatingSystemVersion=s_param10 Store=s_param11 TimezoneOffset=s_param12 "
         "TotalExternalStorage=f_param3? TotalInternalStorage=f_param4? TrackingAuthorizationStatus=s_param13 TypeAllocationCode=s_param14?"},
        {typeid(ClientErrorEvent), "clientError",
         "data0=s_param1? data1=s_param2? data2=s_param3? data3=s_param4? data4=s_param5? data5=s_param6? errorName=s_param7 "
         "exception=s_param8? stackTrace=s_param9"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(definitions->GetEventDefinition(c.type).EventAttribute.EventName, c.name);
        EXPECT_EQ(Columns(c.type), c.columns) << c.name;
        // Exactly one of the listed events carries the second attribute, so its presence is
        // compared with the name instead of being a column of the table.
        EXPECT_EQ(definitions->GetEventDefinition(c.type).UnregisteredDeviceEventAttribute.has_value(),
                  std::string(c.name) == "gameStartedUnregisteredDevice")
            << c.name;
    }
}

TEST(ClientDeviceEventUtilsTest, TimezoneOffsetsInWholeHours) {
    struct Case {
        std::optional<std::int64_t> offset;
        std::optional<std::string> text;
    };
    // Part hours are cut toward zero: -3.5 hours gives "-03" and +5.5 gives "+05". The sign is
    // taken after the cut, so -0.5 hours is "+00" and not "-00". Without an offset there is no
    // text at all.
    for (const Case& c : {Case{-(3 * kTicksPerHour + kTicksPerHour / 2), "-03"}, Case{0, "+00"}, Case{2 * kTicksPerHour, "+02"},
                          Case{5 * kTicksPerHour + kTicksPerHour / 2, "+05"}, Case{-10 * kTicksPerHour, "-10"}, Case{-kTicksPerHour / 2, "+00"},
                          Case{std::nullopt, std::nullopt}}) {
        // The -1 is just what the failure message prints for an absent offset.
        EXPECT_EQ(ClientDeviceEventUtils::GetTimezoneOffset(c.offset), c.text) << (c.offset ? *c.offset : -1);
    }
}

TEST(ClientDeviceEventUtilsTest, LanguageCodesDeviceTypesAndOperatingSystems) {
    struct Language {
        int number;
        const char* code;
    };
    // Several numbers share a code: 6 and 40 both give "zh", and 10, 41 and 42 all give "en", so a
    // code cannot be turned back into its number.
    for (const Language& c : {Language{0, "af"}, Language{6, "zh"}, Language{10, "en"}, Language{26, "nn"}, Language{39, "vi"},
                              Language{40, "zh"}, Language{41, "en"}, Language{42, "en"}}) {
        EXPECT_EQ(ClientDeviceEventUtils::GetDeviceLanguageCode(c.number), c.code) << c.number;
    }
    using DeviceType = DeviceKind;
    // The flag decides between the two handheld results; a console stays "CONSOLE" even with the
    // flag set.
    EXPECT_EQ(ClientDeviceEventUtils::GetDeviceType(DeviceType::Handheld, true), "TABLET");
    EXPECT_EQ(ClientDeviceEventUtils::GetDeviceType(DeviceType::Handheld, false), "MOBILE_PHONE");
    EXPECT_EQ(ClientDeviceEventUtils::GetDeviceType(DeviceType::Console, true), "CONSOLE");
    EXPECT_EQ(ClientDeviceEventUtils::GetDeviceType(DeviceType::Desktop, false), "PC");
    EXPECT_EQ(ClientDeviceEventUtils::GetDeviceType(DeviceType::Unknown, false), "UNKNOWN");

    struct Os {
        const char* os;
        const char* model;
        const char* expected;
    };
    // The system text decides, whatever version follows the name. The model matters for the two
    // Android rows, where it separates "ANDROID" from "FIREOS". A text that matches nothing gives
    // "UNKNOWN".
    for (const Os& c : {Os{"Windows 11", "", "WINDOWS"}, Os{"Mac OS X 14", "", "OSX"}, Os{"iPhone OS 17", "", "IOS"}, Os{"Linux 6.1", "", "LINUX"},
                        Os{"Android OS 13 / API-33", "samsung SM-A525F", "ANDROID"}, Os{"Android OS 11 / API-30", "Amazon KFTRWI", "FIREOS"},
                        Os{"BlackBerry 10", "", "BLACKBERRY"}, Os{"Plan 9", "", "UNKNOWN"}}) {
        EXPECT_EQ(ClientDeviceEventUtils::GetOperatingSystem(c.os, c.model), c.expected) << c.os;
    }
}

TEST(ClientDeviceEventTest, AnAmazonFireTabletWithAnUnknownTimeZone) {
    // FromEngine takes no argument and reads the running engine, so this object and its settings
    // must be in place before the facts are taken.
    engine::Engine eng;
    eng.application().deviceModel = "Amazon KFTRWI";
    eng.application().operatingSystem = "Android OS 11 / API-30";
    eng.application().systemLanguage = engine::SystemLanguage::ChineseSimplified;
    auto clock = std::make_shared<engine::ManualDeviceClock>();
    // Minus three and a half hours, so the event below also goes through the cut toward zero.
    clock->SetUtcOffsetTicks(-(3 * kTicksPerHour + kTicksPerHour / 2));
    eng.SetDeviceClock(clock);
    FakeSystemInfo info;
    info.tablet = true;
    info.deviceType = "FireOS";
    // An empty code is treated as not given, so the parameter ends up without a value instead of
    // with an empty text.
    info.typeAllocationCode = "";

    ClientDeviceFacts facts = ClientDeviceFacts::FromEngine();
    // Built while the offset is still present, to show that the clock's value arrives; the facts
    // are a plain value that the next line changes.
    EXPECT_EQ(ClientDeviceEvent(info, facts).TimezoneOffset.ToString(), "-03");
    facts.utcOffsetTicks = std::nullopt;
    ClientDeviceEvent event(info, facts);
    EXPECT_EQ(event.DeviceType.ToString(), "TABLET");
    EXPECT_EQ(event.OperatingSystem.ToString(), "FIREOS");
    EXPECT_EQ(event.OperatingSystemEngine.ToString(), "Android OS 11 / API-30");
    EXPECT_EQ(event.DeviceModel.ToString(), "Amazon KFTRWI");
    EXPECT_EQ(event.DeviceName.ToString(), "Amazon KFTRWI");
    EXPECT_EQ(event.DeviceLanguageCode.ToString(), "zh");
    // Comes from the fake's osVersion, not from the engine's text, which speaks of version 11.
    EXPECT_EQ(event.OperatingSystemVersion.ToString(), "13.0.1");
    // The status does not follow the fake's adTracking, which is still true here.
    EXPECT_EQ(event.TrackingAuthorizationStatus.ToString(), "NotSupported");
    EXPECT_EQ(event.Store.ToString(), "google");
    // Left at the fake's default, so the manufacturer need not fit the model, which is read from
    // the engine.
    EXPECT_EQ(event.Manufacturer.ToString(), "samsung");
    // Left without value: the time zone could not be read, the code was not given.
    EXPECT_FALSE(event.TimezoneOffset.HasValue());
    EXPECT_FALSE(event.TypeAllocationCode.HasValue());
}

TEST(ClientErrorEventTest, NameBeforeStackTraceAndTheExceptionsFullText) {
    struct Case {
        std::optional<std::string> name, stack;
        const char* missing;
    };
    // Whenever the name is absent it is the one reported, with or without a stack trace. The
    // quotes belong to the searched text, so the message must name the parameter in quotes.
    for (const Case& c : {Case{std::nullopt, std::nullopt, "'errorName'"}, Case{std::nullopt, "at here", "'errorName'"},
                          Case{"Broken", std::nullopt, "'stackTrace'"}}) {
        try {
            ClientErrorEvent event(c.name, c.stack, std::exception_ptr());
            ADD_FAILURE() << c.missing;
        } catch (const std::invalid_argument& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.missing));
        }
    }

    std::exception_ptr caught;
    try {
        throw std::runtime_error("disk full");
    } catch (...) {
        // current_exception is null outside a handler, so the pointer has to be taken here; it
        // keeps the exception alive after the block ends.
        caught = std::current_exception();
    }
    const std::string stack = engine::CaptureStackTrace();
    EXPECT_FALSE(stack.empty());
    ClientErrorEvent withException("MergeSingleFailed", stack, caught, "feature-1");
    // The text is the exception's type name, a colon and its message, not the message alone.
    EXPECT_EQ(withException.exception.ToString(), "std::runtime_error: disk full");
    EXPECT_EQ(withException.stackTrace.ToString(), stack);
    EXPECT_EQ(withException.data0.ToString(), "feature-1");
    EXPECT_FALSE(withException.data1.HasValue());
    // An empty pointer is accepted and leaves the parameter without a value.
    EXPECT_FALSE(ClientErrorEvent("MergeSingleFailed", stack, std::exception_ptr()).exception.HasValue());
}

TEST(ModuleEventConstructorsTest, TheyAssignTheirParametersAndANoneTextLeavesOneWithoutValue) {
    FakeSystemInfo info;
    // The first argument is IsFirstSession and the second ColdBooted, the reverse of their column
    // order. The two values differ, so a swap would be noticed.
    GameStartedEvent started(true, false, info);
    EXPECT_EQ(started.IsFirstSession.GetValue(), true);
    EXPECT_EQ(started.ColdBooted.GetValue(), false);
    EXPECT_EQ(started.PackageName.ToString(), "com.example.bubbles");
    EXPECT_EQ(started.PackageSignature.ToString(), "AppSig");
    EXPECT_EQ(started.Store.ToString(), "google");
    EXPECT_EQ(started.Category(), "VantrelAnalytics");
    EXPECT_EQ(NewPlayerEvent(info).Store.ToString(), "google");
    EXPECT_EQ(UserIdChangedEvent(std::string("old-device")).LastUserId.ToString(), "old-device");
    // CrashedSessionId is a required parameter, yet the constructor takes none for it without
    // throwing, unlike ClientErrorEvent with its two texts.
    EXPECT_FALSE(GameCrashedLastSessionEvent(std::nullopt).CrashedSessionId.HasValue());

    // Without an earlier session the values describing it stay unassigned; they are not reported
    // as zero.
    GameStartedUnregisteredDevice first(std::string("device-b"), std::nullopt);
    EXPECT_FALSE(first.LastSessionDuration.HasValue());
    EXPECT_FALSE(first.LastSessionTotalEvents.HasValue());
    // The fields are session id, duration and event count. An absent id does not hold back the
    // other two.
    GameStartedUnregisteredDevice withoutSessionId(std::string("device-b"), PersistedUnregisteredDeviceSession{std::nullopt, 3.0, 2});
    EXPECT_FALSE(withoutSessionId.LastSessionId.HasValue());
    EXPECT_EQ(withoutSessionId.LastSessionTotalEvents.GetValue(), 2);
    // This event has an empty category, where GameStartedEvent answers "VantrelAnalytics".
    EXPECT_EQ(withoutSessionId.Category(), "");
}

}  // namespace
