/*
 * Looks up prizes in two ways: Rewards matches a final rank against the config section, and
 * GroupRewards compares the summed stars of the results rows with the goals in the active
 * instance's metadata. Neither keeps a copy of the config, goals or stars, so each call reads the
 * current state. The only progress kept is the claimed count in the instance's record, which
 * doubles as the index of the next goal to claim.
 */
#include "game/tournaments/star/results/Rewards.h"

#include <stdexcept>

#include "game/tournaments/star/feature/Activation.h"
#include "game/tournaments/star/results/Results.h"
#include "services/economy/ports/IInventoryManager.h"

namespace VantrelModules::StarTournament {

Rewards::Rewards(std::shared_ptr<StarTournamentConfigGetter> config, std::shared_ptr<economy::IInventoryManager> inventory)
    : config(std::move(config)), inventory(std::move(inventory)) {
    // The member is tested through this because the parameter of the same name has already been
    // moved from.
    if (!this->config) throw std::invalid_argument("config");
    if (!this->inventory) throw std::invalid_argument("inventory");
}

std::optional<StarTournamentConfig::Reward> Rewards::RewardFor(std::int32_t rank) {
    const auto section = config->Get();
    if (!section || !section->Rewards) return std::nullopt;
    for (const auto& reward : *section->Rewards)
        if (reward.Rank == rank) return reward;
    return std::nullopt;
}

std::vector<ItemAmount> Rewards::GetItemsForRank(std::int32_t rank) {
    const auto reward = RewardFor(rank);
    return reward ? reward->Items : std::vector<ItemAmount>{};
}

// Nothing here remembers a grant: a second call for the same rank adds the items again, so the
// caller must call it once per prize.
void Rewards::AddRewardToInventory(std::int32_t rank) {
    for (const ItemAmount& item : GetItemsForRank(rank)) inventory->Add(economy::InventoryItem(item.ItemId), item.Amount, std::string(kInventoryTag));
}

std::int32_t Rewards::GetNumberOfRewards() {
    const auto section = config->Get();
    return section && section->Rewards ? static_cast<std::int32_t>(section->Rewards->size()) : 0;
}

GroupRewards::GroupRewards(std::shared_ptr<IActivation> activation, std::shared_ptr<IResults> results)
    : activation(std::move(activation)), results(std::move(results)) {
    if (!this->activation) throw std::invalid_argument("activation");
    if (!this->results) throw std::invalid_argument("results");
}

std::vector<GroupRewardInfo> GroupRewards::Goals() {
    const auto metaData = activation->GetMetaData();
    return metaData && metaData->GroupRewardsEnabled ? metaData->GroupRewards : std::vector<GroupRewardInfo>{};
}

std::int32_t GroupRewards::GroupStars() {
    std::int32_t stars = 0;
    for (const Participant& row : results->GetParticipants()) stars += row.Stars;
    return stars;
}

std::int32_t GroupRewards::ClaimedRewards() {
    const auto data = activation->GetInstanceCustomData();
    return data ? data->GroupRewardsClaimed : 0;
}

bool GroupRewards::AreGroupRewardsEnabled() {
    const auto metaData = activation->GetMetaData();
    return metaData && metaData->GroupRewardsEnabled;
}

std::int32_t GroupRewards::GetNumberOfRewards() { return static_cast<std::int32_t>(Goals().size()); }

std::optional<GroupRewardInfo> GroupRewards::GetRewardInfo(std::int32_t goalIndex) {
    const auto goals = Goals();
    if (goalIndex < 0 || goalIndex >= static_cast<std::int32_t>(goals.size())) return std::nullopt;
    return goals[goalIndex];
}

bool GroupRewards::IsRewardUnlocked(std::int32_t goalIndex) {
    const auto goal = GetRewardInfo(goalIndex);
    return goal && GroupStars() >= goal->RequiredStars;
}

bool GroupRewards::AreAllRewardsUnlocked() {
    if (!AreGroupRewardsEnabled()) return true;
    const auto goals = Goals();
    // Only the last goal is compared, so goals must be listed by rising RequiredStars. With goals
    // at 10, 30 and 60, 45 stars give false.
    return !goals.empty() && GroupStars() >= goals.back().RequiredStars;
}

bool GroupRewards::IsAnyRewardUnclaimed() {
    const std::int32_t count = GetNumberOfRewards();
    // Goals below the claimed count are done. With goals at 10, 30 and 60 and 45 stars, a count of
    // 1 starts at the goal of 30 and gives true; a count of 2 leaves only 60 and gives false.
    for (std::int32_t i = std::max(ClaimedRewards(), 0); i < count; ++i)
        if (IsRewardUnlocked(i)) return true;
    return false;
}

std::int32_t GroupRewards::GetTotalRequiredStars() {
    const auto goals = Goals();
    return goals.empty() ? 0 : goals.back().RequiredStars;
}

void GroupRewards::ClaimReward() {
    // Changes the record in place and does not check that the goal is unlocked; that is up to the
    // caller.
    if (const auto data = activation->GetInstanceCustomData()) ++data->GroupRewardsClaimed;
}

}  // namespace VantrelModules::StarTournament
