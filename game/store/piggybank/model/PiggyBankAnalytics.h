// The piggy bank's two analytics events: the coins of a free or a paid emptying and the capacity
// before any increase.
#pragma once

#include <string_view>
#include <tuple>
#include <vector>

#include "services/analytics/events/BasicEvent.h"
#include "services/analytics/events/EventClass.h"

namespace core::reflection {
class Registry;
}

namespace VantrelModules::PiggyBank {

namespace AE = VantrelModules::Analytics;
using PiggyAnalytics = VantrelModules::Analytics::VantrelAnalytics;

// Common base that gives both events the same two parameters and the same category, so a derived
// event adds just its name and attribute.
class PiggyBankBasicEvent : public AE::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PiggyBank.PiggyBankBasicEvent";
    // Takes the coins first and the capacity second; both are plain ints, so swapped arguments
    // would still compile.
    PiggyBankBasicEvent(int content, int capacity) {
        Content = content;
        Capacity = capacity;
    }
    // The one list of parameters, read both for logging and for reflection. A parameter added to
    // the class needs an entry here to reach either of them.
    static auto ParamMembers() {
        using E = PiggyBankBasicEvent;
        return std::make_tuple(AE::EventParamField("Content", &E::Content), AE::EventParamField("Capacity", &E::Capacity));
    }
    std::string_view Category() const override { return "PiggyBank"; }
    std::vector<AE::EventParam> Params() const override;

    PiggyAnalytics::RequiredParam<int> Content;
    PiggyAnalytics::RequiredParam<int> Capacity;
};

// Logged by ClaimContent for a free opening, before the coins are emptied.
class PiggyBankContentClaimedEvent final : public PiggyBankBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PiggyBank.PiggyBankContentClaimedEvent";
    static constexpr PiggyAnalytics::EventAttribute kEvent{"piggyBankContentClaimed", true};
    using PiggyBankBasicEvent::PiggyBankBasicEvent;
    PiggyAnalytics::EventAttribute Attribute() const override { return kEvent; }
};

// Logged by ClaimContent for a paid opening, before the capacity is raised, so 300 coins in a jar
// of 1000 are reported as 300 and 1000.
class PiggyBankContentPurchasedEvent final : public PiggyBankBasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PiggyBank.PiggyBankContentPurchasedEvent";
    static constexpr PiggyAnalytics::EventAttribute kEvent{"piggyBankContentPurchased", true};
    using PiggyBankBasicEvent::PiggyBankBasicEvent;
    PiggyAnalytics::EventAttribute Attribute() const override { return kEvent; }
};

void DescribePiggyBankEvents(core::reflection::Registry& registry);

}  // namespace VantrelModules::PiggyBank
