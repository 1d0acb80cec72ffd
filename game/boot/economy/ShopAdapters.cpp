/*
 * Composes the coin purchasing, sells powers for the beehive and counts purchase events. In
 * BeehiveShop, GetShopItem gives a catalogue identifier, and ShowBuyPowerView takes such an
 * identifier, opens the view and reports through a callback whether the power was bought. The
 * empty identifier of an unknown item is accepted there and reported as not bought.
 */
#include "game/boot/economy/ShopAdapters.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/FiberCtrl.h"
#include "core/reflection/Registry.h"
#include "game/presentation/views/BuyCatPowerView.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

#include <any>

#include <stdexcept>

namespace Fablewick::Economy {

namespace Purchasing = VantrelModules::Purchasing;
using VantrelModules::Foundation::ManagerRepository;

std::shared_ptr<CoinPurchaseProvider> BuildCoinPurchasing(std::shared_ptr<Purchasing::IPurchaseHandlersRegistry> handlers,
                                                          std::shared_ptr<Purchasing::IPurchasePriceFormatter> formatter,
                                                          std::shared_ptr<VantrelModules::Inventory::IInventoryService> inventory,
                                                          std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics) {
    auto provider = std::make_shared<CoinPurchaseProvider>();
    // One provider object is shared by the repository, the builder and the caller, so a change
    // made through the returned pointer reaches the purchasing too.
    ManagerRepository::Register(std::static_pointer_cast<Purchasing::ICoinPurchaseProvider>(provider),
                                core::reflection::TypeOf<Purchasing::ICoinPurchaseProvider>());
    Purchasing::CoinPurchasingSystemBuilder(std::move(handlers), std::move(formatter), std::move(inventory), provider, std::move(analytics)).Build();
    return provider;
}

BeehiveShop::BeehiveShop(std::shared_ptr<economy::IShopManager> shopManager, OmbrelUI::IUIViewManager* viewManager)
    : shopManager_(std::move(shopManager)), viewManager_(viewManager) {
    if (!shopManager_) throw std::invalid_argument("BeehiveShop needs the shop manager");
}

std::string BeehiveShop::GetShopItem(const powers::ShopItemIdentifier& id) {
    const auto item = shopManager_->GetShopItem(id);
    return item ? item->Type.ToString() : std::string();
}

namespace {
Fibers::Coroutine TellWhenClosed(std::shared_ptr<OmbrelUI::UIViewState> state, std::function<void(bool bought)> closed) {
    co_yield state->WaitForClose();
    // Kept in a local because result points into it. The pointer form of any_cast gives null for
    // an empty or differently typed result, which then counts as not bought.
    const std::any closing = state->ClosingResult();
    const auto* result = std::any_cast<leveldialogs::BuyCatPowerView::Result>(&closing);
    if (closed) closed(result && *result == leveldialogs::BuyCatPowerView::Result::SuccessfullyBought);
}
}  // namespace

void BeehiveShop::ShowBuyPowerView(const std::string& shopItem, bool tutorial, std::function<void(bool bought)> closed) {
    std::shared_ptr<const economy::ShopItem> item = shopItem.empty() ? nullptr : shopManager_->GetShopItem(shopItem);
    std::shared_ptr<OmbrelUI::UIViewState> state;
    if (viewManager_ && item) state = viewManager_->ShowView<leveldialogs::BuyCatPowerView>(OmbrelUI::ViewParameters{std::move(item), tutorial});
    // With no view to wait for, closed runs before this method returns, so the caller must be
    // ready for the callback during its own call.
    if (!state) {
        if (closed) closed(false);
        return;
    }
    Fibers::Coroutine waiting = TellWhenClosed(std::move(state), std::move(closed));
    // The pool takes over the coroutine, which holds the view state and the callback in its own
    // frame.
    Fibers::FiberCtrl::Pool().Run(std::move(waiting));
}

void ShopPurchaseCounter::Decorate(Purchasing::ShopPurchaseEvent& eventObject) {
    // Other purchase events change neither count. Three started events and two completed ones
    // leave started at 3 and completed at 2.
    if (dynamic_cast<const Purchasing::ShopPurchaseStartedEvent*>(&eventObject)) ++started;
    if (dynamic_cast<const Purchasing::ShopPurchaseCompletedEvent*>(&eventObject)) ++completed;
}

}  // namespace Fablewick::Economy
