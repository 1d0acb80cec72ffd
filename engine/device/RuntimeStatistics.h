// RuntimeStatistics and SystemInfo: the engine's run-time statistics (memory, battery) and the
// device's capabilities (texture formats, graphics, processor, memory). Headless, so each engine
// holds values the app or a test sets (state()), with the defaults of a mid-range phone.
#pragma once

#include <cstdint>
#include <set>
#include <string>

namespace engine {

// What the engine's profiler, garbage collector, texture bookkeeping and power service report now.
struct RuntimeStatisticsState {
    std::int64_t totalAllocatedMemory = 300LL << 20;
    std::int64_t totalReservedMemory = 420LL << 20;
    std::int64_t currentTextureMemory = 96LL << 20;
    // The managed heap's total size, without forcing a collection.
    std::int64_t managedHeapSize = 48LL << 20;
    // 0 to 1; -1 where the device does not report it.
    float batteryLevel = 0.8f;
    // Builds without the profiler report no allocated or reserved memory (0).
    bool profilerSupported = true;
};

// Reads the current engine's statistics. Main thread only.
class RuntimeStatistics {
public:
    static RuntimeStatisticsState& state();
    static bool profilerSupported();
    // Bytes; 0 where the profiler is not supported.
    static std::int64_t totalAllocatedMemory();
    static std::int64_t totalReservedMemory();
    static std::int64_t currentTextureMemory();
    static std::int64_t managedHeapSize();
    static float batteryLevel();
};

// The values are the engine's own numbering of the formats.
enum class TextureFormat { Alpha8 = 1, DXT5 = 12, ETC2_RGB = 45, ETC2_RGBA1 = 46, ETC2_RGBA8 = 47, ASTC_4x4 = 48 };
enum class NPOTSupport { None = 0, Restricted = 1, Full = 2 };
// Flags.
enum class CopyTextureSupport : int { None = 0, Basic = 1, Copy3D = 2, DifferentTypes = 4, TextureToRT = 8, RTToTexture = 16 };
constexpr CopyTextureSupport operator|(CopyTextureSupport a, CopyTextureSupport b) {
    return static_cast<CopyTextureSupport>(static_cast<int>(a) | static_cast<int>(b));
}

// "None", "Restricted", "Full".
std::string ToString(NPOTSupport support);
// The set flags' names joined by ", " ("Basic, Copy3D"), "None" for no flag; bits without a
// name are given as the whole number.
std::string ToString(CopyTextureSupport support);

struct DeviceCapabilitiesState {
    std::set<TextureFormat> supportedTextureFormats{TextureFormat::Alpha8, TextureFormat::ETC2_RGB, TextureFormat::ETC2_RGBA1,
                                                    TextureFormat::ETC2_RGBA8, TextureFormat::ASTC_4x4};
    int graphicsShaderLevel = 50;
    NPOTSupport npotSupport = NPOTSupport::Full;
    CopyTextureSupport copyTextureSupport = CopyTextureSupport::Basic | CopyTextureSupport::Copy3D | CopyTextureSupport::DifferentTypes |
                                            CopyTextureSupport::TextureToRT | CopyTextureSupport::RTToTexture;
    bool supportsInstancing = true;
    bool supportsShadows = true;
    bool supportsImageEffects = true;
    int supportedRenderTargetCount = 8;
    int maxTextureSize = 8192;
    int graphicsDeviceVendorID = 0x5143;
    std::string graphicsDeviceName = "Headless GPU";
    // Megabytes.
    int graphicsMemorySize = 2048;
    // Megahertz.
    int processorFrequency = 2400;
    std::string processorType = "ARM64 FP ASIMD AES";
    int processorCount = 8;
    // Megabytes.
    int systemMemorySize = 5724;
};

// Reads the current engine's device capabilities; the device model and the operating system's
// text are the application's (engine/device/Application.h). Main thread only.
class SystemInfo {
public:
    static DeviceCapabilitiesState& state();
    static bool SupportsTextureFormat(TextureFormat format);
    static int graphicsShaderLevel();
    static NPOTSupport npotSupport();
    static CopyTextureSupport copyTextureSupport();
    static bool supportsInstancing();
    static bool supportsShadows();
    static bool supportsImageEffects();
    static int supportedRenderTargetCount();
    static int maxTextureSize();
    static int graphicsDeviceVendorID();
    static std::string graphicsDeviceName();
    static int graphicsMemorySize();
    static int processorFrequency();
    static std::string processorType();
    static int processorCount();
    static int systemMemorySize();
    static std::string operatingSystem();
    static std::string deviceModel();
    static float batteryLevel() { return RuntimeStatistics::batteryLevel(); }
};

}  // namespace engine
