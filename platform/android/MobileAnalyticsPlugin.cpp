// The mobile-analytics plug-in stand-in.
#include "platform/android/MobileAnalyticsPlugin.h"

#include "engine/scene/Engine.h"
#include "platform/android/PluginManager.h"

namespace platform::android {

namespace {

// A bundle keeps its entries in the order they were put, as one field per key plus the key list.
constexpr const char* kKeys = "keys";

void Put(JavaObject& bundle, const std::string& key, JavaValue value) {
    auto& keys = std::get<std::vector<std::string>>(bundle.fields[kKeys]);
    bool known = false;
    for (const std::string& k : keys) known = known || k == key;
    if (!known) keys.push_back(key);
    bundle.fields["value:" + key] = std::move(value);
}

}  // namespace

MobileAnalyticsPlugin& MobileAnalyticsPlugin::Current() { return engine::Engine::Current().RunState<MobileAnalyticsPlugin>(); }

void MobileAnalyticsPlugin::DefineClasses(JavaRuntime& runtime) {
    JavaClassDefinition& bundle = runtime.Define(BundleClassName);
    bundle.constructor = [](JavaObject& made, const JavaArgs& args) {
        if (!args.empty()) throw JavaException("java.lang.NoSuchMethodError: android.os.Bundle takes no arguments here");
        made.fields[kKeys] = std::vector<std::string>{};
    };
    bundle.methods["putString"] = [](JavaObject& self, const JavaArgs& args) {
        Put(self, JavaArg<std::string>(args, 0, "putString"), JavaArg<std::string>(args, 1, "putString"));
        return JavaValue{};
    };
    bundle.methods["putDouble"] = [](JavaObject& self, const JavaArgs& args) {
        Put(self, JavaArg<std::string>(args, 0, "putDouble"), JavaArg<double>(args, 1, "putDouble"));
        return JavaValue{};
    };

    JavaClassDefinition& plugin = runtime.Define(ClassName);
    plugin.methods["logEvent"] = [](JavaObject&, const JavaArgs& args) {
        MobileAnalyticsPlugin& self = MobileAnalyticsPlugin::Current();
        const std::string name = JavaArg<std::string>(args, 0, "logEvent");
        const JavaObjectPtr bundleObject = JavaArg<JavaObjectPtr>(args, 1, "logEvent");
        if (self.failure_) throw JavaException(*self.failure_);
        LoggedEvent logged{name, {}};
        if (bundleObject) {
            for (const std::string& key : bundleObject->Get<std::vector<std::string>>(kKeys)) {
                const JavaValue& value = bundleObject->Field("value:" + key);
                if (const auto* text = std::get_if<std::string>(&value)) logged.parameters.emplace_back(key, *text);
                else logged.parameters.emplace_back(key, std::get<double>(value));
            }
        }
        self.events_.push_back(std::move(logged));
        return JavaValue{};
    };
    PluginManager::Current().Register(ClassName, runtime.Make(ClassName));
}

}  // namespace platform::android
