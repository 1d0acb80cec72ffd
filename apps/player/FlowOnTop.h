// Which flow has the screen, for the scripted player's reads of a feature's state: they run only
// while a screen where the feature shows is up, and the first frame back reads it all again.
#pragma once

#include <memory>

#include "engine/scene/ObjectCast.h"
#include "game/screens/flows/hooks/IFlowStack.h"

namespace apps::player {

// Whether the flow on top of `flows` is of one of the classes `Flows`.
template <class... Flows>
bool FlowOnTopIs(const screens::IFlowStack& flows) {
    const auto& top = flows.Top();
    return top && (... || (engine::ObjectCast<Flows>(top.get()) != nullptr));
}

// What FlowOnTopWatch keeps, without its classes: a reader's inline fast path (in a header where
// the classes are only declared) asks whether the flow on top is known to be none of them.
class FlowOnTopKept {
public:
    // True when the flow on top is the one last looked at and it was of none of the classes; false
    // also for a flow not looked at yet.
    bool KnownOff(const screens::IFlowStack& flows) const { return !onTop_ && Kept(flows.Top()); }

protected:
    bool Kept(const std::shared_ptr<screens::IFlow>& top) const {
        return top.get() == flow_ && !owner_.owner_before(top) && !top.owner_before(owner_);
    }

    const screens::IFlow* flow_ = nullptr;
    std::weak_ptr<screens::IFlow> owner_;
    bool onTop_ = false;
};

// FlowOnTopIs for a reader that asks on every frame: the answer is kept with the flow it was found
// for, and found again once another flow is on top. That flow is known by its owner as well (held
// weakly, so it is not kept alive): a flow made where a freed one was is not taken for it.
template <class... Flows>
class FlowOnTopWatch : public FlowOnTopKept {
public:
    bool operator()(const screens::IFlowStack& flows) {
        const auto& top = flows.Top();
        if (!Kept(top)) {
            flow_ = top.get();
            owner_ = top;
            onTop_ = FlowOnTopIs<Flows...>(flows);
        }
        return onTop_;
    }
};

}  // namespace apps::player
