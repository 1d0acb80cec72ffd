// Stand-in until the reward flows are built (the inventory, rewards and boosters: subsystem 13).
// A present is given at once into the inventory, without a view, one frame; a program that
// prints gifts hears each one.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "engine/scene/Event.h"
#include "game/flow/start/BoosterUnlockedPopup.h"
#include "services/economy/ports/IInventoryManager.h"
#include "game/map/core/LevelVictoryPorts.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Rewards {

class InventoryGifts final : public PuzzleCore::LevelPlaying::ISagaRewardFlows, public SagaCore::IGiftPresenter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Rewards.InventoryGifts";

    // One present given: its title, the amount of each item and the cause the inventory is told.
    struct Given {
        std::string title;
        std::map<std::string, int> items;
        std::string analyticsTag;
    };

    // std::invalid_argument without the inventory.
    explicit InventoryGifts(std::shared_ptr<economy::IInventoryManager> inventory);

    Fibers::Coroutine GivePresent(std::vector<PuzzleCore::LevelPlaying::GiftItem> rewards, std::string title, std::string customText,
                                  bool tapToOpen, PuzzleCore::LevelPlaying::GiftRewardTier rewardTier, std::string analyticsTag) override;
    Fibers::Coroutine GivePresent(std::vector<game::ItemAmount> items, std::string title, std::string text, bool tapToOpen,
                                  std::string giftTier, std::string analyticsTag) override;

    engine::EventView<const Given&> PresentGiven() { return presentGiven_; }

private:
    static Fibers::Coroutine Give(InventoryGifts* self, Given given);

    std::shared_ptr<economy::IInventoryManager> inventory_;
    engine::Event<const Given&> presentGiven_;
};

struct SagaRewardFlowsSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Rewards.SagaRewardFlowsSystem";
    std::shared_ptr<PuzzleCore::LevelPlaying::ISagaRewardFlows> sagaRewardFlows;
    // The same gifts, as the map's level victories present them.
    std::shared_ptr<SagaCore::IGiftPresenter> giftPresenter;
};

class SagaRewardFlowsSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<SagaRewardFlowsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Rewards.SagaRewardFlowsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    explicit SagaRewardFlowsSystemBuilder(std::shared_ptr<economy::IInventoryManager> inventory) : inventory_(std::move(inventory)) {}
    // std::invalid_argument without the inventory.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<economy::IInventoryManager> inventory_;
};

void RegisterRewardsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::Rewards
