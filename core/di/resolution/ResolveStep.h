// One resolution step: its injection point, the producer match, the construction and the result.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/di/container/ConfigurationQuery.h"
#include "core/di/producers/Products.h"

namespace VantrelModules::DI {

struct MatchResult {
    std::shared_ptr<IProducer> ChosenProducer;
    // The type override that redirected the search, when there was one.
    std::optional<TypeConfiguration::Result<TypeSpecification>> Configuration;
    bool WasAutoSelected = false; // the selection strategy chose among several candidates
    std::shared_ptr<DI::Error> Error;

    static MatchResult Chosen(std::shared_ptr<IProducer> producer, std::optional<TypeConfiguration::Result<TypeSpecification>> configuration,
                              bool autoSelected) {
        return MatchResult{std::move(producer), std::move(configuration), autoSelected, nullptr};
    }
    static MatchResult Failed(std::shared_ptr<DI::Error> error, std::optional<TypeConfiguration::Result<TypeSpecification>> configuration) {
        return MatchResult{nullptr, std::move(configuration), false, std::move(error)};
    }
};

struct ConstructionResult {
    std::shared_ptr<IProduct> node;
    std::vector<std::shared_ptr<Error>> errors;
    double timeInMs = 0; // the producer's own Construct, not the resolution of its needs
};

class IResolveStep {
public:
    virtual ~IResolveStep() = default;
    virtual const ConsumingInjection* InjectionPoint() const = 0;
    virtual const MatchResult* Match() const = 0;
    virtual std::shared_ptr<IProduct> Result() const = 0;
    // The construction's errors in order, then the match's error.
    virtual const std::vector<std::shared_ptr<Error>>& Errors() const = 0;
    virtual const ConstructionResult* Construction() const = 0;
};

class ResolveStep : public IResolveStep {
public:
    explicit ResolveStep(ConsumingInjection injectionPoint) : injectionPoint(std::move(injectionPoint)) {}
    const ConsumingInjection* InjectionPoint() const override { return &*injectionPoint; }
    const MatchResult* Match() const override { return match ? &*match : nullptr; }
    std::shared_ptr<IProduct> Result() const override { return result; }
    // Built on first read and kept.
    const std::vector<std::shared_ptr<Error>>& Errors() const override;
    const ConstructionResult* Construction() const override { return construction ? &*construction : nullptr; }

    void SetMatch(MatchResult value) { match = std::move(value); }
    void SetResult(std::shared_ptr<IProduct> value) { result = std::move(value); }
    void SetConstruction(ConstructionResult value) { construction = std::move(value); }

private:
    std::optional<ConsumingInjection> injectionPoint;
    std::optional<MatchResult> match;
    std::shared_ptr<IProduct> result;
    std::optional<ConstructionResult> construction;
    mutable std::optional<std::vector<std::shared_ptr<Error>>> errorCache;
};

} // namespace VantrelModules::DI
