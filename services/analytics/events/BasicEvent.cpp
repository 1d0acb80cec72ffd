// Parameter texts in the invariant culture.
#include "services/analytics/events/VantrelAnalytics.h"

#include <array>
#include <charconv>
#include <cmath>

namespace VantrelModules::Analytics {

std::string EventParamText(const EventParamValue& value) {
    struct Text {
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(double v) const {
            std::array<char, 32> buffer{};
            auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
            return std::string(buffer.data(), result.ptr);
        }
    };
    return std::visit(Text{}, value);
}

}  // namespace VantrelModules::Analytics
