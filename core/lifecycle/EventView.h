// The subscribe-only face of an event, for interfaces: holders subscribe, only the owner raises.
#pragma once

#include "engine/scene/Event.h"

namespace VantrelModules::Foundation {

template <class... Args>
using EventView = engine::EventView<Args...>;

}  // namespace VantrelModules::Foundation
