// The stack of open resolution steps, with its cycle and depth guard.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "core/di/resolution/ResolveStep.h"

namespace VantrelModules::DI {

class ResolveStack {
public:
    // More steps than this are refused: the 102nd nested step fails.
    static constexpr std::size_t MaxDepth = 101;

    std::size_t Count() const { return steps.size(); }
    const std::vector<std::shared_ptr<IResolveStep>>& Steps() const { return steps; } // innermost last
    const IResolveStep& operator[](std::size_t index) const { return *steps[index]; }
    // Whether a step on the stack has this consumer (an absent consumer matches an absent one).
    bool Contains(const IProducer* producer) const;

    // Throws CyclicDependencyException when the consumer is on the stack already.
    void ValidateResolveStack(const IProducer* dependant) const;
    // Check, then push; throws std::overflow_error past the depth limit.
    void WillAcquireNode(std::shared_ptr<IResolveStep> step);
    void DidAcquireNode();

private:
    std::vector<std::shared_ptr<IResolveStep>> steps;
};

} // namespace VantrelModules::DI
