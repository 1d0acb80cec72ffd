// The platform runtime that Android code is reached through, as a stand-in: platform classes by
// fully qualified name, their objects, and calls by method name with instance and static calls and
// field reads. Game code calls it the way the engine's bridge to the platform runtime is called:
//
//   auto activity = JavaClass("engine.android.Player").GetStatic<JavaObjectPtr>("currentActivity");
//   std::string package = activity->Call<std::string>("getPackageName");
//
// Every call fails with JavaException away from Android (the engine's platform), for an unknown
// class, method or field, and for a result of another type than the one asked for; errors that a
// platform method raises reach the caller as they were raised.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace platform::android {

class JavaObject;
using JavaObjectPtr = std::shared_ptr<JavaObject>;

// A value crossing into or out of the platform runtime. Null and "no result" are std::monostate.
// A C++ double converts to float, as the bridge's single-precision calls take it; a method that takes
// a double ("putDouble") is given JavaValue(std::in_place_type<double>, x).
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, float, std::string,
                               std::vector<std::string>, JavaObjectPtr, double>;
using JavaArgs = std::vector<JavaValue>;

class JavaException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "null", "int", "string", ... for messages.
std::string_view JavaTypeName(const JavaValue& value);

// A platform class: how its objects are made, their methods, and its static methods and fields.
struct JavaClassDefinition {
    using Method = std::function<JavaValue(JavaObject& self, const JavaArgs& args)>;
    using StaticMethod = std::function<JavaValue(const JavaArgs& args)>;
    using Constructor = std::function<void(JavaObject& made, const JavaArgs& args)>;
    // Read at each access, so a steered fact shows at once.
    using StaticField = std::function<JavaValue()>;

    std::string name;
    Constructor constructor;  // none: the class cannot be made with `new`
    std::map<std::string, Method, std::less<>> methods;
    std::map<std::string, StaticMethod, std::less<>> staticMethods;
    std::map<std::string, StaticField, std::less<>> staticFields;
};

// One call that reached the runtime, for tests.
struct JavaCall {
    std::string className;
    std::string method;
    JavaArgs args;
    bool isStatic = false;
};

namespace detail {

template <class T>
JavaValue ToJava(T&& value) {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t>) return std::monostate{};
    else if constexpr (std::is_same_v<V, bool>) return value;
    else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*>) return std::string(value);
    else if constexpr (std::is_same_v<V, std::string_view>) return std::string(value);
    else if constexpr (std::is_same_v<V, long long> || std::is_same_v<V, long> || std::is_same_v<V, std::int64_t>)
        return static_cast<std::int64_t>(value);
    else if constexpr (std::is_integral_v<V>) return static_cast<std::int32_t>(value);
    else if constexpr (std::is_same_v<V, double>) return static_cast<float>(value);
    else if constexpr (std::is_convertible_v<V, JavaObjectPtr> && !std::is_same_v<V, JavaValue>) return JavaObjectPtr(value);
    else return JavaValue(std::forward<T>(value));
}

template <class... A>
JavaArgs Args(A&&... args) {
    JavaArgs out;
    out.reserve(sizeof...(A));
    (out.push_back(ToJava(std::forward<A>(args))), ...);
    return out;
}

// The value as R, or JavaException naming what it was. An int widens to a long; null reads as an
// absent object.
template <class R>
R FromJava(const JavaValue& value, std::string_view what) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_same_v<R, JavaValue>) {
        return value;
    } else {
        if constexpr (std::is_same_v<R, std::int64_t>)
            if (const auto* narrow = std::get_if<std::int32_t>(&value)) return *narrow;
        if constexpr (std::is_same_v<R, JavaObjectPtr>)
            if (std::holds_alternative<std::monostate>(value)) return nullptr;
        if (const R* exact = std::get_if<R>(&value)) return *exact;
        throw JavaException(std::string(what) + " gave " + std::string(JavaTypeName(value)) + ", not the type asked for");
    }
}

}  // namespace detail

// Argument `index` of a call as T, for the stand-ins' methods; JavaException when it is missing or
// of another type.
template <class T>
T JavaArg(const JavaArgs& args, std::size_t index, std::string_view method) {
    if (index >= args.size())
        throw JavaException(std::string(method) + " takes more arguments than the " + std::to_string(args.size()) + " given");
    return detail::FromJava<T>(args[index], std::string(method) + " argument " + std::to_string(index));
}

// An object of a platform class, with fields of its own.
class JavaObject : public std::enable_shared_from_this<JavaObject> {
public:
    explicit JavaObject(std::shared_ptr<const JavaClassDefinition> definition) : definition_(std::move(definition)) {}
    // Polymorphic: a plug-in tells a runnable callback (JavaRunnable.h) from other objects.
    virtual ~JavaObject() = default;

    const std::string& className() const { return definition_->name; }
    JavaValue Invoke(std::string_view method, const JavaArgs& args);
    template <class R = void, class... A>
    R Call(std::string_view method, A&&... args) {
        return detail::FromJava<R>(Invoke(method, detail::Args(std::forward<A>(args)...)), className() + "." + std::string(method));
    }
    template <class R>
    R Get(std::string_view field) const {
        return detail::FromJava<R>(Field(field), className() + "." + std::string(field));
    }
    // Throws JavaException for a field the object does not have.
    const JavaValue& Field(std::string_view field) const;
    bool HasField(std::string_view field) const { return fields.find(field) != fields.end(); }

    std::map<std::string, JavaValue, std::less<>> fields;

private:
    std::shared_ptr<const JavaClassDefinition> definition_;
};

// The platform runtime of one run: a new engine starts with the platform's classes and the
// plug-in stand-ins defined afresh (see AndroidStandIns.h).
class JavaRuntime {
public:
    JavaRuntime();
    // The current engine's runtime.
    static JavaRuntime& Current();

    // Adds or replaces a class.
    JavaClassDefinition& Define(std::string name);
    std::shared_ptr<const JavaClassDefinition> Find(std::string_view name) const;

    // `new className(args)`.
    JavaObjectPtr New(std::string_view className, const JavaArgs& args);
    JavaValue InvokeStatic(std::string_view className, std::string_view method, const JavaArgs& args);
    JavaValue GetStatic(std::string_view className, std::string_view field);
    // An object of a class that has no public constructor (a system service, the activity).
    JavaObjectPtr Make(std::string_view className);

    // Drops the caller's reference to a platform object, as the bridge's disposal of a local
    // reference does; recorded as the call "<release>" on the object's class.
    void Release(const JavaObjectPtr& object);

    // Every call that reached the runtime, in order.
    const std::vector<JavaCall>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    friend class JavaObject;
    static void RequireAndroid(std::string_view what);
    std::shared_ptr<JavaClassDefinition> Require(std::string_view className) const;

    std::map<std::string, std::shared_ptr<JavaClassDefinition>, std::less<>> classes_;
    std::vector<JavaCall> calls_;
};

// A platform class by name, for static calls and field reads and for `new`.
class JavaClass {
public:
    explicit JavaClass(std::string name) : name_(std::move(name)) {}

    template <class R = void, class... A>
    R CallStatic(std::string_view method, A&&... args) const {
        return detail::FromJava<R>(
            JavaRuntime::Current().InvokeStatic(name_, method, detail::Args(std::forward<A>(args)...)),
            name_ + "." + std::string(method));
    }
    template <class R>
    R GetStatic(std::string_view field) const {
        return detail::FromJava<R>(JavaRuntime::Current().GetStatic(name_, field), name_ + "." + std::string(field));
    }
    template <class... A>
    JavaObjectPtr New(A&&... args) const {
        return JavaRuntime::Current().New(name_, detail::Args(std::forward<A>(args)...));
    }
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

}  // namespace platform::android
