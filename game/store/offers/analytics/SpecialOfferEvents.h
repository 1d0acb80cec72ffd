// The special offers' analytics: the reasons a showing starts and an instance ends, the six
// events with their parameters, and the reporter that fills the offer's part of each.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/logging/ILogCategory.h"
#include "game/store/offers/fwd.h"
#include "runtime/util/time/DateTime.h"
#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/EventClass.h"

namespace core::reflection {
// Forward declarations are enough for this header: the registry is used by reference and the
// analytics service through a shared_ptr, so neither needs its full type here.
class Registry;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}

namespace VantrelModules::SpecialOffersCommon {

namespace AE = VantrelModules::Analytics;
using OfferAnalytics = VantrelModules::Analytics::VantrelAnalytics;

// Sent as the member's name.
enum class FlowStartedReason { Automatic = 0, UserClick = 1 };
enum class DeactivationReason { Expiration = 0, RewardGiven = 1, Debug = 2 };
// The reporter's methods take the enum while the events hold their reason as text, so these
// overloads are the step between the two. The result is a view, so keeping it in an event means
// copying it into a std::string.
std::string_view NameOf(FlowStartedReason reason);
std::string_view NameOf(DeactivationReason reason);

// Shared by the log category and the events' Category(), so editing it changes both. It views a
// literal, which lives as long as the program, so handing it out by value leaves nothing to
// dangle.
inline constexpr std::string_view kSpecialOffersCategory = "SpecialOffers";

// The module's log category.
class LogCategory final : public VantrelLogging::ILogCategory {
public:
    std::string_view CategoryName() const override { return kSpecialOffersCategory; }
};

// No event of its own: what every offer event says of the offer.
class SpecialOfferBasicEvent : public AE::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.SpecialOfferBasicEvent";
    // Pairs each parameter name with a pointer to the member that holds the value. A new parameter
    // needs both a field and an entry here; a field without an entry is missing from this list.
    // The pointers refer to the class and not to one event, so the function can be static.
    static auto ParamMembers() {
        using E = SpecialOfferBasicEvent;
        return std::make_tuple(AE::EventParamField("FeatureInstanceId", &E::FeatureInstanceId),
                               AE::EventParamField("SpecialOfferType", &E::SpecialOfferType), AE::EventParamField("AnalyticsId", &E::AnalyticsId),
                               AE::EventParamField("GlobalCooldownTimestamp", &E::GlobalCooldownTimestamp),
                               AE::EventParamField("Location", &E::Location));
    }
    std::string_view Category() const override { return kSpecialOffersCategory; }

    OfferAnalytics::RequiredParam<std::string> FeatureInstanceId;
    OfferAnalytics::RequiredParam<std::string> SpecialOfferType;
    OfferAnalytics::RequiredParam<std::string> AnalyticsId;
    // "gct" as a UTC date; the epoch while no offer was shown.
    OfferAnalytics::RequiredParam<runtime::util::DateTime> GlobalCooldownTimestamp;
    OfferAnalytics::RequiredParam<std::string> Location;
};

// No event of its own: what the purchase events add, as the offer screen supplies it.
class SpecialOfferPurchaseBasicEvent : public SpecialOfferBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.SpecialOfferPurchaseBasicEvent";
    // Lists the purchase members alone and hides the base's function of the same name, so whoever
    // needs the offer's parameters as well has to ask SpecialOfferBasicEvent too.
    static auto ParamMembers() {
        using E = SpecialOfferPurchaseBasicEvent;
        return std::make_tuple(AE::EventParamField("OfferIndex", &E::OfferIndex), AE::EventParamField("PurchaseType", &E::PurchaseType),
                               AE::EventParamField("IAPIdentifier", &E::IAPIdentifier), AE::EventParamField("CoinPrice", &E::CoinPrice),
                               AE::EventParamField("Rewards", &E::Rewards));
    }
    OfferAnalytics::RequiredParam<int> OfferIndex;
    // The offer type's name as text; an offer without metadata counts as IAP.
    OfferAnalytics::RequiredParam<std::string> PurchaseType;
    // Empty when the offer has no sale product.
    OfferAnalytics::RequiredParam<std::string> IAPIdentifier;
    // Filled whatever the purchase type. An offer whose coin price is empty or not a whole number
    // gives 0, so 0 alone does not mean that the offer was free.
    OfferAnalytics::RequiredParam<int> CoinPrice;
    // "500xCoin,2xBoosterShield"
    OfferAnalytics::RequiredParam<std::string> Rewards;
};

// Adds no parameter to those of the offer; its qualified name and attribute are what set it apart
// from its base.
class SpecialOfferActivatedEvent final : public SpecialOfferBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.SpecialOfferActivatedEvent";
    static constexpr OfferAnalytics::EventAttribute kEvent{"specialOfferActivated", true};
    // The empty tuple has to stay: without it the name ParamMembers would resolve to the base's
    // function, and the offer's parameters would be listed as this event's own.
    static auto ParamMembers() { return std::tuple<>(); }
    // The constant can be read from the type with no event at hand; this override gives the same
    // value to code that holds the event through a base class.
    OfferAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<AE::EventParam> Params() const override;
};

// Reported from plain ids and a reason, so unlike the other events it needs no offer object when
// it is logged.
class SpecialOfferDeactivatedEvent final : public SpecialOfferBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.SpecialOfferDeactivatedEvent";
    static constexpr OfferAnalytics::EventAttribute kEvent{"specialOfferDeactivated", true};
    // The parameter is called DeactivationReason but the member Reason: a member with the enum's
    // name would hide the enum inside this class.
    static auto ParamMembers() { return std::make_tuple(AE::EventParamField("DeactivationReason", &SpecialOfferDeactivatedEvent::Reason)); }
    OfferAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<AE::EventParam> Params() const override;
    OfferAnalytics::RequiredParam<std::string> Reason;
};

class SpecialOfferFlowStartedEvent final : public SpecialOfferBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.SpecialOfferFlowStartedEvent";
    static constexpr OfferAnalytics::EventAttribute kEvent{"specialOfferFlowStarted", true};
    // Here too the parameter's name differs from the member's, so renaming the member must leave
    // this string as it is.
    static auto ParamMembers() { return std::make_tuple(AE::EventParamField("FlowStartedReason", &SpecialOfferFlowStartedEvent::Reason)); }
    OfferAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<AE::EventParam> Params() const override;
    OfferAnalytics::RequiredParam<std::string> Reason;
};

// Through the purchase base it holds both the offer's parameters and those of the purchase, and
// adds none.
class SpecialOfferBuyStartedEvent final : public SpecialOfferPurchaseBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.SpecialOfferBuyStartedEvent";
    static constexpr OfferAnalytics::EventAttribute kEvent{"specialOfferBuyStarted", true};
    // Without this the inherited purchase list would pass for the event's own.
    static auto ParamMembers() { return std::tuple<>(); }
    OfferAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<AE::EventParam> Params() const override;
};

class SpecialOfferBuyPurchasedEvent final : public SpecialOfferPurchaseBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.SpecialOfferBuyPurchasedEvent";
    static constexpr OfferAnalytics::EventAttribute kEvent{"specialOfferBuyPurchased", true};
    // Holds the one parameter that the other two purchase events lack; the shared ones stay in the
    // two base classes.
    static auto ParamMembers() { return std::make_tuple(AE::EventParamField("DeferredPurchase", &SpecialOfferBuyPurchasedEvent::DeferredPurchase)); }
    OfferAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<AE::EventParam> Params() const override;
    // True when a pending purchase was found as the screen opened.
    OfferAnalytics::RequiredParam<bool> DeferredPurchase;
};

// Has the same fields as the started event, so the two differ in name and attribute and not in
// what they can say.
class SpecialOfferBuyAbortedEvent final : public SpecialOfferPurchaseBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.SpecialOffersCommon.SpecialOfferBuyAbortedEvent";
    static constexpr OfferAnalytics::EventAttribute kEvent{"specialOfferBuyAborted", true};
    static auto ParamMembers() { return std::tuple<>(); }
    OfferAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::vector<AE::EventParam> Params() const override;
};

void DescribeSpecialOfferEvents(core::reflection::Registry& registry);

// The purchase parameters, as the offer screen reads them from its offer.
struct OfferPurchaseParameters {
    // PurchaseParametersOf sets 0, as the offer has one place on its screen.
    int offerIndex = 0;
    std::string purchaseType;
    // With the store prefix, as GetIAPIdentifierNow returns it, and not the bare text from the
    // metadata.
    std::string iapIdentifier;
    int coinPrice = 0;
    // One entry per reward in metadata order; empty when there are none.
    std::string rewards;
};

// Offers are passed by non-const reference because their getters are not const: the first read of
// an offer fills its metadata cache.
class IAnalyticsReporter {
public:
    // Virtual so that a reporter can be destroyed through this interface.
    virtual ~IAnalyticsReporter() = default;
    virtual void LogSpecialOfferFlowStarted(ISpecialOfferBase& offer, FlowStartedReason reason) = 0;
    virtual void LogSpecialOfferActivated(ISpecialOfferBase& offer) = 0;
    // Location is empty here; the caller passes an empty analytics id.
    virtual void LogSpecialOfferDeactivated(const std::string& featureInstanceId, const std::string& specialOfferType,
                                            const std::string& analyticsId, DeactivationReason reason) = 0;
    // The purchase values come from the caller and not from the offer, so the events of one
    // purchase agree as long as the caller passes the same values to each.
    virtual void LogSpecialOfferBuyStarted(ISpecialOfferBase& offer, const OfferPurchaseParameters& purchase) = 0;
    // The caller has to know whether the purchase was a pending one; nothing in the purchase
    // parameters tells it.
    virtual void LogSpecialOfferBuyPurchased(ISpecialOfferBase& offer, const OfferPurchaseParameters& purchase, bool deferredPurchase) = 0;
    virtual void LogSpecialOfferBuyAborted(ISpecialOfferBase& offer, const OfferPurchaseParameters& purchase) = 0;
};

// Reads "gct" as it builds each event, so a showing's events carry that showing's own stamp.
class AnalyticsReporter final : public IAnalyticsReporter {
public:
    // std::invalid_argument without either.
    AnalyticsReporter(std::shared_ptr<AE::IAnalytics> analytics, std::shared_ptr<ISpecialOffersGlobalCoolDown> coolDown);
    void LogSpecialOfferFlowStarted(ISpecialOfferBase& offer, FlowStartedReason reason) override;
    void LogSpecialOfferActivated(ISpecialOfferBase& offer) override;
    void LogSpecialOfferDeactivated(const std::string& featureInstanceId, const std::string& specialOfferType, const std::string& analyticsId,
                                    DeactivationReason reason) override;
    void LogSpecialOfferBuyStarted(ISpecialOfferBase& offer, const OfferPurchaseParameters& purchase) override;
    void LogSpecialOfferBuyPurchased(ISpecialOfferBase& offer, const OfferPurchaseParameters& purchase, bool deferredPurchase) override;
    void LogSpecialOfferBuyAborted(ISpecialOfferBase& offer, const OfferPurchaseParameters& purchase) override;

private:
    // Takes the common base by reference, so one function serves every event type that is built
    // from an offer.
    void FillOffer(SpecialOfferBasicEvent& event, ISpecialOfferBase& offer);
    // Needs both sources: the offer for the base's parameters and the struct for the purchase's.
    void FillPurchase(SpecialOfferPurchaseBasicEvent& event, ISpecialOfferBase& offer, const OfferPurchaseParameters& purchase);
    // Not const and without a stored result: no field of this class keeps the date between events.
    runtime::util::DateTime CoolDownDate();

    // Both pointers are shared, so the reporter keeps the two services alive for as long as it
    // exists.
    std::shared_ptr<AE::IAnalytics> analytics;
    std::shared_ptr<ISpecialOffersGlobalCoolDown> coolDown;
};

}  // namespace VantrelModules::SpecialOffersCommon
