// ClientErrorEvent: "clientError", an unexpected situation that the caller handles without failing.
#pragma once

#include "services/analytics/events/BasicEvent.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::Analytics {

// Its record carries its own nine parameters only (s_param1 to s_param9): the class is registered
// without a base, so the common parameters of BasicEvent never take its columns. It stays a
// BasicEvent in C++ so that the decorators of the game that fill every event still see it.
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
    // With a caught exception, whose full text (type and message) becomes "exception"; a null
    // exception leaves it without value.
    ClientErrorEvent(std::optional<std::string> errorName, std::optional<std::string> stackTrace, const std::exception_ptr& exception,
                     std::optional<std::string> data0 = std::nullopt, std::optional<std::string> data1 = std::nullopt,
                     std::optional<std::string> data2 = std::nullopt, std::optional<std::string> data3 = std::nullopt,
                     std::optional<std::string> data4 = std::nullopt, std::optional<std::string> data5 = std::nullopt);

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
