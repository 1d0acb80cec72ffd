// Runners: coroutines that poll an engine operation once per step until it is done.
#pragma once

#include "core/fibers/Coroutine.h"

#include "engine/web/AsyncOperation.h"

#include <memory>

namespace VantrelModules::FibersModule::Runners {

class IRunner {
public:
    virtual ~IRunner() = default;
    virtual Fibers::Coroutine Loop() = 0;
};

// Each Loop reports finished at the first advance that finds the operation done, else yields none.
// The returned coroutine shares the operation, so the runner object may die at once.
class WWWRunner final : public IRunner {
public:
    explicit WWWRunner(std::shared_ptr<engine::AsyncOperation> www) : www(std::move(www)) {}
    Fibers::Coroutine Loop() override;
    std::shared_ptr<engine::AsyncOperation> www;
};

class EngineWebRequestRunner final : public IRunner {
public:
    explicit EngineWebRequestRunner(std::shared_ptr<engine::AsyncOperation> request) : request(std::move(request)) {}
    Fibers::Coroutine Loop() override;
    std::shared_ptr<engine::AsyncOperation> request;
};

class AsyncOperationRunner final : public IRunner {
public:
    explicit AsyncOperationRunner(std::shared_ptr<engine::AsyncOperation> async) : async(std::move(async)) {}
    Fibers::Coroutine Loop() override;
    std::shared_ptr<engine::AsyncOperation> async;
};

// The polling coroutine for a yielded engine operation.
Fibers::Coroutine RunnerFor(Fibers::OperationYield operation);

} // namespace VantrelModules::FibersModule::Runners
