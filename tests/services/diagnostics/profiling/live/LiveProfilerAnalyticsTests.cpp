// The live profiler's events: a sample's figures as reported (mean rate, caps, fallbacks), the
// device's capabilities, which event carries the game context, and their definitions.
#include <gtest/gtest.h>

#include <limits>

#include "core/reflection/ClassBuilder.h"
#include "engine/device/RuntimeStatistics.h"
#include "platform/android/AndroidDevice.h"
#include "services/analytics/events/EventDecorators.h"
#include "services/analytics/events/EventDefinitions.h"
#include "services/analytics/events/RegisterAnalyticsEventsTypes.h"
#include "services/diagnostics/profiling/live/LiveProfilerAnalytics.h"
#include "services/diagnostics/profiling/live/RegisterLiveProfilerTypes.h"
#include "tests/services/diagnostics/profiling/live/LiveProfilerFakes.h"

namespace {

using namespace live_profiler_test;
using VantrelModules::Analytics::BasicEvent;
using VantrelModules::Analytics::IEventDecoratorOf;

class LiveProfilerAnalyticsTest : public ::testing::Test {
protected:
    // A finished sample with the given figures, made at frame 0.
    LP::LiveProfilerSample Sample(std::int64_t durationMS, int frames, std::string trigger = "Level_7", std::string context = "Forest 7") {
        LP::LiveProfilerSample sample("PlayLevel", std::move(trigger), std::move(context), durationMS);
        // The count starts at 10, not 0, so a report that used the end count alone would show: 150
        // frames end at 160 but must be reported as 150. A negative number of frames is allowed
        // and puts the end before the start.
        sample.FrameCountStart = 10;
        sample.FrameCountEnd = 10 + frames;
        return sample;
    }
    const RecordingAnalytics::Record& Logged(const LP::LiveProfilerSample& sample) {
        reporter.LogLiveProfilerSample(sample);
        // back() needs at least one event, so a sample that is expected to log nothing must go to
        // the reporter directly. The returned reference points into the event list: read it before
        // anything else is logged.
        EXPECT_FALSE(analytics->events.empty());
        return analytics->events.back();
    }

    engine::Engine eng;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // The reporter is built from the analytics pointer, so it must stay declared after it; members
    // are initialised in order of declaration.
    LP::LiveProfilerAnalytics reporter{analytics};
};

TEST_F(LiveProfilerAnalyticsTest, MeanRateIsRoundedInSinglePrecisionWithHalvesToEven) {
    // This is the lowest 32-bit integer, -2147483648. Frames divided by zero time give infinity,
    // which does count as a positive rate and ends up as this number. No frames in no time give
    // NaN, which is not greater than zero, and so report 0.
    constexpr int kMostNegative = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int64_t durationMS;
        int frames;
        int meanFps;
        const char* why;
    };
    for (const Case& c : {
             Case{2500, 150, 60, "150 frames in 2.5 s"},
             Case{2000, 5, 2, "2.5 rounds to the even 2"},
             Case{2000, 7, 4, "3.5 rounds to the even 4"},
             // 250,000,001 frames in 100,000,000 s: 2.50000001 in double precision is 2.5 in single precision, so it rounds to 2, not 3.
             Case{100'000'000'000, 250'000'001, 2, "single precision before rounding"},
             Case{0, 0, 0, "no frames in no time is not a positive rate"},
             Case{1000, -3, 0, "a negative rate reports 0"},
             Case{0, 5, kMostNegative, "frames in no time: an infinite rate"},
         }) {
        const auto& record = Logged(Sample(c.durationMS, c.frames));
        // Parameters are compared as text, so the expected integer is converted first. A missing
        // parameter fails the comparison, since an empty optional equals no string.
        EXPECT_EQ(record.Param("MeanFPS"), std::to_string(c.meanFps)) << c.why;
        EXPECT_EQ(record.Param("SampleDurationFrames"), std::to_string(c.frames)) << c.why;
    }
}

TEST_F(LiveProfilerAnalyticsTest, SampleFiguresAreReportedWithTheirCapsAndFallbacks) {
    // 3,000,000,000 ms does not fit in a signed 32-bit integer and is reported as the maximum,
    // 2147483647. The empty trigger and context both fall back to the sample's own name,
    // "PlayLevel".
    auto sample = Sample(3'000'000'000LL, 150, "", "");
    sample.FramesBelow10FPS = 1;
    sample.FramesBelow20FPS = 2;
    sample.FramesBelow30FPS = 3;
    sample.FramesAbove55FPS = 140;
    sample.LongestFrameMS = 250;
    sample.MaxApplicationMemoryUsageKB = 300'000;
    sample.MaxManagedMemoryUsageKB = 40'000;
    sample.MaxTextureMemoryUsageKB = 90'000;
    sample.UserInteractionCount = 4;
    sample.UserInteractionSpikeCount = 1;
    // The engine's figure is in bytes and the event's in kilobytes: 500 << 20 divided by 1024 is
    // 512000.
    engine::RuntimeStatistics::state().totalReservedMemory = 500LL << 20;
    // The level is reported in whole percent with the fraction dropped: 57.9 becomes 57, where
    // rounding would give 58.
    engine::RuntimeStatistics::state().batteryLevel = 0.579f;

    const auto& record = Logged(sample);
    EXPECT_EQ(record.EventName, "liveProfilerSample");
    EXPECT_EQ(record.Category, "LiveProfiling");
    EXPECT_TRUE(record.ValidationRequired);
    EXPECT_EQ(record.OverrideEventTimestamp, -1.0);
    EXPECT_EQ(record.OverrideSessionId, std::nullopt);
    const std::map<std::string, std::string> expected{
        {"SampleID", "PlayLevel"}, {"SampleDurationMS", "2147483647"}, {"SampleTrigger", "PlayLevel"}, {"SampleContext", "PlayLevel"},
        {"SampleDurationFrames", "150"}, {"SampleFrameCountBelow10FPS", "1"}, {"SampleFrameCountBelow20FPS", "2"},
        {"SampleFrameCountBelow30FPS", "3"}, {"SampleFrameCountAbove55FPS", "140"}, {"SampleLongestFrameMS", "250"},
        {"MaxApplicationMemoryUsageKB", "300000"}, {"MaxManagedMemoryUsageKB", "40000"}, {"MaxTextureMemoryUsageKB", "90000"},
        {"UserInteractionCount", "4"}, {"UserInteractionSpikeCount", "1"}, {"TotalReservedMemoryKB", "512000"}, {"BatteryLevel", "57"}};
    // Only the names in the map are checked. An event with further parameters still passes, so a
    // new parameter needs an entry of its own here.
    for (const auto& [name, value] : expected) EXPECT_EQ(record.Param(name), value) << name;

    // A trigger and context of its own are kept; without the engine's profiler no reserved memory.
    engine::RuntimeStatistics::state().profilerSupported = false;
    const auto& own = Logged(Sample(1000, 60));
    EXPECT_EQ(own.Param("SampleTrigger"), "Level_7");
    EXPECT_EQ(own.Param("SampleContext"), "Forest 7");
    EXPECT_EQ(own.Param("SampleDurationMS"), "1000");
    // The 500 MB set above are still in the engine's state, so the 0 comes from the missing
    // profiler support and not from an empty figure.
    EXPECT_EQ(own.Param("TotalReservedMemoryKB"), "0");
}

TEST_F(LiveProfilerAnalyticsTest, ANegativeDurationLogsNothing) {
    // Only durations below zero are refused; the zero durations in the rate test above are still
    // logged.
    reporter.LogLiveProfilerSample(Sample(-1, 10));
    EXPECT_TRUE(analytics->events.empty());
}

// Marks every game event it sees, as the game's decorators fill the common context.
class LivesDecorator final : public IEventDecoratorOf<BasicEvent> {
public:
    // The value set here comes out as the event parameter "UserLives", which makes it easy to see
    // which events the decorator has reached.
    void Decorate(BasicEvent& eventObject) override { eventObject.SetInventoryManagerParameters(5); }
};

TEST_F(LiveProfilerAnalyticsTest, OnlyTheSampleEventCarriesTheGameContext) {
    // The decorator is registered before either event is logged, so its absence from the first one
    // depends on the kind of event and not on the order of the calls.
    analytics->RegisterDecorator(std::make_shared<LivesDecorator>());
    FakeSystemInfo systemInfo;
    reporter.LogDeviceCapabilities(systemInfo);
    reporter.LogLiveProfilerSample(Sample(1000, 60));
    // This check is fatal on a mismatch, so the indexing below it cannot run past the end of the
    // list.
    ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"deviceCapabilities", "liveProfilerSample"}));
    EXPECT_EQ(analytics->events[0].Param("UserLives"), std::nullopt);
    EXPECT_EQ(analytics->events[1].Param("UserLives"), "5");
    EXPECT_EQ(analytics->events[0].Category, "LiveProfiling");
}

TEST_F(LiveProfilerAnalyticsTest, DeviceCapabilitiesComeFromTheEngineTheSystemInfoAndTheAndroidDevice) {
    auto& caps = engine::SystemInfo::state();
    // Just these two formats are supported, so the map below expects "True" for them and "False"
    // for the other formats it names, which shows that unsupported formats are reported too and
    // not left out.
    caps.supportedTextureFormats = {engine::TextureFormat::ETC2_RGB, engine::TextureFormat::DXT5};
    caps.npotSupport = engine::NPOTSupport::Restricted;
    // The two flags are combined in one value and come out as their names joined by a comma:
    // "Basic, TextureToRT".
    caps.copyTextureSupport = engine::CopyTextureSupport::Basic | engine::CopyTextureSupport::TextureToRT;
    caps.graphicsDeviceName = "Test GPU";
    caps.graphicsMemorySize = 1536;
    caps.processorCount = 6;
    eng.application().deviceModel = "samsung SM-A525F";
    eng.application().operatingSystem = "Android OS 12 / API-31";
    auto& android = platform::android::AndroidDevice::Current();
    // Inches are pixels over density: 1080 / 400 = 2.7 and 2400 / 400 = 6. The width is computed
    // as a float and printed as a double, hence the expected text 2.700000047683716.
    android.SetDisplay(1080, 2400, 400.0f);
    // The values are positional: available memory, the low-memory flag, the threshold and the
    // total, in bytes. The event reports kilobytes, so 3 << 30 becomes 3145728, 216 << 20 becomes
    // 221184 and 6 << 30 becomes 6291456.
    android.memory = {3LL << 30, false, 216LL << 20, 6LL << 30};

    FakeSystemInfo systemInfo;
    reporter.LogDeviceCapabilities(systemInfo);
    ASSERT_EQ(analytics->events.size(), 1u);
    const auto& record = analytics->events[0];
    EXPECT_EQ(record.EventName, "deviceCapabilities");
    const std::map<std::string, std::string> expected{
        {"SupportsTextureFormat_ETC2_RGB", "True"}, {"SupportsTextureFormat_ETC2_RGBA1", "False"},
        {"SupportsTextureFormat_ETC2_RGBA8", "False"}, {"SupportsTextureFormat_ASTC_RGBA_4x4", "False"},
        {"SupportsTextureFormat_DXT5", "True"}, {"SupportsTextureFormat_A8", "False"}, {"GraphicsShaderLevel", "50"},
        {"DeviceModel", "samsung SM-A525F"}, {"Model", "SM-A525F"}, {"Device", "a52q"}, {"NpotSupport", "Restricted"},
        {"CopyTextureSupport", "Basic, TextureToRT"}, {"OperatingSystem", "Android OS 12 / API-31"}, {"GraphicsDeviceName", "Test GPU"},
        {"GraphicsMemorySize", "1536"}, {"ProcessorCount", "6"}, {"AndroidAvailMemKb", "3145728"},
        {"AndroidLowMemoryThresholdKb", "221184"}, {"AndroidTotalMemoryKb", "6291456"}, {"ScreenWidthPixels", "1080"},
        {"ScreenHeightPixels", "2400"}, {"ScreenWidthPPI", "400"}, {"ScreenWidthInches", "2.700000047683716"},
        {"ScreenHeightInches", "6"}};
    for (const auto& [name, value] : expected) EXPECT_EQ(record.Param(name), value) << name;
    ASSERT_TRUE(record.Param("ScreenSizeInches"));
    // The screen size is the diagonal: the square root of 2.7 * 2.7 + 6 * 6 = 43.29 is about
    // 6.5795. It is parsed and compared with a tolerance because its last digits depend on float
    // rounding.
    EXPECT_NEAR(std::stod(*record.Param("ScreenSizeInches")), 6.5795, 1e-3);
}

TEST_F(LiveProfilerAnalyticsTest, AwayFromAndroidTheAndroidFiguresStayUnsetAndTheScreenIsTheEngines) {
    // The platform must be switched before the event is logged, since it decides whether the
    // Android figures are filled in and where the screen size comes from.
    eng.application().platform = engine::RuntimePlatform::IPhonePlayer;
    eng.screen().SetResolution(1170, 2532);
    FakeSystemInfo systemInfo;
    reporter.LogDeviceCapabilities(systemInfo);
    // at() throws when nothing was logged, which fails the test cleanly where plain indexing would
    // be undefined behaviour.
    const auto& record = analytics->events.at(0);
    EXPECT_EQ(record.Param("ScreenWidthPixels"), "1170");
    EXPECT_EQ(record.Param("ScreenHeightPixels"), "2532");
    for (const char* name : {"AndroidAvailMemKb", "AndroidLowMemoryThresholdKb", "AndroidTotalMemoryKb", "ScreenWidthPPI", "ScreenHeightPPI",
                             "ScreenWidthInches", "ScreenHeightInches", "ScreenSizeInches"})
        EXPECT_EQ(record.Param(name), std::nullopt) << name;
}

TEST(LiveProfilerEventDefinitionsTest, BothEventsHaveValidDefinitionsWithTheirParametersAndAttributes) {
    // The registry is set up first, then both groups of types are registered, and only then are
    // definitions generated from them. The sample event also needs the analytics types, since nine
    // of its parameters come from the game context.
    core::reflection::ScopedRegistry registry;
    VantrelModules::Analytics::RegisterAnalyticsEventsTypes(core::reflection::Registry::Current());
    LP::RegisterLiveProfilerTypes(core::reflection::Registry::Current());
    using VantrelModules::Analytics::EventDefinitions;
    const auto sample = EventDefinitions::GenerateDefinition(core::reflection::TypeOf<LP::LiveProfilerSampleEvent>(), nullptr);
    const auto caps = EventDefinitions::GenerateDefinition(core::reflection::TypeOf<LP::DeviceCapabilitiesEvent>(), nullptr);
    EXPECT_EQ(sample.EventAttribute.EventName, "liveProfilerSample");
    EXPECT_EQ(caps.EventAttribute.EventName, "deviceCapabilities");
    // Its 18 own parameters and the 9 of the game context.
    EXPECT_EQ(sample.EventParams.size(), 18u + 9u);
    EXPECT_EQ(caps.EventParams.size(), 35u);
    int optional = 0;
    for (const auto& param : caps.EventParams) optional += param.Required ? 0 : 1;
    // Eight of the 35 parameters are optional, matching the eight figures that the test above
    // finds unset away from Android. A new figure that can be missing has to be optional too, and
    // changes this number.
    EXPECT_EQ(optional, 8);
}

}  // namespace
