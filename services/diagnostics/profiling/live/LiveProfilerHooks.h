// LiveProfilerHooks: where game code opens and closes live-profiler samples. Each hook does nothing
// while no profiler is set.
#pragma once

#include <memory>
#include <string>

#include "services/diagnostics/profiling/live/LiveProfiler.h"

namespace VantrelModules::LiveProfiling {

// What the level hooks read of a level.
// Port: filled by the game's level proxy (game/board/session ILevelProxy, through an adapter at
// composition); stand-in: tests/services/diagnostics/profiling/live/LiveProfilerFakes.h (FakeLevel).
class ILevelProxy {
public:
    virtual ~ILevelProxy() = default;
    // The level's number as the player sees it.
    virtual int HumanNumber() const = 0;
    virtual std::string DisplayName() const = 0;
};

class LiveProfilerHooks {
public:
    // The one profiler of the run; the builder sets it.
    static std::shared_ptr<LiveProfiling::LiveProfiler>& LiveProfiler();
    static void ResetInstance() { LiveProfiler().reset(); }

    static void TrackUserInteraction();
    static void LogBootComplete();
    static void LoadLevelLoadStart(const ILevelProxy& level);
    static void LogLevelLoadEnd();
    static void PlayLevelStart(const ILevelProxy& level);
    static void PlayLevelEnd();
    static void BeginSample(const std::string& sampleID, const std::string& trigger, const std::string& context,
                            const std::string& uniqueSampleId = {});
    static void EndSample(const std::string& sampleID, const std::string& uniqueSampleId = {});
};

}  // namespace VantrelModules::LiveProfiling
