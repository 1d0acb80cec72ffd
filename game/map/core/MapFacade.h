// The saga core's facade: the map plug-ins that every map flow tells of its views, the map set-up,
// the default avatar and marker templates, and the factory of each map's content controller.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "game/levels/MapIdentifier.h"
#include "game/map/core/SagaCorePorts.h"
#include "game/map/streaming/avatars/PlayerAvatarMapLocation.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace VantrelModules::PuzzleGame::MapStreaming {
class IMapStreamerCollection;
class MapStreamer;
}  // namespace VantrelModules::PuzzleGame::MapStreaming

namespace VantrelModules::SagaCore {

class MapContentController;
class MapFlow;

// Told by every map flow, main and feature maps alike; a plug-in filters by the map itself.
class IMapPlugin {
public:
    virtual ~IMapPlugin() = default;
    virtual void ViewsCreated(const levels::MapIdentifier& mapId, MapContentController& mapContent, MapFlow& mapFlow) = 0;
    virtual void ViewsDestroyed(const levels::MapIdentifier& mapId, MapContentController& mapContent) = 0;
};

// The map's set-up asset: an avatar's move between two dots follows avatarMoveCurve over the
// curve's own length.
struct MapSystemSetup {
    engine::AnimationCurve avatarMoveCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    const engine::AnimationCurve& AvatarMoveCurve() const { return avatarMoveCurve; }
};

// The templates the map instantiates. They are required content: a missing one raises
// std::runtime_error naming its path.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    virtual PuzzleGame::MapStreaming::FlashAtCurrentLevel& GetFlashAtCurrentLevel() = 0;
    virtual PuzzleGame::MapStreaming::MapAvatar& GetPlayerAvatar() = 0;
    virtual PuzzleGame::MapStreaming::MapAvatar& GetFriendAvatar() = 0;
    // A new, active instance (no parent) of the main map's buttons view template.
    virtual engine::GameObject& CreateMainMapButtonsView() = 0;
};

class AssetModel final : public IAssetModel {
public:
    static constexpr std::string_view kFlashAtCurrentLevelPath = "MapAvatars/FlashAtCurrentLevel";
    static constexpr std::string_view kPlayerAvatarPath = "MapAvatars/PlayerAvatar";
    static constexpr std::string_view kFriendAvatarPath = "MapAvatars/FriendAvatar";
    static constexpr std::string_view kMainMapButtonsViewPath = "Map/MainMapButtonsView";

    PuzzleGame::MapStreaming::FlashAtCurrentLevel& GetFlashAtCurrentLevel() override;
    PuzzleGame::MapStreaming::MapAvatar& GetPlayerAvatar() override;
    PuzzleGame::MapStreaming::MapAvatar& GetFriendAvatar() override;
    engine::GameObject& CreateMainMapButtonsView() override;
};

// Makes the game's data retriever of the player-location indicator over a map's streamer and a
// function that answers the main progression's farthest unlocked level index.
// Port: filled at composition by game/boot/glue (MakeMapAvatarControllerDataRetriever); stand-in:
// tests/game/map/core/SagaCoreFakes.h
using MapAvatarDataRetrieverFactory = std::function<std::unique_ptr<PuzzleGame::MapStreaming::MapAvatarController::IDataRetriever>(
    PuzzleGame::MapStreaming::MapStreamer&, std::function<int()> farthestUnlockedLevel)>;

// What every content controller of the facade shares. The collection is required for showing a
// map; the retriever factory and the farthest-level function may be empty (no location indicator
// is then initialised).
struct MapContentServices {
    std::shared_ptr<PuzzleGame::MapStreaming::IMapStreamerCollection> mapStreamerCollection;
    MapAvatarDataRetrieverFactory avatarDataRetrieverFactory;
    std::function<int()> farthestUnlockedLevel;
};

class IMapFacade {
public:
    virtual ~IMapFacade() = default;
    // The live list: features append to it while they are built; nothing removes from it.
    virtual std::vector<std::shared_ptr<IMapPlugin>>& MapPlugins() = 0;
    virtual const MapSystemSetup& Setup() const = 0;
    virtual std::unique_ptr<MapContentController> CreateMapContentController(levels::MapIdentifier mapIdentifier) = 0;
    virtual PuzzleGame::MapStreaming::FlashAtCurrentLevel& GetDefaultDotFlasherPrefab() = 0;
    virtual PuzzleGame::MapStreaming::MapAvatar& GetDefaultMeAvatarPrefab() = 0;
    virtual const MapContentServices& ContentServices() const = 0;
};

// Lifetime: built once at start-up and kept for the run; every content controller it makes keeps
// a reference to it and must not outlive it.
class MapFacade final : public IMapFacade {
public:
    MapFacade(std::shared_ptr<IAccount> account, std::shared_ptr<IAssetModel> assetModel, MapContentServices services,
              MapSystemSetup setup = {});

    std::vector<std::shared_ptr<IMapPlugin>>& MapPlugins() override { return mapPlugins; }
    const MapSystemSetup& Setup() const override { return setup; }
    std::unique_ptr<MapContentController> CreateMapContentController(levels::MapIdentifier mapIdentifier) override;
    PuzzleGame::MapStreaming::FlashAtCurrentLevel& GetDefaultDotFlasherPrefab() override { return assetModel->GetFlashAtCurrentLevel(); }
    PuzzleGame::MapStreaming::MapAvatar& GetDefaultMeAvatarPrefab() override { return assetModel->GetPlayerAvatar(); }
    const MapContentServices& ContentServices() const override { return services; }

private:
    std::shared_ptr<IAccount> account;
    std::shared_ptr<IAssetModel> assetModel;
    std::vector<std::shared_ptr<IMapPlugin>> mapPlugins;
    MapContentServices services;
    MapSystemSetup setup;
};

}  // namespace VantrelModules::SagaCore
