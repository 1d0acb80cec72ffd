// The shop's analytics: "shopPurchaseStarted" and "shopPurchaseCompleted", plain events that carry
// none of the common parameters, and the reporter that logs them.
#pragma once

#include "game/store/purchasing/Purchase.h"
#include "services/analytics/events/AnalyticsEvent.h"
#include "services/analytics/events/VantrelAnalytics.h"

#include <memory>
#include <string>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace VantrelModules::Purchasing {

using VantrelAnalytics = VantrelModules::Analytics::VantrelAnalytics;

inline constexpr std::string_view kShopEventCategory = "Shop";

// No event of its own: what both shop events carry.
class ShopPurchaseEvent : public Analytics::AnalyticsEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.ShopPurchaseEvent";
    // Overridden once in this base and in neither of the final events, so both are logged under
    // the same category.
    std::string_view Category() const override { return kShopEventCategory; }

    // Both final events declare their own Params and this base declares none, so a parameter added
    // here has to be considered in both overrides.
    VantrelAnalytics::RequiredParam<std::string> Tag;
    VantrelAnalytics::RequiredParam<std::string> Reward;
    VantrelAnalytics::RequiredParam<std::string> CurrencyType;
};

// Adds no parameters of its own: when a purchase starts, only the tag, the reward and the currency
// are known, while the ids come with the result.
class ShopPurchaseStartedEvent final : public ShopPurchaseEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.ShopPurchaseStartedEvent";
    // Static, so the event's name can be read without an instance; Attribute hands out the same
    // value to code that holds the event through its base class.
    static constexpr VantrelAnalytics::EventAttribute kEvent{"shopPurchaseStarted", true};
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<Analytics::EventParam> Params() const override;
};

// Adds to the shared parameters what is known once a purchase is over: how it was delivered and,
// where there are any, its ids.
class ShopPurchaseCompletedEvent final : public ShopPurchaseEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.ShopPurchaseCompletedEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"shopPurchaseCompleted", true};
    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<Analytics::EventParam> Params() const override;

    // Required, unlike the ids below, so the event has to say which way the items came.
    // DeferredIapPurchases reports its deliveries with true.
    VantrelAnalytics::RequiredParam<bool> DeferredPurchase;
    // Optional because not every purchase has a session: the coin handler's success result is
    // given none, while the real-money handler copies it from the store's answer.
    VantrelAnalytics::OptionalParam<std::string> PurchaseSessionId;
    // Empty unless the items were bought with real money.
    VantrelAnalytics::OptionalParam<std::string> TransactionId;
    // Left unset by the shop's reporter.
    VantrelAnalytics::OptionalParam<std::string> IAPIdentifier;
};

class IAnalyticsReporter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.IAnalyticsReporter";
    virtual ~IAnalyticsReporter() = default;
    // The tag is an argument of its own because no PurchaseInfoDto exists yet at this point;
    // LogPurchaseCompleted gets it inside `info`.
    virtual void LogPurchaseStarted(const Purchase& purchase, const std::string& analyticsTag) = 0;
    // Also for deliveries the store completed outside a purchase (`isDeferred`).
    virtual void LogPurchaseCompleted(const Purchase& purchase, const PurchaseInfoDto& info, bool isDeferred) = 0;
};

class AnalyticsReporter final : public IAnalyticsReporter {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Purchasing.AnalyticsReporter";
    // std::invalid_argument without the analytics.
    explicit AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics);
    void LogPurchaseStarted(const Purchase& purchase, const std::string& analyticsTag) override;
    void LogPurchaseCompleted(const Purchase& purchase, const PurchaseInfoDto& info, bool isDeferred) override;

private:
    std::shared_ptr<Analytics::IAnalytics> analytics_;
};

void DescribeShopEvents(core::reflection::Registry& registry);

}  // namespace VantrelModules::Purchasing
