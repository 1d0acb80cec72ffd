/*
 * Builds the analytics events of special offers, describes them to the reflection registry and
 * sends them. AnalyticsReporter creates an event for each call, fills the shared fields through
 * FillOffer or FillPurchase, adds what is particular to that event and hands it to LogEvent.
 * Params then flattens the event into one list, with the shared parameters ahead of its own.
 * DescribeSpecialOfferEvents registers the same member lists, so a field added to a class's
 * ParamMembers reaches both the description and the logged parameters.
 */
#include "game/store/offers/analytics/SpecialOfferEvents.h"

#include <stdexcept>

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/store/offers/model/SpecialOfferInterfaces.h"
#include "runtime/util/time/DateHelper.h"
#include "services/analytics/events/IAnalytics.h"

namespace VantrelModules::SpecialOffersCommon {

// Any value other than Automatic is reported as UserClick, so a new reason needs a branch of its
// own here.
std::string_view NameOf(FlowStartedReason reason) { return reason == FlowStartedReason::Automatic ? "Automatic" : "UserClick"; }

std::string_view NameOf(DeactivationReason reason) {
    switch (reason) {
    case DeactivationReason::Expiration: return "Expiration";
    case DeactivationReason::RewardGiven: return "RewardGiven";
    case DeactivationReason::Debug: return "Debug";
    }
    // Reached only by a value outside the cases above. With no default in the switch, a compiler
    // can warn when a new enumerator is not handled.
    return "";
}

namespace {

// Every class above the event contributes its parameters first.
template <class E, class... Bases>
std::vector<AE::EventParam> OfferEventParams(const E& event) {
    // Bases are appended in the order of the template arguments, and the event's own parameters
    // come last. For a buy event that means the basic offer fields, then the purchase fields, then
    // its own.
    std::vector<AE::EventParam> params;
    auto append = [&](std::vector<AE::EventParam> more) { params.insert(params.end(), more.begin(), more.end()); };
    (append(AE::ListParams(event, Bases::ParamMembers())), ...);
    append(AE::ListParams(event, E::ParamMembers()));
    return params;
}

template <class E, class Base>
void DescribeOfferEvent(core::reflection::Registry& registry) {
    // Describes only the members that E itself declares; the inherited ones are described once,
    // with their base classes.
    auto builder = registry.Class<E>();
    builder.template Base<Base>().Attribute(E::kEvent);
    AE::DescribeEventParams(builder, E::ParamMembers());
}

}  // namespace

std::vector<AE::EventParam> SpecialOfferActivatedEvent::Params() const { return OfferEventParams<SpecialOfferActivatedEvent, SpecialOfferBasicEvent>(*this); }
std::vector<AE::EventParam> SpecialOfferDeactivatedEvent::Params() const {
    return OfferEventParams<SpecialOfferDeactivatedEvent, SpecialOfferBasicEvent>(*this);
}
std::vector<AE::EventParam> SpecialOfferFlowStartedEvent::Params() const {
    return OfferEventParams<SpecialOfferFlowStartedEvent, SpecialOfferBasicEvent>(*this);
}
std::vector<AE::EventParam> SpecialOfferBuyStartedEvent::Params() const {
    // Both levels are named because ParamMembers of the purchase base lists only that class's
    // part; leaving one out would drop its fields from the log.
    return OfferEventParams<SpecialOfferBuyStartedEvent, SpecialOfferBasicEvent, SpecialOfferPurchaseBasicEvent>(*this);
}
std::vector<AE::EventParam> SpecialOfferBuyPurchasedEvent::Params() const {
    return OfferEventParams<SpecialOfferBuyPurchasedEvent, SpecialOfferBasicEvent, SpecialOfferPurchaseBasicEvent>(*this);
}
std::vector<AE::EventParam> SpecialOfferBuyAbortedEvent::Params() const {
    return OfferEventParams<SpecialOfferBuyAbortedEvent, SpecialOfferBasicEvent, SpecialOfferPurchaseBasicEvent>(*this);
}

// The two shared bases are described first, then the events that name them as Base. The buy events
// hang below the purchase base, which itself hangs below the basic one.
void DescribeSpecialOfferEvents(core::reflection::Registry& registry) {
    {
        auto basic = registry.Class<SpecialOfferBasicEvent>();
        basic.Base<AE::BasicEvent>();
        AE::DescribeEventParams(basic, SpecialOfferBasicEvent::ParamMembers());
    }
    {
        auto purchase = registry.Class<SpecialOfferPurchaseBasicEvent>();
        purchase.Base<SpecialOfferBasicEvent>();
        AE::DescribeEventParams(purchase, SpecialOfferPurchaseBasicEvent::ParamMembers());
    }
    DescribeOfferEvent<SpecialOfferActivatedEvent, SpecialOfferBasicEvent>(registry);
    DescribeOfferEvent<SpecialOfferDeactivatedEvent, SpecialOfferBasicEvent>(registry);
    DescribeOfferEvent<SpecialOfferFlowStartedEvent, SpecialOfferBasicEvent>(registry);
    DescribeOfferEvent<SpecialOfferBuyStartedEvent, SpecialOfferPurchaseBasicEvent>(registry);
    DescribeOfferEvent<SpecialOfferBuyPurchasedEvent, SpecialOfferPurchaseBasicEvent>(registry);
    DescribeOfferEvent<SpecialOfferBuyAbortedEvent, SpecialOfferPurchaseBasicEvent>(registry);
}

AnalyticsReporter::AnalyticsReporter(std::shared_ptr<AE::IAnalytics> analytics, std::shared_ptr<ISpecialOffersGlobalCoolDown> coolDown)
    : analytics(std::move(analytics)), coolDown(std::move(coolDown)) {
    // The this-> matters: the parameters have the same names and were moved from above, so testing
    // the bare name would find null and throw each time.
    if (!this->analytics) throw std::invalid_argument("analytics");
    if (!this->coolDown) throw std::invalid_argument("coolDown");
}

// Reads the cooldown on each call, so an event carries the value in force when it is logged.
runtime::util::DateTime AnalyticsReporter::CoolDownDate() {
    return runtime::util::DateHelper::GetDateTimeFromUnixTimestamp(coolDown->GetCoolDownTimeStamp());
}

void AnalyticsReporter::FillOffer(SpecialOfferBasicEvent& event, ISpecialOfferBase& offer) {
    event.FeatureInstanceId = offer.FeatureInstanceId();
    event.SpecialOfferType = offer.GetSpecialOfferType();
    event.AnalyticsId = offer.GetAnalyticsId();
    event.GlobalCooldownTimestamp = CoolDownDate();
    event.Location = offer.GetLocation();
}

// Purchase events are offer events too, so the offer fields are filled first and the purchase
// details are added to them.
void AnalyticsReporter::FillPurchase(SpecialOfferPurchaseBasicEvent& event, ISpecialOfferBase& offer, const OfferPurchaseParameters& purchase) {
    FillOffer(event, offer);
    event.OfferIndex = purchase.offerIndex;
    event.PurchaseType = purchase.purchaseType;
    event.IAPIdentifier = purchase.iapIdentifier;
    event.CoinPrice = purchase.coinPrice;
    event.Rewards = purchase.rewards;
}

void AnalyticsReporter::LogSpecialOfferFlowStarted(ISpecialOfferBase& offer, FlowStartedReason reason) {
    SpecialOfferFlowStartedEvent event;
    FillOffer(event, offer);
    // Logged as a name, so the reported value does not depend on the numbering of the enum.
    event.Reason = std::string(NameOf(reason));
    analytics->LogEvent(event);
}

void AnalyticsReporter::LogSpecialOfferActivated(ISpecialOfferBase& offer) {
    SpecialOfferActivatedEvent event;
    FillOffer(event, offer);
    analytics->LogEvent(event);
}

// Takes plain strings instead of an offer, so it can be called with no offer object at hand.
// FillOffer cannot be used for that reason, and a field added there has to be set here as well.
void AnalyticsReporter::LogSpecialOfferDeactivated(const std::string& featureInstanceId, const std::string& specialOfferType,
                                                   const std::string& analyticsId, DeactivationReason reason) {
    SpecialOfferDeactivatedEvent event;
    event.FeatureInstanceId = featureInstanceId;
    event.SpecialOfferType = specialOfferType;
    event.AnalyticsId = analyticsId;
    event.GlobalCooldownTimestamp = CoolDownDate();
    // No offer is passed in to ask for a location, so it is reported as empty.
    event.Location = std::string();
    event.Reason = std::string(NameOf(reason));
    analytics->LogEvent(event);
}

void AnalyticsReporter::LogSpecialOfferBuyStarted(ISpecialOfferBase& offer, const OfferPurchaseParameters& purchase) {
    SpecialOfferBuyStartedEvent event;
    FillPurchase(event, offer, purchase);
    analytics->LogEvent(event);
}

void AnalyticsReporter::LogSpecialOfferBuyPurchased(ISpecialOfferBase& offer, const OfferPurchaseParameters& purchase, bool deferredPurchase) {
    SpecialOfferBuyPurchasedEvent event;
    FillPurchase(event, offer, purchase);
    // Set only for this event; a started or aborted purchase carries no such flag.
    event.DeferredPurchase = deferredPurchase;
    analytics->LogEvent(event);
}

void AnalyticsReporter::LogSpecialOfferBuyAborted(ISpecialOfferBase& offer, const OfferPurchaseParameters& purchase) {
    SpecialOfferBuyAbortedEvent event;
    FillPurchase(event, offer, purchase);
    analytics->LogEvent(event);
}

}  // namespace VantrelModules::SpecialOffersCommon
