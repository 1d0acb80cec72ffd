// The plug-in manager stand-in.
#include "platform/android/PluginManager.h"

#include "engine/scene/Engine.h"

namespace platform::android {

namespace {

// The manager object's own class, which only "instance" makes.
constexpr const char* kManagerObjectClass = "com.vantrel.android.PluginManager$Instance";

}  // namespace

// Find and the classes defined below go through this, so each lookup reads the table of the engine
// that is current at that moment.
PluginManager& PluginManager::Current() { return engine::Engine::Current().RunState<PluginManager>(); }

// The key is found first and erased by iterator, so the string_view needs no std::string built
// from it. An unknown name changes nothing.
void PluginManager::Unregister(std::string_view className) {
    if (auto found = plugins_.find(className); found != plugins_.end()) plugins_.erase(found);
}

JavaObjectPtr PluginManager::Find(std::string_view className) const {
    auto found = plugins_.find(className);
    return found == plugins_.end() ? nullptr : found->second;
}

void PluginManager::DefineClasses(JavaRuntime& runtime) {
    JavaClassDefinition& manager = runtime.Define(kManagerObjectClass);
    // The receiver is ignored and the manager is looked up at the call, so the lambda holds no
    // pointer to one particular manager.
    manager.methods["getPlugin"] = [](JavaObject&, const JavaArgs& args) -> JavaValue {
        return PluginManager::Current().Find(JavaArg<std::string>(args, 0, "getPlugin"));
    };
    JavaClassDefinition& managerClass = runtime.Define(ClassName);
    managerClass.staticMethods["instance"] = [](const JavaArgs&) -> JavaValue {
        return JavaRuntime::Current().Make(kManagerObjectClass);
    };
}

}  // namespace platform::android
