/*
 * Adapters that fetch the store's part through a callable whenever they are asked, and keep the
 * callable, not the part. The constructors refuse an empty callable, but one that returns null is
 * an ordinary state, answered with no product or with false. The FromRepository functions supply
 * callables that query the manager repository, so a part registered after the adapter was built is
 * found by the next call.
 */
#include "game/boot/economy/PurchaseAdapters.h"

#include "core/bootstrap/ManagerRepository.h"

#include <stdexcept>

namespace Fablewick::Economy {

namespace IAP = VantrelModules::InAppPurchase;
namespace LevelPlaying = VantrelModules::PuzzleCore::LevelPlaying;
using VantrelModules::Foundation::ManagerRepository;

ContinueProducts::ContinueProducts(PartSource<IAP::IProducts> products) : products_(std::move(products)) {
    // Tests the member, as the parameter has been moved from. An empty std::function would
    // otherwise throw std::bad_function_call at the first lookup.
    if (!products_) throw std::invalid_argument("ContinueProducts needs a source of the products");
}

std::shared_ptr<const LevelPlaying::InAppProduct> ContinueProducts::GetProductFromIdentifier(const std::string& identifier) const {
    const auto products = products_();
    const auto product = products ? products->GetProductFromIdentifier(identifier) : nullptr;
    if (!product) return nullptr;
    auto listed = std::make_shared<LevelPlaying::InAppProduct>();
    listed->Identifier = product->Identifier();
    // An empty price text counts as no description: the product is still returned, with
    // FormattedPrice left at its default.
    if (product->StoreInfo && !product->StoreInfo->FormattedPrice().empty()) listed->FormattedPrice = product->StoreInfo->FormattedPrice();
    return listed;
}

ContinuePurchaseFlows::ContinuePurchaseFlows(PartSource<IAP::IPurchaseFlowFactory> flows) : flows_(std::move(flows)) {
    if (!flows_) throw std::invalid_argument("ContinuePurchaseFlows needs a source of the purchase flows");
}

PayingUserSettings::PayingUserSettings(PartSource<IAP::IUser> user) : user_(std::move(user)) {
    if (!user_) throw std::invalid_argument("PayingUserSettings needs a source of the store's user");
}

bool PayingUserSettings::IsPayingUser() {
    const auto user = user_();
    return user && user->IsPayingUser();
}

std::shared_ptr<ContinueProducts> ContinueProductsFromRepository() {
    return std::make_shared<ContinueProducts>([] { return ManagerRepository::TryGet<IAP::IProducts>(); });
}

std::shared_ptr<ContinuePurchaseFlows> ContinuePurchaseFlowsFromRepository() {
    return std::make_shared<ContinuePurchaseFlows>([] { return ManagerRepository::TryGet<IAP::IPurchaseFlowFactory>(); });
}

std::shared_ptr<PayingUserSettings> PayingUserSettingsFromRepository() {
    return std::make_shared<PayingUserSettings>([] { return ManagerRepository::TryGet<IAP::IUser>(); });
}

}  // namespace Fablewick::Economy
