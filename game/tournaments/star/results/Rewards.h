// The prizes: one per configured final rank, and the group goals that the whole group's stars
// unlock and the player claims in order.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "game/tournaments/star/feature/StarTournamentFeatureHandler.h"

namespace economy {
class IInventoryManager;
}

namespace VantrelModules::StarTournament {

class IActivation;
class IResults;

class IRewards {
public:
    virtual ~IRewards() = default;
    virtual bool HasReward(std::int32_t rank) = 0;
    // Empty for a rank without a reward.
    virtual std::vector<ItemAmount> GetItemsForRank(std::int32_t rank) = 0;
    virtual void AddRewardToInventory(std::int32_t rank) = 0;
    virtual std::int32_t GetNumberOfRewards() = 0;
};

// The first configured reward whose rank equals the rank exactly wins; ranks are not ranges.
class Rewards final : public IRewards {
public:
    static constexpr const char* kInventoryTag = "StarTournamentReward";
    Rewards(std::shared_ptr<StarTournamentConfigGetter> config, std::shared_ptr<economy::IInventoryManager> inventory);
    bool HasReward(std::int32_t rank) override { return RewardFor(rank).has_value(); }
    std::vector<ItemAmount> GetItemsForRank(std::int32_t rank) override;
    void AddRewardToInventory(std::int32_t rank) override;
    std::int32_t GetNumberOfRewards() override;

private:
    std::optional<StarTournamentConfig::Reward> RewardFor(std::int32_t rank);
    std::shared_ptr<StarTournamentConfigGetter> config;
    std::shared_ptr<economy::IInventoryManager> inventory;
};

class IGroupRewards {
public:
    virtual ~IGroupRewards() = default;
    // The stars of every row of the results read.
    virtual std::int32_t GroupStars() = 0;
    virtual std::int32_t ClaimedRewards() = 0;
    virtual bool AreGroupRewardsEnabled() = 0;
    virtual std::int32_t GetNumberOfRewards() = 0;
    virtual bool IsRewardUnlocked(std::int32_t goalIndex) = 0;
    virtual bool AreAllRewardsUnlocked() = 0;
    virtual bool AreAllRewardsClaimed() = 0;
    virtual bool IsAnyRewardUnclaimed() = 0;
    virtual std::int32_t GetTotalRequiredStars() = 0;
    // Counts the next goal claimed; grants nothing.
    virtual void ClaimReward() = 0;
    // Reads those results from now on.
    virtual void SetResults(std::shared_ptr<IResults> results) = 0;
    virtual std::optional<GroupRewardInfo> GetRewardInfo(std::int32_t goalIndex) = 0;
};

// Over the active instance's metadata and record. With goals enabled but none listed, nothing is
// unlocked in full and 0 stars are required.
class GroupRewards final : public IGroupRewards {
public:
    GroupRewards(std::shared_ptr<IActivation> activation, std::shared_ptr<IResults> results);
    std::int32_t GroupStars() override;
    std::int32_t ClaimedRewards() override;
    bool AreGroupRewardsEnabled() override;
    std::int32_t GetNumberOfRewards() override;
    bool IsRewardUnlocked(std::int32_t goalIndex) override;
    bool AreAllRewardsUnlocked() override;
    bool AreAllRewardsClaimed() override { return ClaimedRewards() >= GetNumberOfRewards(); }
    bool IsAnyRewardUnclaimed() override;
    std::int32_t GetTotalRequiredStars() override;
    void ClaimReward() override;
    void SetResults(std::shared_ptr<IResults> results) override { this->results = std::move(results); }
    std::optional<GroupRewardInfo> GetRewardInfo(std::int32_t goalIndex) override;

private:
    // The goals of an enabled instance; none otherwise.
    std::vector<GroupRewardInfo> Goals();
    std::shared_ptr<IActivation> activation;
    std::shared_ptr<IResults> results;
};

}  // namespace VantrelModules::StarTournament
