/*
 * Provides the map views and builds the template object for the plain one. The main map view adds
 * run services, a pooled path that skips repeated loading, and hooks that fire when it appears.
 * Both views reach the scroll panel through the streamer found among their children. The factory
 * sets up that hierarchy: a view object with a child that carries the panel, the collider and the
 * streamer.
 */
#include "game/map/core/SagaMapView.h"

#include "core/bootstrap/ManagerRepository.h"
#include "engine/rendering/Collider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/levels/LevelDatabaseCollection.h"
#include "game/map/streaming/dots/MapDotServices.h"
#include "game/map/streaming/streamer/MapStreamer.h"
#include "game/progression/gates/GateManager.h"
#include "game/progression/mainlevels/MainProgressionManager.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

#include <string>
#include <typeindex>
#include <typeinfo>

namespace VantrelModules::SagaCore {

using PuzzleGame::MapStreaming::MapStreamer;

// Looked up on first use and then kept; a failed search is not remembered, so the next call
// searches again.
MapStreamer* SagaMapView::MapStreamer() {
    if (!cachedMapStreamer) cachedMapStreamer = GetComponentInChildren<PuzzleGame::MapStreaming::MapStreamer>(true);
    return cachedMapStreamer.Get();
}

// Fixes the width by orientation and derives the height from the aspect ratio. A 1920x1080 screen
// gives 960x540, and 768x1024 gives about 640x853; a square screen uses 640. Both screen
// dimensions must be above zero.
engine::Vector2 SagaMapView::CalculateViewSizeForScreen(engine::Vector2 screenSize) const {
    const float aspect = screenSize.x / screenSize.y;
    const float width = aspect > 1.0f ? 960.0f : 640.0f;
    return {width, width / aspect};
}

// The first call settles which services are used. If none are registered by then, an empty set is
// kept and a later registration goes unnoticed, which is why callers test each hook before using
// it.
const MainMapViewServices& MainMapView::Services() {
    if (!services) services = Foundation::ManagerRepository::TryGet<MainMapViewServices>();
    if (!services) services = std::make_shared<MainMapViewServices>();
    return *services;
}

namespace {

// The dots read the levels, the progression and the gates of the run that shows the map; a
// service already installed (a test's stand-in) stays.
void InstallRunServicesForDots() {
    // Runs at every load and fills only empty slots, so a service that was missing at one load can
    // still be picked up at the next.
    auto& services = PuzzleGame::MapStreaming::MapDotServices::Current();
    if (!services.levelDatabases) services.levelDatabases = Foundation::ManagerRepository::TryGet<levels::LevelDatabaseCollection>();
    if (!services.mainProgression) services.mainProgression = PuzzleGame::MainLevels::MainProgressionManager::Instance();
    if (!services.gateManager) services.gateManager = PuzzleGame::Gates::GateManager::Instance();
}

}  // namespace

void MainMapView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    InstallRunServicesForDots();
    // A view outside the pool loads in full each time and does not subscribe to level releases,
    // since the handler's job is to take the view out of the pool.
    if (!IsPooled()) {
        SagaMapView::ViewLoad(parameters);
        ++loads;
        return;
    }
    // A pooled view can be loaded again with its streamer already initialized; returning here
    // keeps the existing map and avoids a second subscription.
    if (mapStreamerInitialized) return;
    SagaMapView::ViewLoad(parameters);
    ++loads;
    // The callback captures this view, so the subscription must not outlive it; the handle is kept
    // in a member for that reason.
    if (Services().levelReleaseActivated)
        levelReleaseActivated = Services().levelReleaseActivated->Subscribe([this] { HandleLevelReleaseActivated(); });
    if (PuzzleGame::MapStreaming::MapStreamer* streamer = MapStreamer())
        if (OmbrelUI::UIScrollablePanel* panel = streamer->ScrollPanel()) panel->forceVisibilityUpdate = true;
}

void MainMapView::HandleLevelReleaseActivated() {
    // Dropping this type from pooling makes way for a fresh view; progression is saved even when
    // there is no view manager.
    if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance())
        manager->RemoveViewFromPooling(std::type_index(typeid(MainMapView)));
    if (Services().saveMainProgression) Services().saveMainProgression();
}

void MainMapView::ViewWillAppear() {
    SagaMapView::ViewWillAppear();
    // A pooled view may skip its load, so the panel is given the view's current camera at each
    // appearance, before the appearance event goes out.
    if (IsPooled())
        if (PuzzleGame::MapStreaming::MapStreamer* streamer = MapStreamer())
            if (OmbrelUI::UIScrollablePanel* panel = streamer->ScrollPanel()) panel->SetViewCamera(ViewCamera());
    if (Services().viewEvents) Services().viewEvents->EmitMainMapViewWillAppear();
}

void MainMapView::ViewDidAppear() {
    SagaMapView::ViewDidAppear();
    if (Services().tryShowInterstitial) Services().tryShowInterstitial();
}

void SagaMapViewFactory::EnsureViewTemplate(OmbrelUI::UIViewManager& viewManager) {
    // Makes repeated calls harmless: once the name is known, no second template object is created.
    if (viewManager.HasDynamicView(std::string(VIEW_NAME))) return;
    viewManager.AddNewViewToPool(*CreateViewObject());
}

SagaMapView* SagaMapViewFactory::CreateViewObject() {
    engine::GameObject* viewObject = engine::Engine::Current().CreateGameObject(std::string(VIEW_NAME));
    auto* viewElement = viewObject->AddComponent<OmbrelUI::UIElement>();
    viewElement->SetSize(kViewSize);
    auto* view = viewObject->AddComponent<SagaMapView>();
    view->blockOtherViews = false;
    view->useDefaultViewAnimator = false;
    // Comes after SetSize, so the size being marked is the template's kViewSize.
    view->MarkOriginalSize();

    engine::GameObject* panelObject = engine::Engine::Current().CreateGameObject("ScrollPanel");
    panelObject->transform()->SetParent(viewObject->transform(), false);
    panelObject->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto* panelElement = panelObject->AddComponent<OmbrelUI::UIElement>();
    panelElement->SetSize(kViewSize);
    panelElement->autoSizing = OmbrelUI::UIAutoSizing::AllCorners;
    auto* panel = panelObject->AddComponent<OmbrelUI::UIScrollablePanel>();
    panel->scrollAxis = OmbrelUI::ScrollAxis::Vertical;
    panel->startFromTop = false;
    panel->limitAutoContentSize = true;
    panel->autoContentSizeLimits = engine::Rect(0.0f, 0.0f, kViewSize.x, 0.0f);
    panel->autoDisableHiddenElements = true;
    auto* collider = panelObject->AddComponent<engine::BoxCollider>();
    // Takes its width and height from the panel element, so the element must be sized first.
    collider->size = {panelElement->Size().x, panelElement->Size().y, kColliderDepth};

    // The streamer shares the panel's object, a child of the view, where the view's child search
    // can find it.
    auto* streamer = panelObject->AddComponent<MapStreamer>();
    streamer->mapSegmentNumberFormat = "D3";
    // Kinematic, so physics forces do not move the panel.
    panelObject->AddComponent<engine::Rigidbody>()->isKinematic = true;
    return view;
}

void RegisterSagaMapViews(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<SagaMapView>(registry, std::string(SagaMapView::ClassName), "VantrelModules.SagaCore.SagaMapView");
    OmbrelUI::RegisterView<MainMapView>(registry, std::string(MainMapView::ClassName), "Fablewick.MainMapView");
}

}  // namespace VantrelModules::SagaCore
