// Parameter texts in the invariant culture, and the parameters every event carries.
#include "services/analytics/events/BasicEvent.h"

#include <array>
#include <charconv>
#include <cmath>

namespace VantrelModules::Analytics {

std::vector<EventParam> BasicEvent::AllParams() const {
    std::vector<EventParam> params = Params();
    Add(params, "ConfigVersion", ConfigVersion);
    Add(params, "Context", Context);
    Add(params, "FlowLocation", FlowLocation);
    Add(params, "LevelSessionId", LevelSessionId);
    return params;
}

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
