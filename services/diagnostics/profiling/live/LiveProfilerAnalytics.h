// The live profiler's two analytics events and the reporter that logs them: "deviceCapabilities"
// once per boot, "liveProfilerSample" for each finished sample.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/device/info/SystemInfo.h"
#include "services/diagnostics/profiling/live/LiveProfilerSample.h"

namespace VantrelModules::LiveProfiling {

using Analytics::VantrelAnalytics;
using SystemInfoHelperModule::ISystemInfo;

inline constexpr std::string_view kLiveProfilingCategory = "LiveProfiling";

// A game event, so the decorators add the common game context to it.
class LiveProfilerSampleEvent final : public Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.LiveProfiling.LiveProfilerSampleEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"liveProfilerSample", true};
    static void Describe(core::reflection::Registry& registry);

    // Reads the engine's reserved memory and the battery now.
    explicit LiveProfilerSampleEvent(const LiveProfilerSample& sample);

    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kLiveProfilingCategory; }
    std::vector<Analytics::EventParam> Params() const override;

    VantrelAnalytics::RequiredParam<std::string> SampleID;
    // Capped at the largest 32-bit integer.
    VantrelAnalytics::RequiredParam<int> SampleDurationMS;
    // The sample id where the sample has none.
    VantrelAnalytics::RequiredParam<std::string> SampleTrigger;
    VantrelAnalytics::RequiredParam<std::string> SampleContext;
    VantrelAnalytics::RequiredParam<int> MeanFPS;
    VantrelAnalytics::RequiredParam<int> SampleDurationFrames;
    VantrelAnalytics::RequiredParam<int> SampleFrameCountBelow10FPS;
    VantrelAnalytics::RequiredParam<int> SampleFrameCountBelow20FPS;
    VantrelAnalytics::RequiredParam<int> SampleFrameCountBelow30FPS;
    VantrelAnalytics::RequiredParam<int> SampleFrameCountAbove55FPS;
    VantrelAnalytics::RequiredParam<int> SampleLongestFrameMS;
    VantrelAnalytics::RequiredParam<int> MaxApplicationMemoryUsageKB;
    VantrelAnalytics::RequiredParam<int> MaxManagedMemoryUsageKB;
    VantrelAnalytics::RequiredParam<int> MaxTextureMemoryUsageKB;
    VantrelAnalytics::RequiredParam<int> UserInteractionCount;
    VantrelAnalytics::RequiredParam<int> UserInteractionSpikeCount;
    // 0 where the engine's profiler is not available.
    VantrelAnalytics::RequiredParam<int> TotalReservedMemoryKB;
    // Percent, truncated.
    VantrelAnalytics::RequiredParam<int> BatteryLevel;
};

// The sample's mean rate as the event reports it: single precision, halves to even; 0 unless the
// rate is positive (a sample of no frames in no time, say).
int ReportedMeanFPS(const LiveProfilerSample& sample);

// A plain event: it carries the record's default parameters, not the game context.
class DeviceCapabilitiesEvent final : public Analytics::AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.LiveProfiling.DeviceCapabilitiesEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"deviceCapabilities", true};
    static void Describe(core::reflection::Registry& registry);

    // Fills everything at once: the engine's device facts, the model and board from `systemInfo`,
    // and on Android the memory record and the display; away from Android (or when the platform
    // refuses) the Android figures stay unset and the screen size is the engine's.
    explicit DeviceCapabilitiesEvent(ISystemInfo& systemInfo);

    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kLiveProfilingCategory; }
    std::vector<Analytics::EventParam> Params() const override;

    VantrelAnalytics::RequiredParam<bool> SupportsTextureFormat_ETC2_RGB;
    VantrelAnalytics::RequiredParam<bool> SupportsTextureFormat_ETC2_RGBA1;
    VantrelAnalytics::RequiredParam<bool> SupportsTextureFormat_ETC2_RGBA8;
    VantrelAnalytics::RequiredParam<bool> SupportsTextureFormat_ASTC_RGBA_4x4;
    VantrelAnalytics::RequiredParam<bool> SupportsTextureFormat_DXT5;
    VantrelAnalytics::RequiredParam<bool> SupportsTextureFormat_A8;
    VantrelAnalytics::RequiredParam<int> GraphicsShaderLevel;
    // Kept for older reports; Model replaces it.
    VantrelAnalytics::RequiredParam<std::string> DeviceModel;
    VantrelAnalytics::RequiredParam<std::string> Model;
    VantrelAnalytics::RequiredParam<std::string> Device;
    VantrelAnalytics::RequiredParam<std::string> NpotSupport;
    // MHz.
    VantrelAnalytics::RequiredParam<int> ProcessorFrequency;
    VantrelAnalytics::RequiredParam<std::string> ProcessorType;
    VantrelAnalytics::RequiredParam<int> ProcessorCount;
    VantrelAnalytics::RequiredParam<std::string> OperatingSystem;
    VantrelAnalytics::RequiredParam<bool> SupportsShadows;
    VantrelAnalytics::RequiredParam<bool> SupportsInstancing;
    // MB.
    VantrelAnalytics::RequiredParam<int> SystemMemorySize;
    VantrelAnalytics::RequiredParam<int> GraphicsMemorySize;
    VantrelAnalytics::RequiredParam<int> SupportedRenderTargetCount;
    VantrelAnalytics::RequiredParam<int> MaxTextureSize;
    VantrelAnalytics::RequiredParam<int> GraphicsDeviceVendorID;
    VantrelAnalytics::RequiredParam<std::string> GraphicsDeviceName;
    VantrelAnalytics::RequiredParam<bool> SupportsImageEffects;
    VantrelAnalytics::RequiredParam<std::string> CopyTextureSupport;
    VantrelAnalytics::OptionalParam<int> AndroidAvailMemKb;
    VantrelAnalytics::OptionalParam<int> AndroidLowMemoryThresholdKb;
    VantrelAnalytics::OptionalParam<int> AndroidTotalMemoryKb;
    VantrelAnalytics::RequiredParam<int> ScreenWidthPixels;
    VantrelAnalytics::RequiredParam<int> ScreenHeightPixels;
    VantrelAnalytics::OptionalParam<double> ScreenWidthPPI;
    VantrelAnalytics::OptionalParam<double> ScreenHeightPPI;
    VantrelAnalytics::OptionalParam<double> ScreenWidthInches;
    VantrelAnalytics::OptionalParam<double> ScreenHeightInches;
    VantrelAnalytics::OptionalParam<double> ScreenSizeInches;
};

class ILiveProfilerAnalytics {
public:
    virtual ~ILiveProfilerAnalytics() = default;
    // Logs nothing for a sample of negative duration.
    virtual void LogLiveProfilerSample(const LiveProfilerSample& sample) = 0;
    virtual void LogDeviceCapabilities(ISystemInfo& systemInfo) = 0;
};

class LiveProfilerAnalytics final : public ILiveProfilerAnalytics {
public:
    // Throws std::invalid_argument without the analytics.
    explicit LiveProfilerAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics);
    void LogLiveProfilerSample(const LiveProfilerSample& sample) override;
    void LogDeviceCapabilities(ISystemInfo& systemInfo) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics;
};

}  // namespace VantrelModules::LiveProfiling
