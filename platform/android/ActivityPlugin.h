// The maker's Android activity plug-in, as a stand-in a test steers. Its object (class ClassName,
// handed out by the plug-in manager) answers the device facts, identifiers, package queries,
// permissions and locale by method name; the storage queries are static methods of the class.
//
// Default answers: the package name, version code and version name are the engine's application
// facts at the time of the call; the model is the engine's device model; the rest are fixed texts
// of a plausible device. Answer() replaces one, Fail() makes a method raise. The callbacks the
// activity sends ("onResume", "onNewIntent", ...) go by method name to the object CallbackObject.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaObject.h"

namespace platform::android {

class ActivityPlugin {
public:
    static constexpr const char* ClassName = "com.vantrel.android.ActivityPlugin";
    // Where the activity's callbacks go: the game's activity manager object.
    static constexpr const char* CallbackObject = "ActivityManager";

    // The current engine's plug-in.
    static ActivityPlugin& Current();
    static void DefineClasses(JavaRuntime& runtime);

    // From now on `method` answers `value` (for a void method, nothing changes but the record).
    void Answer(std::string method, JavaValue value);
    // From now on `method` raises JavaException(message).
    void Fail(std::string method, std::string message);
    // Back to the default answer.
    void Restore(std::string_view method);
    // What `method` answers now.
    JavaValue AnswerOf(std::string_view method);

    // Sends a callback as the activity does: `method` with `text`, to CallbackObject, delivered on
    // the main thread at the engine's next queue step.
    void SendCallback(std::string method, std::string text = {}) const;

    // Packages "isPackageInstalled" finds, permissions "checkSelfPermission" finds granted.
    std::set<std::string> installedPackages;
    std::set<std::string> grantedPermissions;
    // Recorded: each "launchOtherApp" (package, then the URL when one was given) and each
    // "requestPermissions" (the permissions, then the request code as text).
    std::vector<std::vector<std::string>> launchedApps;
    std::vector<std::vector<std::string>> permissionRequests;

private:
    JavaValue Handle(std::string_view method, const JavaArgs& args);

    std::map<std::string, JavaValue, std::less<>> answers_;
    std::map<std::string, std::string, std::less<>> failures_;
};

}  // namespace platform::android
