// The main map view's "level release activated" from the level release's activation: the main
// map view stops pooling itself once a new release arrives.
#pragma once

#include <memory>

#include "engine/scene/Event.h"
#include "game/map/core/SagaMapView.h"
#include "game/progression/liveops/levelrelease/LevelRelease.h"
#include "game/progression/liveops/levelrelease/LevelReleaseSystem.h"

namespace Fablewick::LevelRelease {

// Keep it for as long as the services it filled are in use.
class LevelReleaseMapViewEvents final {
public:
    explicit LevelReleaseMapViewEvents(VantrelModules::LevelRelease::ILevelReleaseFeatureActivation& activation);
    engine::EventView<> Activated() { return activated; }
    // Fills the services' levelReleaseActivated with this object's event.
    void Fill(VantrelModules::SagaCore::MainMapViewServices& services) { services.levelReleaseActivated = Activated(); }

private:
    engine::Event<> activated;
    engine::Subscription relay;
};

// The owner test of the screen-change trigger: the main map's flow.
bool IsMainMapFlow(const screens::IFullScreenOwner& owner);

// The game's registration of its one safe moment: the change of the full screen to the main map.
class MainMapLevelReleaseSyncEventsRegistrationSystemBuilder final : public LevelReleaseSyncEventsRegistrationSystemBuilder {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.LevelRelease.MainMapLevelReleaseSyncEventsRegistrationSystemBuilder";
    MainMapLevelReleaseSyncEventsRegistrationSystemBuilder(std::shared_ptr<ILevelReleaseSyncEventTriggerRegistry> registry,
                                                           std::shared_ptr<screens::IFullScreenManager> fullScreenManager)
        : LevelReleaseSyncEventsRegistrationSystemBuilder(std::move(registry), std::move(fullScreenManager),
                                                          std::make_shared<MainMapFlowOwnerTest>(IsMainMapFlow)) {}
};

}  // namespace Fablewick::LevelRelease
