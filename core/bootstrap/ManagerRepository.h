// ManagerRepository: the run's service locator by type, filled at start-up and read everywhere.
#pragma once

#include <memory>
#include <stdexcept>

#include "core/bootstrap/BuildResultTable.h"

namespace VantrelModules::Foundation {

// Raised by Get for a type that nothing registered.
class ManagerNotFound : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// One table for the whole run, shared by every instance: constructing a repository (the
// boot does this once per run) or calling Reset empties it, so tests can run many games
// in one process. Main thread only. Entries are never removed. Keys are entries of the
// current type registry: reset the repository before that registry dies.
class ManagerRepository {
public:
    using TypeRef = Bootstrapping::BuildResultTable::TypeRef;

    ManagerRepository() { Reset(); }
    static void Reset();

    // Adds `si` under `t`, or under its run-time class when `t` is null; returns `si`.
    // Throws std::invalid_argument for an existing key, or for a null `si` without `t`.
    template <class T> static std::shared_ptr<T> Register(std::shared_ptr<T> si, TypeRef t = nullptr) {
        Register(core::reflection::Value::From(si), t);
        return si;
    }
    static void Register(const core::reflection::Value& si, TypeRef t);

    // The object under exactly T (nullptr when a null object was registered). Throws
    // ManagerNotFound when nothing is registered under T, core::reflection::BadValueCast
    // when the object is not a T.
    template <class T> static std::shared_ptr<T> Get() {
        return GetValue(core::reflection::TypeOf<T>()).template As<std::shared_ptr<T>>();
    }
    // Like Get, but nothing (nullptr) when nothing is registered under T.
    template <class T> static std::shared_ptr<T> TryGet() {
        const core::reflection::Value* value = Find(core::reflection::TypeOf<T>());
        return value ? value->As<std::shared_ptr<T>>() : nullptr;
    }
    template <class T> static bool Has() { return Find(core::reflection::TypeOf<T>()) != nullptr; }
    template <class T> static bool Contains() { return Has<T>(); }

    static const core::reflection::Value& GetValue(TypeRef type);
    static const core::reflection::Value* Find(TypeRef type);
    static const Bootstrapping::BuildResultTable& Entries();

    // Calls ManagersConstructed, in insertion order, on the value of every entry whose key
    // is IManager or derives from it; a value under two such keys is called twice.
    static void SetupManagers();
};

} // namespace VantrelModules::Foundation
