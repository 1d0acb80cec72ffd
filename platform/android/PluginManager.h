// The maker's Android plug-in manager, as a stand-in: the class ClassName, whose static "instance"
// gives the manager, whose "getPlugin"(class name) gives the plug-in object of that class, or null
// for a class it does not know. The activity plug-in is known from the start.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/android/JavaObject.h"

namespace platform::android {

class PluginManager {
public:
    static constexpr const char* ClassName = "com.vantrel.android.PluginManager";

    // The current engine's manager.
    static PluginManager& Current();
    static void DefineClasses(JavaRuntime& runtime);

    // What "getPlugin" answers for a class name from now on.
    void Register(std::string className, JavaObjectPtr plugin) { plugins_[std::move(className)] = std::move(plugin); }
    void Unregister(std::string_view className);
    JavaObjectPtr Find(std::string_view className) const;

private:
    std::map<std::string, JavaObjectPtr, std::less<>> plugins_;
};

}  // namespace platform::android
