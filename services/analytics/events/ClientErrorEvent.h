// ClientErrorEvent: "clientError", an unexpected situation that the caller handles without failing.
#pragma once

#include "services/analytics/events/BasicEvent.h"

#include <optional>
#include <string>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Analytics {

class ClientErrorEvent : public BasicEvent {
public:
    static constexpr std::string_view QualifiedName = "ClientErrorEvent";
    static constexpr VantrelAnalytics::EventAttribute kEvent{"clientError", true};
    static constexpr std::string_view kCategory = "Debug";
    static void Describe(core::reflection::Registry& registry);

    // Throws std::invalid_argument naming "errorName" (checked first) or "stackTrace" when one is
    // none; a none exception or data field stays without value.
    ClientErrorEvent(std::optional<std::string> errorName, std::optional<std::string> stackTrace,
                     std::optional<std::string> exception = std::nullopt, std::optional<std::string> data0 = std::nullopt,
                     std::optional<std::string> data1 = std::nullopt, std::optional<std::string> data2 = std::nullopt,
                     std::optional<std::string> data3 = std::nullopt, std::optional<std::string> data4 = std::nullopt,
                     std::optional<std::string> data5 = std::nullopt);

    VantrelAnalytics::OptionalParam<std::string> data0, data1, data2, data3, data4, data5;
    VantrelAnalytics::RequiredParam<std::string> errorName;
    // The full text of the caught exception, when there was one.
    VantrelAnalytics::OptionalParam<std::string> exception;
    VantrelAnalytics::RequiredParam<std::string> stackTrace;

    VantrelAnalytics::EventAttribute Attribute() const override { return kEvent; }
    std::string_view Category() const override { return kCategory; }
    std::vector<EventParam> Params() const override;
};

}  // namespace VantrelModules::Analytics
