/*
 * Builds the synchronizer with its registry, result buffer, sorter, saved state and analytics, and
 * exposes three of the objects as one system. The registry and the data repository are shared on
 * purpose: the synchronizer fills the buffer during a run and the distributor later empties it,
 * looking up each receiver in the same registry. Dependencies are passed through constructors, so
 * the pieces are made from the inside out.
 */
#include "services/sync/cloud/synchronizer/CloudSynchronizableSystem.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/prefs/SignedPrefString.h"

namespace VantrelModules::CloudSynchronization {

void CloudSynchronizableSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<CloudSynchronizableSystem>()
        .Implements<Foundation::ISystem>()
        .Field("cloudSynchronizer", &CloudSynchronizableSystem::cloudSynchronizer)
        .Field("cloudSynchronizableDataDistributor", &CloudSynchronizableSystem::cloudSynchronizableDataDistributor)
        .Field("synchronizationEvents", &CloudSynchronizableSystem::synchronizationEvents);
}

void CloudSynchronizableSystemBuilder::Describe(core::reflection::Registry& registry) {
    // The three types repeat the builder's constructor parameters and must stay in the same order.
    Foundation::RegisterSystemBuilder<CloudSynchronizableSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelCloud::AuthenticationProviding::IAuthenticationProviderRepository>,
                     std::shared_ptr<VantrelModules::Analytics::IAnalytics>,
                     std::shared_ptr<RuntimeTools::Wrappers::IEngineApplication>>();
}

std::shared_ptr<Foundation::ISystem> CloudSynchronizableSystemBuilder::Build() { return BuildSystem(); }

std::shared_ptr<CloudSynchronizableSystem> CloudSynchronizableSystemBuilder::BuildSystem() {
    auto dataContainer = std::make_shared<DataContainer>();
    auto dataRepository = std::make_shared<SynchronizedDataRepository>(dataContainer);
    // One registry serves the sorter, the synchronizer and the distributor. With a separate one,
    // the distributor would not find the receivers of buffered results and would throw.
    auto registry = std::make_shared<CloudSynchronizableRegistry>();
    auto sorter = std::make_shared<CloudSynchronizableSorter>(registry);
    auto stateText = std::make_shared<VantrelPrefs::SignedPrefString>(Persistence::SynchronizationState::STORAGE_DOMAIN,
                                                                      Persistence::SynchronizationState::STORAGE_KEY);
    // The events factory and the decorator below get this same state object, so both work from one
    // record of past synchronizations.
    auto state = std::make_shared<Persistence::SynchronizationState>(
        std::make_shared<VantrelPrefs::LocalStorageJSONObject<Persistence::Storage>>(stateText));
    auto factory = std::make_shared<Analytics::AnalyticsEventsFactory>(state);
    auto reporter = std::make_shared<Analytics::AnalyticsReporter>(factory, analytics);
    auto synchronizer = std::make_shared<CloudSynchronizer>(registry, dataRepository, authenticationProviderRepository,
                                                            sorter, engineApplication);
    auto system = std::make_shared<CloudSynchronizableSystem>();
    system->cloudSynchronizer = std::make_shared<CloudSynchronizerAnalyticsDecorator>(synchronizer, reporter, state);
    system->cloudSynchronizableDataDistributor =
        std::make_shared<CloudSynchronizableDataDistributor>(dataRepository, registry);
    // The runner that the decorator wraps, not a second one, so a run the decorator passes on
    // raises its events here.
    system->synchronizationEvents = synchronizer;
    return system;
}

}  // namespace VantrelModules::CloudSynchronization
