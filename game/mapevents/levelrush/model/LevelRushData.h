// The level rush's data: the "LevelRushConfig" section (the presents with their offsets from the
// run's start level, the trigger levels of local runs, the local run's length, the kill switch) and
// the record kept per instance: the start level ("sl"), the levels unlocked since ("rl") and the
// last present claimed ("lrc").
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"
#include "services/liveops/features/data/FeatureCustomData.h"
#include "services/liveops/features/data/FeatureNotificationSettings.h"

namespace VantrelModules::PuzzleGames::LevelRush {

namespace FM = VantrelModules::FeatureManager;
using ItemAmount = game::ItemAmount;

inline constexpr std::string_view kFeatureType = "level-rush";

struct LevelRushConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.LevelRush.LevelRushConfig";
    static constexpr std::string_view SectionName = "LevelRushConfig";
    static void Describe(core::reflection::Registry& registry);

    struct Reward {
        static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.LevelRush.LevelRushConfig.Reward";
        static void Describe(core::reflection::Registry& registry);
        std::int32_t LevelIndex = 0;    // "LevelIndex": offset from the run's start level
        std::vector<ItemAmount> Items;  // "Items"
        bool operator==(const Reward&) const = default;
    };

    bool FeatureEnabled = false;                // "Enabled"
    std::int32_t LevelRequired = 0;             // human number that opens a scheduled run
    std::int32_t MaxPlayTimeDurationLocal = 0;  // "MaxPlayTimeDuration": a local run's seconds
    bool UseTriggerLevels = false;
    std::vector<std::int32_t> TriggerLevels;        // human numbers
    std::vector<Reward> LevelRushRewards;           // "Rewards", in claiming order
    FM::FeatureNotificationSettings FeatureNotificationSettings;
};

using Reward = LevelRushConfig::Reward;

class LevelRushInstanceCustomData final : public FM::FeatureInstanceCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.LevelRush.LevelRushInstanceCustomData";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t StartLevel = -1;           // "sl": level index, −1 until activated
    std::int32_t Progress = -1;             // "rl": farthest unlocked index − StartLevel, −1 until activated
    std::int32_t LatestRewardClaimed = -1;  // "lrc": reward index, −1 while none is claimed
};

void DescribeLevelRushData(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGames::LevelRush
