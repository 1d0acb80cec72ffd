/*
 * Builds the values that carry a purchase's outcome and gives each session its id. Missing
 * transaction data is replaced by a shared empty record, so readers of these values need no null
 * check.
 */
#include "game/store/iap/store/PurchaseResults.h"

#include "engine/encoding/Encoding.h"
#include "engine/math/EntropySeed.h"

#include <functional>
#include <random>

namespace VantrelModules::InAppPurchase {

std::shared_ptr<const ITransactionData> EmptyTransactionData::Instance() {
    // One immutable object serves all holders; its initialisation is thread-safe by the language.
    static const auto empty = std::make_shared<const EmptyTransactionData>();
    return empty;
}

// Purchaser::Purchase relies on this substitution when it reads the transaction's id without a
// check.
PurchaseResult::PurchaseResult(PurchaseStatus status, std::string error, std::string sessionId,
                               std::shared_ptr<const ITransactionData> transactionData)
    : status_(status),
      error_(std::move(error)),
      sessionId_(std::move(sessionId)),
      transactionData_(transactionData ? std::move(transactionData) : EmptyTransactionData::Instance()) {}

PurchaseEventData::PurchaseEventData(std::string productIdentifier, std::string sessionId,
                                     std::shared_ptr<const ITransactionData> transactionData, PurchaseStatus status)
    : ProductIdentifier(std::move(productIdentifier)),
      SessionId(std::move(sessionId)),
      TransactionData(transactionData ? std::move(transactionData) : EmptyTransactionData::Instance()),
      Status(status) {}

namespace {

std::string NewSessionId() {
    // Seeded once and kept, so successive ids continue one sequence instead of restarting from a
    // new seed.
    static std::mt19937 random(static_cast<std::mt19937::result_type>(engine::EntropySeed()));
    return engine::NewUuidV4([] { return static_cast<std::uint8_t>(random() & 0xff); });
}

}  // namespace

// A null product is accepted here; Store::Purchase rejects it before making a session.
PurchaseSession::PurchaseSession(std::shared_ptr<InAppProduct> product) : id_(NewSessionId()), product_(std::move(product)) {}

}  // namespace VantrelModules::InAppPurchase
