// The layer's transaction data over a billing purchase record.
#pragma once

#include "game/store/iap/playstore/GoogleIABWrapper.h"
#include "game/store/iap/store/PurchaseResults.h"

#include <functional>
#include <optional>
#include <string>

namespace VantrelModules::InAppPurchase {

// A new GUID text on each call, 36 characters.
using GuidSource = std::function<std::string()>;
// Random bytes of a source seeded once per process.
GuidSource DefaultGuidSource();

class PlayStoreTransactionData final : public ITransactionData {
public:
    // No record: every field empty (the order id too).
    explicit PlayStoreTransactionData(std::optional<BillingPurchase> purchase, GuidSource guids = DefaultGuidSource());
    // The purchase token.
    std::string Id() const override;
    // The purchase as the service sent it.
    std::string Receipt() const override;
    std::string Signature() const override;
    // A sandbox purchase has none: "SandboxOrder." and a GUID made anew on each read.
    std::string OrderId() const override;
    std::string Info() const override;

private:
    std::optional<BillingPurchase> purchase_;
    GuidSource guids_;
};

}  // namespace VantrelModules::InAppPurchase
