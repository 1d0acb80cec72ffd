// IFiberRunnable: an object a fiber runs through its Run coroutine and tells when that run is left.
#pragma once

namespace Fibers {

class Coroutine;

// Yielded to a fiber (as a shared_ptr, which the fiber keeps alive while the run lasts, or as a raw
// pointer, whose owner must outlive the run), the runnable's Run() coroutine is pushed and first
// advanced in the next step; OnExit() is called when that coroutine's state is popped for any reason.
class IFiberRunnable {
public:
    virtual ~IFiberRunnable() = default;
    virtual Coroutine Run() = 0;
    virtual void OnExit() = 0;
};

} // namespace Fibers
