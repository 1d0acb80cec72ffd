// Single instances guarded against a second construction, and settable singletons with a factory.
//
// SingleInstance<T> keeps a non-owning pointer to the object under construction; the object's
// owner keeps it alive. Destroying the registered object clears the registration, so the pointer
// never dangles, and ResetInstance clears it for tests and for the start-up reset.
#pragma once

#include "core/reflection/Registry.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

namespace runtime::util {

class SingleInstanceAlreadyInitialized : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The non-generic base (classes may also derive from it directly), through which the start-up reset finds every single-instance class.
class SingleInstanceBase {
public:
    virtual ~SingleInstanceBase() = default;

protected:
    SingleInstanceBase() = default;
    // "Namespace.Name" of a registered class, else the compiler's name of the class.
    static std::string FullClassName(const std::type_info& type);
    static void RegisterBase(core::reflection::Registry& registry);
};

template <typename T>
class SingleInstance : public SingleInstanceBase {
public:
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    static void ResetInstance() { registered = nullptr; }

    // Describes SingleInstance<T> (and the common base, once) in the registry, so the start-up
    // reset finds ResetInstance; T's own registration then names SingleInstance<T> as its base.
    static void Register(core::reflection::Registry& registry, std::string_view qualifiedName) {
        RegisterBase(registry);
        registry.Class<SingleInstance>(qualifiedName).template Base<SingleInstanceBase>().Abstract().StaticMethod(
            "ResetInstance", &SingleInstance::ResetInstance, core::reflection::Visibility::Private);
    }

protected:
    SingleInstance() {
        if (registered) throw SingleInstanceAlreadyInitialized("SingleInstance already initialized: type=" + FullClassName(typeid(T)));
        registered = this;
    }
    ~SingleInstance() override {
        if (registered == this) registered = nullptr;
    }

    // The registered object; read only after its construction has finished.
    static T* instance() { return static_cast<T*>(registered); }

private:
    // Kept as the base so that construction and destruction never treat a part-built object as a T.
    static inline SingleInstance* registered = nullptr;
};

// A settable static instance; CreateInstance replaces it with a new default-made T.
template <typename T>
class Singleton {
public:
    static std::shared_ptr<T> Instance() { return instance_; }
    static void SetInstance(std::shared_ptr<T> value) { instance_ = std::move(value); }
    static std::shared_ptr<T> CreateInstance() {
        instance_ = std::make_shared<T>();
        return instance_;
    }

private:
    static inline std::shared_ptr<T> instance_;
};

// Resets every registered concrete single-instance class by calling its static "ResetInstance"
// (found on the class or its bases); the application calls this once before the first scene.
class SingleInstanceRuntimeInitializer {
public:
    static void InvokeInitializeMethods(const core::reflection::Registry& registry = core::reflection::Registry::Current());
};

}  // namespace runtime::util
