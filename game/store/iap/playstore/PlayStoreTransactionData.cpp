/*
 * Presents a billing purchase record as the shop's transaction data and supplies the GUIDs used
 * where an order id is missing. The accessors read from an optional record and answer with empty
 * text when there is none.
 */
#include "game/store/iap/playstore/PlayStoreTransactionData.h"

#include "engine/encoding/Encoding.h"
#include "engine/math/EntropySeed.h"

#include <random>

namespace VantrelModules::InAppPurchase {

GuidSource DefaultGuidSource() {
    return [] {
        // Static, so it is seeded at the first GUID and then shared by every source returned from
        // this function.
        static std::mt19937 random(static_cast<std::mt19937::result_type>(engine::EntropySeed()));
        // Keeps the low eight bits of each draw: 0x12345678 gives the byte 0x78.
        return engine::NewUuidV4([] { return static_cast<std::uint8_t>(random() & 0xff); });
    };
}

PlayStoreTransactionData::PlayStoreTransactionData(std::optional<BillingPurchase> purchase, GuidSource guids)
    : purchase_(std::move(purchase)), guids_(guids ? std::move(guids) : DefaultGuidSource()) {}

std::string PlayStoreTransactionData::Id() const { return purchase_ ? purchase_->purchaseToken : std::string(); }
std::string PlayStoreTransactionData::Receipt() const { return purchase_ ? purchase_->originalJson : std::string(); }
std::string PlayStoreTransactionData::Signature() const { return purchase_ ? purchase_->signature : std::string(); }
std::string PlayStoreTransactionData::OrderId() const {
    if (!purchase_) return {};
    // An empty order id is replaced on every call, so two reads of the same purchase differ; a
    // caller that needs one stable id reads it once and keeps it.
    return purchase_->orderId.empty() ? "SandboxOrder." + guids_() : purchase_->orderId;
}
std::string PlayStoreTransactionData::Info() const { return purchase_ ? purchase_->ToString() : std::string(); }

}  // namespace VantrelModules::InAppPurchase
