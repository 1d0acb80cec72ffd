// The recursive resolution step: overrides, matching, the product cache and construction.
#pragma once

#include <memory>

#include "core/di/container/Event.h"
#include "core/di/producers/ProductBuilder.h"
#include "core/di/producers/ProducerMatchMaker.h"
#include "core/di/resolution/ResolveStack.h"

namespace VantrelModules::DI {

class IErrorCollector {
public:
    virtual ~IErrorCollector() = default;
    virtual void Add(std::shared_ptr<Error> error) = 0;
};

// Raised by the resolver that implements it; others only subscribe.
class IResolveEvents {
public:
    virtual ~IResolveEvents() = default;
    // Before and after each step; subscribers run in the order they subscribed.
    using StepEvent = Event<const std::shared_ptr<IResolveStep>&>;
    using StepEventView = EventView<const std::shared_ptr<IResolveStep>&>;
    StepEventView PreResolveStep() { return preResolveStep; }
    StepEventView PostResolveStep() { return postResolveStep; }
    // A failure left a step that had entered (after PreResolveStep, before
    // PostResolveStep ended); subscribers undo what that step left open.
    StepEventView ResolveStepAborted() { return resolveStepAborted; }

protected:
    StepEvent preResolveStep;
    StepEvent postResolveStep;
    StepEvent resolveStepAborted;
};

// Holds references to the container's parts, which outlive it. Not copyable: its parts
// subscribe to its own events.
class RecursiveResolver : public IResolver, public IResolveEvents {
public:
    RecursiveResolver(const ConfigurationQuery& configurationQuery, IProductCache& productCache, Producers& producers,
                      IErrorCollector& errorCollector);
    RecursiveResolver(const RecursiveResolver&) = delete;
    RecursiveResolver& operator=(const RecursiveResolver&) = delete;

    // One step: events, the work, then the step's errors to the collector. A cycle, the
    // depth limit or another failure that leaves the step unwinds it and passes on.
    std::shared_ptr<IProduct> Resolve(const ConsumingInjection& input) override;
    const ResolveStack& Stack() const { return resolveStack; }

private:
    void DoResolveStep(ResolveStep& step);
    std::shared_ptr<IProduct> GetCustomInstanceIfConfigured(const ConsumingInjection& injection) const;
    void InvokePreResolveStep(const std::shared_ptr<IResolveStep>& step);
    void InvokePostResolveStep(const std::shared_ptr<IResolveStep>& step);

    const ConfigurationQuery& configurationQuery;
    IProductCache& productCache;
    ResolveStack resolveStack;
    std::unique_ptr<IProducerMatchMaker> producerMatchMaker;
    ProductBuilder productBuilder;
    IErrorCollector& errorCollector;
};

} // namespace VantrelModules::DI
