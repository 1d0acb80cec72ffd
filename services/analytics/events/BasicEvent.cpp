// Parameter texts in the invariant culture, and the parameters every event carries.
#include "services/analytics/events/BasicEvent.h"

#include "core/reflection/ClassBuilder.h"
#include "services/analytics/events/EventClass.h"
#include "runtime/util/time/DateTimeExtensions.h"

#include <array>
#include <charconv>
#include <cmath>

namespace VantrelModules::Analytics {

namespace {
// The one member list behind both AllParams and Describe, so the listed parameters and the
// registered properties keep the same order. A parameter added to the class but not here would be
// neither listed nor registered.
auto BasicEventMembers() {
    return std::make_tuple(EventParamField("AllActiveFeatureTypes", &BasicEvent::AllActiveFeatureTypes),
                           EventParamField("AllActiveFeatureInstances", &BasicEvent::AllActiveFeatureInstances),
                           EventParamField("UserLives", &BasicEvent::UserLives), EventParamField("LevelSessionId", &BasicEvent::LevelSessionId),
                           EventParamField("UserProgression", &BasicEvent::UserProgression),
                           EventParamField("UserProgressionWithGates", &BasicEvent::UserProgressionWithGates),
                           EventParamField("ConfigVersion", &BasicEvent::ConfigVersion), EventParamField("FlowLocation", &BasicEvent::FlowLocation),
                           EventParamField("Context", &BasicEvent::Context));
}
}  // namespace

// Params is virtual, so the derived event's own list comes first and the common parameters follow
// it.
std::vector<EventParam> BasicEvent::AllParams() const {
    std::vector<EventParam> params = Params();
    std::vector<EventParam> common = ListParams(*this, BasicEventMembers());
    // Both vectors are locals, so the entries are moved rather than copied.
    params.insert(params.end(), std::make_move_iterator(common.begin()), std::make_move_iterator(common.end()));
    return params;
}

void BasicEvent::Describe(core::reflection::Registry& registry) {
    auto builder = registry.Class<BasicEvent>().Base<AnalyticsEvent>().Abstract();
    DescribeEventParams(builder, BasicEventMembers());
}

// Picks the overload by the alternative the variant holds.
std::string EventParamText(const EventParamValue& value) {
    struct Text {
        std::string operator()(int v) const { return std::to_string(v); }
        // Without its own overload a bool would promote to int and read "1" or "0".
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(double v) const {
            std::array<char, 32> buffer{};
            // to_chars ignores the locale and writes the shortest text that reads back as the same
            // double: 0.5 gives "0.5", 2.0 gives "2". That takes at most 24 characters, so 32
            // suffice. It writes no terminator, hence the length from result.ptr.
            auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
            return std::string(buffer.data(), result.ptr);
        }
        // Unix seconds, as the record carries a date-time.
        std::string operator()(const runtime::util::DateTime& v) const { return (*this)(runtime::util::DateTimeExtensions::ToUtcEpoch(v)); }
    };
    return std::visit(Text{}, value);
}

}  // namespace VantrelModules::Analytics
