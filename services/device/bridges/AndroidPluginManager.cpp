// The plug-in manager bridge.
#include "services/device/bridges/AndroidPluginManager.h"

#include "engine/console/Debug.h"
#include "engine/device/Application.h"
#include "engine/scene/Engine.h"

namespace VantrelModules::DeviceUtils {

namespace {

using platform::android::JavaClass;
using platform::android::JavaObjectPtr;

// The manager object of this run, asked for once, when the bridge is first used on Android.
struct ManagerState {
    ManagerState() {
        if (engine::Application::platform() == engine::RuntimePlatform::Android)
            manager = JavaClass(AndroidPluginManager::ManagerClassName).CallStatic<JavaObjectPtr>("instance");
    }
    JavaObjectPtr manager;
};

}  // namespace

JavaObjectPtr AndroidPluginManager::GetPlugin(std::string_view fullyQualifiedClassName) {
    const JavaObjectPtr& manager = engine::Engine::Current().RunState<ManagerState>().manager;
    JavaObjectPtr plugin = manager ? manager->Call<JavaObjectPtr>("getPlugin", fullyQualifiedClassName) : nullptr;
    if (!plugin) engine::Debug::LogError("Failed to get plugin named " + std::string(fullyQualifiedClassName));
    return plugin;
}

}  // namespace VantrelModules::DeviceUtils
