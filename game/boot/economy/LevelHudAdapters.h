// The level screen's own parts in the composed game: the HUD with its booster bar, the
// special-booster offer, the saved kittens and the power cats' slots, over the run's inventory,
// shop, game event bus and view manager. Without them the game view shows the template's fixed
// labels and no booster bar.
#pragma once

#include <memory>

#include "game/board/tutorial/GameEventType.h"
#include "game/presentation/level/view/GameView.h"
#include "game/presentation/views/ViewBoosterDialogs.h"

namespace OmbrelUI {
class IUIViewManager;
class UIViewManager;
}
namespace economy {
class IInventoryManager;
class IShopManager;
}  // namespace economy
namespace board {
class IBoostersForSaga;
}  // namespace board

namespace Fablewick::Economy {

struct LevelHudServices {
    std::shared_ptr<OmbrelUI::UIViewManager> viewManager;
    std::shared_ptr<economy::IInventoryManager> inventory;
    std::shared_ptr<economy::IShopManager> shop;
    std::shared_ptr<board::GameEventBus> gameEvents;
    // The boosters' metadata and unlocks; none shows the bar without either.
    std::shared_ptr<board::IBoostersForSaga> boostersForSaga;
};

// The booster bar's purchase: the store's buy-item view, its closing result told as the bar reads
// it; none is shown without the manager or the item. The manager outlives the level screen.
leveldialogs::ViewBoosterDialogs::ShopPurchaseView StorePurchaseView(OmbrelUI::IUIViewManager* manager);

// Fills the environment's HUD parts; a part the environment already has (a program's own) stays.
// Without the inventory the stand-ins stay, as the bar has nothing to count.
void ComposeLevelHud(gameview::GameView::Environment& environment, const LevelHudServices& services);

}  // namespace Fablewick::Economy
