// Stand-in until the boosters for saga and the booster suggester are built (the inventory, rewards
// and boosters: subsystem 13). No booster unlocks during a run, so the map shows no booster
// popup and a level offers only what its tutorial asks for; the start view offers the boosters
// the player holds, with the inventory's booster metadata; and no booster is suggested after failed
// attempts.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/flow/start/BoosterSuggesterSystemBuilder.h"
#include "game/flow/start/StartViewServices.h"
#include "services/economy/ports/IInventoryManager.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Inventory {

// Knows which items are boosters; unlocks none.
class NoBoosterUnlocks final : public board::IBoostersForSaga {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.NoBoosterUnlocks";
    bool IsInventoryItemABooster(const board::InventoryItem& item) const override;
    bool IsBoosterUnlocked(const board::InventoryItem&, int) const override { return false; }
};

// The start view's boosters: one the player holds is usable, none other; the amount and the
// metadata are the inventory's. No booster unlocks at a level, and none has unlimited time.
class HeldStartBoosters final : public PuzzleCore::LevelPlaying::IStartViewBoosters {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.HeldStartBoosters";
    // std::invalid_argument without the inventory.
    explicit HeldStartBoosters(std::shared_ptr<economy::IInventoryManager> inventory);
    bool IsBoosterUnlocked(const std::string& id) const override { return GetNumberOfBoosters(id) > 0; }
    bool IsBoosterUnlockedAtLevelIndex(const std::string&, int) const override { return false; }
    int GetNumberOfBoosters(const std::string& id) const override;
    // None for an item that is no booster.
    std::optional<PuzzleCore::LevelPlaying::StartBoosterMetaData> GetBoosterMetaData(const std::string& id) const override;

private:
    std::shared_ptr<economy::IInventoryManager> inventory_;
};

// Makes suggesters that watch nothing and suggest nothing.
class NoBoosterSuggestions final : public PuzzleCore::LevelPlaying::IBoosterSuggesterFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.NoBoosterSuggestions";
    std::shared_ptr<PuzzleCore::LevelPlaying::IBoosterSuggester> Create(
        std::shared_ptr<PuzzleCore::LevelPlaying::IPlayFlowEvents>, std::shared_ptr<PuzzleCore::LevelPlaying::IPreGameBoosters>,
        std::shared_ptr<PuzzleGames::Configuration::IConfigGetter<PuzzleCore::LevelPlaying::BoosterConfig>>) override;
};

struct BoostersForSagaSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.BoostersForSagaSystem";
    std::shared_ptr<board::IBoostersForSaga> boostersForSaga;
    std::shared_ptr<PuzzleCore::LevelPlaying::IBoosterSuggesterFactory> boosterSuggesterFactory;
    std::shared_ptr<PuzzleCore::LevelPlaying::IStartViewBoosters> startViewBoosters;
};

class BoostersForSagaSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<BoostersForSagaSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Inventory.BoostersForSagaSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    explicit BoostersForSagaSystemBuilder(std::shared_ptr<economy::IInventoryManager> inventory) : inventory_(std::move(inventory)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<economy::IInventoryManager> inventory_;
};

}  // namespace VantrelModules::Inventory
