/*
 * Turns billing records into text for logs. Both dumps build one line from labelled fields, and
 * the purchase dump gets its state's word from PurchaseStateName.
 */
#include "platform/billing/BillingRecords.h"

namespace platform::billing {

std::string_view PurchaseStateName(PurchaseState state) {
    switch (state) {
        case PurchaseState::Purchased: return "Purchased";
        case PurchaseState::Canceled: return "Canceled";
        case PurchaseState::Refunded: return "Refunded";
    }
    // Reached by a number outside the three states, such as 3 cast to the enum.
    return "Unknown";
}

std::string BillingPurchase::ToString() const {
    // originalJson is left out; an empty orderId, as in a sandbox purchase, prints as nothing
    // after its label.
    return "<BillingPurchase> packageName: " + packageName + ", orderId: " + orderId + ", productId: " + productId +
           ", developerPayload: " + developerPayload + ", type: " + type + ", purchaseTime: " + std::to_string(purchaseTime) +
           ", purchaseState: " + std::string(PurchaseStateName(purchaseState)) + ", purchaseToken: " + purchaseToken + ", signature: " + signature;
}

std::string BillingProduct::ToString() const {
    return "<BillingProduct> title: " + title + ", price: " + price + ", type: " + type + ", description: " + description +
           ", productId: " + productId + ", priceCurrencyCode: " + priceCurrencyCode + ", priceAmountMicros: " + std::to_string(priceAmountMicros) +
           ", formattedPrice: " + formattedPrice;
}

}  // namespace platform::billing
