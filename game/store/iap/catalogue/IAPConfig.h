// The configuration section "IAPConfig": the products the game sells for real money.
#pragma once

#include "game/store/iap/store/InAppProduct.h"

#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::InAppPurchase {

struct IAPConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.IAPConfig";
    static constexpr std::string_view SectionName = "IAPConfig";
    virtual ~IAPConfig() = default;
    std::vector<InAppProductVantrelInfo> InAppProducts;
    static void Describe(core::reflection::Registry& registry);
};

}  // namespace VantrelModules::InAppPurchase
