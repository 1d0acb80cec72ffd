// The hot streak's data: the "HotStreakConfig" section (the local run's tiers and duration, the
// levels that open the runs, the kill switch), a tier, the scheduled instances' metadata, the
// streak kept per instance ("pr") and the flag kept per type that the local run was started ("clf").
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"
#include "services/liveops/features/data/FeatureCustomData.h"
#include "services/liveops/features/data/FeatureNotificationSettings.h"

namespace VantrelModules::PuzzleGame::HotStreak::Data {

namespace FM = VantrelModules::FeatureManager;
using ItemAmount = game::ItemAmount;

inline constexpr std::string_view kFeatureType = "hot-streak";

struct HotStreakTier {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.HotStreak.Data.HotStreakTier";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t RequiredWins = 0;   // "RequiredWins": the streak that reaches the tier
    std::vector<ItemAmount> Bonuses;  // "Bonuses": given at every main level start at this tier
};

struct HotStreakConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.HotStreak.Data.HotStreakConfig";
    static constexpr std::string_view SectionName = "HotStreakConfig";
    static void Describe(core::reflection::Registry& registry);

    bool FeatureEnabled = false;                 // "Enabled": the kill switch
    std::int32_t LevelRequiredGlobal = 0;        // human number that opens a scheduled run
    std::int32_t LevelRequiredLocal = 0;         // human number that opens the local run
    std::int32_t MaxPlayTimeDurationLocal = 0;   // "MaxPlayTimeDuration": the local run's seconds
    std::vector<HotStreakTier> Tiers;            // the local run's tiers, by ascending RequiredWins
    FM::FeatureNotificationSettings FeatureNotificationSettings;
};

// Version 1: the scheduled run's tiers.
class HotStreakMetaData final : public FM::FeatureMetaData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.HotStreak.Data.HotStreakMetaData";
    static void Describe(core::reflection::Registry& registry);
    std::vector<HotStreakTier> Tiers;  // "Tiers"
};

class HotStreakInstanceCustomData final : public FM::FeatureInstanceCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.HotStreak.Data.HotStreakInstanceCustomData";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t Progress = 0;  // "pr": first wins in a row
};

class HotStreakTypeCustomData final : public FM::FeatureTypeCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.HotStreak.Data.HotStreakTypeCustomData";
    static void Describe(core::reflection::Registry& registry);
    bool HasEverStartedLocalFeature = false;  // "clf"
};

void DescribeHotStreakData(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGame::HotStreak::Data
