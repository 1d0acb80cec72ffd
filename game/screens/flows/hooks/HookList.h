// Hook lists: ordered lists of coroutine callbacks through which features join an owner's named point.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "game/screens/flows/hooks/HookKey.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace screens {

// One registration: the function to call and the key that removes it again.
template <class... Args>
struct HookCallback {
    using Function = std::function<Fibers::Coroutine(Args...)>;
    HookKey key;
    Function function;
};

namespace detail {

// The registrations of one list in order, and a version that every change moves on, so that a
// run notices a list changed under it.
template <class... Args>
class HookStore {
public:
    using Callback = HookCallback<Args...>;
    using Function = typename Callback::Function;
    // The function sits on the heap and a run holds it while its coroutine lasts: a lambda whose
    // body is a coroutine keeps reading its captures from there, even if the list moves on.
    struct Entry {
        HookKey key;
        std::shared_ptr<const Function> function;
    };

    void Add(Callback callback) {
        entries_.push_back(Entry{callback.key, std::make_shared<const Function>(std::move(callback.function))});
        ++version_;
    }
    void RemoveFirst(const HookKey& key) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
        if (it == entries_.end()) return;
        entries_.erase(it);
        ++version_;
    }
    std::uint64_t Version() const noexcept { return version_; }
    // The function at `index`, or none past the end; fails when the list changed since `version`.
    std::shared_ptr<const Function> At(std::size_t index, std::uint64_t version) const {
        if (version != version_)
            throw InvalidOperationError("Collection was modified; enumeration operation may not execute.");
        return index < entries_.size() ? entries_[index].function : nullptr;
    }
    const std::vector<Entry>& Entries() const noexcept { return entries_; }

private:
    std::vector<Entry> entries_;
    std::uint64_t version_ = 0;
};

} // namespace detail

// The plain lists: HookList<> takes no argument, HookList<T> one, HookList<T1, T2> two.
// Interfaces declare, in this order, registration, removal and the run.
template <class... Args>
class IHookList {
public:
    using Callback = HookCallback<Args...>;
    using Function = typename Callback::Function;

    virtual ~IHookList() = default;
    virtual void Register(Callback callback) = 0;
    // Removes the first registration with this key; nothing when there is none.
    virtual void Unregister(const HookKey& key) = 0;
    // Runs the callbacks one after another on the caller's fiber; the list is first read at the
    // run's first step.
    virtual Fibers::Coroutine InvokeAll(Args... args) = 0;

    // `object` must outlive its registration (its owner unregisters it or outlives the list).
    template <class Obj>
    void Register(Obj* object, Fibers::Coroutine (Obj::*member)(Args...)) {
        Register(Callback{HookKey::Of(object, member), [object, member](Args... a) { return (object->*member)(std::move(a)...); }});
    }
    template <class Obj>
    void Unregister(const Obj* object, Fibers::Coroutine (Obj::*member)(Args...)) {
        Unregister(HookKey::Of(object, member));
    }
    void Register(Fibers::Coroutine (*function)(Args...)) { Register(Callback{HookKey::Of(function), function}); }
    void Unregister(Fibers::Coroutine (*function)(Args...)) { Unregister(HookKey::Of(function)); }
    // A lambda cannot be compared: its registration returns the token that removes it.
    [[nodiscard]] HookToken Register(Function function) {
        HookToken token = HookKey::NewToken();
        Register(Callback{token, std::move(function)});
        return token;
    }
};

template <class... Args>
class HookList final : public IHookList<Args...> {
public:
    using typename IHookList<Args...>::Callback;
    using IHookList<Args...>::Register;
    using IHookList<Args...>::Unregister;

    void Register(Callback callback) override { store_.Add(std::move(callback)); }
    void Unregister(const HookKey& key) override { store_.RemoveFirst(key); }
    // Lifetime: the list must outlive the returned run; its owner keeps both.
    Fibers::Coroutine InvokeAll(Args... args) override { return Run(this, std::move(args)...); }

    // The live registrations (key and function), in order.
    auto begin() const noexcept { return store_.Entries().begin(); }
    auto end() const noexcept { return store_.Entries().end(); }
    std::size_t size() const noexcept { return store_.Entries().size(); }

private:
    static Fibers::Coroutine Run(const HookList* self, Args... args) {
        const std::uint64_t version = self->store_.Version();
        for (std::size_t index = 0;; ++index) {
            // Held until the next callback: its coroutine may read the closure.
            std::shared_ptr<const typename Callback::Function> call = self->store_.At(index, version);
            if (!call) co_return;
            Fibers::Coroutine step = (*call)(args...);
            if (step)
                co_yield std::move(step);
            else
                co_yield nullptr;
        }
    }

    detail::HookStore<Args...> store_;
};

// A list whose callbacks can stop the ones behind them by setting the shared breakOut holder.
template <class T>
class IBreakableHookList {
public:
    using Callback = HookCallback<T, Fibers::EnumeratorResult<bool>>;
    using Function = typename Callback::Function;

    virtual ~IBreakableHookList() = default;
    virtual void Register(Callback callback) = 0;
    virtual void UnRegister(const HookKey& key) = 0;
    // The list never writes breakOut: the caller makes it false, hands it in and reads it after.
    virtual Fibers::Coroutine InvokeAll(T t, Fibers::EnumeratorResult<bool> breakOut) = 0;

    template <class Obj>
    void Register(Obj* object, Fibers::Coroutine (Obj::*member)(T, Fibers::EnumeratorResult<bool>)) {
        Register(Callback{HookKey::Of(object, member),
                          [object, member](T t, Fibers::EnumeratorResult<bool> b) { return (object->*member)(std::move(t), b); }});
    }
    template <class Obj>
    void UnRegister(const Obj* object, Fibers::Coroutine (Obj::*member)(T, Fibers::EnumeratorResult<bool>)) {
        UnRegister(HookKey::Of(object, member));
    }
    [[nodiscard]] HookToken Register(Function function) {
        HookToken token = HookKey::NewToken();
        Register(Callback{token, std::move(function)});
        return token;
    }
};

template <class T>
class BreakableHookList final : public IBreakableHookList<T> {
public:
    using typename IBreakableHookList<T>::Callback;
    using IBreakableHookList<T>::Register;
    using IBreakableHookList<T>::UnRegister;

    void Register(Callback callback) override { store_.Add(std::move(callback)); }
    void UnRegister(const HookKey& key) override { store_.RemoveFirst(key); }
    // Lifetime: the list must outlive the returned run; its owner keeps both.
    Fibers::Coroutine InvokeAll(T t, Fibers::EnumeratorResult<bool> breakOut) override {
        return Run(this, std::move(t), std::move(breakOut));
    }

    auto begin() const noexcept { return store_.Entries().begin(); }
    auto end() const noexcept { return store_.Entries().end(); }
    std::size_t size() const noexcept { return store_.Entries().size(); }

private:
    static Fibers::Coroutine Run(const BreakableHookList* self, T t, Fibers::EnumeratorResult<bool> breakOut) {
        const std::uint64_t version = self->store_.Version();
        for (std::size_t index = 0;; ++index) {
            std::shared_ptr<const typename Callback::Function> call = self->store_.At(index, version);
            if (!call) co_return;
            Fibers::Coroutine step = (*call)(t, breakOut);
            if (step)
                co_yield std::move(step);
            else
                co_yield nullptr;
            // Read only after a callback: the first one runs whatever the holder said at the start.
            if (breakOut.value()) co_return;
        }
    }

    detail::HookStore<T, Fibers::EnumeratorResult<bool>> store_;
};

} // namespace screens
