/*
 * Builds the level release in three steps that depend on each other's results. The client builder
 * makes the registry and the provider listening to it, the registration builder adds a trigger to
 * that registry, and the feature builder hands a provider of safe moments to its refresher.
 * Required services are checked before anything is created, so a failed check leaves no partial
 * registration behind.
 */
#include "game/progression/liveops/levelrelease/LevelReleaseSystem.h"

#include <stdexcept>

namespace VantrelModules::LevelRelease {

std::shared_ptr<Foundation::ISystem> LevelReleaseSystemBuilder::Build() {
    if (!featureManager) throw std::invalid_argument("featureManager");
    if (!syncEventProvider) throw std::invalid_argument("syncEventProvider");
    auto databaseGetter = std::make_shared<levels::LevelDatabaseGetter>(levelDatabaseCollection, levels::MapIdentifier("Main"));
    auto system = std::make_shared<LevelReleaseSystem>();
    // This one handler is shared by the feature manager, the activation and the data provider, so
    // all three work on the same object.
    system->handler = std::make_shared<LevelReleaseFeatureHandler>(std::move(databaseGetter), *featureManager);
    featureManager->RegisterFeatureHandler(system->handler);
    auto activation = std::make_shared<LevelReleaseFeatureActivation>(featureManager, system->handler, userSettings);
    system->levelReleaseFeatureActivation = activation;
    auto dataProvider = std::make_shared<LevelReleaseFeatureDataProvider>(featureManager, system->handler);
    auto levelRelease = std::make_shared<LevelRelease>(userSettings, dataProvider, *activation);
    system->levelRelease = levelRelease;
    // An instance already running raises the cap at once.
    levelRelease->UpdateMaxAvailableHumanNumber();
    // The refresher is given the provider by reference, so holding the system does not keep the
    // provider alive.
    system->refresher = std::make_shared<LevelReleaseActivationRefresher>(activation, *syncEventProvider);
    system->levelAmountProvider = std::make_shared<MainProgressionLevelAmountProvider>(levelRelease);
    return system;
}

}  // namespace VantrelModules::LevelRelease

namespace Fablewick::LevelRelease {

// The provider subscribes to the registry itself, not to single triggers, so triggers registered
// after this build still reach it.
std::shared_ptr<VantrelModules::Foundation::ISystem> LevelReleaseClientSystemBuilder::Build() {
    auto system = std::make_shared<LevelReleaseClientSystem>();
    auto registry = std::make_shared<SyncEventTriggerRegistry>();
    system->syncEventTriggerRegistry = registry;
    system->levelReleaseSyncEventProvider = std::make_shared<LevelReleaseSyncEventProvider>(*registry);
    return system;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> LevelReleaseSyncEventsRegistrationSystemBuilder::Build() {
    if (!registry) throw std::invalid_argument("registry");
    if (!fullScreenManager) throw std::invalid_argument("fullScreenManager");
    if (!mainMapFlowTest) throw std::invalid_argument("mainMapFlowTest");
    // The lambda holds its own shared pointer to the owner test, so the test lives as long as the
    // trigger that calls it, even after this builder is gone.
    registry->Register(std::make_shared<ScreenChangedToMainMapLevelReleaseSyncEventTrigger>(
        fullScreenManager, [test = mainMapFlowTest](const screens::IFullScreenOwner& owner) { return test->IsMainMapFlow(owner); }));
    return std::make_shared<LevelReleaseSyncEventsRegistrationSystem>();
}

}  // namespace Fablewick::LevelRelease
