// Explicit requests and resolve batches.
#include "core/di/container/DIResolver.h"

#include <stdexcept>

#include "core/di/diagnostics/Errors.h"
#include "core/di/producers/Producers.h"

namespace VantrelModules::DI {

DIResolver::DIResolver(const ConfigurationQuery& configurationQuery, Producers& producers, IProductCache& productCache)
    : producers(producers), recursiveResolver(configurationQuery, productCache, producers, *this) {}

Value DIResolver::Resolve(TypeRef type) { return ExplicitResolve(WantedInjection(type, std::nullopt), nullptr); }

Value DIResolver::ResolveIntoDependantType(TypeRef type, TypeRef consumingType) {
    return ExplicitResolve(WantedInjection(type, std::nullopt), consumingType);
}

Value DIResolver::ExplicitResolve(const WantedInjection& wantedInjection, TypeRef dependantType) {
    std::shared_ptr<IProducer> consumer;
    if (dependantType) {
        const auto& candidates = producers.FindProducers(dependantType);
        if (candidates.empty()) throw std::out_of_range("No producer for " + dependantType->fullName);
        consumer = candidates.front();
    }
    const bool opensBatch = !errorBatch;
    if (opensBatch) BeginResolveBatch();
    std::shared_ptr<IProduct> product;
    try {
        product = recursiveResolver.Resolve(ConsumingInjection{wantedInjection, consumer});
    } catch (...) {
        // A failure that leaves the request closes the batch it opened, so the
        // container stays usable for the next request.
        if (opensBatch) errorBatch.reset();
        throw;
    }
    if (opensBatch) EndResolveBatch();
    return product->GetInstance(wantedInjection.Type);
}

void DIResolver::BeginResolveBatch() {
    if (errorBatch) throw std::logic_error("Cannot start a resolve batch within an existing batch.");
    errorBatch.emplace();
    resolveBatchStarted.Invoke();
}

// The batch is closed even when it raises: its errors travel in the exception, and a
// batch left open would swallow the errors of every later request.
void DIResolver::EndResolveBatch() {
    if (!errorBatch) throw std::logic_error("No resolve batch to end.");
    resolveBatchEnded.Invoke();
    std::vector<std::shared_ptr<Error>> errors = std::move(*errorBatch);
    errorBatch.reset();
    if (!errors.empty()) throw ResolveException(std::move(errors));
}

void DIResolver::Add(std::shared_ptr<Error> error) {
    if (!errorBatch) throw std::logic_error("No resolve batch is open to collect the error.");
    errorBatch->push_back(std::move(error));
}

} // namespace VantrelModules::DI
