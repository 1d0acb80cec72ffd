/*
 * Builds an in-app purchase system that offers nothing: the product lookup returns null for any
 * identifier, and the flow factory adds no behaviour to its interface. Build needs no dependencies
 * and fills both fields, so users of the system get objects rather than null pointers.
 */
#include "game/store/shop/InAppPurchaseSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::Shop {

namespace LevelPlaying = PuzzleCore::LevelPlaying;

std::shared_ptr<VantrelModules::Foundation::ISystem> InAppPurchaseSystemBuilder::Build() {
    auto system = std::make_shared<InAppPurchaseSystem>();
    system->products = std::make_shared<NoProducts>();
    system->purchaseFlowFactory = std::make_shared<NoPurchaseFlows>();
    return system;
}

void InAppPurchaseSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<NoProducts>().Implements<LevelPlaying::IProducts>();
    registry.Class<NoPurchaseFlows>().Implements<LevelPlaying::IPurchaseFlowFactory>();
    // The field names repeat the struct's members; rename both together.
    registry.Class<InAppPurchaseSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("products", &InAppPurchaseSystem::products)
        .Field("purchaseFlowFactory", &InAppPurchaseSystem::purchaseFlowFactory);
    VantrelModules::Foundation::RegisterSystemBuilder<InAppPurchaseSystemBuilder>(registry).Constructor<>();
}

}  // namespace VantrelModules::Shop
