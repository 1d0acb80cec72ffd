// One coroutine at a time on a fiber of its own: starting another ends the one running.
#pragma once

#include <memory>

#include "core/fibers/Fiber.h"

namespace VantrelModules::StarTournament {

class IFiberRunner {
public:
    virtual ~IFiberRunner() = default;
    // Ends what the fiber runs (its exit and terminate handlers run); the new coroutine takes its
    // first step at once.
    virtual void Run(Fibers::Coroutine coroutine) = 0;
    virtual void Terminate() = 0;
};

// Its fiber is in the update bucket: the fiber controller steps it every frame.
class FiberRunner final : public IFiberRunner {
public:
    FiberRunner() : fiber(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update)) {}
    void Run(Fibers::Coroutine coroutine) override { fiber->Start(std::move(coroutine)); }
    void Terminate() override {
        if (!fiber->IsTerminated()) fiber->Terminate();
    }

private:
    std::unique_ptr<Fibers::Fiber> fiber;
};

}  // namespace VantrelModules::StarTournament
