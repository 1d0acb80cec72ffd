// The subscribe-only face of an event, for interfaces: holders add and remove handlers, only the owner raises.
#pragma once

#include <utility>

#include "engine/scene/Event.h"

namespace VantrelModules::Foundation {

template <class... Args>
class EventView {
public:
    using Token = typename engine::Event<Args...>::Token;

    explicit EventView(engine::Event<Args...>& event) : event_(&event) {}
    Token operator+=(typename engine::Event<Args...>::Handler handler) { return *event_ += std::move(handler); }
    void operator-=(Token token) { *event_ -= token; }

private:
    engine::Event<Args...>* event_;
};

}  // namespace VantrelModules::Foundation
