/*
 * Forwards static calls from game code to the profiler kept in the current engine's run state.
 * Begin and end hooks find their sample by id, so the ids in a pair must agree.
 */
#include "services/diagnostics/profiling/live/LiveProfilerHooks.h"

#include "engine/scene/Engine.h"

namespace VantrelModules::LiveProfiling {

namespace {
// One per engine, so that every test's run starts without a profiler.
struct Instance {
    std::shared_ptr<VantrelModules::LiveProfiling::LiveProfiler> profiler;
};
// Level 12 gives "Level_12".
std::string LevelTrigger(const ILevelProxy& level) { return "Level_" + std::to_string(level.HumanNumber()); }
}  // namespace

// Returns the slot itself, not a copy, so assigning through the reference installs the profiler
// and resetting it turns the hooks off.
std::shared_ptr<LiveProfiler>& LiveProfilerHooks::LiveProfiler() { return engine::Engine::Current().RunState<Instance>().profiler; }

void LiveProfilerHooks::TrackUserInteraction() {
    // Bound by reference, which spares a shared_ptr copy on each call.
    if (auto& profiler = LiveProfiler()) profiler->TrackUserInteraction();
}
void LiveProfilerHooks::LogBootComplete() {
    if (auto& profiler = LiveProfiler()) profiler->SampleTimeSinceBoot("BootCompleted");
}
// Opens the sample that LogLevelLoadEnd closes; both pass "LoadLevel" and an empty unique id.
void LiveProfilerHooks::LoadLevelLoadStart(const ILevelProxy& level) {
    if (auto& profiler = LiveProfiler()) profiler->BeginSample("LoadLevel", LevelTrigger(level), level.DisplayName(), {});
}
void LiveProfilerHooks::LogLevelLoadEnd() {
    if (auto& profiler = LiveProfiler()) profiler->EndSample("LoadLevel", {});
}
// Paired in the same way with PlayLevelEnd, under "PlayLevel".
void LiveProfilerHooks::PlayLevelStart(const ILevelProxy& level) {
    if (auto& profiler = LiveProfiler()) profiler->BeginSample("PlayLevel", LevelTrigger(level), level.DisplayName(), {});
}
void LiveProfilerHooks::PlayLevelEnd() {
    if (auto& profiler = LiveProfiler()) profiler->EndSample("PlayLevel", {});
}
void LiveProfilerHooks::BeginSample(const std::string& sampleID, const std::string& trigger, const std::string& context,
                                    const std::string& uniqueSampleId) {
    if (auto& profiler = LiveProfiler()) profiler->BeginSample(sampleID, trigger, context, uniqueSampleId);
}
void LiveProfilerHooks::EndSample(const std::string& sampleID, const std::string& uniqueSampleId) {
    if (auto& profiler = LiveProfiler()) profiler->EndSample(sampleID, uniqueSampleId);
}

}  // namespace VantrelModules::LiveProfiling
