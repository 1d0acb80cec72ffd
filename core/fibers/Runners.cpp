// Runners of the engine's yieldable operations.
#include "core/fibers/Runners.h"

#include <stdexcept>

namespace VantrelModules::FibersModule::Runners {

Fibers::Coroutine RunnerFor(Fibers::OperationYield) {
    throw std::logic_error("no runner for this engine operation");
}

} // namespace VantrelModules::FibersModule::Runners
