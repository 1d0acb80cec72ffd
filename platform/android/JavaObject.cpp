// The platform runtime stand-in: classes by name, objects, calls and their record.
#include "platform/android/JavaObject.h"

#include "engine/device/Application.h"
#include "engine/scene/Engine.h"
#include "platform/android/AndroidStandIns.h"

namespace platform::android {

std::string_view JavaTypeName(const JavaValue& value) {
    static constexpr std::string_view kNames[] = {"null", "boolean", "int", "long", "float", "String", "String[]", "object", "double"};
    static_assert(std::size(kNames) == std::variant_size_v<JavaValue>);
    return kNames[value.index()];
}

// ---- objects ----

JavaValue JavaObject::Invoke(std::string_view method, const JavaArgs& args) {
    JavaRuntime& runtime = JavaRuntime::Current();
    JavaRuntime::RequireAndroid(className() + "." + std::string(method));
    runtime.calls_.push_back({className(), std::string(method), args, false});
    auto found = definition_->methods.find(method);
    if (found == definition_->methods.end())
        throw JavaException("java.lang.NoSuchMethodError: no method " + std::string(method) + " in " + className());
    // Held for the call: the method may drop the last other reference to this object.
    const JavaObjectPtr self = shared_from_this();
    return found->second(*this, args);
}

const JavaValue& JavaObject::Field(std::string_view field) const {
    JavaRuntime::RequireAndroid(className() + "." + std::string(field));
    auto found = fields.find(field);
    if (found == fields.end())
        throw JavaException("java.lang.NoSuchFieldError: no field " + std::string(field) + " in " + className());
    return found->second;
}

// ---- the runtime ----

JavaRuntime::JavaRuntime() { DefineAndroidStandIns(*this); }

JavaRuntime& JavaRuntime::Current() { return engine::Engine::Current().RunState<JavaRuntime>(); }

void JavaRuntime::RequireAndroid(std::string_view what) {
    if (engine::Application::platform() != engine::RuntimePlatform::Android)
        throw JavaException("The platform runtime exists only on Android: " + std::string(what));
}

JavaClassDefinition& JavaRuntime::Define(std::string name) {
    auto definition = std::make_shared<JavaClassDefinition>();
    definition->name = name;
    JavaClassDefinition& made = *definition;
    classes_[std::move(name)] = std::move(definition);
    return made;
}

std::shared_ptr<const JavaClassDefinition> JavaRuntime::Find(std::string_view name) const {
    auto found = classes_.find(name);
    return found == classes_.end() ? nullptr : found->second;
}

std::shared_ptr<JavaClassDefinition> JavaRuntime::Require(std::string_view className) const {
    auto found = classes_.find(className);
    if (found == classes_.end()) throw JavaException("java.lang.ClassNotFoundException: " + std::string(className));
    return found->second;
}

JavaObjectPtr JavaRuntime::New(std::string_view className, const JavaArgs& args) {
    RequireAndroid(std::string("new ") + std::string(className));
    auto definition = Require(className);
    calls_.push_back({std::string(className), "<init>", args, false});
    if (!definition->constructor) throw JavaException("java.lang.InstantiationException: " + std::string(className));
    auto made = std::make_shared<JavaObject>(definition);
    definition->constructor(*made, args);
    return made;
}

void JavaRuntime::Release(const JavaObjectPtr& object) {
    if (object) calls_.push_back({object->className(), "<release>", {}, false});
}

JavaObjectPtr JavaRuntime::Make(std::string_view className) { return std::make_shared<JavaObject>(Require(className)); }

JavaValue JavaRuntime::InvokeStatic(std::string_view className, std::string_view method, const JavaArgs& args) {
    RequireAndroid(std::string(className) + "." + std::string(method));
    auto definition = Require(className);
    calls_.push_back({std::string(className), std::string(method), args, true});
    auto found = definition->staticMethods.find(method);
    if (found == definition->staticMethods.end())
        throw JavaException("java.lang.NoSuchMethodError: no static method " + std::string(method) + " in " +
                            std::string(className));
    return found->second(args);
}

JavaValue JavaRuntime::GetStatic(std::string_view className, std::string_view field) {
    RequireAndroid(std::string(className) + "." + std::string(field));
    auto definition = Require(className);
    auto found = definition->staticFields.find(field);
    if (found == definition->staticFields.end())
        throw JavaException("java.lang.NoSuchFieldError: no static field " + std::string(field) + " in " +
                            std::string(className));
    return found->second();
}

}  // namespace platform::android
