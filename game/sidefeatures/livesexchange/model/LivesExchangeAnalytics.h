// The lives exchange's analytics names and its two events, which carry the common parameters only.
#pragma once

#include "core/reflection/fwd.h"
#include "services/analytics/events/BasicEvent.h"

#include <string_view>
#include <vector>

namespace VantrelModules::LivesExchange {

// The two event names feed the kEvent attributes of the classes below, so a name is changed here
// and nowhere else. They are views of string literals, which live as long as the program, so the
// attributes can be built from them at compile time.
struct LivesExchangeAnalyticsConstants {
    static constexpr std::string_view LIFE_SENT_EVENT_NAME = "livesExchangeLifeSent";
    static constexpr std::string_view LIFE_REQUESTED_EVENT_NAME = "livesExchangeLifeRequested";
    static constexpr std::string_view SEND_LIVES_REWARD_CLAIMED = "livesExchangeSendLivesRewardClaimed";
    static constexpr std::string_view INBOX_ITEM_CLAIMED = "livesExchangeInboxItemClaimed";
};

// The static constants serve code that knows the type, such as the registration template; the
// virtual overrides hand the same values to code that holds only a BasicEvent.
class LivesExchangeLifeSentEvent final : public Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.LivesExchange.LivesExchangeLifeSentEvent";
    static constexpr Analytics::VantrelAnalytics::EventAttribute kEvent{LivesExchangeAnalyticsConstants::LIFE_SENT_EVENT_NAME, true};
    static constexpr std::string_view kCategory = "LivesExchange";
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCategory; }
    std::vector<Analytics::EventParam> Params() const override { return {}; }
};

// A class of its own rather than a flag on the sent event, because kEvent is static and one type
// can therefore carry only one event name. Both share the category, so they differ by name alone.
class LivesExchangeLifeRequestedEvent final : public Analytics::BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.LivesExchange.LivesExchangeLifeRequestedEvent";
    static constexpr Analytics::VantrelAnalytics::EventAttribute kEvent{LivesExchangeAnalyticsConstants::LIFE_REQUESTED_EVENT_NAME, true};
    static constexpr std::string_view kCategory = "LivesExchange";
    Analytics::VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCategory; }
    std::vector<Analytics::EventParam> Params() const override { return {}; }
};

// The two events and the settings-free types of the model, for the type registry.
void RegisterLivesExchangeTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::LivesExchange
