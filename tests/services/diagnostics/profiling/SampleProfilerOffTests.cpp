// The game's builds: the recording calls compile to nothing, so the command's table stays empty.
#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "services/diagnostics/profiling/VantrelProfiler.h"

namespace {

using VantrelModules::Profiling::VantrelProfiler;
using VantrelModules::Profiling::VantrelProfilerCommandHandler;

#if !defined(BUBBLES_SAMPLE_PROFILER)
TEST(SampleProfilerOff, TheRecordingCallsAreGoneArgumentsAndAll) {
    engine::Engine eng;
    VantrelProfiler::Reset();
    int evaluated = 0;
    // The lambda counts its own calls, so a count of 0 shows that the macros drop their argument
    // expressions altogether and do not merely ignore the result.
    auto name = [&] {
        ++evaluated;
        return std::string("A");
    };
    VANTREL_PROFILER_BEGIN_SAMPLE(name());
    VANTREL_PROFILER_STORE_SAMPLE(name(), 5.0);
    VANTREL_PROFILER_END_SAMPLE();
    EXPECT_EQ(evaluated, 0);
    // Beginning a sample is what sets the profiler up, so with that call gone there is no session,
    // no row in the table and no lifecycle object in the scene.
    EXPECT_FALSE(VantrelProfiler::IsSetUp());
    EXPECT_EQ(VantrelProfilerCommandHandler::LogSamples(), "");
    EXPECT_EQ(eng.Find("VantrelProfilerLifecycle"), nullptr);
    (void)name;
}
#endif

}  // namespace
