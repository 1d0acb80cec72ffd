// SagaMapView: the view that shows a streamed map (its MapStreamer sits on a child); MainMapView
// is the main map's view, whose streamer is initialised once however often the view is shown;
// SagaMapViewFactory builds the plain map view in code and pools it with the view manager.
#pragma once

#include "engine/math/Math.h"
#include "ui/toolkit/views/UIView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace engine {
class ComponentRegistry;
}

namespace OmbrelUI {
class UIViewManager;
}

namespace VantrelModules::PuzzleGame::MapStreaming {
class MapStreamer;
}

namespace VantrelModules::SagaCore {

class SagaMapView : public OmbrelUI::UIView {
public:
    static constexpr std::string_view ClassName = "SagaMapView";

    // The streamer among the view's children, found on first use; none when it has none.
    PuzzleGame::MapStreaming::MapStreamer* MapStreamer();
    // Width 960 for a landscape screen (aspect above 1), 640 otherwise; height = width / aspect.
    engine::Vector2 CalculateViewSizeForScreen(engine::Vector2 screenSize) const override;
    // Takes the element's size now as OriginalSize.
    void MarkOriginalSize() { markedOriginalSize = GetElementSize(); }
    engine::Vector2 OriginalSize() const override { return markedOriginalSize ? *markedOriginalSize : UIView::OriginalSize(); }

private:
    engine::Ref<PuzzleGame::MapStreaming::MapStreamer> cachedMapStreamer;
    std::optional<engine::Vector2> markedOriginalSize;
};

// Port: filled by game/boot/foreground (MainMapViewEvents, the enter-foreground module's build
// result); stand-in: tests/game/map/features/MainMapFakes.h
class IMainMapViewEventEmitter {
public:
    virtual ~IMainMapViewEventEmitter() = default;
    virtual void EmitMainMapViewWillAppear() = 0;
    virtual void EmitMainMapViewGotFocus() = 0;
};

// What the main map view calls when it loads and appears, found in the manager repository; a
// service left out is not used.
// Port: the level release's activation (filled by LevelReleaseMapViewEvents::Fill,
// game/map/features/mapfeature/), the ads' interstitial controller (game/boot/AdsAdapters.h) and the emitter
// (MainMapViewEvents, game/boot/foreground/); stand-in: tests/game/map/features/MainMapFakes.h
struct MainMapViewServices {
    std::optional<engine::EventView<>> levelReleaseActivated;
    std::function<void()> tryShowInterstitial;
    // Saves the main progression when the level release activates.
    std::function<void()> saveMainProgression;
    std::shared_ptr<IMainMapViewEventEmitter> viewEvents;
};

// The main map's view. A pooled one (poolingAmount above 0) loads only until its streamer is
// initialised, and stops being pooled once the level release activates, so the next showing
// builds a fresh map.
class MainMapView : public SagaMapView {
public:
    static constexpr std::string_view ClassName = "MainMapView";

    bool IsMapStreamerInitialized() const { return mapStreamerInitialized; }
    void MarkMapStreamerInitialized() { mapStreamerInitialized = true; }
    bool IsPooled() const { return poolingAmount >= 1; }
    int LoadCount() const { return loads; }

    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewDidAppear() override;

private:
    void HandleLevelReleaseActivated();
    const MainMapViewServices& Services();

    bool mapStreamerInitialized = false;
    int loads = 0;
    std::shared_ptr<MainMapViewServices> services;
    engine::Subscription levelReleaseActivated;
};

struct SagaMapViewFactory {
    static constexpr std::string_view VIEW_NAME = "SagaMapView";
    static constexpr engine::Vector2 kViewSize{640.0f, 960.0f};
    static constexpr float kColliderDepth = 300.0f;

    // Pools a view built by CreateViewObject unless the manager already has one of that name.
    static void EnsureViewTemplate(OmbrelUI::UIViewManager& viewManager);
    // "SagaMapView" (a view that blocks no other view, without the default animator, 640 x 960)
    // with its child "ScrollPanel": the vertical panel, its collider and the streamer.
    static SagaMapView* CreateViewObject();
};

// Registers both view classes with the component registry and the view type names.
void RegisterSagaMapViews(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::SagaCore
