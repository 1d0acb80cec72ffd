// Builds the composite producers that need a marked type once a provider of it was constructed.
#pragma once

#include <vector>

#include "core/di/resolution/RecursiveResolver.h"

namespace VantrelModules::DI {

// Subscribes to the recursive resolver's step events for as long as it lives.
class InferredDependantsResolver {
public:
    InferredDependantsResolver(const ConfigurationQuery& configurationQuery, Producers& producers, RecursiveResolver& resolver);
    InferredDependantsResolver(const InferredDependantsResolver&) = delete;
    InferredDependantsResolver& operator=(const InferredDependantsResolver&) = delete;

private:
    void PreResolveStep(const std::shared_ptr<IResolveStep>& step);
    void PostResolveStep(const std::shared_ptr<IResolveStep>& step);
    void EnqueueTypeIfConstructedAndNeedingDependants(const IResolveStep& step);
    // At the end of the outermost resolution.
    void EndOfResolves();
    void ResolveDependantSystemsOfType(TypeRef type);

    int recursiveDepth = 0;
    const ConfigurationQuery& configurationQuery;
    Producers& producers;
    RecursiveResolver& resolver;
    std::vector<TypeRef> enqueuedTypes;
    engine::Subscriptions subscriptions;
};

} // namespace VantrelModules::DI
