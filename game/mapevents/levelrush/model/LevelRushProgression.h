// Which main level carries which present of the running level rush, which present is reached, and
// the claiming of presents strictly in their configured order.
#pragma once

#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "game/mapevents/levelrush/model/LevelRushActivation.h"

namespace economy {
class IInventoryManager;
}

namespace VantrelModules::PuzzleGames::LevelRush {

inline constexpr int kNoLevel = INT_MAX;

class ILevelRushProgression {
public:
    virtual ~ILevelRushProgression() = default;
    // Active, and the next present to claim is reached.
    virtual bool HasUnclaimedRewards() = 0;
    virtual bool IsRewardOnNextLevelToComplete(int rewardIndex) = 0;
    // The unclaimed presents whose level exists, reached or not, in order; none without a run.
    virtual std::vector<Reward> GetUnclaimedRewards() = 0;
    // The reward's place in the configured list, −1 when absent.
    virtual int GetRewardIndex(const Reward& reward) = 0;
    virtual bool IsRewardBeyondFarthestUnlockedLevel(int rewardIndex) = 0;
    // The start level plus the reward's offset; kNoLevel past the list.
    virtual int GetLevelIndexFromRewardIndex(int rewardIndex) = 0;
    // std::out_of_range outside the list.
    virtual Reward GetReward(int rewardIndex) = 0;
    // Marks the next present claimed and saves; none past the list or while it is not reached.
    virtual std::optional<Reward> ClaimNextUnclaimedReward() = 0;
    virtual void AddRewardToInventory(const Reward& reward) = 0;
    virtual bool IsLastReward(const Reward& reward) = 0;
    // The index of the last claimed present, −1 while none is or without a run.
    virtual int LatestRewardClaimed() = 0;
    virtual int RewardCount() = 0;
};

class LevelRushProgression final : public ILevelRushProgression {
public:
    static constexpr const char* kInventorySource = "LevelRushReward";

    // std::invalid_argument naming the first missing service; the inventory may be null where
    // the game grants presents through its own reward flow.
    LevelRushProgression(std::shared_ptr<LevelRushFeatureHandler> levelRushFeatureHandler, std::shared_ptr<economy::IInventoryManager> inventoryManager,
                         std::shared_ptr<IMainLevelsIndices> mainLevelsIndices, ConfigGetterPtr configGetter,
                         std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression);

    bool HasUnclaimedRewards() override;
    bool IsRewardOnNextLevelToComplete(int rewardIndex) override;
    std::vector<Reward> GetUnclaimedRewards() override;
    int GetRewardIndex(const Reward& reward) override;
    bool IsRewardBeyondFarthestUnlockedLevel(int rewardIndex) override;
    int GetLevelIndexFromRewardIndex(int rewardIndex) override;
    Reward GetReward(int rewardIndex) override;
    std::optional<Reward> ClaimNextUnclaimedReward() override;
    void AddRewardToInventory(const Reward& reward) override;
    bool IsLastReward(const Reward& reward) override;

    bool IsRewardClaimed(const Reward& reward);
    int GetLevelIndexFromReward(const Reward& reward);
    int LevelCount();
    // −1 without an active run.
    int StartLevel();
    int LatestRewardClaimed() override;
    int RewardCount() override;
    // Ignored without an active run.
    void SetLatestRewardClaimed(int value);

private:
    bool IsReached(int rewardIndex);

    std::weak_ptr<LevelRushFeatureHandler> levelRushFeatureHandler_;
    std::shared_ptr<economy::IInventoryManager> inventoryManager_;
    std::shared_ptr<IMainLevelsIndices> mainLevelsIndices_;
    ConfigGetterPtr configGetter_;
    std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression_;
};

}  // namespace VantrelModules::PuzzleGames::LevelRush
