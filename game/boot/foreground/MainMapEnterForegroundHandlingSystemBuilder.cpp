/*
 * Builds the objects that tie a return to the foreground to the main map, and describes them to
 * the type registry. Build creates the view events and the play level registry first, then the
 * checkers and the invoker that use them, and last the handler that subscribes to the events. The
 * returned system holds the long-lived objects by shared pointer, so they last at least as long as
 * it does.
 */
#include "game/boot/foreground/MainMapEnterForegroundHandlingSystemBuilder.h"

#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/screens/placements/MapPopupManager.h"
#include "game/screens/placements/PlacementIdentifier.h"
#include "game/screens/placements/PlacementRunners.h"
#include "ui/toolkit/views/IUIViewManager.h"

#include <stdexcept>

namespace Fablewick::EnterForegroundHandling::MainMap {

std::shared_ptr<VantrelModules::Foundation::ISystem> MainMapEnterForegroundHandlingSystemBuilder::Build() {
    // These two are dereferenced below, so they are tested here. The view manager, placement
    // runner and popup manager are tested by the constructors of the two checkers, which throw the
    // same exception type.
    if (!playFlowEvents_ || !applicationLifeCycleEvents_)
        throw std::invalid_argument("MainMapEnterForegroundHandlingSystemBuilder needs the play-flow and life-cycle events");
    auto system = std::make_shared<MainMapEnterForegroundHandlingSystem>();
    system->viewEvents = std::make_shared<MainMapViewEvents>();
    auto focusedChecker = std::make_shared<MainMapViewFocusedChecker>(uiViewManager_);
    system->currentPlayLevelRegistry = std::make_shared<CurrentPlayLevelRegistry>(*playFlowEvents_);
    auto conditionChecker =
        std::make_shared<MainMapEnterForegroundPlacementConditionChecker>(placementRunner_, mapPopupManager_, system->currentPlayLevelRegistry);
    // The condition checker and the invoker receive the same placement runner, so the test for a
    // running placement looks at the runner the invoker was given.
    system->placementInvoker =
        std::make_shared<PlacementInvoker>(&placements::PlacementIdentifier::PreAnimateAvatar, placementRunner_, std::move(conditionChecker));
    // Created last because its constructor subscribes at once, and from then on an event can reach
    // the invoker.
    system->hookHandler = std::make_shared<MainMapEnterForegroundHookHandler>(system->placementInvoker, *applicationLifeCycleEvents_,
                                                                              std::move(focusedChecker), *system->viewEvents);
    // This is the same object as viewEvents, seen through its emitter interface: what the map's
    // views emit here reaches the handler's subscriptions.
    system->mainMapViewEventEmitter = system->viewEvents;
    return system;
}

void MainMapEnterForegroundHandlingSystemBuilder::Describe(core::reflection::Registry& registry) {
    using VantrelModules::SagaCore::IMainMapViewEventEmitter;
    registry.Interface<IMainMapViewEventEmitter>("VantrelModules.SagaCore.IMainMapViewEventEmitter");
    // Only the emitter is described as a field; the system's other four members stay unknown to
    // the registry.
    registry.Class<MainMapEnterForegroundHandlingSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("mainMapViewEventEmitter", &MainMapEnterForegroundHandlingSystem::mainMapViewEventEmitter);
    // The type list follows the order of the builder's constructor parameters, so a change to one
    // has to be made in the other.
    VantrelModules::Foundation::RegisterSystemBuilder<MainMapEnterForegroundHandlingSystemBuilder>(registry)
        .Constructor<std::shared_ptr<OmbrelUI::IUIViewManager>, std::shared_ptr<lp::IPlayFlowEvents>, std::shared_ptr<placements::IPlacementRunner>,
                     std::shared_ptr<placements::IMapPopupManager>, std::shared_ptr<VantrelModules::Foundation::IApplicationLifeCycleEvents>>();
}

void RegisterBootForegroundTypes(core::reflection::Registry& registry) { MainMapEnterForegroundHandlingSystemBuilder::Describe(registry); }

}  // namespace Fablewick::EnterForegroundHandling::MainMap
