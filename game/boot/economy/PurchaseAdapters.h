// The in-app store behind the ports that lower libraries declared for it. The continue offers are
// composed before the store exists in the manager repository, so their adapters find the store's
// parts when they are asked, through a source the boot gives them.
#pragma once

#include "game/flow/continues/ContinueServices.h"
#include "game/liveops/PuzzleTargetingParametersProvider.h"
#include "game/store/iap/store/StoreInterfaces.h"

#include <functional>
#include <memory>
#include <string>

namespace Fablewick::Economy {

template <class T>
using PartSource = std::function<std::shared_ptr<T>()>;

// The continue offers' products: the store-ready products of the catalogue, with the store's price
// text; none while the store is not there.
class ContinueProducts final : public VantrelModules::PuzzleCore::LevelPlaying::IProducts {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Economy.ContinueProducts";
    // std::invalid_argument without a source.
    explicit ContinueProducts(PartSource<VantrelModules::InAppPurchase::IProducts> products);
    // The price text is none while the store has not described the product.
    std::shared_ptr<const VantrelModules::PuzzleCore::LevelPlaying::InAppProduct> GetProductFromIdentifier(const std::string& identifier) const override;

private:
    PartSource<VantrelModules::InAppPurchase::IProducts> products_;
};

// The play of a level keeps the purchase flows for the offers that will sell through them.
class ContinuePurchaseFlows final : public VantrelModules::PuzzleCore::LevelPlaying::IPurchaseFlowFactory {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Economy.ContinuePurchaseFlows";
    // std::invalid_argument without a source.
    explicit ContinuePurchaseFlows(PartSource<VantrelModules::InAppPurchase::IPurchaseFlowFactory> flows);
    // None while the store is not there.
    std::shared_ptr<VantrelModules::InAppPurchase::IPurchaseFlowFactory> Flows() const { return flows_(); }

private:
    PartSource<VantrelModules::InAppPurchase::IPurchaseFlowFactory> flows_;
};

// The live-operations targeting's paying flag: the store user's "pu".
class PayingUserSettings final : public VantrelModules::PuzzleGame::LiveOps::IInAppPurchaseSettings {
public:
    // std::invalid_argument without a source.
    explicit PayingUserSettings(PartSource<VantrelModules::InAppPurchase::IUser> user);
    // False while the store is not there.
    bool IsPayingUser() override;

private:
    PartSource<VantrelModules::InAppPurchase::IUser> user_;
};

// The adapters over the parts the manager repository holds.
std::shared_ptr<ContinueProducts> ContinueProductsFromRepository();
std::shared_ptr<ContinuePurchaseFlows> ContinuePurchaseFlowsFromRepository();
std::shared_ptr<PayingUserSettings> PayingUserSettingsFromRepository();

}  // namespace Fablewick::Economy
