// AndroidPluginManager: the maker's plug-in manager, which hands out plug-in objects by their fully
// qualified platform class name. Reached only on Android; one manager object per run.
#pragma once

#include <string_view>

#include "platform/android/JavaObject.h"

namespace VantrelModules::DeviceUtils {

class AndroidPluginManager {
public:
    static constexpr const char* ManagerClassName = "com.vantrel.android.PluginManager";

    // The plug-in of that class, or none (logged as an error) when the manager does not know it or
    // there is no manager (away from Android).
    static platform::android::JavaObjectPtr GetPlugin(std::string_view fullyQualifiedClassName);
};

}  // namespace VantrelModules::DeviceUtils
