/*
 * Puts a map on screen, connects its streamer, avatars and location indicator, and takes them down
 * again. CreateViews picks the main or the feature view, then InitializeMapView does the wiring
 * common to both; DestroyViews undoes it. The view is held by a handle that can become empty, so
 * most operations go through Streamer() and do nothing when it gives null. The focused dot index
 * is kept in the controller and therefore survives from one view to the next.
 */
#include "game/map/core/MapContentController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"
#include "game/map/core/MapFacade.h"
#include "game/map/core/SagaMapView.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

#include <stdexcept>
#include <string>

namespace VantrelModules::SagaCore {

namespace {

// Used while showing views, where a missing manager is an error. DestroyViews asks for the
// instance directly instead and accepts null.
OmbrelUI::UIViewManager& ViewManager() {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) throw std::runtime_error("A map view needs the view manager");
    return *manager;
}

}  // namespace

MapContentController::MapContentController(levels::MapIdentifier mapId, std::shared_ptr<IAccount> account, IMapFacade& mapFacade)
    : mapIdentifier(std::move(mapId)),
      mapFacade(mapFacade),
      avatars(std::make_unique<SagaAvatarController>(std::move(account), mapFacade)) {}

// The indicator was given bare pointers to the avatars and the retriever, both owned here, so it
// is detached before they are destroyed.
MapContentController::~MapContentController() {
    if (auto* location = playerAvatarMapLocation.Get()) location->DeattachAvatarChangedEvent();
}

MapContentController::MapStreamer* MapContentController::Streamer() const {
    SagaMapView* view = mapView.Get();
    return view ? view->MapStreamer() : nullptr;
}

// The view must exist before the indicator is looked up among its children, and the indicator must
// be known before InitializeMapView sets it up.
void MapContentController::CreateViews(SagaAvatarController::IAvatarInfoProvider& avatarInfoProvider,
                                       const MapStreamer::IDataProvider* mapStreamerDataProvider) {
    if (mapIdentifier.ToString() == kMainMapIdentifier)
        ShowMainMapView(mapStreamerDataProvider);
    else
        ShowFeatureMapView(mapStreamerDataProvider);

    // A handle to a destroyed indicator is reset first, so that the search runs again in the new
    // view. One that is still alive is kept and no search takes place.
    if (playerAvatarMapLocation.IsGone()) playerAvatarMapLocation = nullptr;
    if (!playerAvatarMapLocation) playerAvatarMapLocation = mapView->GetComponentInChildren<PlayerAvatarMapLocation>(true);
    InitializeMapView(avatarInfoProvider);
}

void MapContentController::ShowMainMapView(const MapStreamer::IDataProvider* dataProvider) {
    auto state = ViewManager().ShowView<MainMapView>();
    MainMapView* view = state ? state->View() : nullptr;
    if (!view) throw std::runtime_error("The main map view cannot be shown");
    mapViewHandle = state;
    mapView = view;
    // The view itself remembers whether its streamer has been initialised, so showing the same
    // view again does not repeat the step.
    if (!view->IsMapStreamerInitialized()) {
        MapStreamer* streamer = view->MapStreamer();
        if (!streamer) throw std::runtime_error("The main map view has no map streamer");
        streamer->Initialize(mapIdentifier, mapFacade.ContentServices().mapStreamerCollection, dataProvider, nullptr);
        view->MarkMapStreamerInitialized();
    }
}

void MapContentController::ShowFeatureMapView(const MapStreamer::IDataProvider* dataProvider) {
    // For a map identifier of "Winter" the path is "Map/WinterMapSagaView".
    const std::string path = std::string(kMapViewFolder) + mapIdentifier.ToString() + std::string(kMapViewSuffix);
    engine::GameObject* viewTemplate = engine::LoadTemplateAsset(path);
    if (!viewTemplate) throw std::runtime_error("Missing map view template: " + path);
    // The view is a clone, so the loaded template stays unchanged. A fresh clone is made on every
    // call, which is why its streamer is initialised without the check the main view needs.
    engine::GameObject* instance = engine::Clone(*viewTemplate);
    SagaMapView* view = instance ? instance->GetComponent<SagaMapView>() : nullptr;
    if (!view) throw std::runtime_error("Map view template " + path + " has no SagaMapView");
    auto state = ViewManager().ShowViewInstance(*view);
    if (!state) throw std::runtime_error("The map view " + path + " cannot be shown");
    mapViewHandle = state;
    mapView = view;
    MapStreamer* streamer = view->MapStreamer();
    if (!streamer) throw std::runtime_error("Map view template " + path + " has no map streamer");
    streamer->Initialize(mapIdentifier, mapFacade.ContentServices().mapStreamerCollection, dataProvider, nullptr);
}

// Relies on a view with a streamer, which both show methods ensure by throwing otherwise.
void MapContentController::InitializeMapView(SagaAvatarController::IAvatarInfoProvider& avatarInfoProvider) {
    MapStreamer* streamer = Streamer();
    mapDotClickedSubscription = streamer->MapDotClicked().Subscribe([this](MapDotBase* dot) { dotClicked.Invoke(dot); });

    OmbrelUI::UIScrollablePanel* panel = streamer->ScrollPanel();
    // Without a scroll panel the visual bounds given to the avatars are an empty rectangle at the
    // origin.
    const engine::Vector2 contentSize = panel ? panel->TotalContentSize() : engine::Vector2::zero();
    const engine::Rect visualBounds(0.0f, 0.0f, contentSize.x, contentSize.y);
    avatars->AttachToDotProvider(*this, avatarInfoProvider, kAvatarLayerDepthOffset, visualBounds);
    // This applies a focus recorded earlier: after JumpToDot(37) without a view, the new view
    // starts at dot 37. Until something sets it, the index is 0.
    streamer->FocusCameraOnLevel(currentFocusedDotIndex);

    if (PlayerAvatarMapLocation* location = playerAvatarMapLocation.Get()) {
        const MapContentServices& services = mapFacade.ContentServices();
        if (services.avatarDataRetrieverFactory) {
            // Without a source for the farthest level, the retriever is given a function that
            // returns 0, so it always has something to call.
            std::function<int()> farthest = services.farthestUnlockedLevel ? services.farthestUnlockedLevel : [] { return 0; };
            locationRetriever = services.avatarDataRetrieverFactory(*streamer, std::move(farthest));
        }
        // The indicator receives bare pointers. The retriever is kept in a member for that reason;
        // a local one would be gone when this method returns.
        location->Initialize(avatars.get(), panel, locationRetriever.get());
    }
}

// The avatars are detached while the view handle is still set, because ContentRoot() and
// TryGetDotPosition() reach the streamer through it. The handle is cleared last. A second call
// finds no view and skips the closing step.
void MapContentController::DestroyViews() {
    avatars->DetachFromDotProvider();
    mapDotClickedSubscription.Unsubscribe();
    if (PlayerAvatarMapLocation* location = playerAvatarMapLocation.Get()) location->DeattachAvatarChangedEvent();
    if (SagaMapView* view = mapView.Get())
        if (OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance())
            if (OmbrelUI::UIViewLayer* layer = manager->GetViewLayerWithView(view)) layer->CloseInstantly();
    mapView = nullptr;
}

void MapContentController::Refresh() {
    SagaMapView* view = mapView.Get();
    // A closing view is left alone, so no new dots are spawned into it. Otherwise the dots are
    // respawned first and the avatars refreshed after them.
    if (!view || view->IsClosing()) return;
    if (MapStreamer* streamer = view->MapStreamer()) streamer->ForceRespawn();
    avatars->Refresh();
}

void MapContentController::JumpToDot(int dotIndex) {
    currentFocusedDotIndex = dotIndex;
    if (MapStreamer* streamer = Streamer()) streamer->FocusCameraOnLevel(dotIndex);
}

// Unlike JumpToDot, this records nothing, so the next view returns to the last focused dot and not
// to this position.
void MapContentController::JumpToPosition(engine::Vector2 pos) {
    if (MapStreamer* streamer = Streamer())
        if (OmbrelUI::UIScrollablePanel* panel = streamer->ScrollPanel()) panel->SetScroll(pos);
}

Fibers::Coroutine MapContentController::PanToDot(int dotIndex, float speed, engine::AnimationCurve curve) {
    // The index is recorded before the streamer check, so a pan without a view still decides where
    // the next one starts. The curve is taken by value and lives in the coroutine's own frame.
    currentFocusedDotIndex = dotIndex;
    MapStreamer* streamer = Streamer();
    if (!streamer) co_return;
    Fibers::Coroutine pan = streamer->FocusCameraOnLevel(dotIndex, speed, std::move(curve));
    co_yield std::move(pan);
}

// The player's avatar goes to its own event and is left out of the loop by its id, so it is not
// reported twice. An event without listeners costs no work.
void MapContentController::UpdateAllAvatars() {
    if (!onPlayerAvatarUpdated.empty()) onPlayerAvatarUpdated.Invoke(avatars->GetMeAvatar());
    if (!onOtherAvatarUpdated.empty())
        for (const auto& [id, avatar] : avatars->Avatars())
            if (id != SagaAvatarController::ME_ID) onOtherAvatarUpdated.Invoke(avatar.Get());
}

// Gives null if the view, its streamer or the scroll panel is absent, so callers must check the
// result.
engine::Transform* MapContentController::ContentRoot() {
    MapStreamer* streamer = Streamer();
    OmbrelUI::UIScrollablePanel* panel = streamer ? streamer->ScrollPanel() : nullptr;
    return panel ? panel->ScrollRoot() : nullptr;
}

// Without a streamer the output is left untouched, so read the position only when the result is
// true.
bool MapContentController::TryGetDotPosition(int dotIndex, engine::Vector3& posInMapSpace) {
    MapStreamer* streamer = Streamer();
    return streamer && streamer->TryGetDotPosition(dotIndex, posInMapSpace);
}

}  // namespace VantrelModules::SagaCore
