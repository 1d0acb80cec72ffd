// The debug report's tree, timings and producer links.
#include "core/di/diagnostics/DebugData.h"

#include <algorithm>

#include "core/di/container/DIResolver.h"
#include "core/di/producers/Producer.h"

namespace VantrelModules::DI {

DebugDataBuilder::DebugDataBuilder(IResolveEvents& resolveEvents, IDIResolver& diResolver, Stopwatch::TickSource ticks)
    : root(std::make_unique<ResolveStepDebugData>()), topInStack(root.get()),
      stopwatch(std::move(ticks)) {
    stopwatch.Restart();
    subscriptions += resolveEvents.PreResolveStep().Subscribe([this](const std::shared_ptr<IResolveStep>& step) { PreResolve(step); });
    subscriptions += resolveEvents.PostResolveStep().Subscribe([this](const std::shared_ptr<IResolveStep>& step) { PostResolve(step); });
    subscriptions += resolveEvents.ResolveStepAborted().Subscribe([this](const std::shared_ptr<IResolveStep>& step) { Aborted(step); });
    subscriptions += diResolver.ResolveBatchStarted().Subscribe([this] { resolveTimers[root.get()] = stopwatch.Ticks(); });
    subscriptions += diResolver.ResolveBatchEnded().Subscribe([this] { root->resolveTime = MillisecondsSince(root.get()); });
}

// The subscriptions go with this object, also when the resolver went first.
DebugDataBuilder::~DebugDataBuilder() = default;

double DebugDataBuilder::MillisecondsSince(const ResolveStepDebugData* node) const {
    auto found = resolveTimers.find(node);
    return found == resolveTimers.end() ? 0 : Stopwatch::ToMilliseconds(stopwatch.Ticks() - found->second);
}

void DebugDataBuilder::PreResolve(const std::shared_ptr<IResolveStep>& step) {
    auto node = std::make_unique<ResolveStepDebugData>();
    node->step = step;
    node->parent = topInStack;
    ResolveStepDebugData* raw = node.get();
    topInStack->children.push_back(std::move(node));
    topInStack = raw;
    resolveTimers[raw] = stopwatch.Ticks();
}

void DebugDataBuilder::PostResolve(const std::shared_ptr<IResolveStep>& step) {
    ResolveStepDebugData* node = topInStack;
    node->resolveTime = MillisecondsSince(node);
    resolveTimers.erase(node);
    std::shared_ptr<IProduct> result = step->Result();
    if (ProducerDebugData* data = TryGetProducerDebugData(result ? result->GetProducer() : nullptr)) {
        const bool explicitStep = node->parent == root.get();
        (explicitStep ? data->resolvedExplicitly : data->resolvedImplicitly) = true;
        if (const ConstructionResult* construction = step->Construction()) data->constructionTime = construction->timeInMs;
        node->producerDebugData = data;
        const ConsumingInjection* point = step->InjectionPoint();
        if (ProducerDebugData* consumer = TryGetProducerDebugData(point ? point->consumer : nullptr)) {
            if (std::find(consumer->dependencies.begin(), consumer->dependencies.end(), data) == consumer->dependencies.end())
                consumer->dependencies.push_back(data);
            if (std::find(data->consumers.begin(), data->consumers.end(), consumer) == data->consumers.end()) data->consumers.push_back(consumer);
        }
    }
    if (node->parent) topInStack = node->parent;
}

void DebugDataBuilder::Aborted(const std::shared_ptr<IResolveStep>& step) {
    for (ResolveStepDebugData* node = topInStack; node && node != root.get(); node = node->parent) {
        if (node->step == step) {
            topInStack = node->parent;
            return;
        }
    }
}

ProducerDebugData* DebugDataBuilder::TryGetProducerDebugData(const std::shared_ptr<IProducer>& producer) {
    if (!producer || CustomInstance::IsCustomInstanceProducer(producer.get())) return nullptr;
    auto& slot = metrics[producer.get()];
    if (!slot) {
        slot = std::make_unique<ProducerDebugData>();
        slot->producer = producer;
        metricsOrder.push_back(slot.get());
    }
    return slot.get();
}

std::vector<const ProducerDebugData*> DebugDataBuilder::GetProducerMetrics() const { return metricsOrder; }

namespace {
void Visit(const ResolveStepDebugData& node, NodeTraverser::IVisitor& visitor) {
    visitor.Enter(node);
    for (const auto& child : node.children) Visit(*child, visitor);
    visitor.Leave(node);
}
} // namespace

void NodeTraverser::TraverseDependencies(IVisitor& visitor) const {
    const ResolveStepDebugData* root = graph.Root();
    if (!root) return;
    for (const auto& child : root->children) Visit(*child, visitor);
}

} // namespace VantrelModules::DI
