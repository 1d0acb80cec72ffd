// The maker's crash-reporting Android plug-in, as a stand-in: its object (class ClassName, handed out
// by the plug-in manager) answers "getPreferencesAsJson" with the run's stored preferences as one
// JSON object of names to values, and records the four calls that force a native crash without
// crashing anything.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/android/JavaObject.h"

namespace platform::android {

class CrashReportingPlugin {
public:
    static constexpr const char* ClassName = "com.vantrel.android.crashreporting.CrashReportingPlugin";

    // The current engine's plug-in.
    static CrashReportingPlugin& Current();
    static void DefineClasses(JavaRuntime& runtime);

    // From now on "getPreferencesAsJson" answers this text (nothing: the stored preferences again).
    void AnswerPreferences(std::optional<std::string> json) { preferences_ = std::move(json); }
    // From now on "getPreferencesAsJson" raises JavaException(message) (nothing: it answers again).
    void FailPreferences(std::optional<std::string> message) { failure_ = std::move(message); }
    // The force-crash calls received, by method name, in order.
    const std::vector<std::string>& forcedCrashes() const { return forcedCrashes_; }

    // The engine's stored preferences as a compact JSON object, names in sorted order; numbers as
    // numbers, texts as strings.
    static std::string PreferencesAsJson();

private:
    JavaValue Handle(const std::string& method);

    std::optional<std::string> preferences_;
    std::optional<std::string> failure_;
    std::vector<std::string> forcedCrashes_;
};

}  // namespace platform::android
