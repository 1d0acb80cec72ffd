/*
 * Builds the analytics events for the start and the completion of a purchase and hands them to the
 * analytics service. Two member lists pair each parameter name with its event field. The same
 * lists serve Params, which reads the values of an event, and DescribeShopEvents, which registers
 * the parameters, so the two can't drift apart. A parameter added to a list therefore shows up in
 * both places, but still needs code that fills its field.
 */
#include "game/store/purchasing/ShopAnalytics.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "services/analytics/events/EventClass.h"
#include "services/analytics/events/IAnalytics.h"

#include <stdexcept>

namespace VantrelModules::Purchasing {

using Analytics::EventParam;
using Analytics::EventParamField;
using Analytics::ListParams;

namespace {

auto CommonMembers() {
    return std::make_tuple(EventParamField("Tag", &ShopPurchaseEvent::Tag), EventParamField("Reward", &ShopPurchaseEvent::Reward),
                           EventParamField("CurrencyType", &ShopPurchaseEvent::CurrencyType));
}

auto CompletedMembers() {
    return std::make_tuple(EventParamField("DeferredPurchase", &ShopPurchaseCompletedEvent::DeferredPurchase),
                           EventParamField("PurchaseSessionId", &ShopPurchaseCompletedEvent::PurchaseSessionId),
                           EventParamField("TransactionId", &ShopPurchaseCompletedEvent::TransactionId),
                           EventParamField("IAPIdentifier", &ShopPurchaseCompletedEvent::IAPIdentifier));
}

// Fills the fields both events share, so a start and its completion carry the same reward text and
// currency. A CoinPurchase of 500 Coin gives Reward "Coinx500" and CurrencyType "Coin".
void FillCommon(ShopPurchaseEvent& event, const Purchase& purchase, const std::string& tag) {
    event.Tag = tag;
    event.Reward = RewardText(purchase.Rewards());
    event.CurrencyType = std::string(purchase.PurchaseTypeName());
}

}  // namespace

std::vector<EventParam> ShopPurchaseStartedEvent::Params() const { return ListParams(*this, CommonMembers()); }

std::vector<EventParam> ShopPurchaseCompletedEvent::Params() const {
    // Lists the shared parameters first and appends the completion's own after them.
    std::vector<EventParam> params = ListParams(*this, CommonMembers());
    const std::vector<EventParam> own = ListParams(*this, CompletedMembers());
    params.insert(params.end(), own.begin(), own.end());
    return params;
}

AnalyticsReporter::AnalyticsReporter(std::shared_ptr<Analytics::IAnalytics> analytics) : analytics_(std::move(analytics)) {
    if (!analytics_) throw std::invalid_argument("AnalyticsReporter needs the analytics");
}

void AnalyticsReporter::LogPurchaseStarted(const Purchase& purchase, const std::string& analyticsTag) {
    // Carries only the shared fields, as the payment has not run yet and there are no transaction
    // references.
    ShopPurchaseStartedEvent event;
    FillCommon(event, purchase, analyticsTag);
    analytics_->LogEvent(event);
}

void AnalyticsReporter::LogPurchaseCompleted(const Purchase& purchase, const PurchaseInfoDto& info, bool isDeferred) {
    ShopPurchaseCompletedEvent event;
    FillCommon(event, purchase, info.AnalyticsTag.value_or(std::string()));
    event.DeferredPurchase = isDeferred;
    // An absent id is logged as an empty string. Shop::Purchase always sets both ids, but for a
    // free purchase they are already empty.
    event.PurchaseSessionId = info.SessionId.value_or(std::string());
    event.TransactionId = info.TransactionDataId.value_or(std::string());
    analytics_->LogEvent(event);
}

void DescribeShopEvents(core::reflection::Registry& registry) {
    auto common = registry.Class<ShopPurchaseEvent>();
    common.Base<Analytics::AnalyticsEvent>();
    // The shared parameters are described once, on the base class; both events name it as their
    // base, and the completed event adds only its own.
    Analytics::DescribeEventParams(common, CommonMembers());
    registry.Class<ShopPurchaseStartedEvent>()
        .Base<ShopPurchaseEvent>()
        .Attribute(ShopPurchaseStartedEvent::kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kShopEventCategory});
    auto completed = registry.Class<ShopPurchaseCompletedEvent>();
    completed.Base<ShopPurchaseEvent>()
        .Attribute(ShopPurchaseCompletedEvent::kEvent)
        .Attribute(VantrelModules::VantrelAnalyticsModule::EventCategoryAttribute{kShopEventCategory});
    Analytics::DescribeEventParams(completed, CompletedMembers());
}

}  // namespace VantrelModules::Purchasing
