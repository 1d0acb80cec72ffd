// The flow contracts: a flow is a runnable whose Run is its whole life; two kinds hear when they
// lose or regain the top of the flow stack.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/IFiberRunnable.h"

#include <memory>

namespace screens {

class IFlow : public Fibers::IFiberRunnable {
public:
    ~IFlow() override = default;
};

// Plain calls. A flow implementing both notification kinds is told as this kind only.
class INotifiedFlow : public virtual IFlow {
public:
    virtual void Enter(const std::shared_ptr<IFlow>& previousFlow) = 0;
    virtual void Leave(const std::shared_ptr<IFlow>& nextFlow) = 0;
};

// Coroutines the stack runs to their end; LeaveInstantly when every flow is ended at once.
class IFlowWithTransitions : public virtual IFlow {
public:
    virtual Fibers::Coroutine Enter(std::shared_ptr<IFlow> oldFlow) = 0;
    virtual Fibers::Coroutine Leave(std::shared_ptr<IFlow> newFlow) = 0;
    virtual void LeaveInstantly() = 0;
};

} // namespace screens
