// Event: the container's multicast events are the engine's, with subscriptions that unsubscribe
// when destroyed and a connect-only view for everyone but the owner.
#pragma once

#include "engine/scene/Event.h"

namespace VantrelModules::DI {

template <class... Args>
using Event = engine::Event<Args...>;
template <class... Args>
using EventView = engine::EventView<Args...>;

} // namespace VantrelModules::DI
