// The game's presentation of what the season grants, through the saga reward flows: claimed stage
// rewards fly in as a quick reward from where the claimed reward sits, or come as the season's gold
// chest when they are of several kinds; points that support granted come as a bronze present. The
// builder at its place in the composer list offers the three to the season pass's builder.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "engine/scene/Event.h"
#include "game/seasonpass/client/SeasonPassClientPorts.h"

namespace core::reflection {
class Registry;
}
namespace economy {
class IInventoryManager;
}
namespace VantrelModules::DefaultRewardFlows {
class IRewardsFactory;
}

namespace Fablewick::SeasonPass {

namespace SP = VantrelModules::SeasonPass;

// The chest's title and text, before translation.
inline constexpr const char* kSeasonPassChestTitle = "Season Pass";
inline constexpr const char* kSeasonPassChestText = "Measure twice, cut once to avoid cat-astrophe!";
// The support present's title, before translation, and the item it shows.
inline constexpr const char* kUserSupportPresentTitle = "User Support";
inline constexpr const char* kSeasonPassPointsItem = "season-pass-points";

// Nothing shows without the run's saga reward flows.
class SeasonPassRewardsAnimationFlow final : public SP::ISeasonPassRewardsAnimationFlow {
public:
    // The factory is kept for the views that hand it in; the saga reward flows present.
    explicit SeasonPassRewardsAnimationFlow(std::shared_ptr<VantrelModules::Rewards::IRewardFlowFactory> rewardFlowFactory)
        : rewardFlowFactory(std::move(rewardFlowFactory)) {}
    engine::Vector3 WorldPos() const override { return worldPos; }
    void SetWorldPos(engine::Vector3 value) override { worldPos = value; }
    // One item amount: the quick reward from WorldPos; more: the gold chest.
    Fibers::Coroutine Animate(std::shared_ptr<rewards::IInventoryItemTransaction> transaction) override;

    // Set by the caller; the animation does not read it.
    int Tier = 0;

private:
    std::shared_ptr<VantrelModules::Rewards::IRewardFlowFactory> rewardFlowFactory;
    engine::Vector3 worldPos{};
};

class SeasonPassRewardsAnimationFlowFactory final : public SP::ISeasonPassRewardsAnimationFlowFactory {
public:
    std::shared_ptr<SP::ISeasonPassRewardsAnimationFlow> CreateRewardsAnimationFlow(
        std::shared_ptr<VantrelModules::Rewards::IRewardFlowFactory> rewardFlowFactory) override {
        return std::make_shared<SeasonPassRewardsAnimationFlow>(std::move(rewardFlowFactory));
    }
};

// Shows the "Inventory" items among granted ones; the pass, special rewards and other kinds are
// shown by the season's own views, or not at all.
class SeasonPassRewardsAnimator final : public SP::ISeasonPassRewardsAnimator {
public:
    // Never raised here: this game shows no special reward of its own.
    engine::EventView<> SpecialRewardShown() override { return specialRewardShown; }
    // Ends at once when nothing is to be shown or there is no flow.
    Fibers::Coroutine AnimateRewards(std::vector<SP::GameItem> rewards, std::shared_ptr<SP::ISeasonPassRewardsAnimationFlow> flow) override;

private:
    engine::Event<> specialRewardShown;
};

// The points were added to the season by the claimer: the present shows them and grants nothing.
class SeasonPassAttachmentsAnimator final : public SP::ISeasonPassAttachmentsAnimator {
public:
    Fibers::Coroutine AnimateProgressionPoints(int numberOfPoints) override;
};

struct SeasonPassAnimationsSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.SeasonPass.SeasonPassAnimationsSystem";
    std::shared_ptr<SP::ISeasonPassRewardsAnimationFlowFactory> seasonPassRewardsAnimationFlowFactory;
    std::shared_ptr<SP::ISeasonPassRewardsAnimator> seasonPassRewardsAnimator;
    std::shared_ptr<SP::ISeasonPassAttachmentsAnimator> seasonPassAttachmentsAnimator;
};

class SeasonPassAnimationsSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<SeasonPassAnimationsSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.SeasonPass.SeasonPassAnimationsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // Both are kept; the animations present through the saga reward flows.
    SeasonPassAnimationsSystemBuilder(std::shared_ptr<VantrelModules::DefaultRewardFlows::IRewardsFactory> rewardsFactory,
                                      std::shared_ptr<economy::IInventoryManager> inventoryManager)
        : rewardsFactory(std::move(rewardsFactory)), inventoryManager(std::move(inventoryManager)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::DefaultRewardFlows::IRewardsFactory> rewardsFactory;
    std::shared_ptr<economy::IInventoryManager> inventoryManager;
};

}  // namespace Fablewick::SeasonPass
