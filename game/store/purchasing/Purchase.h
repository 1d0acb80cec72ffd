// What a feature sells: game items and a price in one currency, one class per currency. The
// pipeline tells the kinds apart by their exact class, never by inheritance.
#pragma once

#include "game/inventory/items/GameItems.h"
#include "services/economy/ports/IShopManager.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace VantrelModules::Purchasing {

using VantrelModules::GameItems::GameItem;
using VantrelModules::GameItems::PurchaseInfoDto;
// What IShop.Purchase hands back: whether the purchase went through.
using PurchaseResult = economy::PurchaseResult;

class Purchase {
public:
    explicit Purchase(std::vector<GameItem> rewards) : rewards_(std::move(rewards)) {}
    virtual ~Purchase() = default;

    // Never changed by the pipeline.
    const std::vector<GameItem>& Rewards() const { return rewards_; }
    // The currency name analytics records.
    virtual std::string_view PurchaseTypeName() const = 0;
    // The amount of the first reward with exactly that item id; 0 without one.
    int Amount(std::string_view identifier) const;

private:
    std::vector<GameItem> rewards_;
};

class FreePurchase : public Purchase {
public:
    using Purchase::Purchase;
    std::string_view PurchaseTypeName() const override { return "Free"; }
};

class CoinPurchase : public Purchase {
public:
    CoinPurchase(std::vector<GameItem> rewards, int coinPrice) : Purchase(std::move(rewards)), coinPrice_(coinPrice) {}
    std::string_view PurchaseTypeName() const override { return "Coin"; }
    int CoinPrice() const { return coinPrice_; }

private:
    int coinPrice_;
};

// Paid for with real money (its handler and price source: purchasing/iap/).
class IAPPurchase : public Purchase {
public:
    // `iapIdentifier`: the catalogue identifier without the store's prefix.
    IAPPurchase(std::vector<GameItem> rewards, std::string iapIdentifier)
        : Purchase(std::move(rewards)), iapIdentifier_(std::move(iapIdentifier)) {}
    std::string_view PurchaseTypeName() const override { return "IAP"; }
    const std::string& IAPIdentifier() const { return iapIdentifier_; }

private:
    std::string iapIdentifier_;
};

// The key of the handler and price registries: the exact class of the purchase.
inline std::type_index KindOf(const Purchase& purchase) { return std::type_index(typeid(purchase)); }
// "VantrelModules.Purchasing.CoinPurchase" and "CoinPurchase".
std::string KindFullName(std::type_index kind);
std::string KindShortName(std::type_index kind);

// What a handler hands back: the outcome and, for real money, the store's references.
struct CompletedPurchaseResult {
    bool Success = false;
    std::string TransactionDataId;
    std::string SessionId;
    std::string IAPIdentifier;
    // Called by the shop right after it stored the items: a real-money purchase is settled only
    // then, so a run that dies before still finds it owed at the next start.
    std::function<void()> OnItemsStored;

    static CompletedPurchaseResult FailedPurchaseResult() { return {}; }
    static CompletedPurchaseResult SuccessfulPurchaseResult() {
        CompletedPurchaseResult result;
        result.Success = true;
        return result;
    }
};

// An argument fault naming the parameter it concerns.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string paramName) : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

// Each reward as its id, "x" and its amount, joined with ",": [Coin 500, BoosterShield 2] reads
// "Coinx500,BoosterShieldx2".
std::string RewardText(const std::vector<GameItem>& rewards);
// The sum of the reward amounts.
long long RewardAmountSum(const std::vector<GameItem>& rewards);

}  // namespace VantrelModules::Purchasing
