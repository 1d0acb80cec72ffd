// The device's performance tier: its three levels (and None for "no choice"), how it was chosen,
// and the result of one evaluation.
#pragma once

#include <string>
#include <string_view>

#include "core/reflection/fwd.h"

namespace VantrelModules::TieredPerformance {

enum class DeviceToTierMappingInfo { PassmarkMapping = 0, FallbackMapping = 1, UserMapping = 2, NoMapping = 3 };

// "PassmarkMapping", "FallbackMapping", "UserMapping" or "NoMapping".
std::string_view MappingInfoName(DeviceToTierMappingInfo mapping);

struct Tier {
    // Stored and compared as an integer.
    enum class TierType { None = 0, Low = 1, Normal = 2, High = 3 };

    static constexpr std::string_view QualifiedName = "VantrelModules.TieredPerformance.Tier";
    static constexpr const char* NO_DATABASE = "None";
    static constexpr const char* FALLBACK_DATABASE = "Fallback";
    static constexpr const char* USER_SELECTED_DATABASE = "UserSelected";

    Tier() = default;
    Tier(TierType currentTier, DeviceToTierMappingInfo mappingInfo, int passmark, std::string databaseName)
        : CurrentTier(currentTier), MappingInfo(mappingInfo), Passmark(passmark), DatabaseName(std::move(databaseName)) {}

    // High inside the engine's editor, Low on a device: NoMapping, passmark -1, database "None".
    static Tier GetDefaultTier();
    static Tier GetDefaultTier(bool inEditor);

    TierType CurrentTier = TierType::None;
    DeviceToTierMappingInfo MappingInfo = DeviceToTierMappingInfo::NoMapping;
    int Passmark = 0;
    std::string DatabaseName;
    // Zero unless the tier came from a benchmark table.
    int LowerThreshold = 0;
    int UpperThreshold = 0;

    friend bool operator==(const Tier&, const Tier&) = default;
};

// "None", "Low", "Normal" or "High".
std::string_view TierName(Tier::TierType tier);

}  // namespace VantrelModules::TieredPerformance
