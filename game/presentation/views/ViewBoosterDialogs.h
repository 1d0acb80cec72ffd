// The booster bar's dialogs shown through the view manager: the confirmation and the shop's
// purchase dialog, each handing back the view's raw closing result.
#pragma once

#include "game/presentation/level/hud/BoosterPorts.h"
#include "game/presentation/level/hud/PowerPorts.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>

namespace OmbrelUI {
class IUIViewManager;
class UIViewState;
}  // namespace OmbrelUI

namespace leveldialogs {

class ViewBoosterDialogs final : public hud::IBoosterDialogs {
public:
    // Shows the shop's purchase view with [item, tutorial] and answers its state, whose closing
    // result is told as a hud::BuyResult.
    // Port: filled by game/boot/economy/LevelHudAdapters.cpp (the store's BuyShopItemView); without
    // it a purchase closes without a result (nothing bought), as in `bubbles level`.
    struct ShopPurchaseView {
        std::function<std::shared_ptr<OmbrelUI::UIViewState>(std::shared_ptr<const economy::ShopItem>, bool)> show;
        // The view's closing result as bought or not; none when it closed without one.
        std::function<std::optional<hud::BuyResult>(const std::any&)> result;
    };

    // The manager outlives the level screen; none closes every dialog without a result.
    explicit ViewBoosterDialogs(OmbrelUI::IUIViewManager* manager, ShopPurchaseView purchase = {})
        : manager_(manager), purchase_(std::move(purchase)) {}

    Fibers::Coroutine ShowConfirmUse(hud::InventoryItem item, Fibers::EnumeratorResult<std::any> result) override;
    Fibers::Coroutine ShowBuyShopItem(std::shared_ptr<const economy::ShopItem> item, bool tutorial,
                                      Fibers::EnumeratorResult<std::any> result) override;

private:
    OmbrelUI::IUIViewManager* manager_;
    ShopPurchaseView purchase_;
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
