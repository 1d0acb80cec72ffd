// Container assembly and the report of unbuilt composite producers.
#include "core/di/container/DIContainer.h"

#include <algorithm>

#include "core/di/producers/Producer.h"
#include "core/di/resolution/InferredDependantsResolver.h"

namespace VantrelModules::DI {

DIContainer::DIContainer(std::shared_ptr<ITypeEnumerable> types, std::optional<ProducerCreatorList> producerCreators)
    : typeCollection(types ? std::move(types) : std::make_shared<DefaultVantrelTypeEnumerator>()),
      productCache(std::make_shared<ProductCache>()),
      producers(std::make_unique<Producers>(*typeCollection, producerCreators ? std::move(*producerCreators) : DefaultProducerCreators())),
      configurationQuery(std::make_shared<ConfigurationQuery>()),
      resolver(std::make_unique<DIResolver>(*configurationQuery, *producers, *productCache)),
      configuration(std::make_shared<DIConfiguration>(configurationQuery)),
      instanceLocator(std::make_shared<DIInstanceLocator>(productCache)),
      dependantsResolver(std::make_unique<InferredDependantsResolver>(*configurationQuery, *producers, resolver->GetRecursiveResolver())),
      debugData(std::make_shared<EmptyDebugData>()) {}

DIContainer::~DIContainer() = default;

std::string DIReporter::PrintListOfRemainingSystemBuildersNotBooted(DIContainerFullAccess& diContainer) {
    std::vector<std::shared_ptr<IProducer>> remaining;
    for (const auto& producer : diContainer.GetProducers().GetAllProducers()) {
        if (producer->GetAnatomy() == IProduct::Anatomy::Composite) remaining.push_back(producer);
    }
    for (const auto& product : diContainer.GetProductCache().GetProducts()) {
        if (auto producer = product->GetProducer()) std::erase(remaining, producer);
    }
    std::string out;
    for (const auto& producer : remaining) out += "\n" + producer->ConstructingType()->fullName;
    return out;
}

} // namespace VantrelModules::DI
