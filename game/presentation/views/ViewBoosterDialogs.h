// The booster bar's dialogs shown through the view manager: the confirmation and the shop's
// purchase dialog, each handing back the view's raw closing result.
#pragma once

#include "game/presentation/level/hud/BoosterPorts.h"
#include "game/presentation/level/hud/PowerPorts.h"

#include <functional>
#include <memory>

namespace OmbrelUI {
class IUIViewManager;
class UIViewState;
}  // namespace OmbrelUI

namespace leveldialogs {

class ViewBoosterDialogs final : public hud::IBoosterDialogs {
public:
    // Shows the shop's BuyShopItemView with [item, tutorial] and answers its state.
    // Port: the level screen's dialogs are made without it (game/boot/economy/LevelHudAdapters.cpp),
    // so a purchase closes without a result (nothing bought) until the store's dialog plugs in.
    using ShowBuyShopItemView = std::function<std::shared_ptr<OmbrelUI::UIViewState>(std::shared_ptr<const economy::ShopItem>, bool)>;

    // The manager outlives the level screen; none closes every dialog without a result.
    explicit ViewBoosterDialogs(OmbrelUI::IUIViewManager* manager, ShowBuyShopItemView showBuyShopItem = {})
        : manager_(manager), showBuyShopItem_(std::move(showBuyShopItem)) {}

    Fibers::Coroutine ShowConfirmUse(hud::InventoryItem item, Fibers::EnumeratorResult<std::any> result) override;
    Fibers::Coroutine ShowBuyShopItem(std::shared_ptr<const economy::ShopItem> item, bool tutorial,
                                      Fibers::EnumeratorResult<std::any> result) override;

private:
    OmbrelUI::IUIViewManager* manager_;
    ShowBuyShopItemView showBuyShopItem_;
};

// The power slots' refill dialog: BuyCatPowerView with [item, tutorial]; its result is handed
// back as an int (0 bought, 1 not).
class ViewPowerRefillDialog final : public hud::IPowerRefillDialog {
public:
    // The manager outlives the level screen; none closes the dialog without a result.
    explicit ViewPowerRefillDialog(OmbrelUI::IUIViewManager* manager) : manager_(manager) {}
    Fibers::Coroutine ShowBuyCatPower(std::shared_ptr<const economy::ShopItem> item, bool tutorial,
                                      Fibers::EnumeratorResult<std::any> result) override;

private:
    OmbrelUI::IUIViewManager* manager_;
};

}  // namespace leveldialogs
