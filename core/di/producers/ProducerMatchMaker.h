// Choosing the producer for an injection point, and the tie-break among several.
#pragma once

#include <memory>
#include <vector>

#include "core/di/resolution/ResolveStep.h"

namespace VantrelModules::DI {

class IProducerSelectionStrategy {
public:
    virtual ~IProducerSelectionStrategy() = default;
    virtual std::shared_ptr<IProducer> TryChoosingBestProducer(const std::vector<std::shared_ptr<IProducer>>& candidates) const = 0;
};

// One builder, composer or list producer beats any number of plain classes; a single
// plain class stands alone; anything else is ambiguous.
class ChooseBuilderOverClassWithNoAmbiguity : public IProducerSelectionStrategy {
public:
    std::shared_ptr<IProducer> TryChoosingBestProducer(const std::vector<std::shared_ptr<IProducer>>& candidates) const override;
};

class IProducerMatchMaker {
public:
    virtual ~IProducerMatchMaker() = default;
    virtual MatchResult FindMatchingProducer(const ConsumingInjection& injection) = 0;
};

// Holds references to the container's parts, which outlive it.
class ProducerMatchMaker : public IProducerMatchMaker {
public:
    ProducerMatchMaker(const ConfigurationQuery& configurationQuery, Producers& producers,
                       std::unique_ptr<IProducerSelectionStrategy> selectionStrategy, const ResolveStack& resolveStack)
        : configurationQuery(configurationQuery), producers(producers), selectionStrategy(std::move(selectionStrategy)),
          resolveStack(resolveStack) {}
    MatchResult FindMatchingProducer(const ConsumingInjection& injection) override;

private:
    const ConfigurationQuery& configurationQuery;
    Producers& producers;
    std::unique_ptr<IProducerSelectionStrategy> selectionStrategy;
    const ResolveStack& resolveStack;
};

} // namespace VantrelModules::DI
