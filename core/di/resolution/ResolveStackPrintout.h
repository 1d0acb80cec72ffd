// Printouts of the resolve stack for errors, and of a dependency chain for a cycle.
#pragma once

#include <string>

#include "core/di/fwd.h"

namespace VantrelModules::DI::ResolveStackPrintout {

// "--Resolve Stack--:\n" then one line per step, innermost first.
std::string DumpStackForException(const ResolveStack& stack);
// "A --> B --> A": the consumers from the dependant's first step to the innermost, then the dependant.
std::string DumpChainFromDependant(const ResolveStack& stack, const IProducer* dependant);
std::string ArgumentTypeName(const IResolveStep& step);
std::string ArgumentLabel(const IResolveStep& step);
// The first step, from the outermost, whose consumer is the producer; -1 when none.
int IndexOf(const ResolveStack& stack, const IProducer* producer);

} // namespace VantrelModules::DI::ResolveStackPrintout
