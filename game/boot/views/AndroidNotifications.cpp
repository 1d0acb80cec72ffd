/*
 * Forwards notification calls by method name to a Java plug-in object. Each call goes through
 * Plugin(), which fetches the object once per engine run and gives null off Android or when there
 * is none. The class name is a process-wide setting read only at that fetch, so it has to be set
 * before the first notification call of a run.
 */
#include "game/boot/views/AndroidNotifications.h"

#include "engine/device/Application.h"
#include "engine/scene/Engine.h"
#include "platform/android/JavaObject.h"
#include "services/device/bridges/AndroidPluginManager.h"

namespace Fablewick {

namespace {

std::string& ClassNameSetting() {
    static std::string name = AndroidNotifications::kDefaultPluginClassName;
    return name;
}

// The plug-in of this run, fetched (and its channel made) on first use on Android.
struct PluginState {
    // Kept apart from the pointer so that a fetch that found nothing is remembered too.
    bool fetched = false;
    platform::android::JavaObjectPtr plugin;
};

platform::android::JavaObject* Plugin() {
    if (engine::Application::platform() != engine::RuntimePlatform::Android) return nullptr;
    PluginState& state = engine::Engine::Current().RunState<PluginState>();
    if (!state.fetched) {
        // Set before the fetch: a null result is not retried on later calls in this run.
        state.fetched = true;
        state.plugin = VantrelModules::DeviceUtils::AndroidPluginManager::GetPlugin(ClassNameSetting());
        if (state.plugin) state.plugin->Call("createNotificationChannel");
    }
    return state.plugin.get();
}

}  // namespace

// Once the plug-in is fetched, a new name shows in PluginClassName() but leaves the held object as
// it is.
void AndroidNotifications::SetPluginClassName(std::string className) { ClassNameSetting() = std::move(className); }

const std::string& AndroidNotifications::PluginClassName() { return ClassNameSetting(); }

int AndroidNotifications::ScheduleNotification(std::int64_t secondsFromNow, const std::string& subtitle, const std::string& tickerText) {
    platform::android::JavaObject* plugin = Plugin();
    return plugin ? plugin->Call<std::int32_t>("scheduleNotification", secondsFromNow, subtitle, tickerText) : -1;
}

void AndroidNotifications::CancelNotification(int id) {
    if (platform::android::JavaObject* plugin = Plugin()) plugin->Call("cancelNotification", static_cast<std::int32_t>(id));
}

void AndroidNotifications::UpdateNotification(int id, std::int64_t secondsFromNow, const std::string& subtitle, const std::string& tickerText) {
    if (platform::android::JavaObject* plugin = Plugin())
        plugin->Call("updateNotification", static_cast<std::int32_t>(id), secondsFromNow, subtitle, tickerText);
}

}  // namespace Fablewick
