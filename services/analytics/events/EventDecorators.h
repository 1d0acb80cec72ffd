// Event decorators: objects that fill parameters of every event of a type (and of the types
// derived from it) before the analytics stores the event, and the ordered list that runs them.
#pragma once

#include "services/analytics/events/BasicEvent.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace VantrelModules::Analytics {

// The untyped face of a decorator. An object that is only this decorates nothing, and the
// analytics refuses it.
class IEventDecorator {
public:
    virtual ~IEventDecorator() = default;

    // One event type the object decorates: a call that decorates the event when it is of that
    // type (or derives from it) and tells whether it did.
    using Binding = std::function<bool(BasicEvent&)>;
    const std::vector<Binding>& Bindings() const noexcept { return bindings_; }

protected:
    IEventDecorator() = default;
    void AddBinding(Binding binding) { bindings_.push_back(std::move(binding)); }

private:
    std::vector<Binding> bindings_;
};

// Decorates events of type T. A class may decorate several types: derive from each
// IEventDecorator<T> (the untyped base is shared).
template <class T>
class IEventDecoratorOf : public virtual IEventDecorator {
public:
    virtual void Decorate(T& eventObject) = 0;

protected:
    IEventDecoratorOf() {
        AddBinding([this](BasicEvent& event) {
            T* typed = dynamic_cast<T*>(&event);
            if (!typed) return false;
            Decorate(*typed);
            return true;
        });
    }
};

// The decorators of one analytics, in registration order. Main thread only.
class EventDecorators {
public:
    static constexpr std::string_view RefusedMessage = "Unable to register event decorator.";

    // Throws std::invalid_argument with RefusedMessage for an object that decorates no event
    // type (or none at all).
    void Register(std::shared_ptr<IEventDecorator> decorator);
    // Runs every registered decorator whose type the event is, in registration order.
    void Decorate(BasicEvent& eventObject) const;
    bool empty() const noexcept { return entries_.empty(); }

private:
    struct Entry {
        std::shared_ptr<IEventDecorator> owner;
        const IEventDecorator::Binding* binding;
    };
    std::vector<Entry> entries_;
};

}  // namespace VantrelModules::Analytics
