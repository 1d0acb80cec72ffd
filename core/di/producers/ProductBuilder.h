// Construction of one producer: resolve its needs, construct, time it and record what went wrong.
#pragma once

#include <memory>

#include "core/di/diagnostics/Stopwatch.h"
#include "core/di/resolution/ResolveStep.h"

namespace VantrelModules::DI {

// Resolves one injection point to a product.
class IResolver {
public:
    virtual ~IResolver() = default;
    virtual std::shared_ptr<IProduct> Resolve(const ConsumingInjection& input) = 0;
};

class ProductBuilder {
public:
    // Resolves every need (a nested step each), then constructs even when some are
    // missing; a failing Construct gives a BadProduct and a ConstructionError. Failures
    // of the nested steps themselves (a cycle, the depth limit) pass to the caller.
    ConstructionResult ConstructProduct(const std::shared_ptr<IProducer>& producer, IResolver& resolver, const ResolveStack& resolveStack);

private:
    Stopwatch stopwatch;
};

} // namespace VantrelModules::DI
