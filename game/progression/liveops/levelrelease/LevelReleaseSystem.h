// The start-up wiring of the level release: the game's registry and provider of safe moments,
// the screen-change trigger registered with them, then the feature's own system.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/progression/liveops/levelrelease/LevelRelease.h"
#include "game/progression/liveops/levelrelease/LevelReleaseSync.h"

namespace VantrelModules::LevelRelease {

struct LevelReleaseSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.LevelRelease.LevelReleaseSystem";
    std::shared_ptr<PuzzleGame::MainLevels::ILevelAmountProvider> levelAmountProvider;
    std::shared_ptr<ILevelReleaseFeatureActivation> levelReleaseFeatureActivation;
    // Kept alive with the system (the refresher listens for as long as it lives).
    std::shared_ptr<LevelReleaseFeatureHandler> handler;
    std::shared_ptr<ILevelRelease> levelRelease;
    std::shared_ptr<LevelReleaseActivationRefresher> refresher;
};

class LevelReleaseSystemBuilder : public Foundation::SystemBuilderFor<LevelReleaseSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.LevelRelease.LevelReleaseSystemBuilder";
    // The sync-event provider must outlive the built system.
    LevelReleaseSystemBuilder(std::shared_ptr<FM::IFeatureManager> featureManager, std::shared_ptr<Vantrel::IUserSettings> userSettings,
                              std::shared_ptr<ILevelReleaseSyncEventProvider> syncEventProvider,
                              std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection)
        : featureManager(std::move(featureManager)),
          userSettings(std::move(userSettings)),
          syncEventProvider(std::move(syncEventProvider)),
          levelDatabaseCollection(std::move(levelDatabaseCollection)) {}
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<FM::IFeatureManager> featureManager;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<ILevelReleaseSyncEventProvider> syncEventProvider;
    std::shared_ptr<levels::ILevelDatabaseCollection> levelDatabaseCollection;
};

}  // namespace VantrelModules::LevelRelease

namespace Fablewick::LevelRelease {

struct LevelReleaseClientSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.LevelRelease.LevelReleaseClientSystem";
    std::shared_ptr<ILevelReleaseSyncEventTriggerRegistry> syncEventTriggerRegistry;
    std::shared_ptr<ILevelReleaseSyncEventProvider> levelReleaseSyncEventProvider;
};

class LevelReleaseClientSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<LevelReleaseClientSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.LevelRelease.LevelReleaseClientSystemBuilder";
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;
};

// Tells the main map flow among the full screen's owners. The map's flows sit above this library,
// so the game's start-up hands the test over as an initialisation object.
class MainMapFlowOwnerTest {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.LevelRelease.MainMapFlowOwnerTest";
    using OwnerTest = ScreenChangedToMainMapLevelReleaseSyncEventTrigger::OwnerTest;
    // An empty test tells no owner.
    explicit MainMapFlowOwnerTest(OwnerTest isMainMapFlow) : isMainMapFlow(std::move(isMainMapFlow)) {}
    bool IsMainMapFlow(const screens::IFullScreenOwner& owner) const { return isMainMapFlow && isMainMapFlow(owner); }

private:
    OwnerTest isMainMapFlow;
};

struct LevelReleaseSyncEventsRegistrationSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.LevelRelease.LevelReleaseSyncEventsRegistrationSystem";
};

// Registers the screen-change trigger; the registry keeps it.
class LevelReleaseSyncEventsRegistrationSystemBuilder
    : public VantrelModules::Foundation::SystemBuilderFor<LevelReleaseSyncEventsRegistrationSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.LevelRelease.LevelReleaseSyncEventsRegistrationSystemBuilder";
    // The full-screen manager must outlive the registry (it lives for the run).
    LevelReleaseSyncEventsRegistrationSystemBuilder(std::shared_ptr<ILevelReleaseSyncEventTriggerRegistry> registry,
                                                    std::shared_ptr<screens::IFullScreenManager> fullScreenManager,
                                                    std::shared_ptr<MainMapFlowOwnerTest> mainMapFlowTest)
        : registry(std::move(registry)), fullScreenManager(std::move(fullScreenManager)), mainMapFlowTest(std::move(mainMapFlowTest)) {}
    // std::invalid_argument without the registry, the full-screen manager or the owner test.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<ILevelReleaseSyncEventTriggerRegistry> registry;
    std::shared_ptr<screens::IFullScreenManager> fullScreenManager;
    std::shared_ptr<MainMapFlowOwnerTest> mainMapFlowTest;
};

}  // namespace Fablewick::LevelRelease
