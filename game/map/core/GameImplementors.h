// The game-interface registry: module interfaces that the game implements (IGameInterface) are
// found among an explicit list of the game's implementors and made by their parameterless
// constructors; GameViews forwards view requests to the game's view provider, when one is given.
#pragma once

#include "core/fibers/Coroutine.h"

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace VantrelModules::SagaCore {

class IGameInterface {
public:
    virtual ~IGameInterface() = default;
};

// One implementor: its class, the interfaces it answers for, and its parameterless constructor.
struct GameImplementor {
    std::type_index type;
    std::vector<std::type_index> interfaces;
    std::function<std::shared_ptr<IGameInterface>()> create;

    template <class Impl, class... Interfaces>
    static GameImplementor Of() {
        static_assert(std::is_base_of_v<IGameInterface, Impl> && !std::is_abstract_v<Impl>);
        static_assert((std::is_base_of_v<Interfaces, Impl> && ...), "an implementor answers only for its own interfaces");
        return GameImplementor{typeid(Impl), {typeid(Impl), typeid(Interfaces)...}, [] { return std::make_shared<Impl>(); }};
    }
    bool IsAssignableTo(std::type_index wanted) const;
};

// One list per run; Initialize replaces it (tests and a new run start over).
class GameImplementors {
public:
    static void Initialize(std::vector<GameImplementor> implementors);
    static void Reset() { Registered().clear(); }
    static const std::vector<GameImplementor>& RegisteredImplementors() { return Registered(); }
    // The first registered implementor answering for T; none when there is none.
    template <class T>
    static std::optional<std::type_index> FindImplementationForType() {
        const GameImplementor* found = Find(typeid(T));
        return found ? std::optional<std::type_index>(found->type) : std::nullopt;
    }
    // A new T, or none without an implementor; an instance that is not a T raises std::bad_cast.
    template <class T>
    static std::shared_ptr<T> Create() {
        const GameImplementor* found = Find(typeid(T));
        if (!found) return nullptr;
        std::shared_ptr<IGameInterface> instance = found->create();
        auto typed = std::dynamic_pointer_cast<T>(instance);
        if (!typed) throw std::bad_cast();
        return typed;
    }

private:
    static std::vector<GameImplementor>& Registered();
    static const GameImplementor* Find(std::type_index wanted);
};

class IViewHandle {
public:
    virtual ~IViewHandle() = default;
    virtual std::any Handle() const = 0;
};

template <class T>
class ViewHandle final : public IViewHandle {
public:
    ViewHandle(T* view, std::any handle) : view(view), handle(std::move(handle)) {}
    T* View() const { return view; }
    std::any Handle() const override { return handle; }

private:
    T* view;
    std::any handle;
};

// Port: no implementation in this game; a game that has views for module interfaces gives one.
class IGameViewProvider : public IGameInterface {
public:
    // A handle of the shown view of class viewClass; the provider outlives the handle.
    virtual std::shared_ptr<IViewHandle> ShowView(std::type_index viewClass) = 0;
    virtual void CloseView(const IViewHandle& handle) = 0;
    [[nodiscard]] virtual Fibers::Coroutine WaitForClose(std::shared_ptr<IViewHandle> handle) = 0;
};

// Every call before Initialize is a caller error (std::logic_error).
class GameViews {
public:
    static void Initialize(std::shared_ptr<IGameViewProvider> provider) { Provider() = std::move(provider); }
    static void Reset() { Provider().reset(); }
    template <class T>
    static std::shared_ptr<IViewHandle> ShowView() {
        const std::optional<std::type_index> type = GameImplementors::FindImplementationForType<T>();
        if (!type) return nullptr;
        return Required().ShowView(*type);
    }
    static Fibers::Coroutine WaitForClose(std::shared_ptr<IViewHandle> handle) { return Required().WaitForClose(std::move(handle)); }
    static void CloseView(const IViewHandle& handle) { Required().CloseView(handle); }

private:
    static std::shared_ptr<IGameViewProvider>& Provider();
    static IGameViewProvider& Required();
};

}  // namespace VantrelModules::SagaCore
