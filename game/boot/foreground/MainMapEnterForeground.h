// The main-map rules of the placement run on a return to the foreground: whether the map has the
// focus, whether the player is about to enter a level, the events of the map's views, and the
// handler that ties the foreground return to the map's focus.
#pragma once

#include "engine/scene/Event.h"
#include "game/boot/foreground/PlacementInvoker.h"
#include "game/map/core/SagaMapView.h"

#include <memory>

namespace OmbrelUI {
class IUIViewManager;
}
namespace placements {
class IMapPopupManager;
class IPlacementRunner;
}  // namespace placements
namespace VantrelModules::ApplicationLifeCycle {
class IApplicationLifeCycleEvents;
}
namespace VantrelModules::PuzzleCore::LevelPlaying {
class ICorePlayFlow;
class IPlayFlowEvents;
class IPlayLevelImplementation;
}  // namespace VantrelModules::PuzzleCore::LevelPlaying

namespace Fablewick::EnterForegroundHandling::MainMap {

namespace lp = VantrelModules::PuzzleCore::LevelPlaying;

class ICurrentPlayLevelRegistry {
public:
    virtual ~ICurrentPlayLevelRegistry() = default;
    // None while no play flow runs, or when its game is of another kind.
    virtual std::shared_ptr<lp::IPlayLevelImplementation> GetCurrentPlayLevel() = 0;
};

// The play flow that runs now: the latest created, until it ends. Lives for the whole run.
class CurrentPlayLevelRegistry final : public ICurrentPlayLevelRegistry {
public:
    explicit CurrentPlayLevelRegistry(lp::IPlayFlowEvents& playFlowEvents);
    std::shared_ptr<lp::IPlayLevelImplementation> GetCurrentPlayLevel() override;

private:
    void OnPlayFlowCreated(const std::shared_ptr<lp::ICorePlayFlow>& flow);

    std::shared_ptr<lp::ICorePlayFlow> corePlayFlow;
    engine::Subscription playFlowCreated_;
    // Only the stored flow's end is heard: a replaced flow that ends later leaves the new one stored.
    engine::Subscription playFlowEnded_;
};

class IMainMapViewFocusedChecker {
public:
    virtual ~IMainMapViewFocusedChecker() = default;
    virtual bool IsMainMapViewFocused() = 0;
};

// True when the view manager's top view is the main map view or its buttons view (or a subclass).
class MainMapViewFocusedChecker final : public IMainMapViewFocusedChecker {
public:
    // std::invalid_argument without a view manager.
    explicit MainMapViewFocusedChecker(std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager);
    bool IsMainMapViewFocused() override;

private:
    std::shared_ptr<OmbrelUI::IUIViewManager> uiViewManager;
};

class IMainMapViewEvents {
public:
    virtual ~IMainMapViewEvents() = default;
    virtual engine::EventView<> MainMapViewGotFocus() = 0;
    virtual engine::EventView<> MainMapViewWillAppear() = 0;
};

// What the main map's views tell (through IMainMapViewEventEmitter), raised to whoever listens.
class MainMapViewEvents final : public IMainMapViewEvents, public VantrelModules::SagaCore::IMainMapViewEventEmitter {
public:
    engine::EventView<> MainMapViewGotFocus() override { return gotFocus_; }
    engine::EventView<> MainMapViewWillAppear() override { return willAppear_; }
    void EmitMainMapViewGotFocus() override { gotFocus_(); }
    void EmitMainMapViewWillAppear() override { willAppear_(); }

private:
    engine::Event<> gotFocus_;
    engine::Event<> willAppear_;
};

// No placement runs, no map popup flow runs and the player is not about to enter a level.
class MainMapEnterForegroundPlacementConditionChecker final : public IPlacementConditionChecker {
public:
    // std::invalid_argument when any is missing.
    MainMapEnterForegroundPlacementConditionChecker(std::shared_ptr<placements::IPlacementRunner> placementRunner,
                                                    std::shared_ptr<placements::IMapPopupManager> mapPopupManager,
                                                    std::shared_ptr<ICurrentPlayLevelRegistry> currentPlayLevelRegistry);
    bool CanRunPlacement() override;

private:
    // The current play level's start info says it started; false without a level or start info.
    bool IsAboutToEnterLevel();

    std::shared_ptr<placements::IPlacementRunner> placementRunner;
    std::shared_ptr<placements::IMapPopupManager> mapPopupManager;
    std::shared_ptr<ICurrentPlayLevelRegistry> currentPlayLevelRegistry;
};

// A return to the foreground tries the placement at once when the map has the focus; otherwise it
// waits for the map's buttons view to get the focus, unless the map is shown anew first.
class MainMapEnterForegroundHookHandler final {
public:
    // Subscribes to the three events; the events' owners live as long as this handler.
    MainMapEnterForegroundHookHandler(std::shared_ptr<IPlacementInvoker> placementInvoker,
                                      VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents& applicationLifeCycleEvents,
                                      std::shared_ptr<IMainMapViewFocusedChecker> mainMapViewFocusedChecker, IMainMapViewEvents& mainMapViewEvents);
    MainMapEnterForegroundHookHandler(const MainMapEnterForegroundHookHandler&) = delete;
    MainMapEnterForegroundHookHandler& operator=(const MainMapEnterForegroundHookHandler&) = delete;

    bool ShouldRunPlacementsOnMainMapViewFocus() const { return shouldRunPlacementsOnMainMapViewFocus; }

private:
    void OnWillEnterForeground();
    void OnMainMapViewGotFocus();

    std::shared_ptr<IPlacementInvoker> placementInvoker;
    std::shared_ptr<IMainMapViewFocusedChecker> mainMapViewFocusedChecker;
    bool shouldRunPlacementsOnMainMapViewFocus = false;
    engine::Subscriptions subscriptions_;
};

}  // namespace Fablewick::EnterForegroundHandling::MainMap
