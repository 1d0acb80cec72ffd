// The deep-linking plug-in stand-in.
#include "platform/android/DeepLinkingPlugin.h"

#include "engine/scene/Engine.h"
#include "platform/android/PluginManager.h"

namespace platform::android {

namespace {

// Defines three Java methods over a queue of links kept by the current engine's plug-in. Reading a
// link leaves it in place, so the game must call consume to reach the next one. This check runs
// first in each method, so a call with an argument raises like a missing Java method and changes
// nothing.
void TakesNoArguments(const JavaArgs& args, const char* method) {
    if (!args.empty()) throw JavaException(std::string("java.lang.NoSuchMethodError: ") + method + " takes no arguments");
}

}  // namespace

DeepLinkingPlugin& DeepLinkingPlugin::Current() { return engine::Engine::Current().RunState<DeepLinkingPlugin>(); }

void DeepLinkingPlugin::DefineClasses(JavaRuntime& runtime) {
    JavaClassDefinition& plugin = runtime.Define(ClassName);
    plugin.methods["hasDeepLink"] = [](JavaObject&, const JavaArgs& args) {
        TakesNoArguments(args, "hasDeepLink");
        return JavaValue(!Current().urls_.empty());
    };
    plugin.methods["getDeepLinkUrl"] = [](JavaObject&, const JavaArgs& args) {
        TakesNoArguments(args, "getDeepLinkUrl");
        const DeepLinkingPlugin& self = Current();
        // front() on an empty deque is undefined, so the empty case is handled first.
        return JavaValue(self.urls_.empty() ? std::string() : self.urls_.front());
    };
    plugin.methods["consume"] = [](JavaObject&, const JavaArgs& args) {
        TakesNoArguments(args, "consume");
        DeepLinkingPlugin& self = Current();
        // Counted before the queue is looked at, so a consume with no link waiting still shows in
        // consumeCalls().
        ++self.consumeCalls_;
        if (!self.urls_.empty()) self.urls_.pop_front();
        return JavaValue{};
    };
    PluginManager::Current().Register(ClassName, runtime.Make(ClassName));
}

}  // namespace platform::android
