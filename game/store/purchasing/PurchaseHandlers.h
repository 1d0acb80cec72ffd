// The registries of the pipeline, one entry per purchase kind: the handlers that take the payment
// and the sources that price a purchase; and the handler of free purchases.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "game/store/purchasing/Purchase.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace VantrelModules::Purchasing {

class IPurchaseHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.IPurchaseHandler";
    virtual ~IPurchaseHandler() = default;
    // The exact purchase class it serves.
    virtual std::type_index PurchaseType() const = 0;
    // Takes the payment; fills `result` before it ends.
    [[nodiscard]] virtual Fibers::Coroutine Purchase(std::shared_ptr<const Purchasing::Purchase> purchase, std::string analyticsTag,
                                                     Fibers::EnumeratorResult<CompletedPurchaseResult> result) = 0;
};

class IPurchaseHandlersRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.IPurchaseHandlersRegistry";
    virtual ~IPurchaseHandlersRegistry() = default;
    virtual void RegisterPurchaseHandler(std::shared_ptr<IPurchaseHandler> purchaseHandler) = 0;
    virtual std::shared_ptr<IPurchaseHandler> GetPurchaseHandler(std::type_index purchaseType) const = 0;
};

class PurchaseHandlersRegistry final : public IPurchaseHandlersRegistry {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.PurchaseHandlersRegistry";
    // ArgumentError on "purchaseHandler" for a kind that has one already (std::invalid_argument for none).
    void RegisterPurchaseHandler(std::shared_ptr<IPurchaseHandler> purchaseHandler) override;
    // ArgumentError on "purchaseType" for a kind without one.
    std::shared_ptr<IPurchaseHandler> GetPurchaseHandler(std::type_index purchaseType) const override;

private:
    std::unordered_map<std::type_index, std::shared_ptr<IPurchaseHandler>> handlers_;
};

// Completes at once: nothing to pay.
class FreePurchaseHandler final : public IPurchaseHandler {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.FreePurchaseHandler";
    std::type_index PurchaseType() const override { return typeid(FreePurchase); }
    Fibers::Coroutine Purchase(std::shared_ptr<const Purchasing::Purchase> purchase, std::string analyticsTag,
                               Fibers::EnumeratorResult<CompletedPurchaseResult> result) override;
};

class IPurchasePriceFormatterSource {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.IPurchasePriceFormatterSource";
    virtual ~IPurchasePriceFormatterSource() = default;
    virtual std::type_index PurchaseType() const = 0;
    virtual std::string GetFormattedPrice(const Purchase* purchase) const = 0;
    virtual float GetPrice(const Purchase* purchase) const = 0;
    virtual float GetPricePerItem(const Purchase* purchase) const = 0;
};

class IPurchasePriceFormatter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.IPurchasePriceFormatter";
    virtual ~IPurchasePriceFormatter() = default;
    virtual void RegisterPriceFormatter(std::shared_ptr<IPurchasePriceFormatterSource> source) = 0;
    // Through the source of the purchase's exact class; "" and 0 without one (or without a purchase).
    virtual std::string GetFormattedPrice(const Purchase* purchase) const = 0;
    virtual float GetPrice(const Purchase* purchase) const = 0;
    virtual float GetPricePerItem(const Purchase* purchase) const = 0;
};

class PurchasePriceFormatter final : public IPurchasePriceFormatter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.PurchasePriceFormatter";
    // std::invalid_argument for a second source of a kind (and for none).
    void RegisterPriceFormatter(std::shared_ptr<IPurchasePriceFormatterSource> source) override;
    std::string GetFormattedPrice(const Purchase* purchase) const override;
    float GetPrice(const Purchase* purchase) const override;
    float GetPricePerItem(const Purchase* purchase) const override;

private:
    const IPurchasePriceFormatterSource* SourceFor(const Purchase* purchase) const;
    std::unordered_map<std::type_index, std::shared_ptr<IPurchasePriceFormatterSource>> sources_;
};

// The price divided by the sum of the reward amounts; the price itself when that sum is 0.
float PricePerItem(float price, const Purchase& purchase);

}  // namespace VantrelModules::Purchasing
