#include "game/boot/economy/ShopAdapters.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Registry.h"

#include <stdexcept>

namespace Fablewick::Economy {

namespace Purchasing = VantrelModules::Purchasing;
using VantrelModules::Foundation::ManagerRepository;

std::shared_ptr<CoinPurchaseProvider> BuildCoinPurchasing(std::shared_ptr<Purchasing::IPurchaseHandlersRegistry> handlers,
                                                          std::shared_ptr<Purchasing::IPurchasePriceFormatter> formatter,
                                                          std::shared_ptr<VantrelModules::Inventory::IInventoryService> inventory,
                                                          std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics) {
    auto provider = std::make_shared<CoinPurchaseProvider>();
    ManagerRepository::Register(std::static_pointer_cast<Purchasing::ICoinPurchaseProvider>(provider),
                                core::reflection::TypeOf<Purchasing::ICoinPurchaseProvider>());
    Purchasing::CoinPurchasingSystemBuilder(std::move(handlers), std::move(formatter), std::move(inventory), provider, std::move(analytics)).Build();
    return provider;
}

BeehiveShop::BeehiveShop(std::shared_ptr<economy::IShopManager> shopManager) : shopManager_(std::move(shopManager)) {
    if (!shopManager_) throw std::invalid_argument("BeehiveShop needs the shop manager");
}

std::string BeehiveShop::GetShopItem(const powers::ShopItemIdentifier& id) {
    const auto item = shopManager_->GetShopItem(id);
    return item ? item->Type.ToString() : std::string();
}

void BeehiveShop::ShowBuyPowerView(const std::string&, bool, std::function<void(bool bought)> closed) {
    if (closed) closed(false);
}

void ShopPurchaseCounter::Decorate(Purchasing::ShopPurchaseEvent& eventObject) {
    if (dynamic_cast<const Purchasing::ShopPurchaseStartedEvent*>(&eventObject)) ++started;
    if (dynamic_cast<const Purchasing::ShopPurchaseCompletedEvent*>(&eventObject)) ++completed;
}

}  // namespace Fablewick::Economy
