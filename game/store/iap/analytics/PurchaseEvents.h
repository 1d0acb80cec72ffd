// The analytics events of a real-money purchase: its start and outcome, each platform report that
// asks for server-side validation, each deferred delivery, and a report of an unknown product.
#pragma once

#include "runtime/util/time/DateTime.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/EventClass.h"

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace core::reflection {
// Named only as a reference parameter of DescribePurchaseEvents, so a forward declaration is
// enough here; a source that uses the registry needs its header.
class Registry;
}

namespace VantrelModules::InAppPurchase {

namespace AnalyticsEvents = VantrelModules::Analytics;
using VantrelAnalytics = VantrelModules::Analytics::VantrelAnalytics;

// Shared by both base classes and the unknown-identifier event, so that their categories cannot
// drift apart.
inline constexpr std::string_view kPurchaseEventCategory = "InAppPurchase";

// No event of its own: what every purchase event carries of the session and the product.
class PurchaseBasicEvent : public AnalyticsEvents::BasicEvent {
public:
    // Written out by hand, so renaming the class leaves the string as it was. Each derived class
    // declares its own, which hides this one.
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.PurchaseBasicEvent";
    // Pairs each parameter's name with the member that holds it. The name is a separate string, so
    // a renamed member keeps its old parameter name, and a new member is not listed until it gets
    // an entry here. A pointer to a base member also works on a derived object, so this one list
    // serves the five purchase events below.
    static auto ParamMembers() {
        return std::make_tuple(AnalyticsEvents::EventParamField("PurchaseSessionId", &PurchaseBasicEvent::PurchaseSessionId),
                               AnalyticsEvents::EventParamField("ProductId", &PurchaseBasicEvent::ProductId),
                               AnalyticsEvents::EventParamField("Price", &PurchaseBasicEvent::Price),
                               AnalyticsEvents::EventParamField("LocalCurrencyCode", &PurchaseBasicEvent::LocalCurrencyCode),
                               AnalyticsEvents::EventParamField("LocalPrice", &PurchaseBasicEvent::LocalPrice));
    }
    // Overridden once for the whole family; the events below inherit it and add only their own
    // attribute and parameters.
    std::string_view Category() const override { return kPurchaseEventCategory; }

    // The transaction events have a parameter of the same name, so the two families can be matched
    // on it.
    VantrelAnalytics::RequiredParam<std::string> PurchaseSessionId;
    // The store's identifier, or the catalogue's full one while the store has not described it.
    VantrelAnalytics::RequiredParam<std::string> ProductId;
    // The catalogue price in hundredths, truncated.
    VantrelAnalytics::RequiredParam<int> Price;
    // Optional, unlike the catalogue price, so an event can be built for a product that has no
    // local currency or price.
    VantrelAnalytics::OptionalParam<std::string> LocalCurrencyCode;
    // Floating point, while Price is a whole number of hundredths (4.50 becomes 450): the two must
    // not be compared or added as they stand.
    VantrelAnalytics::OptionalParam<double> LocalPrice;
};

// Adds nothing to the base parameters: at the start there is neither an error nor a transaction to
// report.
class PurchaseStartedEvent final : public PurchaseBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.PurchaseStartedEvent";
    // Static, so the attribute can be read from the class without an event object; Attribute()
    // gives the same value through a base reference.
    static constexpr VantrelAnalytics::EventAttribute kEvent{"purchaseStarted", true};
    // The empty tuple is needed: without it PurchaseStartedEvent::ParamMembers() would name the
    // inherited function and return the base's five parameters as this class's own.
    static auto ParamMembers() { return std::tuple<>(); }
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<AnalyticsEvents::EventParam> Params() const override;
};

// A purchase that ended in an error. It has the same shape as the cancelled event but its own
// event name, so the two can be told apart without reading the error text.
class PurchaseFailedEvent final : public PurchaseBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.PurchaseFailedEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"purchaseFailed", true};
    // Lists only what this class adds. It hides the base's list and does not extend it, so the
    // full set of parameters takes both.
    static auto ParamMembers() { return std::make_tuple(AnalyticsEvents::EventParamField("Error", &PurchaseFailedEvent::Error)); }
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<AnalyticsEvents::EventParam> Params() const override;

    // Declared here and again in the cancelled event, not in the base, because the other purchase
    // events have no error.
    VantrelAnalytics::RequiredParam<std::string> Error;
};

// Kept apart from the failed event, so that cancellations do not count among the failures. A
// change to the error parameter has to be made in both classes.
class PurchaseCancelledEvent final : public PurchaseBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.PurchaseCancelledEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"purchaseCancelled", true};
    static auto ParamMembers() { return std::make_tuple(AnalyticsEvents::EventParamField("Error", &PurchaseCancelledEvent::Error)); }
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<AnalyticsEvents::EventParam> Params() const override;

    VantrelAnalytics::RequiredParam<std::string> Error;
};

// Carries a transaction id in place of the error of the two events above.
class PurchaseSucceededEvent final : public PurchaseBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.PurchaseSucceededEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"purchaseSucceeded", true};
    static auto ParamMembers() { return std::make_tuple(AnalyticsEvents::EventParamField("TransactionId", &PurchaseSucceededEvent::TransactionId)); }
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<AnalyticsEvents::EventParam> Params() const override;

    // The unknown-identifier and transaction events use the same parameter name, which lets a
    // success be matched with the platform's report.
    VantrelAnalytics::RequiredParam<std::string> TransactionId;
};

// A delivery put off until later, reported with how many observers took it.
class PurchaseDeferredEvent final : public PurchaseBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.PurchaseDeferredEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"purchaseDeferred", true};
    // Both entries are this class's own; the session, product and price come from the base's list.
    static auto ParamMembers() {
        return std::make_tuple(AnalyticsEvents::EventParamField("TransactionId", &PurchaseDeferredEvent::TransactionId),
                               AnalyticsEvents::EventParamField("NumObservers", &PurchaseDeferredEvent::NumObservers));
    }
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<AnalyticsEvents::EventParam> Params() const override;

    VantrelAnalytics::RequiredParam<std::string> TransactionId;
    // The observers that handled it: 0 is nobody, 2 or more may have given it more than once.
    VantrelAnalytics::RequiredParam<int> NumObservers;
};

// Derives from BasicEvent directly: a product the catalogue does not know has no price to fill the
// required Price of PurchaseBasicEvent. The session and product parameters are therefore declared
// again here.
class PurchaseSuccessfulUnknownIdentifier final : public AnalyticsEvents::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.PurchaseSuccessfulUnknownIdentifier";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"purchaseSuccessfulUnknownIdentifier", true};
    static auto ParamMembers() {
        return std::make_tuple(AnalyticsEvents::EventParamField("ProductId", &PurchaseSuccessfulUnknownIdentifier::ProductId),
                               AnalyticsEvents::EventParamField("PurchaseSessionId", &PurchaseSuccessfulUnknownIdentifier::PurchaseSessionId),
                               AnalyticsEvents::EventParamField("TransactionId", &PurchaseSuccessfulUnknownIdentifier::TransactionId),
                               AnalyticsEvents::EventParamField("TransactionData", &PurchaseSuccessfulUnknownIdentifier::TransactionData));
    }
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    // Needed because this class does not inherit the override in PurchaseBasicEvent.
    std::string_view Category() const override { return kPurchaseEventCategory; }
    std::vector<AnalyticsEvents::EventParam> Params() const override;

    // Names a product that was not found, so it cannot be relied on to match a catalogue entry.
    VantrelAnalytics::RequiredParam<std::string> ProductId;
    VantrelAnalytics::RequiredParam<std::string> PurchaseSessionId;
    VantrelAnalytics::RequiredParam<std::string> TransactionId;
    // The transaction's readable dump.
    VantrelAnalytics::RequiredParam<std::string> TransactionData;
};

// No event of its own: a platform transaction of a known product.
class TransactionBasicEvent : public AnalyticsEvents::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.TransactionBasicEvent";
    // Works as in PurchaseBasicEvent, but is a separate list. The session, product, price and
    // local price parameters appear in both, so a change to one of them has to be repeated here to
    // keep the names equal.
    static auto ParamMembers() {
        return std::make_tuple(AnalyticsEvents::EventParamField("TransactionName", &TransactionBasicEvent::TransactionName),
                               AnalyticsEvents::EventParamField("ProductId", &TransactionBasicEvent::ProductId),
                               AnalyticsEvents::EventParamField("PurchaseSessionId", &TransactionBasicEvent::PurchaseSessionId),
                               AnalyticsEvents::EventParamField("TransactionId", &TransactionBasicEvent::TransactionId),
                               AnalyticsEvents::EventParamField("TransactionReceipt", &TransactionBasicEvent::TransactionReceipt),
                               AnalyticsEvents::EventParamField("Price", &TransactionBasicEvent::Price),
                               AnalyticsEvents::EventParamField("ClientPurchasedTimestamp", &TransactionBasicEvent::ClientPurchasedTimestamp),
                               AnalyticsEvents::EventParamField("LocalCurrencyCode", &TransactionBasicEvent::LocalCurrencyCode),
                               AnalyticsEvents::EventParamField("LocalPrice", &TransactionBasicEvent::LocalPrice),
                               AnalyticsEvents::EventParamField("OrderId", &TransactionBasicEvent::OrderId),
                               AnalyticsEvents::EventParamField("Store", &TransactionBasicEvent::Store));
    }
    // Puts the transaction events in the same category as the purchase events, although the two
    // families share no base but BasicEvent.
    std::string_view Category() const override { return kPurchaseEventCategory; }

    // "IAP - " and the product's title.
    VantrelAnalytics::RequiredParam<std::string> TransactionName;
    VantrelAnalytics::RequiredParam<std::string> ProductId;
    VantrelAnalytics::RequiredParam<std::string> PurchaseSessionId;
    // Required, like the receipt: an event of this family always describes a transaction that the
    // platform has reported.
    VantrelAnalytics::RequiredParam<std::string> TransactionId;
    VantrelAnalytics::RequiredParam<std::string> TransactionReceipt;
    // An integer as in PurchaseBasicEvent, and again separate from the floating-point LocalPrice.
    VantrelAnalytics::RequiredParam<int> Price;
    // A DateTime and not text, so its written form is not decided in this class.
    VantrelAnalytics::RequiredParam<runtime::util::DateTime> ClientPurchasedTimestamp;
    VantrelAnalytics::OptionalParam<std::string> LocalCurrencyCode;
    VantrelAnalytics::OptionalParam<double> LocalPrice;
    // Optional, so a transaction without an order id can still be reported; TransactionId is the
    // required key.
    VantrelAnalytics::OptionalParam<std::string> OrderId;
    // The store the app was installed from.
    VantrelAnalytics::RequiredParam<std::string> Store;
};

// Adds to the eleven base parameters what a validation may need. All five additions are optional,
// so a platform that lacks one, such as a signature, leaves it unset. An unset ValidateTransaction
// is a third state beside true and false.
class UnvalidatedTransactionEvent final : public TransactionBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.InAppPurchase.UnvalidatedTransactionEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"unvalidatedTransaction", true};
    // The base's parameters are not repeated here; an entry for one of them would list it twice
    // once both lists are joined.
    static auto ParamMembers() {
        return std::make_tuple(AnalyticsEvents::EventParamField("ValidateTransaction", &UnvalidatedTransactionEvent::ValidateTransaction),
                               AnalyticsEvents::EventParamField("TransactionSignature", &UnvalidatedTransactionEvent::TransactionSignature),
                               AnalyticsEvents::EventParamField("IAPProvider", &UnvalidatedTransactionEvent::IAPProvider),
                               AnalyticsEvents::EventParamField("BundleIdentifier", &UnvalidatedTransactionEvent::BundleIdentifier),
                               AnalyticsEvents::EventParamField("AdvertisingId", &UnvalidatedTransactionEvent::AdvertisingId));
    }
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<AnalyticsEvents::EventParam> Params() const override;

    // Asks the collector to validate the transaction.
    VantrelAnalytics::OptionalParam<bool> ValidateTransaction;
    // Separate from the required TransactionReceipt, so a receipt can be sent without a signature.
    VantrelAnalytics::OptionalParam<std::string> TransactionSignature;
    VantrelAnalytics::OptionalParam<std::string> IAPProvider;
    VantrelAnalytics::OptionalParam<std::string> BundleIdentifier;
    VantrelAnalytics::OptionalParam<std::string> AdvertisingId;
};

// The classes, their parameters and the events' attributes.
void DescribePurchaseEvents(core::reflection::Registry& registry);

}  // namespace VantrelModules::InAppPurchase
