// The live profiler over fake frames: which devices sample, how frames are bucketed, interaction
// spikes, overlapping and mismatched samples, returns to the foreground, the boot sample, listeners
// and the hooks.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "engine/device/RuntimeStatistics.h"
#include "runtime/config/configuration/ConfigurationData.h"
#include "runtime/json/MiniJSON.h"
#include "services/diagnostics/profiling/live/RegisterLiveProfilerTypes.h"
#include "tests/services/diagnostics/profiling/live/LiveProfilerFakes.h"

namespace {

using namespace live_profiler_test;

// Drives the live profiler through fake engine frames and reads back the analytics events it
// sends. A ProfilerRun supplies the fakes and builds the profiler; tests open samples, directly or
// through the static hooks, step frames of a chosen length, end the samples and check the reported
// parameters. An ordinary sample covers what lies between its begin and its end, so the order of
// these calls decides the numbers. The enabled state comes from a shared config section that tests
// change in place, and the hooks own the profiler until they are reset or the engine ends.
constexpr float kFrame60 = 1.0f / 60.0f;

// Parses the section through the reflected types. The last case uses the member's name,
// FeatureEnabled, as a key: it is ignored and the feature stays off, because the JSON key for that
// member is Enabled.
TEST(LiveProfilerConfigTest, TheSectionReadsItsTwoKeysAndDefaultsToOff) {
    core::reflection::ScopedRegistry registry;
    LP::RegisterLiveProfilerTypes(core::reflection::Registry::Current());
    struct Case {
        const char* json;
        bool enabled;
        int everyNth;
    };
    for (const Case& c : {Case{R"({})", false, 0}, Case{R"({"Enabled":true})", true, 0}, Case{R"({"Enabled":true,"EnabledForEveryNthDevice":20})", true, 20},
                          Case{R"({"FeatureEnabled":true,"EnabledForEveryNthDevice":3})", false, 3}}) {
        const VantrelModules::Configuration::ConfigurationData data(
            VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(std::string(R"({"LiveProfilerConfig":)") + c.json + "}"));
        const auto section =
            data.GetJsonObject("LiveProfilerConfig", core::reflection::TypeOf<LP::LiveProfilerConfig>()).As<std::shared_ptr<LP::LiveProfilerConfig>>();
        ASSERT_NE(section, nullptr) << c.json;
        EXPECT_EQ(section->FeatureEnabled, c.enabled) << c.json;
        EXPECT_EQ(section->EnabledForEveryNthDevice, c.everyNth) << c.json;
    }
}

// A device is chosen when the feature is on, N is not 0 and the hash leaves no remainder on
// division by N. The hash itself as N gives remainder 0 and chooses the device, hash - 1 leaves a
// remainder and does not, and the sign of N makes no difference.
TEST(LiveProfilerEnablerTest, EveryNthDeviceIsChosenByTheHashOfItsId) {
    const std::int32_t hash = LP::DeviceIdHashCode("device-a");
    ASSERT_GT(hash, 1);
    // The explicit length 13 keeps the zero and the four characters after it (8 + 1 + 4). A plain
    // literal would end at the zero and compare the id with itself.
    EXPECT_EQ(LP::DeviceIdHashCode(std::string("device-a\0tail", 13)), hash) << "the hash stops at a zero unit";
    auto sections = std::make_shared<FakeSections>();
    LP::LiveProfilerEnabler enabler(std::make_shared<VantrelModules::PuzzleGames::Configuration::ConfigGetter<LP::LiveProfilerConfig>>(sections), hash);
    struct Case {
        bool enabled;
        int everyNth;
        bool expected;
    };
    // The section changes behind the same enabler, so IsEnabled has to read the config again at
    // each call. An N of 0 means off and must be caught before the division.
    for (const Case& c : {Case{false, 0, false}, Case{false, 1, false}, Case{true, 0, false}, Case{true, 1, true}, Case{true, hash, true},
                          Case{true, hash - 1, false}, Case{true, -hash, true}, Case{true, -1, true}}) {
        *sections->section = LP::LiveProfilerConfig{c.enabled, c.everyNth};
        EXPECT_EQ(enabler.IsEnabled(), c.expected) << c.enabled << " every " << c.everyNth;
    }
    sections->section.reset();
    EXPECT_FALSE(enabler.IsEnabled()) << "no section at all";
    enabler.ForceEnable = true;
    EXPECT_TRUE(enabler.IsEnabled());

    // The most negative hash has no absolute value and stays as it is; modulo -1 it still works.
    LP::LiveProfilerEnabler extreme(std::make_shared<VantrelModules::PuzzleGames::Configuration::ConfigGetter<LP::LiveProfilerConfig>>(sections),
                                    std::numeric_limits<std::int32_t>::min());
    // A new section is needed because the previous one was reset; both enablers read through the
    // same FakeSections. In C++ a 32-bit remainder of the most negative integer by -1 overflows,
    // so this divisor cannot go through the plain operation.
    sections->section = std::make_shared<LP::LiveProfilerConfig>(LP::LiveProfilerConfig{true, -1});
    EXPECT_TRUE(extreme.IsEnabled());
    // 2147483648 = 3 * 715827882 + 2, so a remainder is left and the device is not chosen.
    sections->section->EnabledForEveryNthDevice = 3;
    EXPECT_FALSE(extreme.IsEnabled());
}

// With the feature off a begin stores no sample, and the end gives no mismatch warning as it would
// on an enabled profiler. The device capabilities event does not depend on the enabled state.
TEST(LiveProfilerTest, AnUnsetSectionSamplesNothingButTheDeviceIsReportedOnce) {
    ProfilerRun run(false, 0);
    run.Build();
    LP::LiveProfilerHooks::PlayLevelStart(FakeLevel(7, "Forest 7"));
    run.Frames(10, kFrame60);
    LP::LiveProfilerHooks::PlayLevelEnd();
    EXPECT_EQ(run.analytics->Names(), std::vector<std::string>{"deviceCapabilities"});
    EXPECT_TRUE(run.profiler->ActiveSamples().empty());
    EXPECT_TRUE(run.warnings.lines.empty()) << "ending is ignored while disabled";
}

// The limits are inclusive: 30 fps counts as below 30 and 55 fps as above 55. The low buckets
// nest, so a 0.1 s frame (10 fps) counts in three of them, a 1/20 s frame in two and a 1/31 s
// frame in none.
TEST(LiveProfilerTest, EachFrameCountsInTheBucketsOfItsRate) {
    constexpr int kMostNegative = std::numeric_limits<std::int32_t>::min();
    struct Case {
        float seconds;
        int below10, below20, below30, above55;
        const char* why;
    };
    for (const Case& c : {
             Case{1.0f / 55.0f, 0, 0, 0, 1, "exactly 55 fps"},
             Case{1.0f / 120.0f, 0, 0, 0, 1, "fast"},
             Case{1.0f / 54.0f, 0, 0, 0, 0, "54 fps"},
             Case{1.0f / 31.0f, 0, 0, 0, 0, "31 fps"},
             Case{1.0f / 30.0f, 0, 0, 1, 0, "exactly 30 fps"},
             Case{1.0f / 21.0f, 0, 0, 1, 0, "21 fps"},
             Case{1.0f / 20.0f, 0, 1, 1, 0, "exactly 20 fps"},
             Case{0.1f, 1, 1, 1, 0, "exactly 10 fps"},
             Case{0.5f, 1, 1, 1, 0, "2 fps"},
             Case{0.0f, 1, 1, 1, 0, "a frame of no time: its infinite rate is the most negative integer"},
         }) {
        ProfilerRun run;
        run.Build();
        run.profiler->BeginSample("Frame", "", "");
        run.Frame(c.seconds);
        run.profiler->EndSample("Frame");
        const auto samples = run.Samples();
        ASSERT_EQ(samples.size(), 1u) << c.why;
        EXPECT_EQ(run.IntParam(samples[0], "SampleFrameCountBelow10FPS"), c.below10) << c.why;
        EXPECT_EQ(run.IntParam(samples[0], "SampleFrameCountBelow20FPS"), c.below20) << c.why;
        EXPECT_EQ(run.IntParam(samples[0], "SampleFrameCountBelow30FPS"), c.below30) << c.why;
        EXPECT_EQ(run.IntParam(samples[0], "SampleFrameCountAbove55FPS"), c.above55) << c.why;
        EXPECT_EQ(run.IntParam(samples[0], "SampleDurationFrames"), 1) << c.why;
        // The first frame of a sample falls in an open interaction window.
        EXPECT_EQ(run.IntParam(samples[0], "UserInteractionSpikeCount"), c.below10) << c.why;
        // The longest frame is reported in rounded milliseconds: 1/120 s is 8.33 and gives 8, 1/54
        // s is 18.52 and gives 19.
        const int longest = c.seconds == 0.0f ? 0 : static_cast<int>(std::nearbyint(c.seconds * 1000.0f));
        EXPECT_EQ(run.IntParam(samples[0], "SampleLongestFrameMS"), longest) << c.why;
    }
    // Infinity and values beyond the 32-bit range, such as 3e9, become the most negative integer.
    // This puts a frame of zero length in the low buckets instead of above 55.
    EXPECT_EQ(LP::RoundToInt32(std::numeric_limits<float>::infinity()), kMostNegative);
    // Halves go to the even neighbour: 2.5 falls to 2 while 3.5 rises to 4.
    EXPECT_EQ(LP::RoundToInt32(2.5f), 2);
    EXPECT_EQ(LP::RoundToInt32(3.5f), 4);
    EXPECT_EQ(LP::RoundToInt32(-2.5f), -2);
    EXPECT_EQ(LP::RoundToInt32(3e9f), kMostNegative);
}

// An interaction opens a window of five frames, and a frame at 10 fps or slower inside it makes
// one spike. With four fast frames between, the slow frame is the fifth and counts; with five
// between, it is the sixth and does not.
TEST(LiveProfilerTest, AnInteractionIsASpikeWhenOneOfTheNextFiveFramesIsSlow) {
    struct Case {
        int fastFramesBetween;
        int spikes;
    };
    for (const Case& c : {Case{0, 1}, Case{4, 1}, Case{5, 0}, Case{9, 0}}) {
        ProfilerRun run;
        run.Build();
        run.profiler->BeginSample("Tap", "", "");
        // Six frames outlast the five-frame window that beginning a sample opens, so a spike
        // counted later comes from the tracked interaction.
        run.Frames(6, kFrame60);  // the sample's own opening window passes
        LP::LiveProfilerHooks::TrackUserInteraction();
        run.Frames(c.fastFramesBetween, kFrame60);
        run.Frame(0.1f);
        run.Frame(0.1f);  // a second slow frame is not a second spike
        run.profiler->EndSample("Tap");
        const auto samples = run.Samples();
        ASSERT_EQ(samples.size(), 1u);
        EXPECT_EQ(run.IntParam(samples[0], "UserInteractionCount"), 1);
        EXPECT_EQ(run.IntParam(samples[0], "UserInteractionSpikeCount"), c.spikes) << c.fastFramesBetween << " fast frames between";
        EXPECT_EQ(run.IntParam(samples[0], "SampleFrameCountBelow10FPS"), 2);
    }
}

TEST(LiveProfilerTest, APlayedLevelReportsItsFramesTimeAndPeaks) {
    ProfilerRun run;
    run.Build();
    auto& stats = engine::RuntimeStatistics::state();
    // The statistics are in bytes and the report in KB: a shift by 20 makes 200 MB, and the 260 MB
    // peak is reported as 260 * 1024 = 266240.
    stats.totalAllocatedMemory = 200LL << 20;
    stats.managedHeapSize = 30LL << 20;
    stats.currentTextureMemory = 50LL << 20;
    const FakeLevel level(12, "Meadow 12");
    LP::LiveProfilerHooks::PlayLevelStart(level);
    run.Frames(100, kFrame60);
    stats.totalAllocatedMemory = 260LL << 20;  // a peak between two lower readings
    stats.managedHeapSize = 35LL << 20;
    stats.currentTextureMemory = 70LL << 20;
    // The peak readings last for this single frame, so they would be missed if memory were read
    // just at the begin and the end.
    run.Frame(kFrame60);
    stats.totalAllocatedMemory = 210LL << 20;
    stats.managedHeapSize = 31LL << 20;
    stats.currentTextureMemory = 60LL << 20;
    run.Frames(49, kFrame60);
    LP::LiveProfilerHooks::PlayLevelEnd();

    const auto samples = run.Samples();
    ASSERT_EQ(samples.size(), 1u);
    const auto& s = samples[0];
    EXPECT_EQ(s.Param("SampleID"), "PlayLevel");
    EXPECT_EQ(s.Param("SampleTrigger"), "Level_12");
    EXPECT_EQ(s.Param("SampleContext"), "Meadow 12");
    EXPECT_EQ(run.IntParam(s, "SampleDurationFrames"), 150);
    EXPECT_NEAR(run.IntParam(s, "SampleDurationMS"), 2500, 1);
    EXPECT_EQ(run.IntParam(s, "MeanFPS"), 60);
    EXPECT_EQ(run.IntParam(s, "SampleFrameCountAbove55FPS"), 150);
    EXPECT_EQ(run.IntParam(s, "SampleLongestFrameMS"), 17);
    EXPECT_EQ(run.IntParam(s, "MaxApplicationMemoryUsageKB"), 260 * 1024);
    EXPECT_EQ(run.IntParam(s, "MaxManagedMemoryUsageKB"), 35 * 1024);
    EXPECT_EQ(run.IntParam(s, "MaxTextureMemoryUsageKB"), 70 * 1024);
    // An ended sample keeps its slot with an empty value, so an open sample is recognised by
    // has_value and not by the number of slots.
    EXPECT_EQ(run.profiler->ActiveSamples().size(), 1u) << "the ended sample's key stays";
    EXPECT_FALSE(run.profiler->ActiveSamples()[0].second.has_value());
}

// A second begin under an open key ends the first sample, which is reported with its own trigger,
// and then starts the new one. The counts do not run on: the first has 3 frames and the second 2,
// not 5.
TEST(LiveProfilerTest, BeginningASampleTwiceReportsTheFirstAfterAWarning) {
    ProfilerRun run;
    run.Build();
    LP::LiveProfilerHooks::PlayLevelStart(FakeLevel(3, "first"));
    run.Frames(3, kFrame60);
    LP::LiveProfilerHooks::PlayLevelStart(FakeLevel(4, "second"));
    EXPECT_EQ(run.warnings.lines, std::vector<std::string>{"Overlapping LiveProfilerSamples PlayLevel Current samples being terminated"});
    ASSERT_EQ(run.Samples().size(), 1u);
    EXPECT_EQ(run.Samples()[0].Param("SampleTrigger"), "Level_3");
    EXPECT_EQ(run.IntParam(run.Samples()[0], "SampleDurationFrames"), 3);
    run.Frames(2, kFrame60);
    LP::LiveProfilerHooks::PlayLevelEnd();
    ASSERT_EQ(run.Samples().size(), 2u);
    EXPECT_EQ(run.Samples()[1].Param("SampleTrigger"), "Level_4");
    EXPECT_EQ(run.IntParam(run.Samples()[1], "SampleDurationFrames"), 2);
}

// The return removes the slots themselves, where an ordinary end keeps an emptied one. The later
// end finds no open sample, so it sends no event and leaves a warning with the sample's id.
TEST(LiveProfilerTest, AReturnToTheForegroundDropsEverySampleUnreported) {
    ProfilerRun run;
    run.Build();
    LP::LiveProfilerHooks::LoadLevelLoadStart(FakeLevel(1, "one"));
    run.Frames(2, kFrame60);
    run.lifeCycle->EnterForeground();
    EXPECT_TRUE(run.profiler->ActiveSamples().empty());
    LP::LiveProfilerHooks::LogLevelLoadEnd();
    EXPECT_TRUE(run.Samples().empty());
    EXPECT_EQ(run.warnings.lines,
              std::vector<std::string>{"Possible BeginSample/EndSample mismatch (Or the application has been in the background) : LoadLevel"});
}

// The unique id is the key, so the two samples do not overlap although they have the same sample
// id. The first runs for 2 + 3 = 5 frames and the second for 3 + 1 = 4; the three frames in the
// middle count in both.
TEST(LiveProfilerTest, SamplesWithOneIdAndTwoUniqueIdsRunSideBySide) {
    ProfilerRun run;
    run.Build();
    run.profiler->BeginSample("Popup", "a", "", "popup-a");
    run.Frames(2, kFrame60);
    run.profiler->BeginSample("Popup", "b", "", "popup-b");
    run.Frames(3, kFrame60);
    run.profiler->EndSample("Popup", "popup-a");
    run.Frames(1, kFrame60);
    run.profiler->EndSample("Popup", "popup-b");
    const auto samples = run.Samples();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].Param("SampleID"), "Popup");
    EXPECT_EQ(samples[0].Param("SampleTrigger"), "a");
    EXPECT_EQ(run.IntParam(samples[0], "SampleDurationFrames"), 5);
    EXPECT_EQ(samples[1].Param("SampleTrigger"), "b");
    EXPECT_EQ(run.IntParam(samples[1], "SampleDurationFrames"), 4);
    EXPECT_TRUE(run.warnings.lines.empty());

    // An empty sample id is refused even with a unique id. The 2 slots are the emptied ones of
    // popup-a and popup-b.
    run.profiler->BeginSample("", "ignored", "", "no-id");
    EXPECT_EQ(run.profiler->ActiveSamples().size(), 2u) << "a sample needs an id";
}

TEST(LiveProfilerTest, SwitchingOffStopsTheFramesAndTheEndOfOpenSamples) {
    ProfilerRun run;
    run.Build();
    run.profiler->BeginSample("Long", "", "");
    run.Frames(2, 0.5f);
    run.sections->section->FeatureEnabled = false;
    run.Frames(3, 0.5f);
    // While off, an end changes nothing, so the sample stays open and the second end can still
    // report it.
    run.profiler->EndSample("Long");
    EXPECT_TRUE(run.Samples().empty()) << "cannot be ended while off";
    run.sections->section->FeatureEnabled = true;
    run.profiler->EndSample("Long");
    ASSERT_EQ(run.Samples().size(), 1u);
    EXPECT_EQ(run.IntParam(run.Samples()[0], "SampleFrameCountBelow10FPS"), 2) << "no frames while off";
    // The duration covers 2 + 3 frames although just two were counted in a bucket, so it comes
    // from the span between begin and end and not from the per-frame counting.
    EXPECT_EQ(run.IntParam(run.Samples()[0], "SampleDurationFrames"), 5);
}

// Boot is reported without a matching begin and leaves no slot behind. Its span starts with the
// engine: 90 frames of 1/30 s give 3000 ms and a mean of 30 fps.
TEST(LiveProfilerTest, TheBootSampleCoversTheTimeSinceStartUpEvenWhenOff) {
    ProfilerRun run(false, 0);
    run.Build();
    run.Frames(90, 1.0f / 30.0f);
    LP::LiveProfilerHooks::LogBootComplete();
    const auto samples = run.Samples();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].Param("SampleID"), "BootCompleted");
    EXPECT_EQ(samples[0].Param("SampleTrigger"), "Boot");
    EXPECT_EQ(samples[0].Param("SampleContext"), "Boot");
    EXPECT_EQ(run.IntParam(samples[0], "SampleDurationFrames"), 90);
    EXPECT_NEAR(run.IntParam(samples[0], "SampleDurationMS"), 3000, 1);
    EXPECT_EQ(run.IntParam(samples[0], "MeanFPS"), 30);
    EXPECT_TRUE(run.profiler->ActiveSamples().empty());
}

// Notes how many analytics events had been recorded when a sample arrived, which shows whether
// listeners are called before or after the report. It borrows the log and the analytics by raw
// pointer, so both must be alive when OnSample runs.
class RecordingListener final : public LP::ILiveProfilerListener {
public:
    RecordingListener(std::vector<std::string>* log, std::string name, RecordingAnalytics* analytics, bool throws = false)
        : log(log), name(std::move(name)), analytics(analytics), throws(throws) {}
    void OnSample(const LP::LiveProfilerSample& sample) override {
        log->push_back(name + " " + sample.Id + " after " + std::to_string(analytics->events.size()) + " events");
        if (throws) throw std::runtime_error("listener failed");
    }
    std::vector<std::string>* log;
    std::string name;
    RecordingAnalytics* analytics;
    bool throws;
};

// The 1 in the log is the device capabilities event; the sample's own event would make it 2.
// Listeners are called in the order they were added, a second add of the same one has no effect,
// and a null one is ignored.
TEST(LiveProfilerTest, ListenersHearEachSampleBeforeItIsReported) {
    ProfilerRun run;
    run.Build();
    std::vector<std::string> log;
    auto first = std::make_shared<RecordingListener>(&log, "first", run.analytics.get());
    run.profiler->AddListener(first);
    run.profiler->AddListener(std::make_shared<RecordingListener>(&log, "second", run.analytics.get()));
    run.profiler->AddListener(first);
    run.profiler->AddListener(nullptr);
    run.profiler->BeginSample("S", "", "");
    run.Frame(kFrame60);
    run.profiler->EndSample("S");
    EXPECT_EQ(log, (std::vector<std::string>{"first S after 1 events", "second S after 1 events"}));
    EXPECT_EQ(run.Samples().size(), 1u);

    // A failing listener leaves the sample unreported and still open.
    run.profiler->AddListener(std::make_shared<RecordingListener>(&log, "failing", run.analytics.get(), true));
    run.profiler->BeginSample("T", "", "");
    EXPECT_THROW(run.profiler->EndSample("T"), std::runtime_error);
    EXPECT_EQ(run.Samples().size(), 1u);
    // Slot 0 belongs to the ended S and slot 1 to T, whose value is still set because the
    // exception left EndSample early.
    ASSERT_EQ(run.profiler->ActiveSamples().size(), 2u);
    EXPECT_TRUE(run.profiler->ActiveSamples()[1].second.has_value());
}

TEST(LiveProfilerTest, HooksDoNothingWithoutAProfilerAndTheProfilerStopsWhenDropped) {
    engine::Engine eng;
    LP::LiveProfilerHooks::PlayLevelStart(FakeLevel(1, "one"));
    LP::LiveProfilerHooks::TrackUserInteraction();
    LP::LiveProfilerHooks::LogBootComplete();
    LP::LiveProfilerHooks::PlayLevelEnd();
    eng.Step();

    ProfilerRun run;
    std::weak_ptr<LP::LiveProfiler> built = run.Build();
    EXPECT_EQ(LP::LiveProfilerHooks::LiveProfiler(), run.profiler);
    LP::LiveProfilerHooks::PlayLevelStart(FakeLevel(1, "one"));
    // The hooks and the run both own the profiler, so both have to let go. That it then expires
    // shows that the engine's frame stepping does not own it, and the frames below must run
    // without it.
    LP::LiveProfilerHooks::ResetInstance();
    run.profiler.reset();
    EXPECT_TRUE(built.expired());
    run.Frames(3, kFrame60);
    LP::LiveProfilerHooks::PlayLevelEnd();
    EXPECT_TRUE(run.Samples().empty());
}

}  // namespace

namespace {

TEST(LiveProfilerLifetimeTest, AnEngineThatEndsWithAnOpenSampleTakesTheProfilerWithIt) {
    std::weak_ptr<LP::LiveProfiler> built;
    {
        engine::Engine eng;
        auto sections = std::make_shared<FakeSections>();
        *sections->section = LP::LiveProfilerConfig{true, 1};
        // The returned owner is dropped at once because it is assigned to a weak pointer, which
        // leaves the hooks as the owner until the engine ends.
        built = LP::LiveProfilerSystemBuilder::Build(sections, std::make_shared<FakeLifeCycle>(), std::make_shared<RecordingAnalytics>(),
                                                     std::make_shared<FakeSystemInfo>());
        LP::LiveProfilerHooks::PlayLevelStart(FakeLevel(2, "two"));
        eng.StepFrames(2);
        EXPECT_FALSE(built.expired()) << "the hooks keep it";
    }
    EXPECT_TRUE(built.expired());
    engine::Engine next;
    EXPECT_EQ(LP::LiveProfilerHooks::LiveProfiler(), nullptr) << "a new run starts without one";
}

}  // namespace
