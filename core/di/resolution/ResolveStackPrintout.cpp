// Stack and chain printouts used in error texts.
#include "core/di/resolution/ResolveStackPrintout.h"

#include "core/di/producers/Producer.h"
#include "core/di/resolution/ResolveStack.h"

namespace VantrelModules::DI::ResolveStackPrintout {

namespace {
// Formats the open resolution steps as text, without changing the stack. The stack dump walks from
// the innermost step outwards, while the chain runs from a given consumer inwards to show how a
// cycle closes.
std::string StepName(const IResolveStep& step) {
    const MatchResult* match = step.Match();
    // Steps served by a custom instance or a type list never get a match, and neither does a step
    // still searching, so these print as unresolved.
    return match && match->ChosenProducer ? match->ChosenProducer->Name() : "<unresolved>";
}

// A direct request has no consumer and so no name; say so rather than print nothing.
std::string ConsumerName(const IProducer* consumer) { return consumer ? consumer->Name() : "(direct request)"; }
} // namespace

std::string ArgumentTypeName(const IResolveStep& step) {
    const ConsumingInjection* point = step.InjectionPoint();
    if (!point) return "(invalid argument)";
    return point->parameter.Type ? point->parameter.Type->fullName : "null";
}

std::string ArgumentLabel(const IResolveStep& step) {
    const ConsumingInjection* point = step.InjectionPoint();
    if (!point) return "(invalid argument)";
    return point->parameter.Label.value_or("");
}

std::string DumpStackForException(const ResolveStack& stack) {
    std::string out = "--Resolve Stack--:\n";
    const auto& steps = stack.Steps();
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        const IResolveStep& step = **it;
        const ConsumingInjection* point = step.InjectionPoint();
        if (!point || !point->consumer) {
            out += "Resolving " + StepName(step) + "\n";
        } else {
            // For consumer A, argument type T, label x and chosen producer B the line reads "A [T
            // x] <-- B"; without a label it is "A [T ] <-- B".
            out += point->consumer->Name() + " [" + ArgumentTypeName(step) + " " + ArgumentLabel(step) + "] <-- " + StepName(step) + "\n";
        }
    }
    return out;
}

int IndexOf(const ResolveStack& stack, const IProducer* producer) {
    for (std::size_t i = 0; i < stack.Count(); ++i) {
        const ConsumingInjection* point = stack[i].InjectionPoint();
        // A null producer matches the first step made by a direct request.
        if (point && point->consumer.get() == producer) return static_cast<int>(i);
    }
    return -1;
}

std::string DumpChainFromDependant(const ResolveStack& stack, const IProducer* dependant) {
    std::string out;
    int start = IndexOf(stack, dependant);
    // With consumers (direct request), A, B and dependant A, the start is 1 and the text becomes
    // "A --> B --> A". If the dependant is not on the stack, the loop is skipped and only its name
    // is returned.
    for (std::size_t i = start < 0 ? stack.Count() : static_cast<std::size_t>(start); i < stack.Count(); ++i) {
        const ConsumingInjection* point = stack[i].InjectionPoint();
        out += ConsumerName(point ? point->consumer.get() : nullptr) + " --> ";
    }
    return out + ConsumerName(dependant);
}

} // namespace VantrelModules::DI::ResolveStackPrintout
