// VantrelAnalytics: the analytics module's event attribute and its required and optional parameter wrappers.
#pragma once

#include "runtime/util/time/DateTime.h"

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace VantrelModules::Analytics {

// One parameter's value as the analytics layer carries it: the five value types a column can hold.
using EventParamValue = std::variant<int, double, bool, std::string, runtime::util::DateTime>;

// Whether T is one of the five value types a parameter may carry. A wrapper of any other type
// compiles, so that a broken event class is refused at start-up with its name in the message.
template <class T>
inline constexpr bool IsEventParamValueType = std::is_same_v<T, int> || std::is_same_v<T, double> || std::is_same_v<T, bool> ||
                                              std::is_same_v<T, std::string> || std::is_same_v<T, runtime::util::DateTime>;

// The module's main class; here only the types that event classes are written with.
class VantrelAnalytics {
public:
    // Gives an event class its name as records carry it ("viewShown").
    struct EventAttribute {
        std::string_view EventName;
        bool ValidationRequired = true;
    };

    // A parameter value that was assigned, or none. T is int, double, bool, std::string or a
    // date-time; the event definitions refuse any other T at start-up.
    template <class T, bool IsRequired>
    class Param {
    public:
        using ValueType = T;
        static constexpr bool Required = IsRequired;

        Param() = default;
        Param(T value) : paramValue(std::move(value)) {}  // NOLINT: converts as the wrapper is meant to
        const std::optional<T>& GetValue() const { return paramValue; }
        bool HasValue() const { return paramValue.has_value(); }
        // The value in the invariant culture; empty without one.
        std::string ToString() const
            requires IsEventParamValueType<T>;

    private:
        std::optional<T> paramValue;
    };

    template <class T>
    using RequiredParam = Param<T, true>;
    template <class T>
    using OptionalParam = Param<T, false>;
};

std::string EventParamText(const EventParamValue& value);

template <class T, bool IsRequired>
std::string VantrelAnalytics::Param<T, IsRequired>::ToString() const
    requires IsEventParamValueType<T>
{
    return paramValue ? EventParamText(EventParamValue(*paramValue)) : std::string();
}

}  // namespace VantrelModules::Analytics

namespace VantrelModules::VantrelAnalyticsModule {

// Read by the event documentation, not by the logging.
struct EventCategoryAttribute {
    std::string_view Category;
};
struct EventDescriptionAttribute {
    std::string_view Description;
};
struct EventPropertyDescriptionAttribute {
    std::string_view Description;
};
// Marks a parameter that holds personal data.
struct PersonalDataAttribute {};

}  // namespace VantrelModules::VantrelAnalyticsModule
