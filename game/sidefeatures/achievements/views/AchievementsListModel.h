// What the achievements list shows, without its templates: an item's texts, progress, bar and
// which parts show; the list's order; and the claim of an item's reward.
#pragma once

#include "core/fibers/Coroutine.h"
#include "game/sidefeatures/achievements/model/AchievementsManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::SagaCore {
class IGiftPresenter;
}

namespace VantrelModules::Achievements {

inline constexpr const char* kAchievementsGiftTag = "achievements";

// The title and description through L, with {0} the threshold as L formats numbers.
std::string FormattedTitle(const AchievementAsset& achievement);
std::string FormattedDescription(const AchievementAsset& achievement);

struct AchievementItemDisplay {
    std::string title;
    std::string description;
    // "Completed" (translated), "v/1" for an exact target, else "p/threshold".
    std::string progress;
    // 0 to 1.
    float barFill = 0.0f;
    // "x" and the first item's amount; empty for a reward without items.
    std::string amount;
    std::vector<game::ItemAmount> rewards;
    // The reward grid and the amount; hidden once completed and claimed.
    bool showReward = true;
    bool showCheckMark = false;
    bool showClaimButton = false;
};

AchievementItemDisplay DescribeItem(const AchievementsManager& manager, const AchievementAsset& achievement);

// Completed and unclaimed first (load order), then the rest by descending share of the target
// (an exact target, or one below 1, shares 0), then completed and claimed (load order).
std::vector<std::shared_ptr<AchievementAsset>> ListOrder(const AchievementsManager& manager);

struct AchievementClaimServices {
    // Asks the user settings to synchronise with the game web service.
    std::function<void()> synchronise;
    // Gives and presents the items; none grants nothing.
    std::shared_ptr<SagaCore::IGiftPresenter> gifts;
};

// Marks it claimed (which saves), synchronises, then gives the configured reward as a bronze gift
// tagged "achievements" (an empty one when none is configured), and ends when the gift has been
// presented. The caller turns UI input off around it, so that a second claim cannot start.
Fibers::Coroutine ClaimReward(std::shared_ptr<AchievementsManager> manager, std::shared_ptr<const AchievementAsset> achievement,
                              AchievementClaimServices services);

}  // namespace VantrelModules::Achievements
