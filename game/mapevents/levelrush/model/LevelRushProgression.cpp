/*
 * Turns a reward's index into a main level and compares that level with the farthest unlocked one
 * to tell whether the present is reached, next or still ahead. The rewards and their offsets are
 * read from the configuration on each call, while the start level and the last claimed index live
 * in the custom data of the feature handler. That single index is the whole record of what is
 * claimed, so claiming moves it forward by one and saves it. Without a handler or its custom data
 * there is no run: both values read as −1 and nothing can be claimed.
 */
#include "game/mapevents/levelrush/model/LevelRushProgression.h"

#include <stdexcept>

#include "game/progression/mainlevels/IMainProgression.h"
#include "services/economy/ports/IInventoryManager.h"

namespace VantrelModules::PuzzleGames::LevelRush {

LevelRushProgression::LevelRushProgression(std::shared_ptr<LevelRushFeatureHandler> levelRushFeatureHandler,
                                           std::shared_ptr<economy::IInventoryManager> inventoryManager,
                                           std::shared_ptr<IMainLevelsIndices> mainLevelsIndices, ConfigGetterPtr configGetter,
                                           std::shared_ptr<PuzzleGame::MainLevels::IMainProgression> mainProgression)
    : levelRushFeatureHandler_(levelRushFeatureHandler),
      inventoryManager_(std::move(inventoryManager)),
      mainLevelsIndices_(std::move(mainLevelsIndices)),
      configGetter_(std::move(configGetter)),
      mainProgression_(std::move(mainProgression)) {
    // The handler is tested through the parameter, which was copied and not moved from, because
    // the member is only a weak_ptr. The others were moved, so their members are tested.
    if (!levelRushFeatureHandler) throw std::invalid_argument("levelRushFeatureHandler");
    if (!mainLevelsIndices_) throw std::invalid_argument("mainLevelsIndices");
    if (!configGetter_) throw std::invalid_argument("configGetter");
    if (!mainProgression_) throw std::invalid_argument("mainProgression");
}

int LevelRushProgression::StartLevel() {
    // The handler is held weakly and has to be locked for each call; once it is gone, the answer
    // is the same as without a run.
    const auto handler = levelRushFeatureHandler_.lock();
    const auto data = handler ? handler->CustomData() : nullptr;
    return data ? data->StartLevel : -1;
}

int LevelRushProgression::LatestRewardClaimed() {
    const auto handler = levelRushFeatureHandler_.lock();
    const auto data = handler ? handler->CustomData() : nullptr;
    return data ? data->LatestRewardClaimed : -1;
}

// Writes into the custom data without calling SaveLocal, unlike ClaimNextUnclaimedReward.
void LevelRushProgression::SetLatestRewardClaimed(int value) {
    const auto handler = levelRushFeatureHandler_.lock();
    if (const auto data = handler ? handler->CustomData() : nullptr) data->LatestRewardClaimed = value;
}

int LevelRushProgression::RewardCount() { return static_cast<int>(ReadConfig(configGetter_).LevelRushRewards.size()); }

int LevelRushProgression::LevelCount() { return mainLevelsIndices_->GetMaxAvailableLevelIndex(); }

int LevelRushProgression::GetLevelIndexFromRewardIndex(int rewardIndex) {
    const auto rewards = ReadConfig(configGetter_).LevelRushRewards;
    if (rewardIndex < 0 || rewardIndex >= static_cast<int>(rewards.size())) return kNoLevel;
    // LevelIndex is an offset from the start of the run: with a start level of 40 and an offset of
    // 5, the present sits on level 45.
    return StartLevel() + rewards[static_cast<std::size_t>(rewardIndex)].LevelIndex;
}

int LevelRushProgression::GetLevelIndexFromReward(const Reward& reward) { return GetLevelIndexFromRewardIndex(GetRewardIndex(reward)); }

bool LevelRushProgression::IsReached(int rewardIndex) {
    // An index outside the list gives kNoLevel, which is INT_MAX, so such a present counts as not
    // reached.
    return mainProgression_->GetFarthestUnlockedLevelIndex() >= GetLevelIndexFromRewardIndex(rewardIndex);
}

bool LevelRushProgression::HasUnclaimedRewards() {
    const auto handler = levelRushFeatureHandler_.lock();
    if (!handler || !handler->CustomData()) return false;
    // With three presents and the last claimed index at 2, this asks for index 3, which is past
    // the list and therefore not reached.
    return IsReached(LatestRewardClaimed() + 1);
}

bool LevelRushProgression::IsRewardOnNextLevelToComplete(int rewardIndex) {
    const int level = GetLevelIndexFromRewardIndex(rewardIndex);
    // With the farthest unlocked level at 41, only a present on level 42 qualifies.
    return level != kNoLevel && level - mainProgression_->GetFarthestUnlockedLevelIndex() == 1;
}

std::vector<Reward> LevelRushProgression::GetUnclaimedRewards() {
    const auto handler = levelRushFeatureHandler_.lock();
    if (!handler || !handler->CustomData()) return {};
    const auto rewards = ReadConfig(configGetter_).LevelRushRewards;
    const int claimed = LatestRewardClaimed();
    const int levelCount = LevelCount();
    std::vector<Reward> unclaimed;
    // Starts right after the last claimed present: index 1 claimed out of four leaves 2 and 3, and
    // −1 starts at 0.
    for (int index = claimed + 1; index < static_cast<int>(rewards.size()); ++index)
        if (GetLevelIndexFromRewardIndex(index) < levelCount) unclaimed.push_back(rewards[static_cast<std::size_t>(index)]);
    return unclaimed;
}

int LevelRushProgression::GetRewardIndex(const Reward& reward) {
    // Rewards travel by value, so an entry is known by its content: the first equal one. Callers
    // that hold an index (the presents, the flows after a claim) use it instead.
    const auto rewards = ReadConfig(configGetter_).LevelRushRewards;
    for (int index = 0; index < static_cast<int>(rewards.size()); ++index)
        if (rewards[static_cast<std::size_t>(index)] == reward) return index;
    return -1;
}

bool LevelRushProgression::IsRewardBeyondFarthestUnlockedLevel(int rewardIndex) {
    return mainProgression_->GetFarthestUnlockedLevelIndex() < GetLevelIndexFromRewardIndex(rewardIndex);
}

Reward LevelRushProgression::GetReward(int rewardIndex) {
    const auto rewards = ReadConfig(configGetter_).LevelRushRewards;
    if (rewardIndex < 0 || rewardIndex >= static_cast<int>(rewards.size())) throw std::out_of_range("rewardIndex");
    return rewards[static_cast<std::size_t>(rewardIndex)];
}

std::optional<Reward> LevelRushProgression::ClaimNextUnclaimedReward() {
    const auto handler = levelRushFeatureHandler_.lock();
    const auto data = handler ? handler->CustomData() : nullptr;
    if (!data) return std::nullopt;
    const auto rewards = ReadConfig(configGetter_).LevelRushRewards;
    const int next = data->LatestRewardClaimed + 1;
    // Once the last present is claimed, the next index equals the list's size and there is nothing
    // left to read.
    if (next >= static_cast<int>(rewards.size())) return std::nullopt;
    // A present is only ever given for a level the player has reached.
    if (!IsReached(next)) return std::nullopt;
    // The claim is recorded and saved before the reward is returned, so a second call goes on to
    // the following present.
    data->LatestRewardClaimed = next;
    handler->SaveLocal();
    return rewards[static_cast<std::size_t>(next)];
}

void LevelRushProgression::AddRewardToInventory(const Reward& reward) {
    // The constructor accepts a null inventory, so its absence only shows here, when items are to
    // be added.
    if (!inventoryManager_) throw std::logic_error("The level rush was built without an inventory");
    for (const ItemAmount& item : reward.Items) inventoryManager_->Add(economy::InventoryItem(item.ItemId), item.Amount, std::string(kInventorySource));
}

bool LevelRushProgression::IsLastReward(const Reward& reward) {
    return GetRewardIndex(reward) >= static_cast<int>(ReadConfig(configGetter_).LevelRushRewards.size()) - 1;
}

bool LevelRushProgression::IsRewardClaimed(const Reward& reward) { return GetRewardIndex(reward) <= LatestRewardClaimed(); }

}  // namespace VantrelModules::PuzzleGames::LevelRush
