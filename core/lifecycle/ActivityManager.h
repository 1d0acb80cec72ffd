// The Android activity's notifications that the life cycle listens to; the activity bridge raises them
// on the main thread.
#pragma once

#include "engine/scene/Event.h"

namespace VantrelModules::DeviceUtils {

class ActivityManager {
public:
    // The activity resumed.
    static engine::Event<>& onResumeEvent();
    // The window gained (true) or lost (false) focus.
    static engine::Event<bool>& onWindowFocusChangedEvent();

    // Drops every handler, as at a new process start.
    static void ResetForNewRun();
};

}  // namespace VantrelModules::DeviceUtils
