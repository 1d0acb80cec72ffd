// The run-time statistics and device capabilities of the current engine.
#include "engine/device/RuntimeStatistics.h"

#include "engine/scene/Engine.h"

namespace engine {

// Answers questions about memory, battery and device capabilities from plain state structs that
// belong to the current engine. Each class has a state() that looks the struct up on whichever
// engine is current at the call, so nothing is cached here and the readers return what was set
// through that reference. The operating system's text and the device model come from the engine's
// application instead. The two ToString overloads need no engine and depend on their argument
// alone.
RuntimeStatisticsState& RuntimeStatistics::state() { return Engine::Current().RunState<RuntimeStatisticsState>(); }
bool RuntimeStatistics::profilerSupported() { return state().profilerSupported; }
std::int64_t RuntimeStatistics::totalAllocatedMemory() {
    const RuntimeStatisticsState& s = state();
    // The flag hides the stored figure without changing it: with the defaults, clearing
    // profilerSupported turns 300 MiB into 0 here.
    return s.profilerSupported ? s.totalAllocatedMemory : 0;
}
std::int64_t RuntimeStatistics::totalReservedMemory() {
    const RuntimeStatisticsState& s = state();
    return s.profilerSupported ? s.totalReservedMemory : 0;
}
std::int64_t RuntimeStatistics::currentTextureMemory() { return state().currentTextureMemory; }
std::int64_t RuntimeStatistics::managedHeapSize() { return state().managedHeapSize; }
float RuntimeStatistics::batteryLevel() { return state().batteryLevel; }

std::string ToString(NPOTSupport support) {
    switch (support) {
        case NPOTSupport::None: return "None";
        case NPOTSupport::Restricted: return "Restricted";
        case NPOTSupport::Full: return "Full";
    }
    // Reached only for a number that is no enumerator, so a cast 7 gives "7".
    return std::to_string(static_cast<int>(support));
}

std::string ToString(CopyTextureSupport support) {
    static constexpr struct {
        int bit;
        // The order of the entries is the order of the names in the text.
        const char* name;
    } kFlags[] = {{1, "Basic"}, {2, "Copy3D"}, {4, "DifferentTypes"}, {8, "TextureToRT"}, {16, "RTToTexture"}};
    const int value = static_cast<int>(support);
    // Zero sets no bit, so without this case the loop below would give an empty text.
    if (value == 0) return "None";
    int named = 0;
    for (const auto& flag : kFlags) named |= flag.bit;
    // One bit without a name turns the whole value into a number: named ends as 31, so 33 (32 + 1)
    // gives "33" and not "Basic".
    if ((value & ~named) != 0) return std::to_string(value);
    std::string text;
    for (const auto& flag : kFlags) {
        if ((value & flag.bit) == 0) continue;
        // The separator goes before every name but the first: 5 has bits 1 and 4 and gives "Basic,
        // DifferentTypes".
        if (!text.empty()) text += ", ";
        text += flag.name;
    }
    return text;
}

DeviceCapabilitiesState& SystemInfo::state() { return Engine::Current().RunState<DeviceCapabilitiesState>(); }
bool SystemInfo::SupportsTextureFormat(TextureFormat format) { return state().supportedTextureFormats.count(format) != 0; }
int SystemInfo::graphicsShaderLevel() { return state().graphicsShaderLevel; }
NPOTSupport SystemInfo::npotSupport() { return state().npotSupport; }
CopyTextureSupport SystemInfo::copyTextureSupport() { return state().copyTextureSupport; }
bool SystemInfo::supportsInstancing() { return state().supportsInstancing; }
bool SystemInfo::supportsShadows() { return state().supportsShadows; }
bool SystemInfo::supportsImageEffects() { return state().supportsImageEffects; }
int SystemInfo::supportedRenderTargetCount() { return state().supportedRenderTargetCount; }
int SystemInfo::maxTextureSize() { return state().maxTextureSize; }
int SystemInfo::graphicsDeviceVendorID() { return state().graphicsDeviceVendorID; }
std::string SystemInfo::graphicsDeviceName() { return state().graphicsDeviceName; }
int SystemInfo::graphicsMemorySize() { return state().graphicsMemorySize; }
int SystemInfo::processorFrequency() { return state().processorFrequency; }
std::string SystemInfo::processorType() { return state().processorType; }
int SystemInfo::processorCount() { return state().processorCount; }
int SystemInfo::systemMemorySize() { return state().systemMemorySize; }
std::string SystemInfo::operatingSystem() { return Engine::Current().application().operatingSystem; }
std::string SystemInfo::deviceModel() { return Engine::Current().application().deviceModel; }

}  // namespace engine
