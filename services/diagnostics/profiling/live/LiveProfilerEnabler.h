// LiveProfilerConfig and LiveProfilerEnabler: the configuration section that switches the live
// profiler on, and the choice of every Nth device by a stable hash of its id.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/reflection/fwd.h"
#include "runtime/config/configuration/ConfigGetter.h"

namespace VantrelModules::LiveProfiling {

// The "LiveProfilerConfig" section. A section that sets neither key leaves the profiler off.
struct LiveProfilerConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.LiveProfiling.LiveProfilerConfig";
    static constexpr std::string_view SectionName = "LiveProfilerConfig";
    static void Describe(core::reflection::Registry& registry);

    // "Enabled": the kill switch.
    bool FeatureEnabled = false;
    // "EnabledForEveryNthDevice": only a share of the devices samples; 0 is none.
    int EnabledForEveryNthDevice = 0;
};

using LiveProfilerConfigGetter = PuzzleGames::Configuration::IConfigGetter<LiveProfilerConfig>;

// The absolute value of the 32-bit text hash of the device id; the most negative hash stays as it is.
std::int32_t DeviceIdHashCode(std::string_view deviceId);

class ILiveProfilerEnabler {
public:
    virtual ~ILiveProfilerEnabler() = default;
    virtual bool IsEnabled() = 0;
};

// Asks the section on every call, so a configuration change takes effect at once.
class LiveProfilerEnabler final : public ILiveProfilerEnabler {
public:
    // Throws std::invalid_argument without a getter.
    LiveProfilerEnabler(std::shared_ptr<LiveProfilerConfigGetter> configGetter, std::int32_t deviceIdHashCode);
    bool IsEnabled() override;

    // Enables the profiler whatever the configuration says (nothing in the game sets it).
    bool ForceEnable = false;

private:
    std::shared_ptr<LiveProfilerConfigGetter> configGetter;
    std::int32_t deviceIdHashCode;
};

}  // namespace VantrelModules::LiveProfiling
