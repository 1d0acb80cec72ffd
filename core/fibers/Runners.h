// Runners: coroutines that poll an engine operation once per step until it is done.
#pragma once

#include "core/fibers/Coroutine.h"

namespace VantrelModules::FibersModule::Runners {

class IRunner {
public:
    virtual ~IRunner() = default;
    virtual Fibers::Coroutine Loop() = 0;
};

// The polling coroutine for a yielded engine operation.
Fibers::Coroutine RunnerFor(Fibers::OperationYield operation);

} // namespace VantrelModules::FibersModule::Runners
