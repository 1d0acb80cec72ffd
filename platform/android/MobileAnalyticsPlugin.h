// The maker's mobile-analytics Android plug-in, as a stand-in: its object (class ClassName, handed
// out by the plug-in manager) takes "logEvent"(name, bundle) and records the event with the bundle's
// entries. The platform's "android.os.Bundle" is defined with it: made with no arguments, it keeps
// what "putString" and "putDouble" put, in order.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/android/JavaObject.h"

namespace platform::android {

class MobileAnalyticsPlugin {
public:
    static constexpr const char* ClassName = "com.vantrel.android.analytics.MobileAnalyticsPlugin";
    static constexpr const char* BundleClassName = "android.os.Bundle";

    using Value = std::variant<std::string, double>;
    struct LoggedEvent {
        std::string name;
        std::vector<std::pair<std::string, Value>> parameters;
    };

    // The current engine's plug-in.
    static MobileAnalyticsPlugin& Current();
    static void DefineClasses(JavaRuntime& runtime);

    // From now on "logEvent" raises JavaException(message) (nothing: it records again).
    void FailLogEvent(std::optional<std::string> message) { failure_ = std::move(message); }
    const std::vector<LoggedEvent>& events() const { return events_; }

private:
    std::optional<std::string> failure_;
    std::vector<LoggedEvent> events_;
};

}  // namespace platform::android
