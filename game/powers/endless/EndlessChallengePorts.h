// What the endless board and its play flow ask of the endless challenge feature, the inventory,
// the booster runner and the checkpoint presentation, with the checkpoint data they exchange.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace powers {

class EndlessChallengeSessionStats;
struct EndlessAttemptFigures;

// An inventory item id with an amount ("Coin" x 50).
struct ItemAmount {
    std::string item;
    int amount = 0;
};

enum class EndlessChallengeBonusType : int { VariableExtraMoves = 0, PindleJarSmall = 1, PindleJarFillUp = 2 };

struct EndlessChallengeBonus {
    EndlessChallengeBonusType Type = EndlessChallengeBonusType::VariableExtraMoves;
    int Amount = 0;
};

struct EndlessChallengeCheckpointData {
    int PositionAtRow = 0;
    std::vector<EndlessChallengeBonus> EndlessChallengeBonuses;
    std::vector<ItemAmount> InventoryBonuses;
};

// The booster an in-level bonus plays and the sprite its checkpoint shows.
struct EndlessChallengeBonusInfo {
    EndlessChallengeBonusType type = EndlessChallengeBonusType::VariableExtraMoves;
    // Name of the booster logic template.
    std::string logicPrefab;
    std::string checkpointSprite;
    // Extra moves one run of a variable-extra-moves booster grants.
    int variableExtraMoves = 0;
};

// The endless challenge feature as the board and the play flow see it.
// Port: filled by EndlessChallengeHandler (game/mapevents/endless/EndlessChallengeHandler.h); stand-in: tests/game/powers/EndlessFakes.h.
class IEndlessChallengeHandler {
public:
    virtual ~IEndlessChallengeHandler() = default;
    virtual std::vector<EndlessChallengeCheckpointData> GetCheckPointsData() const = 0;
    // None for a type the feature has no booster for.
    virtual std::optional<EndlessChallengeBonusInfo> GetBonusInfo(EndlessChallengeBonusType type) const = 0;
    virtual void TrySetHighestRow(int rows) = 0;
    virtual bool ShouldDeactivateFeature() const = 0;
    // Shows the leaderboard if it can; runs until the leaderboard view has closed.
    virtual Fibers::Coroutine TryShowLeaderboard() = 0;
    // Submits the row count and logs the attempt with its statistics; runs in the background.
    virtual Fibers::Coroutine SubmitAndUpdateAfterPlayedLevel(std::string sessionId, EndlessChallengeSessionStats stats,
                                                              int rowsCleared, EndlessAttemptFigures figures) = 0;
};

// Port: filled by game/boot/economy/InventoryAdapters.h (InventoryGrants); stand-in: tests/game/powers/EndlessFakes.h.
class IEndlessInventory {
public:
    virtual ~IEndlessInventory() = default;
    virtual void AddItem(const std::string& item, int amount, const std::string& analyticsTag) = 0;
};

// Plays one in-level booster run to its end. Takes the booster by value: the run starts later.
// Port: filled by game/powers/endless/EndlessBoosterRunner.h; stand-in: tests/game/powers/EndlessFakes.h.
class IEndlessBoosterRunner {
public:
    virtual ~IEndlessBoosterRunner() = default;
    virtual Fibers::Coroutine ResolveBooster(EndlessChallengeBonusInfo booster) = 0;
};

// Widths the checkpoint's parts are laid out with (see EndlessCheckpoint::HandleAspectRatioSizes).
struct EndlessCheckpointLayout {
    float rowLabelWidth = 0.0f;
    float rowLabelX = 0.0f;
    float connectorWidth = 0.0f;
    float connectorX = 0.0f;
    float rewardInventoryX = 0.0f;
    float rewardInventoryScale = 1.0f;
};

// The scene side of one checkpoint line; destroying it removes the line from the scene.
// Port: filled by game/presentation/level/endless/EndlessCheckpointView.h (EndlessCheckpointView) (composed by
// game/presentation/level/view/GameView.cpp for an endless level); stand-in: tests/game/powers/EndlessFakes.h.
class IEndlessCheckpointView {
public:
    virtual ~IEndlessCheckpointView() = default;
    virtual float Width() const = 0;
    virtual void SetRowLabel(const std::string& text) = 0;
    virtual void SetLocalPosition(engine::Vector3 position) = 0;
    virtual void ShowInventoryRewards(const std::vector<ItemAmount>& items) = 0;
    // Adds a reward item showing the sprite and the amount; returns its handle.
    virtual int AddIngameRewardItem(const std::string& sprite, const std::string& amountText) = 0;
    virtual void HideIngameRewardItem(int handle) = 0;
    virtual engine::Vector2 RewardGridPivotSize() const = 0;
    virtual void SetRewardGridPivotSize(engine::Vector2 size) = 0;
    virtual void ApplyLayout(const EndlessCheckpointLayout& layout) = 0;
    // The reward grid's collect animation, background dimmed; runs to its end.
    virtual Fibers::Coroutine AnimateRewardGrid() = 0;
};

// Port: filled by game/presentation/level/endless/EndlessCheckpointView.h (EndlessCheckpointViews) (composed by
// game/presentation/level/view/GameView.cpp, over the template that game/boot/liveevents/EndlessChallengeAdapters.h
// names); stand-in: tests/game/powers/EndlessFakes.h.
class IEndlessCheckpointViewFactory {
public:
    virtual ~IEndlessCheckpointViewFactory() = default;
    // A checkpoint line under the board's root, on the root's scene layer, scale one, z 100.
    virtual std::unique_ptr<IEndlessCheckpointView> Create() = 0;
};

}  // namespace powers
