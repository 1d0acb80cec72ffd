// Registry: the system's own description of its classes, filled by explicit registration.
//
// One registry is current per run (Registry::Current()); tests install their own with
// ScopedRegistry. Each library fills it from one registration function that start-up
// calls in a fixed order; declaration order within a code unit is registration order.
//
// A registered class describes itself beside its definition: it names itself once,
//
//   static constexpr std::string_view QualifiedName = "Game.Modules.MyBuilder";
//
// and, when there is more to say than the name, has `static void Describe(Registry&)`
// that starts with Class<T>() or Interface<T>(). A library's registration function only
// calls these, class after class; the order of the calls is the order of the entries.
//
// Registration is single-threaded, at start-up. Afterwards readers may use the registry
// from any thread: the only later change is an entry made on the first mention of a std
// type or an unregistered class, and that is locked.
//
// Naming: registered classes use dotted namespaces ("VantrelModules.Foundation"); std
// types made on first mention are named "int32", "string", "std.vector<int32>" and so on.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/reflection/TypeInfo.h"
#include "core/reflection/Value.h"
#include "engine/containers/StringMap.h"

namespace core::reflection {

class DuplicateRegistration : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Registry {
public:
    Registry();
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The registry of this run: the one installed by SetCurrent, else a process-wide one.
    static Registry& Current();
    // Installs `registry` as current (nullptr restores the process-wide one); returns the
    // previous one. Values and entries of a registry die with it.
    static Registry* SetCurrent(Registry* registry);
    // Forgets every entry and code unit; pointers into the registry dangle afterwards.
    void Reset();

    // Code units, listed in the order they were added. A name without a comma gets a
    // neutral identity ("Name, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null").
    // Adding a unit that exists returns the existing one.
    const AssemblyInfo& AddAssembly(std::string_view fullNameOrName);
    // By unit name (the part before the comma) or by full name.
    const AssemblyInfo* FindAssembly(std::string_view name) const;
    std::vector<const AssemblyInfo*> Assemblies() const;
    // The unit that following Class/Interface/Enum/Describe calls put their types in;
    // added when missing.
    Registry& UseAssembly(std::string_view fullNameOrName);

    // Registers class T under "Namespace.Name" (the part after the last dot is the
    // simple name). Throws DuplicateRegistration when T is registered already.
    template <class T> ClassBuilder<T> Class(std::string_view qualifiedName);
    template <class T> ClassBuilder<T> Interface(std::string_view qualifiedName);
    // The same under the class's own T::QualifiedName. A class that inherited the constant
    // instead of declaring its own would take its base's name: DuplicateRegistration.
    template <class T> ClassBuilder<T> Class() {
        RequireNameUnclaimed(T::QualifiedName, typeid(T));
        return Class<T>(T::QualifiedName);
    }
    template <class T> ClassBuilder<T> Interface() {
        RequireNameUnclaimed(T::QualifiedName, typeid(T));
        return Interface<T>(T::QualifiedName);
    }
    template <class E> EnumBuilder<E> Enum(std::string_view qualifiedName);
    // An entry with no C++ type behind it (an open generic definition, a foreign class).
    ClassBuilder<void> Describe(std::string_view qualifiedName);

    // The entry of T, made on first mention when T is not registered (std types get their
    // container operations). std::shared_ptr<U> and cv/ref qualifiers name U's entry.
    template <class T> const TypeInfo* TypeOf();
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo* FindByFullName(std::string_view fullName) const;
    // Every entry in the order it was made.
    std::vector<const TypeInfo*> Types() const;
    // Names this registry's entries: a new registry and every Reset take a number never
    // used before, so a cache that remembers entries of this number is still good.
    std::uint64_t Epoch() const { return epoch_.load(std::memory_order_relaxed); }

    // Used by the builders: registers `entry` (an entry of this registry) in the current
    // unit and names it, or throws when it was registered already.
    TypeInfo& BeginRegistration(TypeInfo* entry, std::string_view qualifiedName, TypeKind kind);
    void MoveToAssembly(TypeInfo& entry, std::string_view unitName);
    static void SetQualifiedName(TypeInfo& entry, std::string_view qualifiedName);
    // Renames an entry of this registry outside a registration (a builder's namespace or
    // nesting): `rename` changes its names, and the entry is found by its new full name.
    template <class Rename> void RenameEntry(TypeInfo& entry, Rename&& rename) {
        std::unique_lock lock(mutex_);
        UnindexNameLocked(entry);
        rename(entry);
        IndexNameLocked(entry);
    }

private:
    void RequireNameUnclaimed(std::string_view qualifiedName, std::type_index type) const;
    const TypeInfo* Insert(std::unique_ptr<TypeInfo> entry);
    AssemblyInfo* FindAssemblyLocked(std::string_view name) const;
    AssemblyInfo& AddAssemblyLocked(std::string_view fullNameOrName);

    std::atomic<std::uint64_t> epoch_;
    mutable std::shared_mutex mutex_;
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::type_index, TypeInfo*> byCppType_;
    // The entries of each full name, in the order they were made (the first answers), kept up
    // to date as entries are made and renamed: stored tags name classes and are read often, and
    // thousands of registrations each ask for their name first.
    void IndexNameLocked(const TypeInfo& entry);
    void UnindexNameLocked(const TypeInfo& entry);
    engine::StringMap<std::vector<const TypeInfo*>> byFullName_;
    std::vector<std::unique_ptr<AssemblyInfo>> assemblies_;
    AssemblyInfo* currentAssembly_ = nullptr;
};

template <class T> const TypeInfo* TypeOf() { return Registry::Current().TypeOf<T>(); }

// Installs a fresh registry as current for its lifetime and restores the previous one.
class ScopedRegistry {
public:
    ScopedRegistry() : previous_(Registry::SetCurrent(&registry_)) {}
    ~ScopedRegistry() { Registry::SetCurrent(previous_); }
    ScopedRegistry(const ScopedRegistry&) = delete;
    ScopedRegistry& operator=(const ScopedRegistry&) = delete;
    Registry& Get() { return registry_; }
    Registry* operator->() { return &registry_; }

private:
    Registry registry_;
    Registry* previous_;
};

} // namespace core::reflection

#include "core/reflection/ClassBuilder.h"
