// One gameplay milestone as the bus hands it to its handlers.
#pragma once

#include "game/sidefeatures/gameevents/GameEventType.h"

#include <any>
#include <cstdint>
#include <string>

namespace VantrelModules::GameEvents {

// The context is the object the event concerns, empty for none; its class depends on the id (a
// piece, an item id, a level proxy, a colour, a boxed level index, ...). Read it with ContextAs.
class GameEvent {
public:
    GameEvent() = default;
    GameEvent(GameEventType type, std::any context, std::int32_t value) : type(type), value(value), context(std::move(context)) {}

    // The context when it is a T, else null.
    template <class T>
    const T* ContextAs() const noexcept {
        return std::any_cast<T>(&context);
    }
    // "[GameEvent: <id>]".
    std::string ToString() const { return "[GameEvent: " + type.ToString() + "]"; }

    GameEventType type;
    std::int32_t value = 1;
    std::any context;
};

}  // namespace VantrelModules::GameEvents
