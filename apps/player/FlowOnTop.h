// Which flow has the screen, for the scripted player's reads of a feature's state: they run only
// while a screen where the feature shows is up, and the first frame back reads it all again.
#pragma once

#include "engine/scene/ObjectCast.h"
#include "game/screens/flows/hooks/IFlowStack.h"

namespace apps::player {

// Whether the flow on top of `flows` is of one of the classes `Flows`.
template <class... Flows>
bool FlowOnTopIs(const screens::IFlowStack& flows) {
    const auto& top = flows.Top();
    return top && (... || (engine::ObjectCast<Flows>(top.get()) != nullptr));
}

}  // namespace apps::player
