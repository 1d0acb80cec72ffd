// FiberHelper: coroutine combinators (side by side, one after another, while) and waits.
#pragma once

#include "core/fibers/Coroutine.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <vector>

namespace Fibers {

enum class WaitFlag : std::int32_t { None = 0, StopOnMouseDown = 1 };

// Every member returns a new single-use coroutine; nothing happens until a fiber advances it.
// The combinators run their children on private Manual fibers that they step themselves and own;
// leaving a combinator early (its fiber terminated, its state popped) terminates the unfinished
// children with their own exit and terminate handlers.
struct FiberHelper {
    // Steps every child once per step until all have finished; ends one step after the last.
    static Coroutine RunParallel(std::vector<Coroutine> coroutines);
    // The array form: one wrapper state around the collection form.
    template <std::same_as<Coroutine>... More>
    static Coroutine RunParallel(Coroutine first, More... more) {
        return ParallelArray(Collect(std::move(first), std::move(more)...));
    }
    template <std::same_as<Coroutine>... More>
    static Coroutine Compound(Coroutine first, More... more) {
        return RunParallel(std::move(first), std::move(more)...);
    }

    // Runs the children one after another; the next starts in the step in which the previous ends.
    static Coroutine RunSerial(std::vector<Coroutine> coroutines);
    template <std::same_as<Coroutine>... More>
    static Coroutine RunSerial(Coroutine first, More... more) {
        return SerialArray(Collect(std::move(first), std::move(more)...));
    }
    template <std::same_as<Coroutine>... More>
    static Coroutine Combine(Coroutine first, More... more) {
        return RunSerial(std::move(first), std::move(more)...);
    }

    // Steps `code` while `predicate` holds, asking before every step.
    static Coroutine RunWhile(Coroutine code, std::function<bool()> predicate);
    // Waits `delay` seconds of scaled time, then calls `function` in that same step.
    static Coroutine RunDelayed(float delay, std::function<void()> function);

    static Coroutine Wait(float duration, WaitFlag flags = WaitFlag::None);
    static Coroutine WaitForRealtime(float duration, WaitFlag flags = WaitFlag::None);
    // Yields `frames` times: the caller goes on in step frames+1 (at once for 0 or less).
    static Coroutine WaitForFrames(int frames, WaitFlag flags = WaitFlag::None);

private:
    template <class... Cs>
    static std::vector<Coroutine> Collect(Cs... cs) {
        std::vector<Coroutine> all;
        all.reserve(sizeof...(Cs));
        (all.push_back(std::move(cs)), ...);
        return all;
    }
    static Coroutine ParallelArray(std::vector<Coroutine> coroutines);
    static Coroutine SerialArray(std::vector<Coroutine> coroutines);
};

} // namespace Fibers
