// The Android activity's notifications that the life cycle listens to.
#include "core/lifecycle/ActivityManager.h"

namespace VantrelModules::DeviceUtils {

namespace {

struct ActivityEvents {
    engine::Event<> resume;
    engine::Event<bool> windowFocusChanged;
};

ActivityEvents& Events() {
    static ActivityEvents events;
    return events;
}

}  // namespace

engine::Event<>& ActivityManager::onResumeEvent() { return Events().resume; }

engine::Event<bool>& ActivityManager::onWindowFocusChangedEvent() { return Events().windowFocusChanged; }

void ActivityManager::ResetForNewRun() {
    Events().resume.Clear();
    Events().windowFocusChanged.Clear();
}

}  // namespace VantrelModules::DeviceUtils
