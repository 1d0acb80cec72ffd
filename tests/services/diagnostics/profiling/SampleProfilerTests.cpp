// The sample profiler with its recording calls compiled in: refused samples and their warnings,
// the measured lines, the sample stack, the command's table, the file name that is never written,
// and the quit line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "services/diagnostics/profiling/VantrelProfiler.h"

#if !defined(BUBBLES_SAMPLE_PROFILER)
#error "this program tests the profiler with its recording calls compiled in"
#endif

namespace {

using VantrelModules::Profiling::VantrelProfiler;
using VantrelModules::Profiling::VantrelProfilerCommandHandler;

// The two prefixes differ: this one ends in a separator and the warning prefix has none, so an
// expected warning runs straight on as "VantrelProfilerSession not setup". Whole strings are
// compared, so both must match to the character.
const std::string kInfo = "VantrelModules.Profiling.VantrelProfiler - ";
const std::string kWarning = "VantrelModules.Profiling.VantrelProfiler";

class SampleProfilerTest : public ::testing::Test {
protected:
    // The profiler's state is static and outlives any one test, so it is reset on both sides of
    // each. The engine is a fixture member, so it is alive during both resets.
    void SetUp() override { VantrelProfiler::Reset(); }
    void TearDown() override { VantrelProfiler::Reset(); }

    // The console's lines since the last call, each with its kind.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (const engine::LogEntry& entry : eng.console().entries())
            lines.push_back(std::string(entry.type == engine::LogType::Warning ? "warning " : "log ") + entry.text);
        // Reading empties the console, so each expectation sees just the lines added since the
        // previous call. A bare (void)Lines() throws away lines that a test does not care about.
        eng.console().Clear();
        return lines;
    }

    engine::Engine eng;
};

TEST_F(SampleProfilerTest, RefusedCallsWarnAndChangeNothing) {
    VANTREL_PROFILER_END_SAMPLE();
    EXPECT_EQ(Lines(), std::vector<std::string>{"warning " + kWarning + "Session not setup for profiler. Call BeginSample to setup."});
    EXPECT_FALSE(VantrelProfiler::IsSetUp());

    // An empty name is refused before any set-up takes place, which is why the profiler still
    // reports that it is not set up.
    VANTREL_PROFILER_BEGIN_SAMPLE("");
    EXPECT_EQ(Lines(), std::vector<std::string>{"warning " + kWarning + "Sample name cannot be null or empty"});
    EXPECT_FALSE(VantrelProfiler::IsSetUp());

    VANTREL_PROFILER_BEGIN_SAMPLE("A");
    eng.Step(0.25f);
    (void)Lines();
    // The running sample keeps its stopwatch.
    VANTREL_PROFILER_BEGIN_SAMPLE("A");
    EXPECT_EQ(Lines(), std::vector<std::string>{"warning " + kWarning + "Trying to start a new sample when it's already begun"});
    // The two steps of 0.25 s add up to the 500ms expected below. Had the refused second begin
    // restarted the stopwatch, the line would read 250ms.
    eng.Step(0.25f);
    VANTREL_PROFILER_END_SAMPLE();
    EXPECT_EQ(Lines(), std::vector<std::string>{"log " + kInfo + "Sample Created: A 500ms"});

    // The session stays set up after its last sample has ended, so this surplus end gets a
    // different warning from the one at the top of the test.
    VANTREL_PROFILER_END_SAMPLE();
    EXPECT_EQ(Lines(), std::vector<std::string>{"warning " + kWarning + "Trying to stop a sample when there are none left"});
}

TEST_F(SampleProfilerTest, SamplesNestAndTheCommandListsEachWithTheTimingStoredForIt) {
    VANTREL_PROFILER_BEGIN_SAMPLE("A");
    eng.Step(0.1f);
    VANTREL_PROFILER_BEGIN_SAMPLE("B");
    eng.Step(0.2f);
    // The stack is listed innermost first while both samples are still running: B has seen 0.2 s,
    // and A has seen 0.1 + 0.2 = 0.3 s because an outer sample includes the time of those nested
    // in it.
    VantrelProfiler::LogSampleStack();
    VANTREL_PROFILER_END_SAMPLE();
    VANTREL_PROFILER_END_SAMPLE();
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "log " + kInfo + "Sample Begin: A",
                           "log " + kInfo + "Sample Begin: B",
                           "log " + kInfo + "=========SAMPLE STACK==========",
                           "log " + kInfo + "B - 200",
                           "log " + kInfo + "A - 300",
                           "log " + kInfo + "===============================",
                           "log " + kInfo + "Sample Created: B 200ms",
                           "log " + kInfo + "Sample Created: A 300ms",
                       }));

    // Ending a sample leaves its timing as it was: -1 unless one was stored.
    EXPECT_EQ(VantrelProfilerCommandHandler::LogSamples(), "A - -1ms\nB - -1ms\n");
    // The command returns the table and also logs it, as a single console entry with the line
    // breaks inside it and without the class prefix.
    EXPECT_EQ(Lines(), std::vector<std::string>{"log A - -1ms\nB - -1ms\n"});
    // Storing replaces the timing of a row that exists, as for B, and adds a row for a name that
    // was never begun, as for C. Whole numbers print without a decimal part.
    VANTREL_PROFILER_STORE_SAMPLE("B", 12.5);
    VANTREL_PROFILER_STORE_SAMPLE("C", 3);
    EXPECT_EQ(VantrelProfiler::SamplesTable(), "A - -1ms\nB - 12.5ms\nC - 3ms\n");
    // A sample begun again starts its timing over.
    VANTREL_PROFILER_BEGIN_SAMPLE("B");
    EXPECT_EQ(VantrelProfiler::SamplesTable(), "A - -1ms\nB - -1ms\nC - 3ms\n");
}

TEST_F(SampleProfilerTest, TheFirstSampleNamesAFileThatIsNeverWrittenAndMakesTheQuitLine) {
    // Before the first sample there is no file name, while the output folder is already known.
    EXPECT_EQ(VantrelProfiler::CurrentProfileFile(), "");
    EXPECT_EQ(VantrelProfiler::OutputPath(), "[Output]/Profiler");
    VANTREL_PROFILER_BEGIN_SAMPLE("A");
    // The engine's device clock starts at 2024-01-01 00:00:00; "/" and ":" become "-".
    EXPECT_EQ(VantrelProfiler::CurrentProfileFile(), "profiler_01-01-2024_00-00-00.log");
    EXPECT_FALSE(std::filesystem::exists("[Output]"));
    VANTREL_PROFILER_END_SAMPLE();

    // The pointer is kept so that the check after the second sample can show that it is the same
    // object, not a replacement with the same name.
    engine::GameObject* lifecycle = eng.Find("VantrelProfilerLifecycle");
    ASSERT_NE(lifecycle, nullptr);
    VANTREL_PROFILER_BEGIN_SAMPLE("B");
    EXPECT_EQ(eng.Find("VantrelProfilerLifecycle"), lifecycle) << "set up once";
    (void)Lines();
    // Sample B is still running here. The quit adds exactly one line: no "Sample Created" for B,
    // and no second quit line from the second begin.
    eng.RequestQuit();
    eng.Step();
    EXPECT_EQ(Lines(), std::vector<std::string>{"log " + kInfo + "On Applicaiton Quit"});
}

}  // namespace
