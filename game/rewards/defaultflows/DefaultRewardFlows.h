// The default reward flows: a game-neutral family of reward flows next to the game's own. The plain
// flow shows the reward items in a grid view and flies them to their counters; the gift flow first
// shows a gift to tap. Every visual step goes to an optional extension component that a game puts
// on the module's view templates; the module only sequences them. Without extensions each step
// does nothing, so the flows still run and show what their templates show.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/rewards/flows/RewardFlows.h"
#include "game/screens/rewards/ItemTransactions.h"
#include "game/screens/rewards/presenter/RewardPresentation.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "services/economy/ports/IInventoryManager.h"

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}
namespace rewards {
class RewardGrid;
}
namespace screens {
class IUIController;
}

namespace VantrelModules::DefaultRewardFlows {

// A coroutine that ends at once: what an extension's step does when it is not overridden.
[[nodiscard]] Fibers::Coroutine NoVisualStep();

// This module's own tiers; their values are not the saga's.
enum class GiftRewardTier : std::int32_t { Silver = 0, Gold = 1, Bronze = 2, Diamond = 3 };
// The saga tier of the same name.
rewards::GiftRewardTier ToSagaTier(GiftRewardTier tier);
// The tier of the same name; none for the saga's DEFAULT, which this module has not.
std::optional<GiftRewardTier> FromSagaTier(rewards::GiftRewardTier tier);

struct DefaultRewardData : rewards::IRewardData {
    std::shared_ptr<rewards::IVisualTransaction> transaction;
    bool BlockOtherViews = false;
    std::shared_ptr<rewards::IVisualTransaction> Transaction() const override { return transaction; }
};

// The gift flow reads this record's own BlockOtherViews, not the base record's.
struct DefaultGiftRewardData : DefaultRewardData {
    GiftRewardTier RewardTier = GiftRewardTier::Bronze;
    std::string RewardText;
    bool BlockOtherViews = true;
};

class IVisualGift;

// The extensions a game adds to the module's templates. Every operation is optional in effect: a
// game overrides what it draws.
class IGiftRewardsViewExtension {
public:
    virtual ~IGiftRewardsViewExtension() = default;
    virtual void InitializeVisualGift(const std::string& /*rewardText*/) {}
    [[nodiscard]] virtual Fibers::Coroutine AnimateRewardsIn();
    [[nodiscard]] virtual Fibers::Coroutine AnimateRewardsOut();
    [[nodiscard]] virtual Fibers::Coroutine AnimateGiftsAppear();
    [[nodiscard]] virtual Fibers::Coroutine AnimateGiftsDisappear(IVisualGift* /*giftToExclude*/);
    virtual void ShowTapButton() {}
    virtual void HideTapButton() {}
    virtual void HideButtons() {}
    virtual void SetupVisualGifts(const std::vector<IVisualGift*>& /*visualGifts*/, GiftRewardTier /*giftRewardTier*/) {}
};

class IInventoryItemsViewExtension {
public:
    virtual ~IInventoryItemsViewExtension() = default;
    virtual void HideItemsContainer() {}
    virtual void HideRewardGrid(engine::GameObject* /*rewardGridContainer*/) {}
    [[nodiscard]] virtual Fibers::Coroutine AnimateInventoryItemsIn(engine::GameObject* rewardGridContainer);
    [[nodiscard]] virtual Fibers::Coroutine AnimateInventoryItemsOut(engine::GameObject* rewardGridContainer);
    virtual void HandleElementsBasedOnRewards(const std::vector<economy::ItemAmount>& /*items*/) {}
};

class IVisualGift {
public:
    virtual ~IVisualGift() = default;
    virtual void Init(GiftRewardTier giftTier) = 0;
    [[nodiscard]] virtual Fibers::Coroutine Appear() = 0;
    [[nodiscard]] virtual Fibers::Coroutine Disappear() = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateOpen() = 0;
    virtual engine::EventView<> Click() = 0;
    virtual engine::GameObject* GiftObject() = 0;
};

// The gift to tap; a button on it or below it raises Click. Lifetime: a scene object; the flow
// holds it by handle.
class BasicVisualGift : public widgets::ExtensibleVisual<class BasicVisualGiftExtension>, public IVisualGift {
public:
    static constexpr std::string_view ClassName = "DefaultRewardFlowsBasicVisualGift";
    using IExtension = BasicVisualGiftExtension;

    // The extension receives the tier; the gift's object is then deactivated (showing it again is
    // the extension's appearance).
    void Init(GiftRewardTier giftTier) override;
    [[nodiscard]] Fibers::Coroutine Appear() override;
    // The extension's disappearance, then the object deactivated.
    [[nodiscard]] Fibers::Coroutine Disappear() override;
    [[nodiscard]] Fibers::Coroutine AnimateOpen() override;
    engine::EventView<> Click() override { return click; }
    engine::GameObject* GiftObject() override { return gameObject(); }
    void GiftClicked() { click.Invoke(); }

protected:
    void Awake() override;

private:
    engine::Event<> click;
    engine::Subscription buttonClicked;
};

class BasicVisualGiftExtension {
public:
    virtual ~BasicVisualGiftExtension() = default;
    virtual void Initialize(GiftRewardTier /*giftTier*/) {}
    [[nodiscard]] virtual Fibers::Coroutine Appear();
    [[nodiscard]] virtual Fibers::Coroutine Disappear();
    [[nodiscard]] virtual Fibers::Coroutine AnimateOpen();
};

// The grid of reward items. Template parts "RewardGridContainer" and, below it, "RewardGrid" (a
// reward grid with its "ItemArea").
class RewardItemsView : public widgets::ExtensibleView<IInventoryItemsViewExtension> {
public:
    static constexpr std::string_view ClassName = "DefaultRewardFlowsRewardItemsView";
    static constexpr std::string_view FullTypeName = "VantrelModules.DefaultRewardFlows.RewardItemsView";

    engine::Ref<rewards::RewardGrid> rewardGrid;
    engine::Ref<engine::GameObject> rewardGridContainer;

    IInventoryItemsViewExtension* ViewExtension() { return Extension(); }

protected:
    void Awake() override;
};

// The view behind the gift; its button ("Button") raises Click.
class GiftRewardsView : public widgets::ExtensibleView<IGiftRewardsViewExtension> {
public:
    static constexpr std::string_view ClassName = "DefaultRewardFlowsGiftRewardsView";
    static constexpr std::string_view FullTypeName = "VantrelModules.DefaultRewardFlows.GiftRewardsView";
    static constexpr const char* kClickMethod = "ButtonClicked";

    GiftRewardsView();
    engine::EventView<> Click() { return click; }
    void ButtonClicked() { click.Invoke(); }
    IGiftRewardsViewExtension* ViewExtension() { return Extension(); }

protected:
    void Awake() override;

private:
    engine::Event<> click;
};

// New instances of the module's templates, none when a template cannot be made.
class IAssetModel {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DefaultRewardFlows.IAssetModel";
    virtual ~IAssetModel() = default;
    virtual RewardItemsView* CreateRewardItemsView() = 0;
    virtual GiftRewardsView* CreateGiftRewardsView() = 0;
    virtual BasicVisualGift* CreateBasicVisualGift() = 0;
};

class AssetModel final : public IAssetModel {
public:
    static constexpr std::string_view kRewardItemsView = "DefaultRewardFlows/RewardItemsView";
    static constexpr std::string_view kGiftRewardsView = "DefaultRewardFlows/GiftRewardsView";
    static constexpr std::string_view kBasicVisualGift = "DefaultRewardFlows/BasicVisualGift";
    RewardItemsView* CreateRewardItemsView() override;
    GiftRewardsView* CreateGiftRewardsView() override;
    BasicVisualGift* CreateBasicVisualGift() override;
};

class IRewardItemsViewAnimator {
public:
    virtual ~IRewardItemsViewAnimator() = default;
    virtual rewards::RewardGrid* RewardGrid() const = 0;
    virtual void OverrideRewardGrid(rewards::RewardGrid* grid) = 0;
    // Makes the items view, lets its extension arrange it for the items, shows it and takes its grid.
    virtual void ShowView(const std::vector<economy::ItemAmount>& itemAmounts, bool rewardDataBlockOtherViews) = 0;
    virtual void CloseView() = 0;
    virtual void HideRewardGrid() = 0;
    virtual void HideRewardItemsContainer() = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateRewardItemsIn() = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateRewardItemsOut() = 0;
    // Flies the items out of their grid slots.
    [[nodiscard]] virtual Fibers::Coroutine Animate(std::shared_ptr<rewards::IInventoryItemTransaction> items) = 0;
    virtual RewardItemsView* View() const = 0;
};

class RewardItemsViewAnimator final : public IRewardItemsViewAnimator {
public:
    RewardItemsViewAnimator(std::shared_ptr<screens::IUIController> uiController, std::shared_ptr<IAssetModel> assetModel, bool keepItemsInGrid);
    rewards::RewardGrid* RewardGrid() const override { return grid.Get(); }
    void OverrideRewardGrid(rewards::RewardGrid* grid) override;
    void ShowView(const std::vector<economy::ItemAmount>& itemAmounts, bool rewardDataBlockOtherViews) override;
    void CloseView() override;
    void HideRewardGrid() override;
    void HideRewardItemsContainer() override;
    [[nodiscard]] Fibers::Coroutine AnimateRewardItemsIn() override;
    [[nodiscard]] Fibers::Coroutine AnimateRewardItemsOut() override;
    [[nodiscard]] Fibers::Coroutine Animate(std::shared_ptr<rewards::IInventoryItemTransaction> items) override;
    RewardItemsView* View() const override { return view.Get(); }

private:
    std::shared_ptr<screens::IUIController> uiController;
    std::shared_ptr<IAssetModel> assetModel;
    bool keepItemsInGrid;
    engine::Ref<rewards::RewardGrid> grid;
    engine::Ref<RewardItemsView> view;
};

// Shows a transaction's items and flies them to their counters.
class RewardViewController {
public:
    static constexpr float kWaitBeforeItemsOut = 0.7f;
    RewardViewController(std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<IRewardItemsViewAnimator> animator)
        : inventory(std::move(inventory)), animator(std::move(animator)) {}
    virtual ~RewardViewController() = default;
    // The controller must outlive the coroutine.
    [[nodiscard]] virtual Fibers::Coroutine GiveRewardsVisually(std::shared_ptr<rewards::IInventoryItemTransaction> transaction, bool blockOtherViews) = 0;
    IRewardItemsViewAnimator& Animator() { return *animator; }

protected:
    // std::invalid_argument without a transaction.
    void PrepareItemsView(const rewards::IInventoryItemTransaction* transaction, bool blockOtherViews);

    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<IRewardItemsViewAnimator> animator;
};

class RewardViewControllerNoGift final : public RewardViewController {
public:
    using RewardViewController::RewardViewController;
    [[nodiscard]] Fibers::Coroutine GiveRewardsVisually(std::shared_ptr<rewards::IInventoryItemTransaction> transaction, bool blockOtherViews) override;
};

class RewardViewControllerGift final : public RewardViewController {
public:
    RewardViewControllerGift(std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<IRewardItemsViewAnimator> animator,
                             GiftRewardsView* giftView)
        : RewardViewController(std::move(inventory), std::move(animator)), giftView(giftView) {}
    [[nodiscard]] Fibers::Coroutine GiveRewardsVisually(std::shared_ptr<rewards::IInventoryItemTransaction> transaction, bool blockOtherViews) override;

private:
    engine::Ref<GiftRewardsView> giftView;
};

class IRewardGiftFlow {
public:
    virtual ~IRewardGiftFlow() = default;
    virtual IVisualGift* CreateVisualGift() = 0;
    // The gift opens, then the controller gives the rewards visually.
    [[nodiscard]] virtual Fibers::Coroutine Clicked(std::shared_ptr<rewards::IInventoryItemTransaction> transaction, IVisualGift* visualGift,
                                                    std::shared_ptr<RewardViewController> rewardViewController) = 0;
};

class BasicRewardGiftFlow final : public IRewardGiftFlow {
public:
    explicit BasicRewardGiftFlow(std::shared_ptr<IAssetModel> assetModel) : assetModel(std::move(assetModel)) {}
    IVisualGift* CreateVisualGift() override;
    [[nodiscard]] Fibers::Coroutine Clicked(std::shared_ptr<rewards::IInventoryItemTransaction> transaction, IVisualGift* visualGift,
                                            std::shared_ptr<RewardViewController> rewardViewController) override;

private:
    std::shared_ptr<IAssetModel> assetModel;
};

class IGiftRewardFlowFactory {
public:
    virtual ~IGiftRewardFlowFactory() = default;
    virtual std::shared_ptr<IRewardGiftFlow> CreateRewardFlow() = 0;
};

class GiftRewardFlowFactory final : public IGiftRewardFlowFactory {
public:
    explicit GiftRewardFlowFactory(std::shared_ptr<IAssetModel> assetModel) : assetModel(std::move(assetModel)) {}
    std::shared_ptr<IRewardGiftFlow> CreateRewardFlow() override { return std::make_shared<BasicRewardGiftFlow>(assetModel); }

private:
    std::shared_ptr<IAssetModel> assetModel;
};

class IRewardsFactory;

class IGiftViewController {
public:
    virtual ~IGiftViewController() = default;
    [[nodiscard]] virtual Fibers::Coroutine Run(std::shared_ptr<rewards::IInventoryItemTransaction> transaction, GiftRewardTier giftTier,
                                                bool blockOtherViews, std::string rewardText) = 0;
};

// Lifetime: held by the coroutine of Run, and by the click's work on a pooled fiber, until the gift
// view closes.
class GiftViewController final : public IGiftViewController, public std::enable_shared_from_this<GiftViewController> {
public:
    GiftViewController(std::shared_ptr<screens::IUIController> uiController, std::shared_ptr<IAssetModel> assetModel,
                       std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<IRewardsFactory> rewardsFactory,
                       std::shared_ptr<IGiftRewardFlowFactory> giftFlowFactory);
    [[nodiscard]] Fibers::Coroutine Run(std::shared_ptr<rewards::IInventoryItemTransaction> transaction, GiftRewardTier giftTier,
                                        bool blockOtherViews, std::string rewardText) override;
    bool HasClicked() const { return hasClicked; }
    // How many reward sequences started (one at most).
    int SequencesStarted() const { return sequencesStarted; }

private:
    static Fibers::Coroutine RunFor(std::shared_ptr<GiftViewController> self, std::shared_ptr<rewards::IInventoryItemTransaction> transaction,
                                    GiftRewardTier giftTier, bool blockOtherViews, std::string rewardText);
    static Fibers::Coroutine Sequence(std::shared_ptr<GiftViewController> self, std::shared_ptr<rewards::IInventoryItemTransaction> transaction);
    void HandleClick(const std::shared_ptr<rewards::IInventoryItemTransaction>& transaction);

    std::shared_ptr<screens::IUIController> uiController;
    std::shared_ptr<IAssetModel> assetModel;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<IRewardsFactory> rewardsFactory;
    std::shared_ptr<IGiftRewardFlowFactory> giftFlowFactory;
    std::shared_ptr<IRewardGiftFlow> giftFlow;
    engine::Ref<GiftRewardsView> view;
    IVisualGift* gift = nullptr;
    engine::Ref<engine::Object> giftObject;
    bool hasClicked = false;
    int sequencesStarted = 0;
    engine::Subscription giftClick, viewClick;
};

class IRewardsFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DefaultRewardFlows.IRewardsFactory";
    virtual ~IRewardsFactory() = default;
    virtual std::shared_ptr<GiftViewController> CreateGiftViewController() = 0;
    virtual std::shared_ptr<IRewardItemsViewAnimator> CreateRewardItemsViewAnimator(bool keepItemsInGrid) = 0;
    virtual std::shared_ptr<economy::IInventoryManager> Inventory() const = 0;
};

class RewardsFactory final : public IRewardsFactory, public std::enable_shared_from_this<RewardsFactory> {
public:
    RewardsFactory(std::shared_ptr<screens::IUIController> uiController, std::shared_ptr<IGiftRewardFlowFactory> giftFlowFactory,
                   std::shared_ptr<IAssetModel> assetModel, std::shared_ptr<economy::IInventoryManager> inventory)
        : uiController(std::move(uiController)), giftFlowFactory(std::move(giftFlowFactory)), assetModel(std::move(assetModel)),
          inventory(std::move(inventory)) {}
    std::shared_ptr<GiftViewController> CreateGiftViewController() override;
    std::shared_ptr<IRewardItemsViewAnimator> CreateRewardItemsViewAnimator(bool keepItemsInGrid) override;
    std::shared_ptr<economy::IInventoryManager> Inventory() const override { return inventory; }

private:
    std::shared_ptr<screens::IUIController> uiController;
    std::shared_ptr<IGiftRewardFlowFactory> giftFlowFactory;
    std::shared_ptr<IAssetModel> assetModel;
    std::shared_ptr<economy::IInventoryManager> inventory;
};

// The plain flow: the items view over the record's inventory item transaction.
class DefaultRewardFlow final : public Rewards::IRewardFlow {
public:
    DefaultRewardFlow(std::shared_ptr<IRewardsFactory> rewardsFactory, std::shared_ptr<economy::IInventoryManager> inventory,
                      std::shared_ptr<DefaultRewardData> data)
        : rewardsFactory(std::move(rewardsFactory)), inventory(std::move(inventory)), data(std::move(data)) {}
    [[nodiscard]] Fibers::Coroutine Run() override;

private:
    std::shared_ptr<IRewardsFactory> rewardsFactory;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<DefaultRewardData> data;
    std::shared_ptr<RewardViewController> controller;
};

// The gift flow: the gift view over the record's inventory transaction.
class DefaultGiftRewardFlow final : public Rewards::IRewardFlow {
public:
    DefaultGiftRewardFlow(std::shared_ptr<IRewardsFactory> rewardsFactory, std::shared_ptr<DefaultGiftRewardData> data)
        : rewardsFactory(std::move(rewardsFactory)), data(std::move(data)) {}
    [[nodiscard]] Fibers::Coroutine Run() override;

private:
    std::shared_ptr<IRewardsFactory> rewardsFactory;
    std::shared_ptr<DefaultGiftRewardData> data;
};

// std::bad_cast for a record of another kind.
class DefaultRewardFlowFactory final : public Rewards::IRewardFlowFactory {
public:
    DefaultRewardFlowFactory(std::shared_ptr<IRewardsFactory> rewardsFactory, std::shared_ptr<economy::IInventoryManager> inventory)
        : rewardsFactory(std::move(rewardsFactory)), inventory(std::move(inventory)) {}
    std::shared_ptr<Rewards::IRewardFlow> CreateRewardFlow(std::shared_ptr<rewards::IRewardData> rewardData) override;

private:
    std::shared_ptr<IRewardsFactory> rewardsFactory;
    std::shared_ptr<economy::IInventoryManager> inventory;
};

class DefaultGiftRewardFlowFactory final : public Rewards::IRewardFlowFactory {
public:
    explicit DefaultGiftRewardFlowFactory(std::shared_ptr<IRewardsFactory> rewardsFactory) : rewardsFactory(std::move(rewardsFactory)) {}
    std::shared_ptr<Rewards::IRewardFlow> CreateRewardFlow(std::shared_ptr<rewards::IRewardData> rewardData) override;

private:
    std::shared_ptr<IRewardsFactory> rewardsFactory;
};

struct RewardsFactorySystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.DefaultRewardFlows.RewardsFactorySystem";
    std::shared_ptr<IAssetModel> assetModel;
    std::shared_ptr<IRewardsFactory> rewardsFactory;
};

class RewardsFactorySystemBuilder : public Foundation::SystemBuilderFor<RewardsFactorySystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DefaultRewardFlows.RewardsFactorySystemBuilder";
    static void Describe(core::reflection::Registry& registry);
    RewardsFactorySystemBuilder(std::shared_ptr<screens::IUIController> uiController, std::shared_ptr<economy::IInventoryManager> inventory)
        : uiController(std::move(uiController)), inventory(std::move(inventory)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<screens::IUIController> uiController;
    std::shared_ptr<economy::IInventoryManager> inventory;
};

void RegisterDefaultRewardFlowsTypes(core::reflection::Registry& registry);
void RegisterDefaultRewardFlowsComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::DefaultRewardFlows
