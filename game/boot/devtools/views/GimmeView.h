// The gimme view: a tester picks any amount of any item, puts the picks into a cart, and claims
// the cart into the inventory (tagged "cheat") with the reward grid's animation.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Messages.h"
#include "engine/scene/Object.h"
#include "services/economy/ports/IInventoryManager.h"
#include "ui/toolkit/views/UIView.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UIGridLayout;
}
namespace rewards {
class RewardItem;
class SagaRewardGrid;
}  // namespace rewards

namespace devtools {

// One selectable item of the gimme view. Its buttons send "OnMoreClicked" and "OnLessClicked";
// the amount has no bounds, so less on a fresh item gives a negative amount.
class GimmeItemSelectionItem : public engine::Behaviour, public engine::MessageReceiver {
public:
    static constexpr std::string_view ClassName = "GimmeItemSelectionItem";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    GimmeItemSelectionItem();

    // The icon and amount widget; while unset, the first reward item under this object.
    engine::Ref<rewards::RewardItem> RewardItem;
    economy::InventoryItem ItemType;
    int stepAmount = 1;

    int CurrentAmount() const { return currentAmount; }
    const std::shared_ptr<const economy::InventoryItemMetaData>& CachedMetaData() const { return cachedMetaData; }

    void OnMoreClicked();
    void OnLessClicked();
    // Shows the metadata's formatted quantity of the current amount (the amount itself without metadata).
    void UpdateCurrentAmount();
    // The amount chosen so far; the amount goes back to 0.
    int ReturnAndResetCurrent();

protected:
    // Binds "MoreButton" and "LessButton" under it unless the template wired them.
    void Awake() override;
    // Looks the metadata up, sets the icon from it (keeping its aspect) and shows the amount.
    void OnEnable() override;

private:
    int currentAmount = 0;
    std::shared_ptr<const economy::InventoryItemMetaData> cachedMetaData;
};

// Its buttons send the handler names below. Parts left unset in the template are found by name:
// "DefaultCategoryButton", "BoosterCategoryButton", "RewardGrid" (with its "ItemArea"),
// "DefaultItemGrid" and "BoostersItemGrid".
class GimmeView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "GimmeView";

    GimmeView();
    ~GimmeView() override;

    engine::Ref<engine::GameObject> DefaultCategoryButton;
    engine::Ref<engine::GameObject> BoosterCategoryButton;
    engine::Ref<rewards::SagaRewardGrid> rewardGrid;
    engine::Ref<OmbrelUI::UIGridLayout> defaultItemGrid;
    engine::Ref<OmbrelUI::UIGridLayout> boostersItemGrid;

    const std::vector<economy::ItemAmount>& CurrentItemsCart() const { return currentItemsCart; }
    const std::vector<engine::Ref<GimmeItemSelectionItem>>& AllPossibleItems() const { return allPossibleItems; }
    bool IsAnimating() const { return !animFiber.IsTerminated(); }

    void ButtonCloseClicked();
    void ChangeToDefaultCategory();
    void ChangeToBoosterCategory();
    void AddSelectedToCart();
    // Grants the cart in order, then animates the grid (not detached, dimmed) and empties the cart.
    void ClaimCart();
    // Empties the grid's slots and the cart, granting nothing.
    void EmptyCart();

    void ViewWillAppear() override;

protected:
    // Fills in the parts and binds the buttons that have no receiver of their own.
    void Awake() override;
    // The grid's claim animation; a seam for tests, which cannot run the add-to-inventory view.
    [[nodiscard]] virtual Fibers::Coroutine AnimateRewardGrid(bool detach, bool dimBackground);

private:
    void FillInParts();
    void ShowCategory(bool defaults);
    // Takes the grid's cells and slots out; the grid shows one batch at a time.
    void ClearGrid();
    [[nodiscard]] Fibers::Coroutine ClaimAnimation();

    std::vector<economy::ItemAmount> currentItemsCart;
    std::vector<engine::Ref<GimmeItemSelectionItem>> allPossibleItems;
    // Runs the claim animation; terminated with the view, which it reaches only while it lives.
    Fibers::Fiber animFiber;
};

}  // namespace devtools
