// The start-up builder of the enter-foreground module for the main map: it wires the rules of
// MainMapEnterForeground.h and offers the main map's view events as the module's one result.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/boot/foreground/MainMapEnterForeground.h"

#include <memory>
#include <string_view>

namespace core::reflection {
class Registry;
}
namespace VantrelModules::Foundation {
class IApplicationLifeCycleEvents;
}

namespace Fablewick::EnterForegroundHandling::MainMap {

struct MainMapEnterForegroundHandlingSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.EnterForegroundHandling.MainMap.MainMapEnterForegroundHandlingSystem";
    std::shared_ptr<VantrelModules::SagaCore::IMainMapViewEventEmitter> mainMapViewEventEmitter;

    // The module's objects, kept with the system for the whole run; not build results.
    std::shared_ptr<MainMapViewEvents> viewEvents;
    std::shared_ptr<CurrentPlayLevelRegistry> currentPlayLevelRegistry;
    std::shared_ptr<PlacementInvoker> placementInvoker;
    std::shared_ptr<MainMapEnterForegroundHookHandler> hookHandler;
};

class MainMapEnterForegroundHandlingSystemBuilder
    : public VantrelModules::Foundation::SystemBuilderFor<MainMapEnterForegroundHandlingSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.EnterForegroundHandling.MainMap.MainMapEnterForegroundHandlingSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // The play-flow and life-cycle events must outlive the built system: it stays subscribed.
    MainMapEnterForegroundHandlingSystemBuilder(std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager,
                                                std::shared_ptr<lp::IPlayFlowEvents> playFlowEvents,
                                                std::shared_ptr<placements::IPlacementRunner> placementRunner,
                                                std::shared_ptr<placements::IMapPopupManager> mapPopupManager,
                                                std::shared_ptr<VantrelModules::Foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
        : uiViewManager_(std::move(uiViewManager)),
          playFlowEvents_(std::move(playFlowEvents)),
          placementRunner_(std::move(placementRunner)),
          mapPopupManager_(std::move(mapPopupManager)),
          applicationLifeCycleEvents_(std::move(applicationLifeCycleEvents)) {}

    // std::invalid_argument when a service is missing.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager_;
    std::shared_ptr<lp::IPlayFlowEvents> playFlowEvents_;
    std::shared_ptr<placements::IPlacementRunner> placementRunner_;
    std::shared_ptr<placements::IMapPopupManager> mapPopupManager_;
    std::shared_ptr<VantrelModules::Foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents_;
};

// The module's builder, system and emitter interface in the type registry.
void RegisterBootForegroundTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::EnterForegroundHandling::MainMap
