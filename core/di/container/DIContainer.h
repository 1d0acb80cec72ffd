// DIContainer: the reflective dependency-injection container over the type registry.
//
// Scans its type sequence into producers when built, resolves a type by finding its
// producer and resolving that producer's needs recursively, constructs every producer
// at most once and caches the product, and reports all problems of a request together.
// Main thread only. Not copyable or movable: its parts hold references to each other.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "core/di/container/DIConfiguration.h"
#include "core/di/container/DIInstanceLocator.h"
#include "core/di/container/DIResolver.h"
#include "core/di/diagnostics/DebugData.h"
#include "core/di/diagnostics/Errors.h"
#include "core/di/producers/Producer.h"
#include "core/di/producers/ProducerCreators.h"
#include "core/di/producers/Producers.h"
#include "core/di/types/TypeEnumerators.h"

namespace VantrelModules::DI {

// What reports need beyond the public fronts.
class DIContainerFullAccess {
public:
    virtual ~DIContainerFullAccess() = default;
    virtual ProductCache& GetProductCache() = 0;
    virtual Producers& GetProducers() = 0;
    virtual DIResolver& GetDIResolver() = 0;
};

// A notification that a container was built at a source location.
class IDIContainerEventListener {
public:
    virtual ~IDIContainerEventListener() = default;
    virtual void DIContainerConstructed(DIContainer& diContainer, const char* file, const char* member) = 0;
};

class DIContainer : public DIContainerFullAccess {
public:
    using IFullAccess = DIContainerFullAccess;
    using ProducerCreatorList = std::vector<std::shared_ptr<IProducerCreator>>;

    // No type collection: a DefaultVantrelTypeEnumerator over the current registry. No
    // creators: DefaultProducerCreators(). The registry must outlive the container.
    explicit DIContainer(std::shared_ptr<ITypeEnumerable> typeCollection = nullptr,
                         std::optional<ProducerCreatorList> producerCreators = std::nullopt);
    ~DIContainer() override;
    DIContainer(const DIContainer&) = delete;
    DIContainer& operator=(const DIContainer&) = delete;

    IDIConfiguration& Configuration() { return *configuration; }
    void SetConfiguration(std::shared_ptr<IDIConfiguration> value) { configuration = std::move(value); }
    IDIResolver& Resolver() { return *resolver; }
    IDIInstanceLocator& InstanceLocator() { return *instanceLocator; }
    void SetInstanceLocator(std::shared_ptr<IDIInstanceLocator> value) { instanceLocator = std::move(value); }
    // An EmptyDebugData until one is set; a DebugDataBuilder set here dies with the container.
    IDIDebugData& DebugData() { return *debugData; }
    void SetDebugData(std::shared_ptr<IDIDebugData> value) { debugData = std::move(value); }
    // The recursive resolver's step events, for a DebugDataBuilder.
    IResolveEvents& ResolveEvents() { return resolver->GetRecursiveResolver(); }

    ProductCache& GetProductCache() override { return *productCache; }
    Producers& GetProducers() override { return *producers; }
    DIResolver& GetDIResolver() override { return *resolver; }

private:
    std::shared_ptr<ITypeEnumerable> typeCollection;
    std::shared_ptr<ProductCache> productCache;
    std::unique_ptr<Producers> producers;
    std::shared_ptr<ConfigurationQuery> configurationQuery;
    std::unique_ptr<DIResolver> resolver;
    std::shared_ptr<IDIConfiguration> configuration;
    std::shared_ptr<IDIInstanceLocator> instanceLocator;
    // Owned here only so that it lives as long as the resolver it subscribes to.
    std::unique_ptr<InferredDependantsResolver> dependantsResolver;
    std::shared_ptr<IDIDebugData> debugData;
};

namespace DIReporter {
// "\n" + full name of each composite producer that has no product, in registry order.
std::string PrintListOfRemainingSystemBuildersNotBooted(DIContainerFullAccess& diContainer);
} // namespace DIReporter

} // namespace VantrelModules::DI
