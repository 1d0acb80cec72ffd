// Stand-in until the in-app purchases are built (the store, offers, economy and lives: subsystem 14).
// The platform store lists no real-money product, so no offer shows a price; its purchase flows
// are none.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/flow/continues/ContinueServices.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Shop {

class NoProducts final : public PuzzleCore::LevelPlaying::IProducts {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Shop.NoProducts";
    std::shared_ptr<const PuzzleCore::LevelPlaying::InAppProduct> GetProductFromIdentifier(const std::string&) const override {
        return nullptr;
    }
};

class NoPurchaseFlows final : public PuzzleCore::LevelPlaying::IPurchaseFlowFactory {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Shop.NoPurchaseFlows";
};

struct InAppPurchaseSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.Shop.InAppPurchaseSystem";
    std::shared_ptr<PuzzleCore::LevelPlaying::IProducts> products;
    std::shared_ptr<PuzzleCore::LevelPlaying::IPurchaseFlowFactory> purchaseFlowFactory;
};

class InAppPurchaseSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<InAppPurchaseSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Shop.InAppPurchaseSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    InAppPurchaseSystemBuilder() = default;
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;
};

}  // namespace VantrelModules::Shop
