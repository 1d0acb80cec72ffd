// One reward checkpoint line of the endless board: its row, its rewards and their collection.
#pragma once

#include "core/fibers/Coroutine.h"
#include "game/powers/endless/EndlessChallengePorts.h"
#include "game/powers/endless/EndlessChallengeSessionStats.h"

#include <memory>
#include <optional>
#include <vector>

namespace board {
class GameBoard;
}  // namespace board

namespace powers {

// What collecting a checkpoint pays into; each part may be missing in a headless run.
struct EndlessRewardServices {
    const IEndlessChallengeHandler* handler = nullptr;
    IEndlessInventory* inventory = nullptr;
    IEndlessBoosterRunner* boosters = nullptr;
};

class EndlessCheckpoint {
public:
    static constexpr const char* ANALYTICS_TAG = "EndlessChallenge checkpoint";

    struct IngameRewardItems {
        int rewardItem = -1;  // the view's handle; -1 without a view
        EndlessChallengeBonusInfo boosterLogic;
        int amount = 0;

        // `stats`, the view and the runner outlive the coroutine, as for AnimateCollect.
        Fibers::Coroutine GiveReward(IEndlessCheckpointView* view, IEndlessBoosterRunner* boosters,
                                     EndlessChallengeSessionStats& stats);
    };

    // The board and the services outlive the checkpoint; the view may be none.
    EndlessCheckpoint(const board::GameBoard& board, EndlessRewardServices services, std::unique_ptr<IEndlessCheckpointView> view);

    void SetReward(const EndlessChallengeCheckpointData& data);
    void SetupInventoryBonuses(const std::vector<ItemAmount>& bonuses);
    void SetupIngameBonuses(const std::vector<EndlessChallengeBonus>& bonuses);
    void AdjustSizeOfRewardGrid(int numberOfBonuses);
    void HandleAspectRatioSizes(float pillarSize, float aspectRatioScale);
    void AlignToRow();

    // `stats` are the endless board's, which owns this checkpoint and runs these from its
    // CollectAllCheckPoints: both outlive the coroutines.
    Fibers::Coroutine AnimateCollect(EndlessChallengeSessionStats& stats);
    Fibers::Coroutine AnimateInGameBonuses(EndlessChallengeSessionStats& stats);
    static void HandleRewardStats(EndlessChallengeSessionStats& stats, const ItemAmount& reward);

    // The row label, the dotted connector and the reward inventory laid out for pillars of the
    // given width beside a checkpoint element of width w.
    static EndlessCheckpointLayout LayoutFor(float w, float pillarSize, float aspectRatioScale);

    bool HasCollectedReward = false;
    int Row = 0;
    engine::Vector3 LocalPosition() const { return localPosition_; }
    const std::vector<ItemAmount>& InventoryItems() const { return inventoryItems_; }
    const std::vector<IngameRewardItems>& IngameRewards() const { return ingameRewardItems_; }
    IEndlessCheckpointView* View() const { return view_.get(); }

private:
    const board::GameBoard& board_;
    EndlessRewardServices services_;
    std::unique_ptr<IEndlessCheckpointView> view_;
    std::vector<ItemAmount> inventoryItems_;
    std::vector<IngameRewardItems> ingameRewardItems_;
    std::optional<engine::Vector2> rewardGridPivotElementInitSize_;
    engine::Vector3 localPosition_ = engine::Vector3::zero();
};

}  // namespace powers
