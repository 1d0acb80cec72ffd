// What a purchase hands back: its status, the store's record of the transaction, the session it ran
// in, and the plain success-or-error result of the store's other operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace VantrelModules::InAppPurchase {

class InAppProduct;

enum class PurchaseStatus : std::int32_t { Succeeded = 0, Initiated = 1, Failed = 2, Cancelled = 3, AnotherPurchaseInProgress = 4, Deferred = 5 };

class IResult {
public:
    virtual ~IResult() = default;
    virtual bool Succeeded() const = 0;
    // The empty string on success.
    virtual const std::string& Error() const = 0;
};

class Result : public IResult {
public:
    Result(bool succeeded, std::string error) : succeeded_(succeeded), error_(std::move(error)) {}
    bool Succeeded() const override { return succeeded_; }
    const std::string& Error() const override { return error_; }

private:
    bool succeeded_;
    std::string error_;
};

// The platform store's record of one transaction.
class ITransactionData {
public:
    virtual ~ITransactionData() = default;
    virtual std::string Id() const = 0;
    virtual std::string Receipt() const = 0;
    virtual std::string Signature() const = 0;
    virtual std::string OrderId() const = 0;
    // A readable dump for logs.
    virtual std::string Info() const = 0;
};

// Wherever no transaction exists.
class EmptyTransactionData : public ITransactionData {
public:
    std::string Id() const override { return {}; }
    std::string Receipt() const override { return {}; }
    std::string Signature() const override { return {}; }
    std::string OrderId() const override { return {}; }
    std::string Info() const override { return {}; }
    static std::shared_ptr<const ITransactionData> Instance();
};

class IPurchaseResult {
public:
    virtual ~IPurchaseResult() = default;
    virtual PurchaseStatus Status() const = 0;
    virtual std::shared_ptr<const ITransactionData> TransactionData() const = 0;
    virtual const std::string& SessionId() const = 0;
    virtual const std::string& Error() const = 0;
};

class PurchaseResult final : public IPurchaseResult {
public:
    // No transaction data stands for the empty record.
    PurchaseResult(PurchaseStatus status, std::string error, std::string sessionId, std::shared_ptr<const ITransactionData> transactionData);
    PurchaseStatus Status() const override { return status_; }
    std::shared_ptr<const ITransactionData> TransactionData() const override { return transactionData_; }
    const std::string& SessionId() const override { return sessionId_; }
    const std::string& Error() const override { return error_; }

private:
    PurchaseStatus status_;
    std::string error_;
    std::string sessionId_;
    std::shared_ptr<const ITransactionData> transactionData_;
};

using ResultPtr = std::shared_ptr<const IResult>;
using PurchaseResultPtr = std::shared_ptr<const IPurchaseResult>;

// The payload of the store's purchase-succeeded event.
struct SucceededPurchase {
    // Spelled as the store's consumers know it.
    std::string FullIdentifer;
    // The catalogue price.
    float Price = 0;
    std::string SessionId;
};

// One purchase that completed, at the end of a session or reported by the platform outside one.
struct PurchaseEventData {
    PurchaseEventData(std::string productIdentifier, std::string sessionId, std::shared_ptr<const ITransactionData> transactionData,
                      PurchaseStatus status);
    std::string ProductIdentifier;
    std::string SessionId;
    std::shared_ptr<const ITransactionData> TransactionData;
    PurchaseStatus Status;
};

class IPurchaseSession {
public:
    virtual ~IPurchaseSession() = default;
    virtual const std::string& Id() const = 0;
    virtual const std::shared_ptr<InAppProduct>& Product() const = 0;
};

// Its id travels to the platform store as the purchase's payload and comes back with every report.
class PurchaseSession final : public IPurchaseSession {
public:
    // A fresh random id, 36 characters of lower-case hexadecimal groups joined by hyphens.
    explicit PurchaseSession(std::shared_ptr<InAppProduct> product);
    const std::string& Id() const override { return id_; }
    const std::shared_ptr<InAppProduct>& Product() const override { return product_; }

private:
    std::string id_;
    std::shared_ptr<InAppProduct> product_;
};

}  // namespace VantrelModules::InAppPurchase
