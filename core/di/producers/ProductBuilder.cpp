// Construction with collected errors and the producer's own construction time.
#include "core/di/producers/ProductBuilder.h"

#include <exception>
#include <vector>

#include "core/di/diagnostics/Errors.h"
#include "core/di/producers/Producer.h"

namespace VantrelModules::DI {

namespace {
// The failure a constructor raised, not the wrapper around it.
std::exception_ptr InnerFailure(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::nested_exception& wrapper) {
        if (wrapper.nested_ptr()) return wrapper.nested_ptr();
    } catch (...) {
    }
    return failure;
}
} // namespace

ConstructionResult ProductBuilder::ConstructProduct(const std::shared_ptr<IProducer>& producer, IResolver& resolver,
                                                    const ResolveStack& resolveStack) {
    ConstructionResult result;
    std::vector<Value> values;
    values.reserve(producer->InjectionsNeeded().size());
    for (const WantedInjection& wanted : producer->InjectionsNeeded()) {
        std::shared_ptr<IProduct> product = resolver.Resolve(ConsumingInjection{wanted, producer});
        Value value = product->GetInstance(wanted.Type);
        if (value.IsNull()) {
            if (!product->CanBeNull()) result.errors.push_back(std::make_shared<ProductHavingNullError>(*product, wanted, resolveStack));
            value = Value::Null(wanted.Type);
        }
        values.push_back(std::move(value));
    }
    stopwatch.Restart();
    try {
        result.node = producer->Construct(values);
        result.node->SetProducer(producer);
    } catch (...) {
        result.node = std::make_shared<BadProduct>();
        result.errors.push_back(std::make_shared<ConstructionError>(*producer, resolveStack, InnerFailure(std::current_exception())));
    }
    stopwatch.Stop();
    result.timeInMs = Stopwatch::ToMilliseconds(stopwatch.ElapsedTicks());
    return result;
}

} // namespace VantrelModules::DI
