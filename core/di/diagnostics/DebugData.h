// The optional debug report: every resolution step as a tree with timings, and producer metrics.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/di/container/Event.h"
#include "core/di/diagnostics/Stopwatch.h"
#include "core/di/fwd.h"

namespace VantrelModules::DI {

struct ProducerDebugData {
    std::shared_ptr<IProducer> producer;
    bool resolvedImplicitly = false; // resolved for a consumer
    bool resolvedExplicitly = false; // resolved by a direct request
    double constructionTime = 0;     // milliseconds
    std::vector<ProducerDebugData*> dependencies; // producers it consumed, each once, in order met
    std::vector<ProducerDebugData*> consumers;    // producers that consumed it
};

struct ResolveStepDebugData {
    std::shared_ptr<IResolveStep> step; // none for the root
    double resolveTime = 0;             // milliseconds
    ProducerDebugData* producerDebugData = nullptr;
    ResolveStepDebugData* parent = nullptr;
    std::vector<std::unique_ptr<ResolveStepDebugData>> children;
};

class IDIDebugData {
public:
    virtual ~IDIDebugData() = default;
    virtual const ResolveStepDebugData* Root() const = 0;
    virtual std::vector<const ProducerDebugData*> GetProducerMetrics() const = 0;
};

class EmptyDebugData : public IDIDebugData {
public:
    const ResolveStepDebugData* Root() const override { return nullptr; }
    std::vector<const ProducerDebugData*> GetProducerMetrics() const override { return {}; }
};

// Records from the step and batch events it subscribes to, for the lifetime of the
// container: one tree under one root for all batches. Unsubscribes when destroyed, so it
// must not outlive the resolver it watches.
class DebugDataBuilder : public IDIDebugData {
public:
    DebugDataBuilder(IResolveEvents& resolveEvents, IDIResolver& diResolver, Stopwatch::TickSource ticks = Stopwatch::MonotonicTicks);
    ~DebugDataBuilder() override;
    DebugDataBuilder(const DebugDataBuilder&) = delete;
    DebugDataBuilder& operator=(const DebugDataBuilder&) = delete;

    const ResolveStepDebugData* Root() const override { return root.get(); }
    // In the order the producers were first met.
    std::vector<const ProducerDebugData*> GetProducerMetrics() const override;

private:
    void PreResolve(const std::shared_ptr<IResolveStep>& step);
    void PostResolve(const std::shared_ptr<IResolveStep>& step);
    void Aborted(const std::shared_ptr<IResolveStep>& step);
    // Metrics of a present producer that is not a configured object's stand-in, made on first use.
    ProducerDebugData* TryGetProducerDebugData(const std::shared_ptr<IProducer>& producer);
    double MillisecondsSince(const ResolveStepDebugData* node) const;

    std::unique_ptr<ResolveStepDebugData> root;
    ResolveStepDebugData* topInStack;
    std::unordered_map<const ResolveStepDebugData*, std::int64_t> resolveTimers;
    Stopwatch stopwatch;
    std::unordered_map<const IProducer*, std::unique_ptr<ProducerDebugData>> metrics;
    std::vector<const ProducerDebugData*> metricsOrder;
    engine::Subscriptions subscriptions;
};

// Walks the step tree depth-first, the root's children in order; the root is not visited.
class NodeTraverser {
public:
    class IVisitor {
    public:
        virtual ~IVisitor() = default;
        virtual void Enter(const ResolveStepDebugData& stepDebugData) = 0;
        virtual void Leave(const ResolveStepDebugData& stepDebugData) = 0;
    };
    explicit NodeTraverser(const IDIDebugData& graph) : graph(graph) {}
    void TraverseDependencies(IVisitor& visitor) const;

private:
    const IDIDebugData& graph;
};

} // namespace VantrelModules::DI
