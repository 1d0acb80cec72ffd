// The "tieredPerformanceConfig" section: the benchmark tables of each platform, in priority order,
// with the two thresholds that turn a table's score into a tier.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"

namespace VantrelModules::TieredPerformance {

struct PassmarkDatabaseConfiguration {
    static constexpr std::string_view QualifiedName = "VantrelModules.TieredPerformance.PassmarkDatabaseConfiguration";
    // The name of the benchmark table, a text resource shipped with the game.
    std::string File;
    int ThresholdLowToNormal = 5500;
    int ThresholdNormalToHigh = 9000;
};

struct TieredPerformanceConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.TieredPerformance.TieredPerformanceConfig";
    static constexpr std::string_view SectionName = "tieredPerformanceConfig";
    // The section and its entry class.
    static void Describe(core::reflection::Registry& registry);

    // "android" in this game.
    static std::string GetPlatform() { return "android"; }
    // The tables of the current platform, in list order.
    const std::vector<PassmarkDatabaseConfiguration>& GetAll() const { return GetPlatform() == "ios" ? iOS : Android; }

    std::vector<PassmarkDatabaseConfiguration> iOS;
    std::vector<PassmarkDatabaseConfiguration> Android;
};

}  // namespace VantrelModules::TieredPerformance
