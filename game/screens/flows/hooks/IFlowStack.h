// IFlowStack: the stack of flows that drive the game (the map, feature maps, level flows), shared by
// every feature. Separate from the one-at-a-time flow queue of the fibers library.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "game/screens/flows/hooks/IFlow.h"

#include <memory>
#include <vector>

namespace screens {

class IFlowStack {
public:
    virtual ~IFlowStack() = default;

    // Raised with (new top, old top) when the top changes.
    virtual engine::EventView<const std::shared_ptr<IFlow>&, const std::shared_ptr<IFlow>&> Changed() = 0;
    virtual const std::shared_ptr<IFlow>& Top() const = 0;
    // Runs the flow on a fiber of its own: it becomes the top, runs to its end and leaves the stack.
    // Everything up to the first wait happens inside the call.
    virtual void Push(std::shared_ptr<IFlow> c) = 0;
    // The same, and ends once the flow has run and left the stack.
    virtual Fibers::Coroutine PushAndWait(std::shared_ptr<IFlow> c) = 0;
    // The live list, bottom first.
    virtual const std::vector<std::shared_ptr<IFlow>>& TraverseStack() const = 0;
    // Ends every flow at once: each gets its OnExit, only the top an instant leave, no Changed.
    virtual void TerminateAll() = 0;

    // The lowest flow of type T, or none.
    template <class T>
    std::shared_ptr<T> Find() const {
        for (const std::shared_ptr<IFlow>& flow : TraverseStack())
            if (auto found = std::dynamic_pointer_cast<T>(flow)) return found;
        return nullptr;
    }
    template <class T>
    bool IsFlowInStack() const {
        return Find<T>() != nullptr;
    }
};

} // namespace screens
