// Checkpoint rewards: set-up, layout beside the board, placement at its row and collection.
#include "game/powers/endless/EndlessCheckpoint.h"

#include "game/board/grid/BubbleTopology.h"
#include "game/board/setup/GameBoard.h"
#include "game/powers/boosters/BoosterItems.h"

#include <cmath>
#include <string>

namespace powers {

using board::BubbleTopology;
using board::GameBoard;

// Turns a checkpoint's reward data into two lists, lays the line out at its board row and pays the
// rewards when it is collected. SetReward fills the lists that AnimateCollect later walks:
// inventory items are credited straight away, then the in-game bonuses run as booster coroutines
// one after another. The view and each service may be null, so every use is guarded, and what a
// list holds is still counted in the stats without an inventory or a runner. Row is a plain field
// that AlignToRow reads, so it has to be set first.
EndlessCheckpoint::EndlessCheckpoint(const GameBoard& board, EndlessRewardServices services,
                                     std::unique_ptr<IEndlessCheckpointView> view)
    : board_(board), services_(services), view_(std::move(view)) {}

void EndlessCheckpoint::SetReward(const EndlessChallengeCheckpointData& data) {
    SetupInventoryBonuses(data.InventoryBonuses);
    SetupIngameBonuses(data.EndlessChallengeBonuses);
    AdjustSizeOfRewardGrid(static_cast<int>(data.InventoryBonuses.size() + data.EndlessChallengeBonuses.size()));
}

void EndlessCheckpoint::SetupInventoryBonuses(const std::vector<ItemAmount>& bonuses) {
    if (bonuses.empty()) return;
    inventoryItems_ = bonuses;
    if (view_) view_->ShowInventoryRewards(inventoryItems_);
}

void EndlessCheckpoint::SetupIngameBonuses(const std::vector<EndlessChallengeBonus>& bonuses) {
    for (const EndlessChallengeBonus& bonus : bonuses) {
        std::optional<EndlessChallengeBonusInfo> info;
        // Without a handler `info` stays empty, so the check below skips the bonus and no in-game
        // reward is kept.
        if (services_.handler) info = services_.handler->GetBonusInfo(bonus.Type);
        // A bonus the feature has no booster for cannot be paid out, so it is not shown either.
        if (!info) continue;
        // The handle lets GiveReward hide this very picture later; -1 tells it that there is none.
        const int handle = view_ ? view_->AddIngameRewardItem(info->checkpointSprite, std::to_string(bonus.Amount)) : -1;
        ingameRewardItems_.push_back(IngameRewardItems{handle, *info, bonus.Amount});
    }
}

void EndlessCheckpoint::AdjustSizeOfRewardGrid(int numberOfBonuses) {
    if (!view_) return;
    // The size is read once, before the first change, so that repeated calls scale from the
    // original height. With an initial height of 50, three bonuses give 150 and a later call with
    // two gives 100, not 300.
    if (!rewardGridPivotElementInitSize_) rewardGridPivotElementInitSize_ = view_->RewardGridPivotSize();
    const engine::Vector2 init = *rewardGridPivotElementInitSize_;
    view_->SetRewardGridPivotSize(engine::Vector2(init.x, init.y * static_cast<float>(numberOfBonuses)));
}

// Works from the element's centre, with the pillars just outside its edges at -w/2 and w/2. For w
// = 10, pillarSize = 2 and a scale of 0.8, the label is 1.8 wide at x = -6 and the connector is 1
// wide at 0.5 from the label.
EndlessCheckpointLayout EndlessCheckpoint::LayoutFor(float w, float pillarSize, float aspectRatioScale) {
    EndlessCheckpointLayout layout;
    layout.rowLabelWidth = 0.9f * pillarSize;
    layout.rowLabelX = -w / 2.0f - pillarSize / 2.0f;
    layout.connectorWidth = std::fabs(layout.rowLabelX) - w / 2.0f;
    layout.connectorX = layout.connectorWidth / 2.0f;  // local to the row label
    // At scale 1 this is the right pillar's centre; a smaller scale pulls it inward. With the
    // numbers above it is 1 + 5 - 0.2 * 2 = 5.6 instead of 6.
    layout.rewardInventoryX = pillarSize / 2.0f + w / 2.0f - (1.0f - aspectRatioScale) * pillarSize;
    layout.rewardInventoryScale = aspectRatioScale;
    return layout;
}

void EndlessCheckpoint::HandleAspectRatioSizes(float pillarSize, float aspectRatioScale) {
    if (view_) view_->ApplyLayout(LayoutFor(view_->Width(), pillarSize, aspectRatioScale));
}

void EndlessCheckpoint::AlignToRow() {
    // Rows are counted up from the last one: with 40 rows in total, row 10 lies 30 row heights
    // below the origin, hence the negative y. The position is stored before the view is checked,
    // so LocalPosition also works without a view.
    const float rowsBelow = static_cast<float>(board_.TotalRows() - Row);
    localPosition_ = engine::Vector3(0.0f, -board_.TileSize() * BubbleTopology::LINE_DIST_FACTOR * rowsBelow, 100.0f);
    if (!view_) return;
    view_->SetLocalPosition(localPosition_);
    view_->SetRowLabel(std::to_string(Row));
}

// An item that matches none of the three names is still paid by AnimateCollect but adds nothing to
// the stats.
void EndlessCheckpoint::HandleRewardStats(EndlessChallengeSessionStats& stats, const ItemAmount& reward) {
    if (reward.item == powers::kBoosterRainbow) stats.RainbowBoosterReceived(reward.amount);
    else if (reward.item == powers::kBoosterFinalPower) stats.FinalPowerBoosterReceived(reward.amount);
    else if (reward.item == "Coin") stats.CoinsReceived(reward.amount);
}

Fibers::Coroutine EndlessCheckpoint::AnimateCollect(EndlessChallengeSessionStats& stats) {
    // This loop has no co_yield, so all inventory items are credited in one go before any
    // animation starts.
    for (const ItemAmount& item : inventoryItems_) {
        if (services_.inventory) services_.inventory->AddItem(item.item, item.amount, ANALYTICS_TAG);
        HandleRewardStats(stats, item);
    }
    co_yield AnimateInGameBonuses(stats);
    if (!inventoryItems_.empty() && view_) co_yield view_->AnimateRewardGrid();
    // Set only after the boosters and the grid animation have finished, so the coroutine has to
    // run to its end for the flag to turn true.
    HasCollectedReward = true;
}

Fibers::Coroutine EndlessCheckpoint::AnimateInGameBonuses(EndlessChallengeSessionStats& stats) {
    // GiveReward is a member coroutine and works on the list's own element, so ingameRewardItems_
    // must not change while this runs.
    for (IngameRewardItems& item : ingameRewardItems_) co_yield item.GiveReward(view_.get(), services_.boosters, stats);
}

Fibers::Coroutine EndlessCheckpoint::IngameRewardItems::GiveReward(IEndlessCheckpointView* view,
                                                                  IEndlessBoosterRunner* boosters,
                                                                  EndlessChallengeSessionStats& stats) {
    if (view && rewardItem >= 0) view->HideIngameRewardItem(rewardItem);
    switch (boosterLogic.type) {
    case EndlessChallengeBonusType::VariableExtraMoves:
        // One run grants all the extra moves.
        boosterLogic.variableExtraMoves = amount;
        // The stats must read the amount before it is overwritten. For 5 extra moves the booster
        // carries 5, the stats gain 5, and the loop below runs once.
        stats.GotExtraMoves(amount);
        amount = 1;
        break;
    case EndlessChallengeBonusType::PindleJarFillUp: stats.PindleJarFillUpReceived(); break;
    case EndlessChallengeBonusType::PindleJarSmall: stats.PindleJarSmallReceived(); break;
    }
    // The stats are already updated here, so a run without a booster runner still reports the
    // reward.
    if (!boosters) co_return;
    for (int i = 0; i < amount; ++i) co_yield boosters->ResolveBooster(boosterLogic);
}

}  // namespace powers
