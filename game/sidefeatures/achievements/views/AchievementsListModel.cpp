/*
 * Turns what the manager knows about an achievement into display values, a list order and a claim
 * coroutine, without touching a view. DescribeItem and ListOrder ask the manager afresh on each
 * call and store nothing, so their results are snapshots that go stale once a claim changes the
 * manager. ClaimReward is the one function here that changes the manager, and it does so before
 * the gift is given.
 */
#include "game/sidefeatures/achievements/views/AchievementsListModel.h"

#include "game/map/core/LevelVictoryPorts.h"
#include "services/localisation/L.h"

#include <algorithm>

namespace VantrelModules::Achievements {

namespace {

using Localization::L;
using Type = AchievementAsset::ThresholdType;

// Replaces each {0} and resumes the search behind the inserted number, so inserted text is not
// scanned again. A text without {0} comes back unchanged.
std::string WithThreshold(const std::string& key, const AchievementAsset& achievement) {
    std::string text = L::Get(key);
    const std::string number = L::FormatNumber(achievement.objectiveThreshold);
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size())) text.replace(at, 3, number);
    return text;
}

// Sort key for open achievements: progress 3 of 10 gives 0.3. The threshold is tested before the
// division, which keeps a zero divisor, and with it a NaN that would break the sort's ordering,
// out of the result.
float ShareOfTarget(const AchievementsManager& manager, const AchievementAsset& achievement) {
    if (achievement.thresholdType == Type::ValueInSingleEventExact || achievement.objectiveThreshold < 1) return 0.0f;
    return static_cast<float>(manager.GetAchievementProgress(achievement)) / static_cast<float>(achievement.objectiveThreshold);
}

}  // namespace

std::string FormattedTitle(const AchievementAsset& achievement) { return WithThreshold(achievement.titleKey, achievement); }

std::string FormattedDescription(const AchievementAsset& achievement) { return WithThreshold(achievement.descriptionKey, achievement); }

AchievementItemDisplay DescribeItem(const AchievementsManager& manager, const AchievementAsset& achievement) {
    AchievementItemDisplay item;
    item.rewards = manager.GetRewardForAchievement(achievement).Rewards;
    if (!item.rewards.empty()) item.amount = "x" + std::to_string(item.rewards.front().Amount);
    item.title = FormattedTitle(achievement);
    item.description = FormattedDescription(achievement);
    const int threshold = achievement.objectiveThreshold;
    const int progress = manager.GetAchievementProgress(achievement);
    const bool completed = manager.IsAchievementCompleted(achievement);
    const bool claimed = manager.IsAchievementClaimed(achievement);
    // Tested first, so a completed achievement shows a full bar whatever its type or progress
    // number.
    if (completed) {
        item.progress = L::Get("Completed");
        item.barFill = 1.0f;
    } else if (achievement.thresholdType == Type::ValueInSingleEventExact) {
        // All or nothing: with a threshold of 5, progress 4 gives "0/1" and an empty bar, progress
        // 5 gives "1/1" and a full one.
        const int met = progress >= threshold ? 1 : 0;
        item.progress = std::to_string(met) + "/1";
        item.barFill = static_cast<float>(met);
    } else {
        // Text and bar are both capped: progress 12 of 10 shows "10/10" and 1.0.
        item.progress = std::to_string(std::min(progress, threshold)) + "/" + std::to_string(threshold);
        item.barFill = std::min(static_cast<float>(progress) / static_cast<float>(threshold), 1.0f);
    }
    item.showReward = !(completed && claimed);
    item.showCheckMark = claimed;
    item.showClaimButton = completed && !claimed;
    return item;
}

std::vector<std::shared_ptr<AchievementAsset>> ListOrder(const AchievementsManager& manager) {
    std::vector<std::shared_ptr<AchievementAsset>> claimed, unclaimed, open;
    for (const std::shared_ptr<AchievementAsset>& achievement : manager.GetAllMetaData()) {
        if (!manager.IsAchievementCompleted(*achievement))
            open.push_back(achievement);
        else
            (manager.IsAchievementClaimed(*achievement) ? claimed : unclaimed).push_back(achievement);
    }
    // Stable, so equal shares keep their load order. The comparison must stay strict, as a sort
    // needs false for equal elements.
    std::stable_sort(open.begin(), open.end(),
                     [&manager](const auto& a, const auto& b) { return ShareOfTarget(manager, *a) > ShareOfTarget(manager, *b); });
    // The unclaimed list doubles as the result: open ones are appended, then claimed ones.
    unclaimed.insert(unclaimed.end(), open.begin(), open.end());
    unclaimed.insert(unclaimed.end(), claimed.begin(), claimed.end());
    return unclaimed;
}

// The parameters are taken by value because the coroutine's frame must keep them alive while it is
// suspended.
Fibers::Coroutine ClaimReward(std::shared_ptr<AchievementsManager> manager, std::shared_ptr<const AchievementAsset> achievement,
                              AchievementClaimServices services) {
    // The claim is recorded before synchronising and before the gift, so a coroutine cut off
    // during the presentation leaves the achievement claimed.
    manager->ClaimAchievement(*achievement);
    if (services.synchronise) services.synchronise();
    if (!services.gifts) co_return;
    Fibers::Coroutine gift = services.gifts->GivePresent(manager->GetRewardForAchievement(*achievement).Rewards, L::Get("Achievement"),
                                                         L::Get("Progress, not purr-fection!"), false, "BRONZE", kAchievementsGiftTag);
    co_yield std::move(gift);
}

}  // namespace VantrelModules::Achievements
