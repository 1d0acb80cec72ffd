// ActivityManager: receives the Android activity's callbacks (resume, URL opened, new intent, window
// focus, permission result, memory trim) by method name on its persistent scene object
// "ActivityManager", and raises them as process-wide events. It can ignore the next resume when the
// game itself sent the player to another activity. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Event.h"
#include "platform/android/NativeMessages.h"

namespace VantrelModules::DeviceUtils {

class ActivityManager : public platform::android::NativeCallbackManager<ActivityManager> {
public:
    static constexpr const char* ObjectName = "ActivityManager";

    // Each accessor also makes the receiving object on the current engine, if there is one, so that
    // adding the first handler readies the callbacks.
    static engine::Event<>& onResumeEvent();
    static engine::Event<const std::string&>& onOpenUrlEvent();
    static engine::Event<>& onResumeNeverIgnoredEvent();
    static engine::Event<>& onNewIntentEvent();
    static engine::Event<bool>& onWindowFocusChangedEvent();
    static engine::Event<bool>& onRequestPermissionsResultEvent();
    static engine::Event<std::int32_t>& onTrimMemoryEvent();

    // Called just before the game opens another activity: the resume that brings the player back
    // raises only onResumeNeverIgnoredEvent.
    static void PushIgnoreNextOnResumeEventIfNoNewIntent();
    // One frame later (on the fiber pool) takes one push back, never below 0.
    static void PopIgnoreNextOnResumeEventIfNoNewIntent();
    static bool IgnoreNextOnResumeEventIfNoNewIntent();

    // The callbacks, as the activity plug-in delivers them.
    static void onResume();
    static void onOpenUrl(const std::string& url);
    static void onNewIntent(const std::string& extras);
    // Focus exactly when the text is "1".
    static void onWindowFocusChanged(const std::string& focus);
    // "True" or "False" in any case; another text is logged and raises nothing.
    static void onRequestPermissionsResult(const std::string& granted);
    // A decimal 32-bit level; another text is logged and raises nothing.
    static void onTrimMemory(const std::string& level);

    // Drops every handler and clears the counter, as at a new process start.
    static void ResetForNewRun();

    ActivityManager();
};

}  // namespace VantrelModules::DeviceUtils
