/*
 * Presents rewards either straight in an items view or behind a gift that has to be tapped first.
 * A flow makes its controller through the rewards factory; the controller shows the items view
 * through an animator, which fills in the grid, lets the items fly and closes the view. In the
 * gift flow one coroutine shows the gift view and waits for it to close, while the first click
 * starts a second one that opens the gift, gives the items and closes that view. Views and
 * extensions can vanish between frames, so they are looked up again after a yield.
 */
#include "game/rewards/defaultflows/DefaultRewardFlows.h"

#include <stdexcept>
#include <typeinfo>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/rewards/transactions/InventoryTransaction.h"
#include "game/screens/flows/IUIController.h"
#include "game/screens/flows/ViewStackAnimationComponents.h"
#include "game/screens/rewards/RewardGrid.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::DefaultRewardFlows {

namespace tp = widgets::template_parts;

// Ends without yielding a frame. It stands in for a missing extension, so callers can yield a step
// without asking whether there is one.
Fibers::Coroutine NoVisualStep() { co_return; }

namespace {

// Null when the engine has no template of that name; the caller decides whether that is an error.
template <class T>
T* MakeFromTemplate(std::string_view name) {
    engine::Engine& engine = engine::Engine::Current();
    return engine.HasTemplate(name) ? engine.Instantiate<T>(name) : nullptr;
}

}  // namespace

// The two tier enums are separate types, so they are matched by name and not by number. A value
// outside the enum falls through to DEFAULT.
rewards::GiftRewardTier ToSagaTier(GiftRewardTier tier) {
    switch (tier) {
        case GiftRewardTier::Silver: return rewards::GiftRewardTier::SILVER;
        case GiftRewardTier::Gold: return rewards::GiftRewardTier::GOLD;
        case GiftRewardTier::Bronze: return rewards::GiftRewardTier::BRONZE;
        case GiftRewardTier::Diamond: return rewards::GiftRewardTier::DIAMOND;
    }
    return rewards::GiftRewardTier::DEFAULT;
}

// The inverse of ToSagaTier for the four named tiers: Silver goes to SILVER and comes back as
// Silver. DEFAULT has no counterpart and gives no value.
std::optional<GiftRewardTier> FromSagaTier(rewards::GiftRewardTier tier) {
    switch (tier) {
        case rewards::GiftRewardTier::SILVER: return GiftRewardTier::Silver;
        case rewards::GiftRewardTier::GOLD: return GiftRewardTier::Gold;
        case rewards::GiftRewardTier::BRONZE: return GiftRewardTier::Bronze;
        case rewards::GiftRewardTier::DIAMOND: return GiftRewardTier::Diamond;
        case rewards::GiftRewardTier::DEFAULT: break;
    }
    return std::nullopt;
}

// What an extension does not override.

Fibers::Coroutine IGiftRewardsViewExtension::AnimateRewardsIn() { return NoVisualStep(); }
Fibers::Coroutine IGiftRewardsViewExtension::AnimateRewardsOut() { return NoVisualStep(); }
Fibers::Coroutine IGiftRewardsViewExtension::AnimateGiftsAppear() { return NoVisualStep(); }
Fibers::Coroutine IGiftRewardsViewExtension::AnimateGiftsDisappear(IVisualGift*) { return NoVisualStep(); }
Fibers::Coroutine IInventoryItemsViewExtension::AnimateInventoryItemsIn(engine::GameObject*) { return NoVisualStep(); }
Fibers::Coroutine IInventoryItemsViewExtension::AnimateInventoryItemsOut(engine::GameObject*) { return NoVisualStep(); }
// With these defaults a gift spends no frames on appearing, opening or leaving, and its callers go
// straight on to their next step.
Fibers::Coroutine BasicVisualGiftExtension::Appear() { return NoVisualStep(); }
Fibers::Coroutine BasicVisualGiftExtension::Disappear() { return NoVisualStep(); }
Fibers::Coroutine BasicVisualGiftExtension::AnimateOpen() { return NoVisualStep(); }

// The gift.

void BasicVisualGift::Awake() {
    // A gift without a button is allowed: it raises no click of its own, and the view's button
    // still starts the sequence.
    if (auto* button = GetComponentInChildren<OmbrelUI::UIButton>(true))
        buttonClicked = button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { GiftClicked(); });
}

// The extension learns the tier before the object is switched off; the gift then stays inactive
// until something activates it.
void BasicVisualGift::Init(GiftRewardTier giftTier) {
    if (IExtension* extension = Extension()) extension->Initialize(giftTier);
    gameObject()->SetActive(false);
}

// Hands back the extension's own coroutine, as there is nothing to do after it. Disappear has a
// last step and so has to be a coroutine itself.
Fibers::Coroutine BasicVisualGift::Appear() {
    IExtension* extension = Extension();
    return extension ? extension->Appear() : NoVisualStep();
}

Fibers::Coroutine BasicVisualGift::Disappear() {
    // The gift may be destroyed while the extension's step runs. The reference notices that, where
    // a plain this would dangle.
    engine::Ref<BasicVisualGift> self(this);
    if (IExtension* extension = Extension()) {
        Fibers::Coroutine gone = extension->Disappear();
        co_yield std::move(gone);
    }
    if (self) self->gameObject()->SetActive(false);
}

Fibers::Coroutine BasicVisualGift::AnimateOpen() {
    IExtension* extension = Extension();
    return extension ? extension->AnimateOpen() : NoVisualStep();
}

// The views.

void RewardItemsView::Awake() {
    UIView::Awake();
    tp::FillIn(rewardGridContainer, tp::Child(*this, "RewardGridContainer"));
    tp::FillIn(rewardGrid, tp::ChildComponent<rewards::RewardGrid>(*this, "RewardGridContainer/RewardGrid"));
    // An item area that is already set is kept. Without one, PrepareItemsView leaves the grid
    // unfilled and Animate has no layout to switch off.
    if (rewardGrid && !rewardGrid->itemArea)
        rewardGrid->itemArea = tp::ChildComponent<OmbrelUI::UIGridLayout>(*this, "RewardGridContainer/RewardGrid/ItemArea");
}

GiftRewardsView::GiftRewardsView() {
    // The receiving half of the click: Awake binds the child named Button to this same method name
    // on the view's own object, so both places must use kClickMethod.
    OnMessage<OmbrelUI::UIEvent>(kClickMethod, [this](const OmbrelUI::UIEvent&) { ButtonClicked(); });
}

void GiftRewardsView::Awake() {
    UIView::Awake();
    tp::Bind(*this, "Button", gameObject(), kClickMethod);
}

// Without their templates both views come back null and their callers throw. A missing gift is
// tolerated, and the gift view is then shown without one.
RewardItemsView* AssetModel::CreateRewardItemsView() { return MakeFromTemplate<RewardItemsView>(kRewardItemsView); }
GiftRewardsView* AssetModel::CreateGiftRewardsView() { return MakeFromTemplate<GiftRewardsView>(kGiftRewardsView); }
BasicVisualGift* AssetModel::CreateBasicVisualGift() { return MakeFromTemplate<BasicVisualGift>(kBasicVisualGift); }

// The items view's animator.

RewardItemsViewAnimator::RewardItemsViewAnimator(std::shared_ptr<screens::IUIController> uiController, std::shared_ptr<IAssetModel> assetModel,
                                                 bool keepItemsInGrid)
    : uiController(std::move(uiController)), assetModel(std::move(assetModel)), keepItemsInGrid(keepItemsInGrid) {
    // The parameters hide the members and have been moved from by now, so the check has to go
    // through this.
    if (!this->uiController || !this->assetModel) throw std::invalid_argument("The reward items view animator needs the UI controller and the assets");
}

// Call it after ShowView, which sets the grid to the view's own. Animate then puts the replacement
// into the view before the items fly.
void RewardItemsViewAnimator::OverrideRewardGrid(rewards::RewardGrid* replacement) { grid = replacement; }

// The view is set up before it is shown: first whether it blocks others, then the extension's look
// at the rewards, so neither changes on screen.
void RewardItemsViewAnimator::ShowView(const std::vector<economy::ItemAmount>& itemAmounts, bool rewardDataBlockOtherViews) {
    RewardItemsView* made = assetModel->CreateRewardItemsView();
    if (!made) throw std::runtime_error("The reward items view cannot be made");
    view = made;
    made->SetBlockOtherViews(rewardDataBlockOtherViews);
    if (IInventoryItemsViewExtension* extension = made->ViewExtension()) extension->HandleElementsBasedOnRewards(itemAmounts);
    uiController->ShowViewInstance(*made);
    // Showing runs code outside this class, so the view is looked up again before its grid is
    // taken.
    if (view) grid = view->rewardGrid.Get();
}

void RewardItemsViewAnimator::CloseView() {
    // A view that is gone or already closing is left alone, so a second call does nothing.
    if (RewardItemsView* shown = view.Get(); shown && !shown->IsClosing()) shown->Close(std::any(0));
}

void RewardItemsViewAnimator::HideRewardGrid() {
    if (RewardItemsView* shown = view.Get())
        if (IInventoryItemsViewExtension* extension = shown->ViewExtension()) extension->HideRewardGrid(shown->rewardGridContainer.Get());
}

void RewardItemsViewAnimator::HideRewardItemsContainer() {
    if (RewardItemsView* shown = view.Get())
        if (IInventoryItemsViewExtension* extension = shown->ViewExtension()) extension->HideItemsContainer();
}

Fibers::Coroutine RewardItemsViewAnimator::AnimateRewardItemsIn() {
    RewardItemsView* shown = view.Get();
    IInventoryItemsViewExtension* extension = shown ? shown->ViewExtension() : nullptr;
    // An extension can only come from a view that exists, so shown is not null on the branch that
    // uses it.
    return extension ? extension->AnimateInventoryItemsIn(shown->rewardGridContainer.Get()) : NoVisualStep();
}

Fibers::Coroutine RewardItemsViewAnimator::AnimateRewardItemsOut() {
    RewardItemsView* shown = view.Get();
    IInventoryItemsViewExtension* extension = shown ? shown->ViewExtension() : nullptr;
    return extension ? extension->AnimateInventoryItemsOut(shown->rewardGridContainer.Get()) : NoVisualStep();
}

// Freezes the grid, then lets the transaction fly its items from the positions the grid reports.
// No items means nothing to do.
Fibers::Coroutine RewardItemsViewAnimator::Animate(std::shared_ptr<rewards::IInventoryItemTransaction> items) {
    if (!items) co_return;
    // Matters after OverrideRewardGrid, when the animator's grid is not the one the view was made
    // with.
    if (RewardItemsView* shown = view.Get(); shown && grid) shown->rewardGrid = grid.Get();
    // The layout must not move the items while they fly out of their slots.
    if (rewards::RewardGrid* used = grid.Get())
        if (OmbrelUI::UIGridLayout* area = used->ItemArea()) area->SetEnabled(false);
    // The position callback captures these copies and not this, so it does not depend on the
    // animator. The grid is looked up at each call, since it may go while items are in flight.
    engine::Ref<rewards::RewardGrid> slots = grid;
    const bool keep = keepItemsInGrid;
    rewards::ItemPositions positions = [slots, keep](const economy::InventoryItem& item) {
        rewards::RewardGrid* used = slots.Get();
        // Without a grid the items start from the origin instead of failing.
        if (!used) return engine::Vector3{0, 0, 0};
        const engine::Vector3 position = used->GetSlotPosition(item);
        // The position is read first, because the item is then taken out of its slot. With
        // keepItemsInGrid false, an item leaves the grid at the moment its start position is asked
        // for, so it is not seen twice.
        if (!keep) used->RemoveSlotItem(item);
        return position;
    };
    Fibers::Coroutine fly = items->Animate(std::move(positions));
    co_yield std::move(fly);
}

// The controllers.

void RewardViewController::PrepareItemsView(const rewards::IInventoryItemTransaction* transaction, bool blockOtherViews) {
    // Also catches a record whose transaction failed the cast to an item transaction and arrived
    // here as null.
    if (!transaction) throw std::invalid_argument("The reward items view needs an inventory item transaction");
    const std::vector<economy::ItemAmount> items = transaction->GetItems();
    animator->ShowView(items, blockOtherViews);
    animator->HideRewardItemsContainer();
    // The inventory is optional: without it, or without an item area, the grid stays as the
    // template made it and the presentation goes on.
    if (rewards::RewardGrid* grid = animator->RewardGrid(); grid && grid->ItemArea() && inventory) grid->Initialize(*inventory, items, true);
    animator->HideRewardGrid();
}

// The transaction is taken by value and so lives in the coroutine. The controller does not: the
// coroutine uses this, so its owner must keep the controller until the run ends.
Fibers::Coroutine RewardViewControllerNoGift::GiveRewardsVisually(std::shared_ptr<rewards::IInventoryItemTransaction> transaction, bool blockOtherViews) {
    PrepareItemsView(transaction.get(), blockOtherViews);
    {
        Fibers::Coroutine in = animator->AnimateRewardItemsIn();
        co_yield std::move(in);
    }
    {
        Fibers::Coroutine fly = animator->Animate(transaction);
        co_yield std::move(fly);
    }
    {
        Fibers::Coroutine wait = Fibers::FiberHelper::Wait(kWaitBeforeItemsOut);
        co_yield std::move(wait);
    }
    {
        Fibers::Coroutine out = animator->AnimateRewardItemsOut();
        co_yield std::move(out);
    }
    animator->CloseView();
}

// The same order as without a gift, but the gift view's extension moves in step with the items,
// both when they come in and when they go out.
Fibers::Coroutine RewardViewControllerGift::GiveRewardsVisually(std::shared_ptr<rewards::IInventoryItemTransaction> transaction, bool blockOtherViews) {
    PrepareItemsView(transaction.get(), blockOtherViews);
    {
        IGiftRewardsViewExtension* extension = giftView ? giftView->ViewExtension() : nullptr;
        // RunParallel gets two coroutines in either case; without an extension the gift's half is
        // the empty step.
        Fibers::Coroutine both = Fibers::FiberHelper::RunParallel(extension ? extension->AnimateRewardsIn() : NoVisualStep(), animator->AnimateRewardItemsIn());
        co_yield std::move(both);
    }
    {
        Fibers::Coroutine fly = animator->Animate(transaction);
        co_yield std::move(fly);
    }
    {
        Fibers::Coroutine wait = Fibers::FiberHelper::Wait(kWaitBeforeItemsOut);
        co_yield std::move(wait);
    }
    {
        // Asked for again and not kept from the first phase, as the gift view may have gone while
        // the items flew.
        IGiftRewardsViewExtension* extension = giftView ? giftView->ViewExtension() : nullptr;
        Fibers::Coroutine both = Fibers::FiberHelper::RunParallel(animator->AnimateRewardItemsOut(), extension ? extension->AnimateRewardsOut() : NoVisualStep());
        co_yield std::move(both);
    }
    animator->CloseView();
}

// The gift flow.

IVisualGift* BasicRewardGiftFlow::CreateVisualGift() { return assetModel->CreateBasicVisualGift(); }

// Opens the gift first and gives the rewards after it. Without a gift the rewards come at once;
// without a controller the opening is all there is.
Fibers::Coroutine BasicRewardGiftFlow::Clicked(std::shared_ptr<rewards::IInventoryItemTransaction> transaction, IVisualGift* visualGift,
                                               std::shared_ptr<RewardViewController> rewardViewController) {
    if (visualGift) {
        Fibers::Coroutine open = visualGift->AnimateOpen();
        co_yield std::move(open);
    }
    if (!rewardViewController) co_return;
    // The items view appears while the gift view is still up, so it is told not to block other
    // views.
    Fibers::Coroutine give = rewardViewController->GiveRewardsVisually(std::move(transaction), false);
    co_yield std::move(give);
}

GiftViewController::GiftViewController(std::shared_ptr<screens::IUIController> uiController, std::shared_ptr<IAssetModel> assetModel,
                                       std::shared_ptr<economy::IInventoryManager> inventory, std::shared_ptr<IRewardsFactory> rewardsFactory,
                                       std::shared_ptr<IGiftRewardFlowFactory> giftFlowFactory)
    : uiController(std::move(uiController)), assetModel(std::move(assetModel)), inventory(std::move(inventory)),
      rewardsFactory(std::move(rewardsFactory)), giftFlowFactory(std::move(giftFlowFactory)) {
    // The inventory is not checked, because PrepareItemsView can do without one.
    if (!this->uiController || !this->assetModel || !this->rewardsFactory || !this->giftFlowFactory)
        throw std::invalid_argument("The gift view controller needs the UI controller, the assets and the factories");
}

Fibers::Coroutine GiftViewController::Run(std::shared_ptr<rewards::IInventoryItemTransaction> transaction, GiftRewardTier giftTier, bool blockOtherViews,
                                          std::string rewardText) {
    // The coroutine holds the controller through this pointer, so a caller may drop its own. The
    // controller has to be owned by a shared_ptr.
    return RunFor(shared_from_this(), std::move(transaction), giftTier, blockOtherViews, std::move(rewardText));
}

// Shows the gift view, lets the gift appear, listens for a click and then waits until the view
// closes. The rewards themselves are given by Sequence, which runs beside this coroutine.
Fibers::Coroutine GiftViewController::RunFor(std::shared_ptr<GiftViewController> self, std::shared_ptr<rewards::IInventoryItemTransaction> transaction,
                                             GiftRewardTier giftTier, bool blockOtherViews, std::string rewardText) {
    GiftRewardsView* made = self->assetModel->CreateGiftRewardsView();
    if (!made) throw std::runtime_error("The gift rewards view cannot be made");
    self->view = made;
    made->SetBlockOtherViews(blockOtherViews);
    // A view that lets others show must not move the views below it.
    if (!blockOtherViews)
        if (auto* trigger = made->GetComponent<GameCore::ViewStackAnimation::ViewStackAnimationTrigger>()) engine::Object::DestroyImmediate(trigger);
    // Everything that decides how the view is shown is settled above, including the removal of its
    // stack animation trigger.
    self->uiController->ShowViewInstance(*made);
    IGiftRewardsViewExtension* extension = made->ViewExtension();
    if (extension) extension->HideButtons();
    self->giftFlow = self->giftFlowFactory->CreateRewardFlow();
    if (extension) extension->InitializeVisualGift(rewardText);

    self->gift = self->giftFlow->CreateVisualGift();
    if (engine::GameObject* giftObject = self->gift ? self->gift->GiftObject() : nullptr) {
        // gift is a plain interface pointer and cannot tell that its object was destroyed. The
        // giftObject reference can, so later uses of gift test it first.
        self->giftObject = giftObject;
        giftObject->transform()->SetParent(made->transform(), true);
        // The gift was made apart from the view, so its whole tree takes over the view's layer.
        giftObject->SetLayerRecursively(made->gameObject()->layer());
        if (extension) extension->SetupVisualGifts({self->gift}, giftTier);
    }
    if (extension) {
        Fibers::Coroutine appear = extension->AnimateGiftsAppear();
        co_yield std::move(appear);
    }
    // The view may have been closed while the gifts were appearing.
    if (!self->view) co_return;
    // The tap button and the click handlers come only after the appearance, so a tap during it
    // starts nothing.
    if (IGiftRewardsViewExtension* shown = self->view->ViewExtension()) shown->ShowTapButton();
    // The handlers capture a plain pointer: the controller owns the subscriptions, and a
    // shared_ptr in them would make it keep itself alive.
    GiftViewController* controller = self.get();
    if (self->gift && self->giftObject) self->giftClick = self->gift->Click().Subscribe([controller, transaction] { controller->HandleClick(transaction); });
    // The gift and the rest of the view lead to the same handler, so a tap on either opens the
    // gift.
    self->viewClick = self->view->Click().Subscribe([controller, transaction] { controller->HandleClick(transaction); });
    while (self->view && !self->view->IsClosing()) co_yield nullptr;
    // The view is closing or gone, so the handlers are dropped here together with the transaction
    // they hold.
    self->giftClick = {};
    self->viewClick = {};
}

void GiftViewController::HandleClick(const std::shared_ptr<rewards::IInventoryItemTransaction>& transaction) {
    // The gift and the view can both report one tap, and a player can tap again. Only the first
    // click gets through, so the rewards are given once.
    if (hasClicked) return;
    hasClicked = true;
    ++sequencesStarted;
    // An event handler cannot yield, so the sequence runs as a fiber of its own in the pool. It
    // gets its own shared_ptr, because RunFor may finish first.
    Fibers::FiberCtrl::Pool().Run(Sequence(shared_from_this(), transaction));
}

Fibers::Coroutine GiftViewController::Sequence(std::shared_ptr<GiftViewController> self, std::shared_ptr<rewards::IInventoryItemTransaction> transaction) {
    // The fiber may start after the view has gone, and then there is nothing to open.
    if (!self->view) co_return;
    // Held in this coroutine's frame, which keeps the controller alive while GiveRewardsVisually
    // uses it. The false lets items leave the grid as they fly.
    auto controller = std::make_shared<RewardViewControllerGift>(self->inventory, self->rewardsFactory->CreateRewardItemsViewAnimator(false),
                                                                 self->view.Get());
    // Null when there is no gift or its object is gone; the extension must then cope without a
    // clicked gift.
    IVisualGift* clicked = self->giftObject ? self->gift : nullptr;
    if (IGiftRewardsViewExtension* extension = self->view->ViewExtension()) {
        Fibers::Coroutine others = extension->AnimateGiftsDisappear(clicked);
        co_yield std::move(others);
    }
    {
        // The gift is tested again, since its object may have been destroyed during the step
        // above.
        Fibers::Coroutine opened = self->giftFlow->Clicked(transaction, self->giftObject ? self->gift : nullptr, controller);
        co_yield std::move(opened);
    }
    // Closing the view is what ends the waiting loop in RunFor, and with it the whole gift flow.
    if (GiftRewardsView* shown = self->view.Get(); shown && !shown->IsClosing()) shown->Close(std::any(0));
}

// The factories and flows.

std::shared_ptr<GiftViewController> RewardsFactory::CreateGiftViewController() {
    // The controller receives this factory too, to make the items view's animator after the click,
    // so the factory must itself be owned by a shared_ptr.
    return std::make_shared<GiftViewController>(uiController, assetModel, inventory, shared_from_this(), giftFlowFactory);
}

std::shared_ptr<IRewardItemsViewAnimator> RewardsFactory::CreateRewardItemsViewAnimator(bool keepItemsInGrid) {
    return std::make_shared<RewardItemsViewAnimator>(uiController, assetModel, keepItemsInGrid);
}

Fibers::Coroutine DefaultRewardFlow::Run() {
    // Kept in the flow, because the coroutine returned below works on the controller without
    // owning it. The flow therefore has to outlive the run.
    controller = std::make_shared<RewardViewControllerNoGift>(inventory, rewardsFactory->CreateRewardItemsViewAnimator(false));
    return controller->GiveRewardsVisually(std::dynamic_pointer_cast<rewards::IInventoryItemTransaction>(data->Transaction()), data->BlockOtherViews);
}

Fibers::Coroutine DefaultGiftRewardFlow::Run() {
    std::shared_ptr<rewards::IInventoryItemTransaction> transaction = std::dynamic_pointer_cast<Rewards::InventoryTransaction>(data->Transaction());
    // The controller is a temporary here, which works because its Run puts a shared_ptr to it into
    // the coroutine.
    return rewardsFactory->CreateGiftViewController()->Run(std::move(transaction), data->RewardTier, data->BlockOtherViews, data->RewardText);
}

std::shared_ptr<Rewards::IRewardFlow> DefaultRewardFlowFactory::CreateRewardFlow(std::shared_ptr<rewards::IRewardData> rewardData) {
    auto data = std::dynamic_pointer_cast<DefaultRewardData>(rewardData);
    // Thrown for a record of another kind and for a null one, so a flow is not made without its
    // data.
    if (!data) throw std::bad_cast();
    return std::make_shared<DefaultRewardFlow>(rewardsFactory, inventory, std::move(data));
}

std::shared_ptr<Rewards::IRewardFlow> DefaultGiftRewardFlowFactory::CreateRewardFlow(std::shared_ptr<rewards::IRewardData> rewardData) {
    auto data = std::dynamic_pointer_cast<DefaultGiftRewardData>(rewardData);
    if (!data) throw std::bad_cast();
    return std::make_shared<DefaultGiftRewardFlow>(rewardsFactory, std::move(data));
}

std::shared_ptr<Foundation::ISystem> RewardsFactorySystemBuilder::Build() {
    auto system = std::make_shared<RewardsFactorySystem>();
    // One asset model serves the gift flows, the rewards factory and the system, so a view or gift
    // comes from the same source whichever of them asks.
    auto assets = std::make_shared<AssetModel>();
    system->assetModel = assets;
    system->rewardsFactory = std::make_shared<RewardsFactory>(uiController, std::make_shared<GiftRewardFlowFactory>(assets), assets, inventory);
    return system;
}

void RewardsFactorySystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<IAssetModel>();
    registry.Interface<IRewardsFactory>();
    registry.Class<RewardsFactorySystem>()
        .Implements<Foundation::ISystem>()
        .Field("assetModel", &RewardsFactorySystem::assetModel)
        .Field("rewardsFactory", &RewardsFactorySystem::rewardsFactory);
    // The types stand in the order of the builder's constructor parameters, the UI controller
    // before the inventory, and have to change with them.
    Foundation::RegisterSystemBuilder<RewardsFactorySystemBuilder>(registry)
        .Constructor<std::shared_ptr<screens::IUIController>, std::shared_ptr<economy::IInventoryManager>>();
}

void RegisterDefaultRewardFlowsTypes(core::reflection::Registry& registry) { RewardsFactorySystemBuilder::Describe(registry); }

// The components are registered under their class names, and the two views under their full type
// names as well. This has to happen before a template that uses them is instantiated.
void RegisterDefaultRewardFlowsComponents(engine::ComponentRegistry& registry) {
    registry.Register<BasicVisualGift>(std::string(BasicVisualGift::ClassName));
    OmbrelUI::RegisterView<RewardItemsView>(registry, std::string(RewardItemsView::ClassName), std::string(RewardItemsView::FullTypeName));
    OmbrelUI::RegisterView<GiftRewardsView>(registry, std::string(GiftRewardsView::ClassName), std::string(GiftRewardsView::FullTypeName));
}

}  // namespace VantrelModules::DefaultRewardFlows
