// Dependant systems: queued while a request runs, built when its outermost step ends.
#include "core/di/resolution/InferredDependantsResolver.h"

#include <algorithm>

#include "core/di/producers/Producer.h"
#include "core/di/producers/Producers.h"

namespace VantrelModules::DI {

// Listens to the resolver's step events and, while a request runs, collects the configured types
// that a newly constructed product provides. When the depth falls back to zero, the composite
// producers that inject those types are requested from the same resolver, inside the outermost
// step's post event. The resolver's own stack handlers were subscribed in its constructor and so
// run before these, which means the stack is already popped when the follow-up requests start.
InferredDependantsResolver::InferredDependantsResolver(const ConfigurationQuery& configurationQuery, Producers& producers,
                                                       RecursiveResolver& resolver)
    : configurationQuery(configurationQuery), producers(producers), resolver(resolver) {
    subscriptions += resolver.PreResolveStep().Subscribe([this](const std::shared_ptr<IResolveStep>& step) { PreResolveStep(step); });
    subscriptions += resolver.PostResolveStep().Subscribe([this](const std::shared_ptr<IResolveStep>& step) { PostResolveStep(step); });
    // The stack has been unwound by now (its handler runs first): its depth is the truth.
    subscriptions += resolver.ResolveStepAborted().Subscribe([this](const std::shared_ptr<IResolveStep>&) {
        // An abort may drop several steps at once: if the third of five open steps fails, two
        // remain and the depth becomes 2.
        recursiveDepth = static_cast<int>(this->resolver.Stack().Count());
        // With nothing left open, the failed request's types are dropped so that they do not carry
        // over into the next request. A failure further in keeps them, because the outer steps may
        // still finish.
        if (recursiveDepth == 0) enqueuedTypes.clear();
    });
}

void InferredDependantsResolver::PreResolveStep(const std::shared_ptr<IResolveStep>&) { ++recursiveDepth; }

void InferredDependantsResolver::PostResolveStep(const std::shared_ptr<IResolveStep>& step) {
    --recursiveDepth;
    // Must come before the depth test, since the outermost step may itself have constructed a
    // provider.
    EnqueueTypeIfConstructedAndNeedingDependants(*step);
    if (recursiveDepth == 0) EndOfResolves();
}

void InferredDependantsResolver::EnqueueTypeIfConstructedAndNeedingDependants(const IResolveStep& step) {
    // Custom instances, cached products and failed matches carry no construction, so only a
    // product built in this very step can queue types.
    if (!step.Construction() || !step.Result()) return;
    std::shared_ptr<IProducer> producer = step.Result()->GetProducer();
    if (!producer) return;
    for (TypeRef type : configurationQuery.TypesNeedingDependantSystems()) {
        if (std::find(enqueuedTypes.begin(), enqueuedTypes.end(), type) != enqueuedTypes.end()) continue;
        if (producer->FindMatchingOutput(type)) enqueuedTypes.push_back(type);
    }
}

void InferredDependantsResolver::EndOfResolves() {
    // The queue is emptied before the loop because each request below reaches depth zero itself
    // and runs this method again. The inner run must see only the types queued by its own request.
    std::vector<TypeRef> types = std::move(enqueuedTypes);
    enqueuedTypes.clear();
    for (TypeRef type : types) ResolveDependantSystemsOfType(type);
}

void InferredDependantsResolver::ResolveDependantSystemsOfType(TypeRef type) {
    for (const auto& producer : producers.FindProducersInjectingType(type)) {
        if (producer->GetAnatomy() != IProduct::Anatomy::Composite) continue;
        // The null consumer marks a direct request. The stack guard treats two open steps without
        // a consumer as a cycle, so this works only because the outermost step has left the stack
        // by now.
        resolver.Resolve(ConsumingInjection{WantedInjection(producer->ConstructingType(), std::nullopt), nullptr});
    }
}

} // namespace VantrelModules::DI
