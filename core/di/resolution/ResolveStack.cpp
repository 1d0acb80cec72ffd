// The cycle and depth guard on every step entering the resolve stack.
#include "core/di/resolution/ResolveStack.h"

#include <stdexcept>

#include "core/di/diagnostics/Errors.h"

namespace VantrelModules::DI {

// Keeps the open steps in order and refuses one whose consumer is already on the stack, compared
// by pointer, or one that would exceed the depth limit.
bool ResolveStack::Contains(const IProducer* producer) const {
    for (const auto& step : steps) {
        if (step->InjectionPoint()->consumer.get() == producer) return true;
    }
    return false;
}

void ResolveStack::ValidateResolveStack(const IProducer* dependant) const {
    if (Contains(dependant)) throw CyclicDependencyException(*this, dependant);
}

void ResolveStack::WillAcquireNode(std::shared_ptr<IResolveStep> step) {
    // Both checks run before the push, so a refused step leaves the stack unchanged and needs no
    // matching DidAcquireNode.
    ValidateResolveStack(step->InjectionPoint()->consumer.get());
    if (steps.size() >= MaxDepth) throw std::overflow_error("Dependency depth exceeded 100. Suspicious behavior.");
    steps.push_back(std::move(step));
}

void ResolveStack::DidAcquireNode() {
    if (!steps.empty()) steps.pop_back();
}

} // namespace VantrelModules::DI
