// The reward controller: runs one present or chest through the reward view's phases, keeps the
// counters in step as the rewards land, and restores the view's buttons and the counters however
// the run ends.
#pragma once

#include "game/rewards/controller/ISagaRewardView.h"

#include <memory>
#include <vector>

namespace OmbrelUI {
class UIButton;
}

namespace VantrelModules::Rewards {

template <class TRewardData>
class ISagaRewardController {
public:
    virtual ~ISagaRewardController() = default;
    // The controller keeps itself alive in the returned coroutine.
    [[nodiscard]] virtual Fibers::Coroutine GiveRewards(std::shared_ptr<TRewardData> rewardData) = 0;
};

// The view's buttons it disabled, to enable them again at the end.
class BaseRewardController {
protected:
    explicit BaseRewardController(std::shared_ptr<rewards::IVisualInventory> visualInventory) : visualInventory(std::move(visualInventory)) {}
    // Disables every enabled button of the tree, inactive ones included, and remembers them.
    void DisableViewButtons(engine::GameObject& viewObject);
    // Enables again each remembered button that still exists.
    void RestoreViewButtons();

    std::shared_ptr<rewards::IVisualInventory> visualInventory;
    std::vector<engine::Ref<OmbrelUI::UIButton>> previouslyEnabledViewButtons;
};

struct SagaRewardServices {
    std::shared_ptr<IViewFactory> viewFactory;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<rewards::IVisualInventory> visualInventory;
    std::shared_ptr<IRewardsSorter> sorter;
    std::shared_ptr<IRewardSpriteAnimatorFactory> spriteAnimatorFactory;
    std::shared_ptr<ITransactionResolverFactory> resolverFactory;
    std::shared_ptr<ICoinCounter> coinCounter;
};

// Serves one presentation. The transaction is resolved before the view is shown, so an unknown
// kind fails with nothing on screen and nothing paused by the controller.
class SagaRewardController final : public BaseRewardController,
                                   public ISagaRewardController<SagaRewardData>,
                                   public std::enable_shared_from_this<SagaRewardController> {
public:
    // std::invalid_argument when a service other than the coin counter is missing.
    explicit SagaRewardController(SagaRewardServices services);
    Fibers::Coroutine GiveRewards(std::shared_ptr<SagaRewardData> rewardData) override;

private:
    static Fibers::Coroutine Run(std::shared_ptr<SagaRewardController> self, std::shared_ptr<SagaRewardData> rewardData);
    void Teardown(const std::shared_ptr<SagaRewardData>& rewardData, bool resolverPaused);

    SagaRewardServices services;
    std::shared_ptr<ISagaRewardView> view;
    engine::Subscription itemAmountAnimated;
};

class ISagaRewardControllerFactory {
public:
    virtual ~ISagaRewardControllerFactory() = default;
    virtual std::shared_ptr<ISagaRewardController<SagaRewardData>> CreateBasicRewardController() = 0;
};

class SagaRewardControllerFactory final : public ISagaRewardControllerFactory {
public:
    // std::invalid_argument when a service other than the coin counter is missing.
    explicit SagaRewardControllerFactory(SagaRewardServices services);
    std::shared_ptr<ISagaRewardController<SagaRewardData>> CreateBasicRewardController() override;
    const std::shared_ptr<economy::IInventoryManager>& InventoryManager() const { return services.inventory; }
    const std::shared_ptr<rewards::IVisualInventory>& VisualInventory() const { return services.visualInventory; }

private:
    SagaRewardServices services;
};

// A present or chest record run as a reward flow.
class SagaRewardFlow final : public IRewardFlow {
public:
    SagaRewardFlow(std::shared_ptr<SagaRewardData> rewardData, std::shared_ptr<ISagaRewardControllerFactory> controllerFactory)
        : rewardData(std::move(rewardData)), controllerFactory(std::move(controllerFactory)) {}
    Fibers::Coroutine Run() override { return controllerFactory->CreateBasicRewardController()->GiveRewards(rewardData); }

private:
    std::shared_ptr<SagaRewardData> rewardData;
    std::shared_ptr<ISagaRewardControllerFactory> controllerFactory;
};

class SagaRewardFlowFactory final : public IRewardFlowFactory {
public:
    explicit SagaRewardFlowFactory(std::shared_ptr<ISagaRewardControllerFactory> controllerFactory) : controllerFactory(std::move(controllerFactory)) {}
    // A record of another kind gives a flow over no record.
    std::shared_ptr<IRewardFlow> CreateRewardFlow(std::shared_ptr<IRewardData> rewardData) override {
        return std::make_shared<SagaRewardFlow>(std::dynamic_pointer_cast<SagaRewardData>(rewardData), controllerFactory);
    }

private:
    std::shared_ptr<ISagaRewardControllerFactory> controllerFactory;
};

}  // namespace VantrelModules::Rewards
