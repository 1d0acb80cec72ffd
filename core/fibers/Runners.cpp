// Runners of the engine's yieldable operations.
#include "core/fibers/Runners.h"

namespace VantrelModules::FibersModule::Runners {

namespace {

Fibers::Coroutine PollUntilDone(std::shared_ptr<engine::AsyncOperation> operation) {
    while (!operation->isDone()) co_yield nullptr;
}

} // namespace

Fibers::Coroutine WWWRunner::Loop() { return PollUntilDone(www); }
Fibers::Coroutine EngineWebRequestRunner::Loop() { return PollUntilDone(request); }
Fibers::Coroutine AsyncOperationRunner::Loop() { return PollUntilDone(async); }

Fibers::Coroutine RunnerFor(Fibers::OperationYield operation) {
    switch (operation.kind) {
    case Fibers::OperationKind::LegacyDownload: return WWWRunner(std::move(operation.operation)).Loop();
    case Fibers::OperationKind::WebRequest: return EngineWebRequestRunner(std::move(operation.operation)).Loop();
    case Fibers::OperationKind::AsyncOperation: break;
    }
    return AsyncOperationRunner(std::move(operation.operation)).Loop();
}

} // namespace VantrelModules::FibersModule::Runners
