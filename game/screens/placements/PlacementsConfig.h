// The configuration section "Placements": per placement, which runnables run in which order, whether
// they may be skipped, which category they count against and how many views one run may show.
#pragma once

#include "game/screens/placements/PlacementIdentifier.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace placements {

struct PlacementConfigData {
    static constexpr std::string_view QualifiedName = "Placements.PlacementConfigData";

    struct PlacementRunnableData {
        static constexpr std::string_view QualifiedName = "Placements.PlacementConfigData+PlacementRunnableData";
        std::string ID;        // compared exactly
        bool Enabled = false;  // an entry without "Enabled" never runs
        PlacementCategory Category = PlacementCategory::Monetization;  // "PlacementCategory"
    };

    struct PlacementCategoryViewLimitData {
        static constexpr std::string_view QualifiedName = "Placements.PlacementConfigData+PlacementCategoryViewLimitData";
        PlacementCategory Category = PlacementCategory::Monetization;
        int ViewLimit = 0;  // below 1: unlimited
    };

    virtual ~PlacementConfigData() = default;
    int ViewLimit = 0;  // below 1: unlimited
    std::vector<PlacementRunnableData> UnskippableRunnables;           // "Unskippable"
    std::vector<PlacementRunnableData> SkippableRunnables;             // "Skippable"
    std::vector<PlacementCategoryViewLimitData> CategoryViewLimits;    // "CategoryViewLimit"
};

// Marks the section's placement properties; nothing reads it at run time.
struct PlacementConfigBindingAttribute {};

// One property per placement, named by its ID; none when the section lacks that key.
struct PlacementsConfig {
    static constexpr std::string_view QualifiedName = "Placements.PlacementsConfig";
    // The section and its entry classes; the two enumerations read as a number or a value's name.
    static void Describe(core::reflection::Registry& registry);

    virtual ~PlacementsConfig() = default;
    std::shared_ptr<PlacementConfigData> PreAnimateAvatar;
    std::shared_ptr<PlacementConfigData> PostAnimateAvatar;
    std::shared_ptr<PlacementConfigData> SessionStart;
    std::shared_ptr<PlacementConfigData> MapIdle;

    // The property named exactly `name`; none when it is absent or no property has that name.
    std::shared_ptr<PlacementConfigData> FindProperty(std::string_view name) const;
};

}  // namespace placements
