// What the billing service hands the game: a purchase record as the service keeps it, and the
// description of a product on sale.
#pragma once

#include "platform/billing/fwd.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform::billing {

enum class PurchaseState : std::int32_t { Purchased = 0, Canceled = 1, Refunded = 2 };

std::string_view PurchaseStateName(PurchaseState state);

struct BillingPurchase {
    std::string packageName;
    // Empty for a sandbox purchase.
    std::string orderId;
    std::string productId;
    std::string developerPayload;
    // "inapp" or "subs".
    std::string type = "inapp";
    std::int64_t purchaseTime = 0;
    PurchaseState purchaseState = PurchaseState::Purchased;
    std::string purchaseToken;
    std::string signature;
    // The purchase as the service sent it, in JSON.
    std::string originalJson;

    // A one-line dump for logs.
    std::string ToString() const;
};

struct BillingProduct {
    std::string title;
    // The price as a number in text, "0.99".
    std::string price;
    std::string type = "inapp";
    std::string description;
    std::string productId;
    std::string priceCurrencyCode;
    std::int64_t priceAmountMicros = 0;
    std::string formattedPrice;
    std::string subscriptionPeriod;

    std::string ToString() const;
};

}  // namespace platform::billing
