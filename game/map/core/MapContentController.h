// MapContentController: what a map flow shows while it holds the screen (the map view with its
// streamed dots, the avatars and progress marker, the player-location indicator), created when the
// flow acquires the screen and destroyed when it loses it; forwards dot taps and offers refresh,
// jump and pan. Made once per map flow by the facade; only its view comes and goes.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "game/levels/MapIdentifier.h"
#include "game/map/core/SagaAvatarController.h"
#include "game/map/streaming/avatars/PlayerAvatarMapLocation.h"
#include "game/map/streaming/streamer/MapStreamer.h"

#include <memory>
#include <string_view>

namespace OmbrelUI {
class UIViewState;
}

namespace VantrelModules::PuzzleGame::MapStreaming {
class MapDotBase;
}

namespace VantrelModules::SagaCore {

class IMapFacade;
class SagaMapView;

// Lifetime: the facade and the view manager outlive the controller; the avatar-info provider and
// the streamer's data provider (its map flow) outlive each CreateViews..DestroyViews span. Shows
// its views through the shared view manager (UIViewManager::Instance()). Main thread only.
class MapContentController final : public SagaAvatarController::IDotPositions {
public:
    using MapDotBase = PuzzleGame::MapStreaming::MapDotBase;
    using MapAvatar = PuzzleGame::MapStreaming::MapAvatar;
    using MapStreamer = PuzzleGame::MapStreaming::MapStreamer;
    using PlayerAvatarMapLocation = PuzzleGame::MapStreaming::PlayerAvatarMapLocation;

    static constexpr std::string_view kMainMapIdentifier = "Main";
    static constexpr std::string_view kMapViewFolder = "Map/";
    static constexpr std::string_view kMapViewSuffix = "MapSagaView";
    static constexpr float kAvatarLayerDepthOffset = -30.0f;

    MapContentController(levels::MapIdentifier mapId, std::shared_ptr<IAccount> account, IMapFacade& mapFacade);
    ~MapContentController() override;
    MapContentController(const MapContentController&) = delete;
    MapContentController& operator=(const MapContentController&) = delete;

    // Without a view manager, or a feature map whose template "Map/<id>MapSagaView" is missing or
    // has no SagaMapView with a streamer: std::runtime_error (broken set-up or content).
    void CreateViews(SagaAvatarController::IAvatarInfoProvider& avatarInfoProvider, const MapStreamer::IDataProvider* mapStreamerDataProvider);
    void DestroyViews();
    // Respawns the visible content and rebuilds the avatars; nothing without a view or while it closes.
    void Refresh();
    // Recorded without a view; the next CreateViews focuses there.
    void JumpToDot(int dotIndex);
    void JumpToPosition(engine::Vector2 pos);
    // The controller outlives the coroutine (its flow keeps it); `speed` is the pan's duration in seconds.
    [[nodiscard]] Fibers::Coroutine PanToDot(int dotIndex, float speed, engine::AnimationCurve curve = {});
    void UpdateAllAvatars();

    // SagaAvatarController::IDotPositions
    engine::Transform* ContentRoot() override;
    bool TryGetDotPosition(int dotIndex, engine::Vector3& posInMapSpace) override;

    const levels::MapIdentifier& MapIdentifier() const { return mapIdentifier; }
    SagaMapView* MapView() const { return mapView.Get(); }
    SagaAvatarController& Avatars() { return *avatars; }
    PlayerAvatarMapLocation* GetPlayerAvatarMapLocation() const { return playerAvatarMapLocation.Get(); }
    int CurrentFocusedDotIndex() const { return currentFocusedDotIndex; }

    engine::EventView<MapDotBase*> DotClicked() { return dotClicked; }
    // Offered to features, which raise it; the controller never does.
    engine::Event<>& Refreshed() { return refreshed; }
    engine::EventView<MapAvatar*> OnPlayerAvatarUpdated() { return onPlayerAvatarUpdated; }
    engine::EventView<MapAvatar*> OnOtherAvatarUpdated() { return onOtherAvatarUpdated; }

private:
    void ShowMainMapView(const MapStreamer::IDataProvider* dataProvider);
    void ShowFeatureMapView(const MapStreamer::IDataProvider* dataProvider);
    void InitializeMapView(SagaAvatarController::IAvatarInfoProvider& avatarInfoProvider);
    MapStreamer* Streamer() const;

    engine::Event<MapDotBase*> dotClicked;
    engine::Event<> refreshed;
    engine::Event<MapAvatar*> onPlayerAvatarUpdated;
    engine::Event<MapAvatar*> onOtherAvatarUpdated;
    levels::MapIdentifier mapIdentifier;
    IMapFacade& mapFacade;
    engine::Ref<SagaMapView> mapView;
    std::unique_ptr<SagaAvatarController> avatars;
    engine::Ref<PlayerAvatarMapLocation> playerAvatarMapLocation;
    std::shared_ptr<OmbrelUI::UIViewState> mapViewHandle;
    int currentFocusedDotIndex = 0;
    engine::Subscription mapDotClickedSubscription;
    // The location indicator's data source; made again with each view, kept until the next.
    std::unique_ptr<PuzzleGame::MapStreaming::MapAvatarController::IDataRetriever> locationRetriever;
};

}  // namespace VantrelModules::SagaCore
