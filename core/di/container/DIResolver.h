// The resolver front: requests by type, and batches that report their errors together.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/di/container/Event.h"
#include "core/di/resolution/RecursiveResolver.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::DI {

class IDIResolver {
public:
    virtual ~IDIResolver() = default;
    // Raised by the implementation; others only subscribe.
    EventView<> ResolveBatchStarted() { return resolveBatchStarted; }
    EventView<> ResolveBatchEnded() { return resolveBatchEnded; }

    // The value of the type for no consumer. Outside a batch, errors raise
    // ResolveException at the end of the call; inside a caller's batch a failed
    // resolution gives a null Value and its errors wait for EndResolveBatch.
    virtual Value Resolve(TypeRef type) = 0;
    template <class T> std::shared_ptr<T> Resolve() { return Resolve(core::reflection::TypeOf<T>()).template As<std::shared_ptr<T>>(); }
    // As if a parameter of the first producer of `consumingType` wanted it: that
    // producer's overrides apply and it takes part in the cycle check. Throws
    // std::out_of_range when nothing produces `consumingType`.
    virtual Value ResolveIntoDependantType(TypeRef type, TypeRef consumingType) = 0;
    // Throws std::logic_error inside a batch.
    virtual void BeginResolveBatch() = 0;
    // Throws std::logic_error without a batch, ResolveException when it collected errors.
    virtual void EndResolveBatch() = 0;

protected:
    Event<> resolveBatchStarted;
    Event<> resolveBatchEnded;
};

class DIResolver : public IDIResolver, public IErrorCollector {
public:
    DIResolver(const ConfigurationQuery& configurationQuery, Producers& producers, IProductCache& productCache);
    Value Resolve(TypeRef type) override;
    using IDIResolver::Resolve;
    Value ResolveIntoDependantType(TypeRef type, TypeRef consumingType) override;
    void BeginResolveBatch() override;
    void EndResolveBatch() override;
    void Add(std::shared_ptr<Error> error) override;

    RecursiveResolver& GetRecursiveResolver() { return recursiveResolver; }
    bool IsBatchOpen() const { return errorBatch.has_value(); }

private:
    Value ExplicitResolve(const WantedInjection& wantedInjection, TypeRef dependantType);

    std::optional<std::vector<std::shared_ptr<Error>>> errorBatch; // absent when no batch is open
    Producers& producers;
    RecursiveResolver recursiveResolver;
};

} // namespace VantrelModules::DI
