/*
 * Decides whether this device runs the live profiler, from a configuration section and a hash
 * fixed at construction. The hash picks the same devices for as long as the configured N stays the
 * same.
 */
#include "services/diagnostics/profiling/live/LiveProfilerEnabler.h"

#include <limits>
#include <stdexcept>

#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"
#include "services/analytics/events/AnalyticsEventLogger.h"

namespace VantrelModules::LiveProfiling {

void LiveProfilerConfig::Describe(core::reflection::Registry& registry) {
    // The JSON key of FeatureEnabled is "Enabled"; the other key equals its field name.
    Vantrel::RegisterConfigSection<LiveProfilerConfig>(registry, std::string(SectionName))
        .Property("FeatureEnabled", &LiveProfilerConfig::FeatureEnabled, JsonSerializable("Enabled"))
        .Property("EnabledForEveryNthDevice", &LiveProfilerConfig::EnabledForEveryNthDevice, JsonSerializable("EnabledForEveryNthDevice"));
}

std::int32_t DeviceIdHashCode(std::string_view deviceId) {
    // The hash stops at a zero unit; in UTF-8 that unit is the zero byte.
    const std::size_t end = deviceId.find('\0');
    // Without a zero byte, end is npos and substr takes the whole id.
    const std::int32_t hash = Analytics::TextHash32(deviceId.substr(0, end));
    // Negating this value would overflow.
    if (hash == std::numeric_limits<std::int32_t>::min()) return hash;
    return hash < 0 ? -hash : hash;
}

LiveProfilerEnabler::LiveProfilerEnabler(std::shared_ptr<LiveProfilerConfigGetter> configGetter_, std::int32_t deviceIdHashCode_)
    : configGetter(std::move(configGetter_)), deviceIdHashCode(deviceIdHashCode_) {
    if (!configGetter) throw std::invalid_argument("LiveProfilerEnabler needs the configuration getter");
}

bool LiveProfilerEnabler::IsEnabled() {
    if (ForceEnable) return true;
    const std::shared_ptr<LiveProfilerConfig> section = configGetter->Get();
    if (!section || !section->FeatureEnabled) return false;
    const std::int64_t everyNth = section->EnabledForEveryNthDevice;
    // Must precede the modulo, which is undefined for zero. With N = 10 a hash of 120 is chosen
    // and 123 is not.
    if (everyNth == 0) return false;
    // In 64 bits: the most negative hash modulo -1 would overflow in 32.
    return static_cast<std::int64_t>(deviceIdHashCode) % everyNth == 0;
}

}  // namespace VantrelModules::LiveProfiling
