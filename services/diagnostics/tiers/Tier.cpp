/*
 * Turns the tier enums into fixed text and builds the tier used when no mapping has chosen one.
 */
#include "services/diagnostics/tiers/Tier.h"

#include "engine/device/Application.h"

namespace VantrelModules::TieredPerformance {

std::string_view MappingInfoName(DeviceToTierMappingInfo mapping) {
    switch (mapping) {
        case DeviceToTierMappingInfo::PassmarkMapping: return "PassmarkMapping";
        case DeviceToTierMappingInfo::FallbackMapping: return "FallbackMapping";
        case DeviceToTierMappingInfo::UserMapping: return "UserMapping";
        case DeviceToTierMappingInfo::NoMapping: return "NoMapping";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "NoMapping";
}

std::string_view TierName(Tier::TierType tier) {
    switch (tier) {
        case Tier::TierType::None: return "None";
        case Tier::TierType::Low: return "Low";
        case Tier::TierType::Normal: return "Normal";
        case Tier::TierType::High: return "High";
    }
    return "None";
}

Tier Tier::GetDefaultTier() { return GetDefaultTier(engine::Application::isEditor()); }

Tier Tier::GetDefaultTier(bool inEditor) {
    // The thresholds keep their initial 0. The result differs from a default-constructed Tier,
    // which has tier None, passmark 0 and an empty database name, so the two never compare equal.
    return Tier(inEditor ? TierType::High : TierType::Low, DeviceToTierMappingInfo::NoMapping, -1, NO_DATABASE);
}

}  // namespace VantrelModules::TieredPerformance
