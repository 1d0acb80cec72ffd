// The remote configuration section "DailyQuestConfig": whether the feature is offered, the level
// that opens it, the quests of a challenge in order, and the head start.
#pragma once

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::DailyQuest {

// One quest: its title (the analytics tag of the module's own presentation) and its reward. The
// section's legacy "Reward" package is read by nothing and is not decoded.
struct DailyQuestInfo {
    static constexpr std::string_view QualifiedName = "VantrelModules.DailyQuest.DailyQuestInfo";
    std::string Title;
    std::vector<game::ItemAmount> Rewards;
};

struct DailyQuestConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.DailyQuest.DailyQuestConfig";
    static constexpr std::string_view SectionName = "DailyQuestConfig";
    static void Describe(core::reflection::Registry& registry);

    bool InUse = false;
    // The human number of the farthest unlocked main level that opens the feature.
    std::int32_t LevelRequiredForDailyQuests = 0;
    // Carried only: the skips are priced by their shop items.
    std::int32_t DailyQuestSkipPrice = 0;
    // "DailyQuests": a challenge's quests; their count is the challenge length.
    std::vector<DailyQuestInfo> Quests;
    std::int32_t DaysToEndNotification = 0;
    // 0 or less gives none.
    std::int32_t HeadStartAmountInDays = 0;
};

}  // namespace VantrelModules::DailyQuest
