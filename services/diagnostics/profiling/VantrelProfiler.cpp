/*
 * Times named, nested pieces of work with stopwatches and logs their begin and end, all on one
 * state shared by the whole process. BeginSample pushes a name and starts its stopwatch, and
 * EndSample pops the innermost name, logs its time and drops the stopwatch. A separate timing
 * table is filled by BeginSample with a placeholder and by StoreSample with a real figure, and it
 * is this table, not the stopwatches, that LogSamples prints. The first accepted sample also sets
 * up the session, and Reset takes everything back to the start. Nothing here locks the state, so
 * calls must not overlap across threads.
 */
#include "services/diagnostics/profiling/VantrelProfiler.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

#include "engine/console/Debug.h"
#include "engine/device/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "runtime/util/time/DateTime.h"

namespace VantrelModules::Profiling {

namespace {

// Between calls, stopwatches holds one entry for each name on sampleStack: BeginSample adds to
// both and EndSample removes from both. The rows of timings are independent of them and stay when
// a sample ends.
struct ProfilerState {
    std::map<std::string, engine::Stopwatch> stopwatches;
    std::vector<std::string> sampleStack;  // innermost last
    bool sessionSetup = false;
    std::string profileFilename;
    std::vector<std::pair<std::string, double>> timings;
    std::string outputPath = VantrelProfiler::DEFAULT_FOLDER;
    engine::Ref<engine::GameObject> lifecycle;
};

// Built on first use, so it is ready even for a call made while other static objects are being
// initialised.
ProfilerState& State() {
    static ProfilerState state;
    return state;
}

void Info(std::string_view text) { engine::Debug::Log(std::string(VantrelProfiler::FullName) + " - " + std::string(text)); }
// A warning has no separator after the name.
void Warning(std::string_view text) { engine::Debug::LogWarning(std::string(VantrelProfiler::FullName) + std::string(text)); }

// Gives the shortest text that reads back as the same value, whatever the locale: 1.5 gives "1.5"
// and -1 gives "-1". The longest double needs fewer than 32 characters, so the conversion cannot
// run out of room.
std::string Number(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// A known name is overwritten in its place and a new one goes to the end, which keeps the rows in
// the order of first use. The search is linear.
void SetTiming(ProfilerState& state, std::string_view name, double timing) {
    const auto found = std::find_if(state.timings.begin(), state.timings.end(), [&](const auto& row) { return row.first == name; });
    if (found != state.timings.end()) found->second = timing;
    else state.timings.emplace_back(std::string(name), timing);
}

void SetUp(ProfilerState& state) {
    const runtime::util::DateTime now = runtime::util::DateTime::Now();
    std::string name = "profiler_" + now.ToString("d") + "_" + now.ToString("T") + ".log";
    // Date and time texts can contain '/' and ':', which do not belong in a file name; a time part
    // of 10:20:30 becomes 10-20-30.
    std::replace(name.begin(), name.end(), '/', '-');
    std::replace(name.begin(), name.end(), ':', '-');
    state.profileFilename = std::move(name);
    state.sessionSetup = true;
    // Without a running engine the session still counts as set up, only with no lifecycle object.
    // Later samples do not make one either, as sessionSetup is already true.
    if (engine::Engine::TryCurrent()) {
        engine::GameObject* object = engine::GameObject::Create(VantrelProfiler::VantrelProfilerLifecycle::ObjectName);
        object->AddComponent<VantrelProfiler::VantrelProfilerLifecycle>();
        engine::Object::DontDestroyOnLoad(object);
        state.lifecycle = object;
    }
}

}  // namespace

void VantrelProfiler::VantrelProfilerLifecycle::OnApplicationQuit() { Info("On Applicaiton Quit"); }

void VantrelProfiler::BeginSample(std::string_view name) {
    ProfilerState& state = State();
    if (name.empty()) {
        Warning("Sample name cannot be null or empty");
        return;
    }
    // Stopwatches are keyed by name, so beginning a running name again would reset its
    // measurement. After A and B, a second A is refused and the stack stays A, B.
    if (std::find(state.sampleStack.begin(), state.sampleStack.end(), name) != state.sampleStack.end()) {
        Warning("Trying to start a new sample when it's already begun");
        return;
    }
    if (!state.sessionSetup) SetUp(state);
    Info("Sample Begin: " + std::string(name));
    state.sampleStack.emplace_back(name);
    // The -1 marks a name without a stored timing. It also replaces a figure stored for an earlier
    // sample of the same name.
    SetTiming(state, name, -1);
    engine::Stopwatch& stopwatch = state.stopwatches[std::string(name)];
    stopwatch.Reset();
    stopwatch.Start();
}

void VantrelProfiler::EndSample() {
    ProfilerState& state = State();
    if (!state.sessionSetup) {
        Warning("Session not setup for profiler. Call BeginSample to setup.");
        return;
    }
    if (state.sampleStack.empty()) {
        Warning("Trying to stop a sample when there are none left");
        return;
    }
    // The name is moved out before pop_back destroys the string it comes from. Samples end last
    // in, first out: after A and B, the first call ends B.
    const std::string name = std::move(state.sampleStack.back());
    state.sampleStack.pop_back();
    engine::Stopwatch& stopwatch = state.stopwatches[name];
    stopwatch.Stop();
    Info("Sample Created: " + name + " " + std::to_string(stopwatch.ElapsedMilliseconds()) + "ms");
    // Removing the entry keeps the map in step with the stack.
    state.stopwatches.erase(name);
}

void VantrelProfiler::StoreSample(std::string_view name, double timing) { SetTiming(State(), name, timing); }

void VantrelProfiler::LogSampleStack() {
    ProfilerState& state = State();
    Info("=========SAMPLE STACK==========");
    for (auto it = state.sampleStack.rbegin(); it != state.sampleStack.rend(); ++it)
        Info(*it + " - " + std::to_string(state.stopwatches[*it].ElapsedMilliseconds()));
    Info("===============================");
}

std::string VantrelProfiler::CurrentProfileFile() { return State().profileFilename; }
std::string VantrelProfiler::OutputPath() { return State().outputPath; }
void VantrelProfiler::SetOutputPath(std::string path) { State().outputPath = std::move(path); }
std::vector<std::pair<std::string, double>> VantrelProfiler::Timings() { return State().timings; }
bool VantrelProfiler::IsSetUp() { return State().sessionSetup; }

std::string VantrelProfiler::SamplesTable() {
    std::string table;
    // A name that was begun but never stored shows its placeholder, as in "Load - -1ms".
    for (const auto& [name, timing] : State().timings) table += name + " - " + Number(timing) + "ms\n";
    return table;
}

void VantrelProfiler::Reset() {
    ProfilerState& state = State();
    engine::Engine* running = engine::Engine::TryCurrent();
    // The object goes first, because the assignment below drops the reference that leads to it. It
    // is left alone when no engine runs or the engine is already tearing down. The fresh state
    // also puts the output path back to DEFAULT_FOLDER.
    if (engine::GameObject* object = state.lifecycle.Get(); object && running && !running->tearingDown()) engine::Object::DestroyImmediate(object);
    state = ProfilerState{};
}

std::string VantrelProfilerCommandHandler::LogSamples() {
    std::string table = VantrelProfiler::SamplesTable();
    engine::Debug::Log(table);
    return table;
}

}  // namespace VantrelModules::Profiling
