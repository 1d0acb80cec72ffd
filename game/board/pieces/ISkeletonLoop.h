// Port to a skeletal animation that plays into an idle loop (the frogs of the power pieces).
#pragma once

#include "core/fibers/Coroutine.h"

#include <string>

namespace board {

// Implemented by the presentation's skeletal-animation component, so that pieces find it among
// their object's components with GetComponentInChildren<ISkeletonLoop>().
// Port: filled by game/presentation/pieces/PieceSkeleton.h (over the effects' SkeletonAnimation); stand-in: tests/game/powers/cats/PowerPieceTests.cpp.
class ISkeletonLoop {
public:
    virtual ~ISkeletonLoop() = default;
    // Plays `animation` from its event `fromEvent`, then loops between the two events for ever.
    // The caller steps the coroutine once per frame and terminates it to stop.
    virtual Fibers::Coroutine AnimateLoop(std::string animation, std::string fromEvent, std::string loopStartEvent,
                                          std::string loopEndEvent) = 0;
};

}  // namespace board
