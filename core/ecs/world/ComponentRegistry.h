// The component type registry: every registered component class gets a dense id, 0, 1, 2, …
// in registration order, and is known by its unqualified class name from the type registry.
//
// A component class names itself once, beside its definition:
//
//   class Health : public ECS::Component<Health> {
//   public:
//       static constexpr std::string_view QualifiedName = "Match3.Health";
//       int Hitpoints = 0;
//       // Optional: its JSON properties (the serializer reads JsonSerializable names).
//       static void Describe(core::reflection::ClassBuilder<Health>& c) {
//           c.Property("Hitpoints", &Health::Hitpoints, JsonSerializable("Hitpoints"));
//       }
//   };
//
// and a library's registration function registers its classes in order with Register<T>().
// One registry is current per run (ComponentRegistry::Current()); tests install their own with
// ScopedComponentRegistry, after the type registry they describe their classes in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/ecs/world/Component.h"
#include "core/reflection/Registry.h"

namespace ECS {

// Asking for a class, id or name that is not a registered component.
class ComponentLookupError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class ComponentRegistry {
public:
    ComponentRegistry();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    static ComponentRegistry& Current();
    // Installs `registry` as current (nullptr restores the process-wide one); returns the previous.
    static ComponentRegistry* SetCurrent(ComponentRegistry* registry);
    // Forgets every class; entities and systems made before are not to be used afterwards.
    void Reset();

    // Gives T the next id, describing it in the current type registry when it is not there
    // yet (with its parameterless constructor and, when T has one, its Describe). Throws
    // std::logic_error once an entity or system has sized its arrays by the count.
    template <class T> int Register() {
        static_assert(!std::is_abstract_v<T>, "abstract component classes get no id");
        static_assert(std::is_base_of_v<Component<T>, T>, "a component class derives from Component<itself>");
        auto& types = core::reflection::Registry::Current();
        const core::reflection::TypeInfo* type = types.Find(typeid(T));
        if (!type || !type->registered) {
            auto builder = types.Class<T>().template Constructor<>();
            if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
            type = builder.Entry();
        }
        return Add(type, typeid(T), [] { return std::make_shared<T>(); },
                   [](void* instance) -> IComponent* { return static_cast<T*>(instance); });
    }

    // The count; reading it completes the registry (arrays are sized by it).
    int NumberOfComponents();
    int GetTypeIndex(const core::reflection::TypeInfo* type) const;
    int GetTypeIndex(std::type_index type) const;
    const core::reflection::TypeInfo* GetTypeFromIndex(int id) const;
    // The unqualified class name ("Health").
    const std::string& GetName(int id) const;
    // The first id in id order whose class has that unqualified name, or -1.
    int FindByName(std::string_view name) const;
    std::shared_ptr<IComponent> CreateComponent(int id) const;
    // The component held by a value of a registered component class, or nullptr.
    IComponent* AsComponent(const core::reflection::Value& value) const;
    // Whether `id` is a registered id.
    bool IsValid(int id) const { return id >= 0 && id < static_cast<int>(entries_.size()); }

    // Changes whenever the set of classes may have changed (a new registry, a reset), so
    // caches keyed by it stay right across runs.
    std::uint64_t Epoch() const { return epoch_; }

    template <class T> int Id() {
        static std::uint64_t cachedEpoch = 0;
        static int cachedId = -1;
        if (cachedEpoch != epoch_) {
            cachedId = GetTypeIndex(std::type_index(typeid(T)));
            cachedEpoch = epoch_;
        }
        return cachedId;
    }

private:
    struct Entry {
        const core::reflection::TypeInfo* type;
        std::type_index cppType;
        std::function<std::shared_ptr<IComponent>()> create;
        IComponent* (*upcast)(void* instance);
    };
    int Add(const core::reflection::TypeInfo* type, std::type_index cppType,
            std::function<std::shared_ptr<IComponent>()> create, IComponent* (*upcast)(void*));
    const Entry& EntryAt(int id) const;

    std::vector<Entry> entries_;
    std::unordered_map<std::type_index, int> byCppType_;
    std::unordered_map<const core::reflection::TypeInfo*, int> byType_;
    std::uint64_t epoch_;
    bool complete_ = false;
};

// The registry's static face, as component code reads it.
class ComponentHelper {
public:
    static int NumberOfComponents() { return ComponentRegistry::Current().NumberOfComponents(); }
    template <class T> static int Id() { return ComponentRegistry::Current().Id<T>(); }
    static int GetTypeIndex(const core::reflection::TypeInfo* type) { return ComponentRegistry::Current().GetTypeIndex(type); }
    static const core::reflection::TypeInfo* GetTypeFromIndex(int id) { return ComponentRegistry::Current().GetTypeFromIndex(id); }
    static std::shared_ptr<IComponent> CreateComponent(int id) { return ComponentRegistry::Current().CreateComponent(id); }
};

// Installs a fresh registry as current for its lifetime and restores the previous one.
class ScopedComponentRegistry {
public:
    ScopedComponentRegistry() : previous_(ComponentRegistry::SetCurrent(&registry_)) {}
    ~ScopedComponentRegistry() { ComponentRegistry::SetCurrent(previous_); }
    ScopedComponentRegistry(const ScopedComponentRegistry&) = delete;
    ScopedComponentRegistry& operator=(const ScopedComponentRegistry&) = delete;
    ComponentRegistry& Get() { return registry_; }
    ComponentRegistry* operator->() { return &registry_; }

private:
    ComponentRegistry registry_;
    ComponentRegistry* previous_;
};

} // namespace ECS
