// A small developer profiler: samples bracket a piece of work, nest as a stack, and are measured
// on the engine's real time and written to the engine's console. Record only through the three
// macros below: unless the build defines BUBBLES_SAMPLE_PROFILER (the CMake option of that name),
// they compile to nothing and their arguments are never evaluated, so the game records nothing.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"

#if defined(BUBBLES_SAMPLE_PROFILER)
#define VANTREL_PROFILER_BEGIN_SAMPLE(name) ::VantrelModules::Profiling::VantrelProfiler::BeginSample(name)
#define VANTREL_PROFILER_END_SAMPLE() ::VantrelModules::Profiling::VantrelProfiler::EndSample()
#define VANTREL_PROFILER_STORE_SAMPLE(name, timing) ::VantrelModules::Profiling::VantrelProfiler::StoreSample(name, timing)
#else
#define VANTREL_PROFILER_BEGIN_SAMPLE(name) static_cast<void>(0)
#define VANTREL_PROFILER_END_SAMPLE() static_cast<void>(0)
#define VANTREL_PROFILER_STORE_SAMPLE(name, timing) static_cast<void>(0)
#endif

namespace VantrelModules::Profiling {

// One profiler per process; Reset ends it (tests, and a new run in the same process).
class VantrelProfiler {
public:
    static constexpr std::string_view FullName = "VantrelModules.Profiling.VantrelProfiler";
    static constexpr const char* DEFAULT_FOLDER = "[Output]/Profiler";
    static constexpr const char* PROFILE_FILENAME_FORMAT = "profiler_{0}_{1}.log";

    // On its own persistent scene object "VantrelProfilerLifecycle", made at set-up.
    class VantrelProfilerLifecycle final : public engine::Behaviour {
    public:
        static constexpr const char* ObjectName = "VantrelProfilerLifecycle";
        void OnApplicationQuit() override;
    };

    // The recording calls; use the macros above.
    // An empty name, or one already running, is refused with a warning. The first sample sets the
    // profiler up (file name, lifecycle object).
    static void BeginSample(std::string_view name);
    // Ends the innermost sample and logs its whole milliseconds; warns when not set up or when
    // none runs. The timing table is left as it is.
    static void EndSample();
    static void StoreSample(std::string_view name, double timing);

    // Logs the running samples, innermost first, between two rules.
    static void LogSampleStack();
    // "profiler_<date>_<time>.log" once set up, else empty. Held in memory only: no file is written.
    static std::string CurrentProfileFile();
    static std::string OutputPath();
    static void SetOutputPath(std::string path);

    // The timing table, in the order the names first got a timing.
    static std::vector<std::pair<std::string, double>> Timings();
    // Each row "name - timing ms" and a line feed; the empty text for an empty table.
    static std::string SamplesTable();
    static bool IsSetUp();
    // Forgets everything and destroys the lifecycle object.
    static void Reset();
};

// The developer console's "VantrelProfiler.LogSamples" ("Logs the current samples"). Nothing in
// this game creates the console's command collector, so it is a plain function, offered nowhere.
class VantrelProfilerCommandHandler {
public:
    static constexpr const char* COMMAND_NAME = "VantrelProfiler.LogSamples";
    static constexpr const char* COMMAND_DESCRIPTION = "Logs the current samples";
    // Writes the samples table to the engine's console and returns it.
    static std::string LogSamples();
};

}  // namespace VantrelModules::Profiling
