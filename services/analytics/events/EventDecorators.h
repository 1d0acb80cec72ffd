// Event decorators: objects that fill parameters of every event of a type (and of the types
// derived from it) before the analytics flattens the event, and the registry that runs them.
#pragma once

#include "engine/scene/ObjectCast.h"
#include "services/analytics/events/BasicEvent.h"

#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_set>
#include <vector>

namespace VantrelModules::Analytics {

// The untyped face of a decorator. An object that is only this decorates nothing, and the
// analytics refuses it.
class IEventDecorator {
public:
    virtual ~IEventDecorator() = default;

    // One event type the object decorates: the type, the event as that type (none when it neither
    // is nor derives from it), and a call that decorates an event so found.
    struct Binding {
        std::type_index type;
        std::function<void*(AnalyticsEvent&)> find;
        std::function<void(void*)> decorate;
    };
    // In the order the class lists its IEventDecoratorOf bases.
    const std::vector<Binding>& Bindings() const noexcept { return bindings_; }

protected:
    IEventDecorator() = default;
    void AddBinding(Binding binding) { bindings_.push_back(std::move(binding)); }

private:
    std::vector<Binding> bindings_;
};

// Decorates events of type T. A class that derives from several IEventDecoratorOf is registered
// for the first of them only (the untyped base is shared).
template <class T>
class IEventDecoratorOf : public virtual IEventDecorator {
public:
    virtual void Decorate(T& eventObject) = 0;

protected:
    IEventDecoratorOf() {
        AddBinding(Binding{std::type_index(typeid(T)), [](AnalyticsEvent& event) -> void* { return engine::ObjectCast<T>(&event); },
                           [this](void* typed) { Decorate(*static_cast<T*>(typed)); }});
    }
};

// The decorators of one analytics, grouped by decorated type in the order the types were first
// registered, each group in registration order. Main thread only; decorators are never removed.
class EventDecorators {
public:
    static constexpr std::string_view RefusedMessage = "Unable to register event decorator.";

    // Throws std::invalid_argument with RefusedMessage for an object that decorates no event
    // type (or none at all).
    void Register(std::shared_ptr<IEventDecorator> decorator);
    // For each registered type the event is (or derives from), its decorators in order; a later
    // decorator that sets the same parameter wins.
    void Decorate(AnalyticsEvent& eventObject) const;
    bool empty() const noexcept { return groups_.empty(); }

private:
    struct Entry {
        std::shared_ptr<IEventDecorator> owner;
        const IEventDecorator::Binding* binding;
    };
    struct Group {
        std::type_index type;
        std::vector<Entry> entries;
        // Event classes met that are not of the type: a class's bases never change, and a failed
        // cast walks the whole of its hierarchy for every event.
        mutable std::unordered_set<const std::type_info*> otherClasses;
    };
    std::vector<Group> groups_;
};

using DecoratorRegistry = EventDecorators;

}  // namespace VantrelModules::Analytics
