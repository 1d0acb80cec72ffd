/*
 * Turns a live-profiler sample and the facts of the device into two analytics events and hands
 * them to the analytics. Each event's constructor fills its fields, and a table of names and
 * member pointers tells which fields are parameters. Params reads that table to list one object's
 * values and Describe reads it to register the parameters for reflection, so the two views stay in
 * step. The reporter builds an event as a local, logs it and lets it go within the same call.
 */
#include "services/diagnostics/profiling/live/LiveProfilerAnalytics.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "engine/device/Application.h"
#include "engine/device/RuntimeStatistics.h"
#include "engine/device/Screen.h"
#include "services/analytics/events/EventClass.h"
#include "services/device/bridges/DeviceUtilsAndroid.h"

namespace VantrelModules::LiveProfiling {

namespace {

using Analytics::EventParamField;
using VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute;

// Held in 64 bits so that std::min and std::clamp can compare it with 64-bit durations and byte
// counts before anything is narrowed.
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Divides first and clamps after, so the cast to int cannot overflow. The division drops the
// remainder: 1535 bytes give 1, 1023 give 0.
int KilobytesOf(std::int64_t bytes) {
    return static_cast<int>(std::clamp<std::int64_t>(bytes / 1024, std::numeric_limits<std::int32_t>::min(), kIntMax));
}

// The parameter table of the sample event. A new field must be added here as well as to the class,
// or neither Params nor Describe will know of it. The return type is deduced, so the definition
// has to stand above both uses.
auto SampleMembers() {
    using E = LiveProfilerSampleEvent;
    // A tuple rather than an array, because pointers to string and to int parameters have
    // different types.
    return std::make_tuple(
        EventParamField("SampleID", &E::SampleID), EventParamField("SampleDurationMS", &E::SampleDurationMS),
        EventParamField("SampleTrigger", &E::SampleTrigger), EventParamField("SampleContext", &E::SampleContext),
        EventParamField("MeanFPS", &E::MeanFPS), EventParamField("SampleDurationFrames", &E::SampleDurationFrames),
        EventParamField("SampleFrameCountBelow10FPS", &E::SampleFrameCountBelow10FPS),
        EventParamField("SampleFrameCountBelow20FPS", &E::SampleFrameCountBelow20FPS),
        EventParamField("SampleFrameCountBelow30FPS", &E::SampleFrameCountBelow30FPS),
        EventParamField("SampleFrameCountAbove55FPS", &E::SampleFrameCountAbove55FPS),
        EventParamField("SampleLongestFrameMS", &E::SampleLongestFrameMS),
        EventParamField("MaxApplicationMemoryUsageKB", &E::MaxApplicationMemoryUsageKB),
        EventParamField("MaxManagedMemoryUsageKB", &E::MaxManagedMemoryUsageKB),
        EventParamField("MaxTextureMemoryUsageKB", &E::MaxTextureMemoryUsageKB),
        EventParamField("UserInteractionCount", &E::UserInteractionCount),
        EventParamField("UserInteractionSpikeCount", &E::UserInteractionSpikeCount),
        EventParamField("TotalReservedMemoryKB", &E::TotalReservedMemoryKB), EventParamField("BatteryLevel", &E::BatteryLevel));
}

// The parameter table of the capabilities event, under the same rule as SampleMembers. It mixes
// required and optional parameters; the optional ones are those that only the Android branch of
// the constructor sets.
auto CapabilitiesMembers() {
    using E = DeviceCapabilitiesEvent;
    return std::make_tuple(
        EventParamField("SupportsTextureFormat_ETC2_RGB", &E::SupportsTextureFormat_ETC2_RGB),
        EventParamField("SupportsTextureFormat_ETC2_RGBA1", &E::SupportsTextureFormat_ETC2_RGBA1),
        EventParamField("SupportsTextureFormat_ETC2_RGBA8", &E::SupportsTextureFormat_ETC2_RGBA8),
        EventParamField("SupportsTextureFormat_ASTC_RGBA_4x4", &E::SupportsTextureFormat_ASTC_RGBA_4x4),
        EventParamField("SupportsTextureFormat_DXT5", &E::SupportsTextureFormat_DXT5),
        EventParamField("SupportsTextureFormat_A8", &E::SupportsTextureFormat_A8),
        EventParamField("GraphicsShaderLevel", &E::GraphicsShaderLevel), EventParamField("DeviceModel", &E::DeviceModel),
        EventParamField("Model", &E::Model), EventParamField("Device", &E::Device), EventParamField("NpotSupport", &E::NpotSupport),
        EventParamField("ProcessorFrequency", &E::ProcessorFrequency), EventParamField("ProcessorType", &E::ProcessorType),
        EventParamField("ProcessorCount", &E::ProcessorCount), EventParamField("OperatingSystem", &E::OperatingSystem),
        EventParamField("SupportsShadows", &E::SupportsShadows), EventParamField("SupportsInstancing", &E::SupportsInstancing),
        EventParamField("SystemMemorySize", &E::SystemMemorySize), EventParamField("GraphicsMemorySize", &E::GraphicsMemorySize),
        EventParamField("SupportedRenderTargetCount", &E::SupportedRenderTargetCount),
        EventParamField("MaxTextureSize", &E::MaxTextureSize), EventParamField("GraphicsDeviceVendorID", &E::GraphicsDeviceVendorID),
        EventParamField("GraphicsDeviceName", &E::GraphicsDeviceName), EventParamField("SupportsImageEffects", &E::SupportsImageEffects),
        EventParamField("CopyTextureSupport", &E::CopyTextureSupport), EventParamField("AndroidAvailMemKb", &E::AndroidAvailMemKb),
        EventParamField("AndroidLowMemoryThresholdKb", &E::AndroidLowMemoryThresholdKb),
        EventParamField("AndroidTotalMemoryKb", &E::AndroidTotalMemoryKb), EventParamField("ScreenWidthPixels", &E::ScreenWidthPixels),
        EventParamField("ScreenHeightPixels", &E::ScreenHeightPixels), EventParamField("ScreenWidthPPI", &E::ScreenWidthPPI),
        EventParamField("ScreenHeightPPI", &E::ScreenHeightPPI), EventParamField("ScreenWidthInches", &E::ScreenWidthInches),
        EventParamField("ScreenHeightInches", &E::ScreenHeightInches), EventParamField("ScreenSizeInches", &E::ScreenSizeInches));
}

// Returns a reference to one of its arguments, so neither may be a temporary that dies before the
// result is used. With the id "LoadLevel" an empty trigger is reported as "LoadLevel".
const std::string& OrId(const std::string& value, const std::string& id) { return value.empty() ? id : value; }

// The Android facts of the event, all read before any is set, so a refusal halfway leaves none.
struct AndroidFacts {
    // Taken as byte counts: the event's constructor passes them through KilobytesOf.
    DeviceUtils::DeviceUtilsAndroid::MemoryInfo memory;
    // These zeros are never reported, since ReadAndroidFacts overwrites them all before it returns
    // a record.
    int widthPixels = 0, heightPixels = 0;
    float xdpi = 0, ydpi = 0, widthInches = 0, heightInches = 0, screenInches = 0;
};

// Empty both away from Android and when a read throws. The caller cannot tell the two apart and
// falls back to the engine's screen size in either case.
std::optional<AndroidFacts> ReadAndroidFacts() {
    // Tested before the first bridge call, so other platforms never reach the Android getters.
    if (engine::Application::platform() != engine::RuntimePlatform::Android) return std::nullopt;
    using DeviceUtils::DeviceUtilsAndroid;
    // If getXDPI throws, say, the memory and pixel figures already read are dropped with the local
    // record. Only exceptions derived from std::exception are absorbed; another type would leave
    // the event's constructor.
    try {
        AndroidFacts facts;
        facts.memory = DeviceUtilsAndroid::getMemoryInfo();
        facts.widthPixels = DeviceUtilsAndroid::getWidthPixels();
        facts.heightPixels = DeviceUtilsAndroid::getHeightPixels();
        facts.xdpi = DeviceUtilsAndroid::getXDPI();
        facts.ydpi = DeviceUtilsAndroid::getYDPI();
        facts.widthInches = DeviceUtilsAndroid::getWidthInches();
        facts.heightInches = DeviceUtilsAndroid::getHeightInches();
        facts.screenInches = DeviceUtilsAndroid::getScreenInches();
        return facts;
    } catch (const std::exception&) {
        // A device report is not worth failing the boot over.
        return std::nullopt;
    }
}

}  // namespace

// Narrows to float before rounding, so the tie is decided in single precision. In the default
// rounding mode 90 frames in 4000 ms are 22.5 and give 22, while 94 frames are 23.5 and give 24.
int ReportedMeanFPS(const LiveProfilerSample& sample) {
    const double rate = sample.MeanFPS();
    // Written as a negation so that NaN lands here too; a test for rate <= 0.0 would let it
    // through to the rounding.
    if (!(rate > 0.0)) return 0;
    return RoundToInt32(static_cast<float>(rate));
}

// Most values are copied from the sample, but reserved memory and battery describe the moment of
// logging. The duration is capped only from above, 3000000000 ms becoming 2147483647;
// LogLiveProfilerSample turns negative ones away beforehand. A battery level of 0.876 is reported
// as 87.
LiveProfilerSampleEvent::LiveProfilerSampleEvent(const LiveProfilerSample& sample)
    : SampleID(sample.Id), SampleDurationMS(static_cast<int>(std::min<std::int64_t>(sample.DurationMS, kIntMax))),
      SampleTrigger(OrId(sample.Trigger, sample.Id)), SampleContext(OrId(sample.Context, sample.Id)), MeanFPS(ReportedMeanFPS(sample)),
      SampleDurationFrames(sample.DurationFrames()), SampleFrameCountBelow10FPS(sample.FramesBelow10FPS),
      SampleFrameCountBelow20FPS(sample.FramesBelow20FPS), SampleFrameCountBelow30FPS(sample.FramesBelow30FPS),
      SampleFrameCountAbove55FPS(sample.FramesAbove55FPS), SampleLongestFrameMS(sample.LongestFrameMS),
      MaxApplicationMemoryUsageKB(sample.MaxApplicationMemoryUsageKB), MaxManagedMemoryUsageKB(sample.MaxManagedMemoryUsageKB),
      MaxTextureMemoryUsageKB(sample.MaxTextureMemoryUsageKB), UserInteractionCount(sample.UserInteractionCount),
      UserInteractionSpikeCount(sample.UserInteractionSpikeCount),
      TotalReservedMemoryKB(KilobytesOf(engine::RuntimeStatistics::totalReservedMemory())),
      // Truncated toward zero, as the integer conversion does.
      BatteryLevel(static_cast<int>(engine::RuntimeStatistics::batteryLevel() * 100.0f)) {}

// Pairs the table with this object, so the values are those the fields hold at the time of the
// call.
std::vector<Analytics::EventParam> LiveProfilerSampleEvent::Params() const { return Analytics::ListParams(*this, SampleMembers()); }

void LiveProfilerSampleEvent::Describe(core::reflection::Registry& registry) {
    // The base named here must match the C++ base class, and kEvent is the same constant that
    // Attribute() returns, so reflection and the live object agree.
    auto builder = registry.Class<LiveProfilerSampleEvent>()
                       .Base<Analytics::BasicEvent>()
                       .Attribute(kEvent)
                       .Attribute(EventCategoryAttribute{kLiveProfilingCategory});
    Analytics::DescribeEventParams(builder, SampleMembers());
}

// Two sources with names that differ only in case: SystemInfo is the engine's static class,
// systemInfo the argument. The argument is used for the model and device alone and is not kept
// after construction.
DeviceCapabilitiesEvent::DeviceCapabilitiesEvent(ISystemInfo& systemInfo) {
    using engine::SystemInfo;
    using engine::TextureFormat;
    SupportsTextureFormat_ETC2_RGB = SystemInfo::SupportsTextureFormat(TextureFormat::ETC2_RGB);
    SupportsTextureFormat_ETC2_RGBA1 = SystemInfo::SupportsTextureFormat(TextureFormat::ETC2_RGBA1);
    SupportsTextureFormat_ETC2_RGBA8 = SystemInfo::SupportsTextureFormat(TextureFormat::ETC2_RGBA8);
    // The parameter name and the engine's name for the format differ here, and again for A8, which
    // asks about Alpha8. Renaming a field to match the engine would not change what is tested.
    SupportsTextureFormat_ASTC_RGBA_4x4 = SystemInfo::SupportsTextureFormat(TextureFormat::ASTC_4x4);
    SupportsTextureFormat_DXT5 = SystemInfo::SupportsTextureFormat(TextureFormat::DXT5);
    SupportsTextureFormat_A8 = SystemInfo::SupportsTextureFormat(TextureFormat::Alpha8);
    GraphicsShaderLevel = SystemInfo::graphicsShaderLevel();
    DeviceModel = SystemInfo::deviceModel();
    Model = systemInfo.GetModel();
    Device = systemInfo.GetDevice();
    // The engine's value is turned into text because the parameter is a string; CopyTextureSupport
    // below does the same.
    NpotSupport = engine::ToString(SystemInfo::npotSupport());
    ProcessorFrequency = SystemInfo::processorFrequency();
    ProcessorType = SystemInfo::processorType();
    ProcessorCount = SystemInfo::processorCount();
    OperatingSystem = SystemInfo::operatingSystem();
    SupportsShadows = SystemInfo::supportsShadows();
    SupportsInstancing = SystemInfo::supportsInstancing();
    SystemMemorySize = SystemInfo::systemMemorySize();
    GraphicsMemorySize = SystemInfo::graphicsMemorySize();
    SupportedRenderTargetCount = SystemInfo::supportedRenderTargetCount();
    MaxTextureSize = SystemInfo::maxTextureSize();
    GraphicsDeviceVendorID = SystemInfo::graphicsDeviceVendorID();
    GraphicsDeviceName = SystemInfo::graphicsDeviceName();
    SupportsImageEffects = SystemInfo::supportsImageEffects();
    CopyTextureSupport = engine::ToString(SystemInfo::copyTextureSupport());
    // Both branches set the pixel size, which is a required parameter. The memory, density and
    // inch figures are optional and set in this branch alone.
    if (const std::optional<AndroidFacts> android = ReadAndroidFacts()) {
        // 3221225472 bytes become 3145728 KB, well inside an int, where the raw byte count would
        // not fit.
        AndroidAvailMemKb = KilobytesOf(android->memory.availMem);
        AndroidLowMemoryThresholdKb = KilobytesOf(android->memory.threshold);
        AndroidTotalMemoryKb = KilobytesOf(android->memory.totalMem);
        ScreenWidthPixels = android->widthPixels;
        ScreenHeightPixels = android->heightPixels;
        // Widening a float is exact, so its rounding error stays visible in the double: a float
        // 5.1 is reported as about 5.0999999.
        ScreenWidthPPI = static_cast<double>(android->xdpi);
        ScreenHeightPPI = static_cast<double>(android->ydpi);
        ScreenWidthInches = static_cast<double>(android->widthInches);
        ScreenHeightInches = static_cast<double>(android->heightInches);
        ScreenSizeInches = static_cast<double>(android->screenInches);
    } else {
        ScreenWidthPixels = engine::Screen::width();
        ScreenHeightPixels = engine::Screen::height();
    }
}

// Unlike the sample event, this list draws on optional fields too, which hold a value only if the
// Android facts were read.
std::vector<Analytics::EventParam> DeviceCapabilitiesEvent::Params() const { return Analytics::ListParams(*this, CapabilitiesMembers()); }

void DeviceCapabilitiesEvent::Describe(core::reflection::Registry& registry) {
    // Registered on AnalyticsEvent, not BasicEvent as the sample event is, in line with the class
    // declaration.
    auto builder = registry.Class<DeviceCapabilitiesEvent>()
                       .Base<Analytics::AnalyticsEvent>()
                       .Attribute(kEvent)
                       .Attribute(EventCategoryAttribute{kLiveProfilingCategory});
    Analytics::DescribeEventParams(builder, CapabilitiesMembers());
}

// The check reads the member, because the parameter has been moved from by then and would test as
// null.
LiveProfilerAnalytics::LiveProfilerAnalytics(std::shared_ptr<Analytics::IAnalytics> analytics_) : analytics(std::move(analytics_)) {
    if (!analytics) throw std::invalid_argument("LiveProfilerAnalytics needs the analytics");
}

void LiveProfilerAnalytics::LogLiveProfilerSample(const LiveProfilerSample& sample) {
    // A sample keeps the duration given to its constructor until End() replaces it with the
    // measured one, so this drops a sample that still carries a negative one. A duration of zero
    // is logged.
    if (sample.DurationMS < 0) return;
    LiveProfilerSampleEvent eventObject(sample);
    analytics->LogEvent(eventObject);
}

// Keeps no record of earlier calls: each one reads the device again and logs another event, so
// logging once per boot is up to the caller.
void LiveProfilerAnalytics::LogDeviceCapabilities(ISystemInfo& systemInfo) {
    DeviceCapabilitiesEvent eventObject(systemInfo);
    analytics->LogEvent(eventObject);
}

}  // namespace VantrelModules::LiveProfiling
