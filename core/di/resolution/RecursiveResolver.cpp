// One resolution step, with its guard, events and error hand-over.
#include "core/di/resolution/RecursiveResolver.h"

#include "core/di/diagnostics/Errors.h"
#include "core/di/producers/Producer.h"
#include "core/di/producers/ProducerKinds.h"

namespace VantrelModules::DI {

// Turns an injection request into a product: a configured custom instance comes first, then a
// configured type list, then a matched producer whose product is taken from the cache or built.
// Construction receives this resolver, through which the needs of a product can be resolved as
// nested steps. Each step is framed by events that push it on and pop it off the resolve stack,
// with an abort event in place of a normal end. Because the stack handlers are subscribed here,
// later subscribers see a stack that is already up to date.
RecursiveResolver::RecursiveResolver(const ConfigurationQuery& configurationQuery, IProductCache& productCache, Producers& producers,
                                     IErrorCollector& errorCollector)
    : configurationQuery(configurationQuery),
      productCache(productCache),
      producerMatchMaker(std::make_unique<ProducerMatchMaker>(configurationQuery, producers,
                                                              std::make_unique<ChooseBuilderOverClassWithNoAmbiguity>(), resolveStack)),
      errorCollector(errorCollector) {
    // Handlers of its own events: they go with the events, and with this object.
    preResolveStep.Subscribe([this](const std::shared_ptr<IResolveStep>& step) { resolveStack.WillAcquireNode(step); }).Detach();
    postResolveStep.Subscribe([this](const std::shared_ptr<IResolveStep>&) { resolveStack.DidAcquireNode(); }).Detach();
    // Drops the aborted step and whatever a failure left above it.
    resolveStepAborted.Subscribe([this](const std::shared_ptr<IResolveStep>& step) {
        const auto& steps = resolveStack.Steps();
        // With five open steps and the one at index 2 aborted, steps are popped until two remain.
        // A step that its post event already popped is not found, and the stack stays as it is.
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i] == step) {
                while (resolveStack.Count() > i) resolveStack.DidAcquireNode();
                break;
            }
        }
    }).Detach();
}

void RecursiveResolver::InvokePreResolveStep(const std::shared_ptr<IResolveStep>& step) {
    if (!preResolveStep.empty()) preResolveStep.Invoke(step);
}

void RecursiveResolver::InvokePostResolveStep(const std::shared_ptr<IResolveStep>& step) {
    if (!postResolveStep.empty()) postResolveStep.Invoke(step);
}

std::shared_ptr<IProduct> RecursiveResolver::Resolve(const ConsumingInjection& input) {
    auto step = std::make_shared<ResolveStep>(input);
    // All three events carry this same pointer, and the abort handler finds the step on the stack
    // by comparing it.
    std::shared_ptr<IResolveStep> handle = step;
    InvokePreResolveStep(handle); // a refused step entered nothing
    try {
        DoResolveStep(*step);
        // Kept inside the try so that a subscriber throwing here also raises the abort event.
        InvokePostResolveStep(handle);
    } catch (...) {
        resolveStepAborted.Invoke(handle);
        throw;
    }
    // Reached only when the step completed. The post event has already run, so errors of dependant
    // systems built at the end of the outermost step are collected before that step's own.
    for (const auto& error : step->Errors()) errorCollector.Add(error);
    return step->Result();
}

std::shared_ptr<IProduct> RecursiveResolver::GetCustomInstanceIfConfigured(const ConsumingInjection& injection) const {
    auto configured = configurationQuery.TryGetCustomInstance(injection);
    // A null return means that nothing is configured; a configured instance is wrapped in a
    // product whatever it holds.
    return configured ? std::make_shared<CustomInstance>(configured->specification->instanceToUse) : nullptr;
}

// Leaves through the first source that applies and records only what that source produced. Later
// readers rely on the gaps: a step without a match prints as unresolved, and one without a
// construction queues no dependant systems.
void RecursiveResolver::DoResolveStep(ResolveStep& step) {
    const ConsumingInjection& injection = *step.InjectionPoint();
    if (auto custom = GetCustomInstanceIfConfigured(injection)) {
        step.SetResult(std::move(custom));
        return;
    }
    if (auto typeList = configurationQuery.TryGetTypeList(injection)) {
        auto listProducer = std::make_shared<ListOfInstancesProducer>(injection.parameter.Type, *typeList->specification->typesToInject);
        ConstructionResult construction = productBuilder.ConstructProduct(listProducer, *this, resolveStack);
        // Must precede the move below, which empties construction.node. The list is not put in the
        // cache, so each request for it builds a new one.
        auto list = std::make_shared<ListOfInstancesResult>(*construction.node);
        step.SetConstruction(std::move(construction));
        step.SetResult(std::move(list));
        return;
    }
    MatchResult match = producerMatchMaker->FindMatchingProducer(injection);
    std::shared_ptr<IProducer> chosen = match.ChosenProducer;
    // Recorded before construction starts, so that a stack printout made during nested steps can
    // already name the chosen producer.
    step.SetMatch(std::move(match));
    if (!chosen) {
        // A placeholder rather than null. The reason travels as the match's error, which Resolve
        // hands to the collector.
        step.SetResult(std::make_shared<BadProduct>());
        return;
    }
    if (auto cached = productCache.TryGetValue(chosen.get())) {
        step.SetResult(std::move(cached));
        return;
    }
    ConstructionResult construction = productBuilder.ConstructProduct(chosen, *this, resolveStack);
    std::shared_ptr<IProduct> product = construction.node;
    step.SetConstruction(std::move(construction));
    step.SetResult(product);
    // Comes last, so a construction that throws leaves no entry for this producer.
    productCache.Add(chosen, product);
}

} // namespace VantrelModules::DI
