/*
 * Gathers item amounts into a cart and adds the cart to the inventory when it is claimed. Each
 * selection item counts its own steps; adding to the cart takes those counts, resets them and
 * shows them in the reward grid. Claiming grants every cart entry first, then plays the grid's
 * animation on a fiber that empties the cart at its end. ViewWillAppear has to run before anything
 * can be added, because it builds the list of selection items.
 */
#include "game/boot/devtools/views/GimmeView.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/boot/devtools/commands/DeveloperInventory.h"
#include "game/boot/devtools/views/ButtonBindings.h"
#include "game/boot/devtools/views/DeveloperView.h"
#include "game/screens/rewards/RewardGrid.h"
#include "game/screens/rewards/RewardsPorts.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace devtools {

namespace parts = widgets::template_parts;
using VantrelModules::Foundation::ManagerRepository;

void GimmeItemSelectionItem::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "ItemType", &GimmeItemSelectionItem::ItemType);
    registry.RegisterField(className, "stepAmount", &GimmeItemSelectionItem::stepAmount);
}

namespace {

// Finishes at once. It gives ClaimAnimation something to yield when there is no reward grid, so
// the cart is emptied all the same.
Fibers::Coroutine NoAnimation() { co_return; }

constexpr ButtonBinding<GimmeItemSelectionItem> kItemButtons[] = {
    {"MoreButton", "OnMoreClicked", &GimmeItemSelectionItem::OnMoreClicked},
    {"LessButton", "OnLessClicked", &GimmeItemSelectionItem::OnLessClicked},
};

constexpr ButtonBinding<GimmeView> kViewButtons[] = {
    {"CloseButton", "ButtonCloseClicked", &GimmeView::ButtonCloseClicked},
    {"DefaultCategoryButton", "ChangeToDefaultCategory", &GimmeView::ChangeToDefaultCategory},
    {"BoosterCategoryButton", "ChangeToBoosterCategory", &GimmeView::ChangeToBoosterCategory},
    {"AddToCartButton", "AddSelectedToCart", &GimmeView::AddSelectedToCart},
    {"ClaimButton", "ClaimCart", &GimmeView::ClaimCart},
    {"EmptyCartButton", "EmptyCart", &GimmeView::EmptyCart},
};

}  // namespace

GimmeItemSelectionItem::GimmeItemSelectionItem() {
    for (const auto& binding : kItemButtons) OnMessage(binding.receiver, [this, handler = binding.handler] { (this->*handler)(); });
}

void GimmeItemSelectionItem::Awake() { BindButtons<GimmeItemSelectionItem>(*this, kItemButtons); }

// Runs again whenever the item's category is switched back on. The metadata and icon are then read
// afresh, while currentAmount is left alone, so a half-made selection survives a change of
// category.
void GimmeItemSelectionItem::OnEnable() {
    parts::FillIn(RewardItem, GetComponentInChildren<rewards::RewardItem>(true));
    const auto inventory = ManagerRepository::TryGet<economy::IInventoryManager>();
    cachedMetaData = inventory ? inventory->GetMetaData(ItemType) : nullptr;
    if (rewards::RewardItem* widget = RewardItem.Get())
        if (OmbrelUI::UISprite* icon = widget->Icon()) {
            rewards::ConfigureSprite(cachedMetaData.get(), *icon);
            icon->SetKeepAspect(true);
        }
    UpdateCurrentAmount();
}

void GimmeItemSelectionItem::OnMoreClicked() {
    currentAmount += stepAmount;
    UpdateCurrentAmount();
}

void GimmeItemSelectionItem::OnLessClicked() {
    currentAmount -= stepAmount;
    UpdateCurrentAmount();
}

void GimmeItemSelectionItem::UpdateCurrentAmount() {
    rewards::RewardItem* widget = RewardItem.Get();
    OmbrelUI::UILabel* label = widget ? widget->Label() : nullptr;
    if (!label) return;
    // Without metadata the plain number is shown, so an unknown ItemType still gets a readable
    // label.
    label->SetText(cachedMetaData ? cachedMetaData->FormattedQuantity(currentAmount) : std::to_string(currentAmount));
}

// The amount is copied before the reset so the caller gets the old count: at 15 it returns 15 and
// the label goes back to 0.
int GimmeItemSelectionItem::ReturnAndResetCurrent() {
    const int amount = currentAmount;
    currentAmount = 0;
    UpdateCurrentAmount();
    return amount;
}

GimmeView::GimmeView() {
    for (const auto& binding : kViewButtons) OnMessage(binding.receiver, [this, handler = binding.handler] { (this->*handler)(); });
}

void GimmeView::Awake() {
    UIView::Awake();
    FillInParts();
    BindButtons<GimmeView>(*this, kViewButtons);
}

// ClaimAnimation works on this view's members, so its fiber must stop before they are destroyed.
GimmeView::~GimmeView() { animFiber.Terminate(); }

void GimmeView::FillInParts() {
    parts::FillIn(DefaultCategoryButton, parts::Child(*this, "DefaultCategoryButton"));
    parts::FillIn(BoosterCategoryButton, parts::Child(*this, "BoosterCategoryButton"));
    parts::FillIn(rewardGrid, parts::ChildComponent<rewards::SagaRewardGrid>(*this, "RewardGrid"));
    // Has to follow the line above, since the item area is searched for under the reward grid and
    // not under the view.
    if (rewardGrid) parts::FillIn(rewardGrid->itemArea, parts::ChildComponent<OmbrelUI::UIGridLayout>(*rewardGrid, "ItemArea"));
    parts::FillIn(defaultItemGrid, parts::ChildComponent<OmbrelUI::UIGridLayout>(*this, "DefaultItemGrid"));
    parts::FillIn(boostersItemGrid, parts::ChildComponent<OmbrelUI::UIGridLayout>(*this, "BoostersItemGrid"));
}

void GimmeView::ViewWillAppear() {
    // The search below finds items under active objects only.
    for (OmbrelUI::UIGridLayout* grid : {defaultItemGrid.Get(), boostersItemGrid.Get()})
        if (grid) grid->gameObject()->SetActive(true);
    // The view may appear more than once, so the old handles go before the search adds the current
    // ones.
    allPossibleItems.clear();
    for (GimmeItemSelectionItem* item : GetComponentsInChildren<GimmeItemSelectionItem>()) allPossibleItems.emplace_back(item);
    // Comes after the search because it switches the booster grid off, which would hide that
    // grid's items from it.
    ShowCategory(true);
}

// Both grids are set from one flag, so one category shows and the other is hidden. A missing grid
// is skipped.
void GimmeView::ShowCategory(bool defaults) {
    if (OmbrelUI::UIGridLayout* grid = defaultItemGrid.Get()) grid->gameObject()->SetActive(defaults);
    if (OmbrelUI::UIGridLayout* grid = boostersItemGrid.Get()) grid->gameObject()->SetActive(!defaults);
}

void GimmeView::ButtonCloseClicked() { Close(0); }

void GimmeView::ChangeToDefaultCategory() { ShowCategory(true); }

void GimmeView::ChangeToBoosterCategory() { ShowCategory(false); }

void GimmeView::AddSelectedToCart() {
    std::vector<economy::ItemAmount> batch;
    // The list covers both categories, so amounts chosen in the hidden one are added too.
    for (const engine::Ref<GimmeItemSelectionItem>& handle : allPossibleItems) {
        GimmeItemSelectionItem* item = handle.Get();
        if (!item) continue;
        const int amount = item->ReturnAndResetCurrent();
        // Only items with a chosen amount make an entry. The same item added on two occasions gets
        // two entries, and ClaimCart adds them one after the other.
        if (amount == 0) continue;
        economy::ItemAmount entry{item->ItemType, amount};
        // The cart takes its copy before the entry is moved into the batch; the other way round it
        // would copy an emptied item name.
        currentItemsCart.push_back(entry);
        batch.push_back(std::move(entry));
    }
    if (rewards::SagaRewardGrid* grid = rewardGrid.Get()) {
        // Only the grid is cleared, not the cart. After adding 100 of one item and later 5 of
        // another, the grid shows just the 5 while the cart holds both entries.
        ClearGrid();
        grid->Initialize(batch, false);
    }
}

void GimmeView::ClaimCart() {
    // The items are granted before the animation starts, so closing the view midway loses nothing.
    // With no editable inventory the animation still plays and the cart is still emptied.
    if (const auto inventory = Fablewick::DevTools::RegisteredEditable())
        for (const economy::ItemAmount& entry : currentItemsCart) inventory->Add(entry.ItemId, entry.Amount, kCheatAnalyticsTag);
    animFiber.Start(ClaimAnimation());
}

// `this` is safe: the view terminates the fiber before it goes.
Fibers::Coroutine GimmeView::ClaimAnimation() {
    Fibers::Coroutine animation = AnimateRewardGrid(false, true);
    // The fiber goes on to EmptyCart only when the grid's animation has ended, since emptying it
    // earlier would remove the cells being animated.
    co_yield std::move(animation);
    EmptyCart();
}

// A plain function that hands back the grid's own coroutine or the empty one, so the caller yields
// on a single coroutine in both cases.
Fibers::Coroutine GimmeView::AnimateRewardGrid(bool detach, bool dimBackground) {
    if (rewards::SagaRewardGrid* grid = rewardGrid.Get()) return grid->Animate(detach, dimBackground);
    return NoAnimation();
}

// Clears the shown cells and the collected entries together, unlike ClearGrid, which
// AddSelectedToCart uses to change the display and keep the cart.
void GimmeView::EmptyCart() {
    ClearGrid();
    currentItemsCart.clear();
}

void GimmeView::ClearGrid() {
    // The cells go with the slots: emptying the slots alone would leave them at the scene root.
    if (rewards::SagaRewardGrid* grid = rewardGrid.Get()) {
        grid->Clear();
        grid->EmptySlots();
    }
}

}  // namespace devtools
