// One placed element made live: from the map's spawn pool (a local template) or from a downloaded
// element bundle, placed under the map's content root with its authored property values.
#pragma once

#include "core/fibers/Fiber.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/map/streaming/bundles/MapAssetBundles.h"
#include "game/map/streaming/content/MapAssets.h"

#include <memory>
#include <string>

namespace effects {
class SpawnPool;
}

namespace VantrelModules::PuzzleGame::MapStreaming {

// What an element needs of the streamed map that spawns it.
// Port: filled by game/map/streaming/streamer (MapStreamer, through its own host); stand-in: tests/game/map/streaming/MapStreamingFakes.h
class IMapElementHost {
public:
    virtual ~IMapElementHost() = default;
    // Where spawned elements live.
    virtual engine::Transform* SpawnedContentRoot() = 0;
    // The built-in template of that name; null when the map has none.
    virtual engine::Transform* GetLocalPrefabFromName(const std::string& prefabName) = 0;
    // The map's pool of local elements.
    virtual effects::SpawnPool* ElementSpawnPool() = 0;
    virtual int RenderLayer() = 0;
};

// Lifetime: held by shared ownership (Make) from the element's spawn to its despawn; the map holds
// it. The host is held weakly: a map that goes away first gets nothing more placed in it. Despawn
// before dropping a spawner that has an object; dropping one only stops its download.
class MapElementSpawner : public std::enable_shared_from_this<MapElementSpawner> {
public:
    // Over the map's bundle service as users pick it (CurrentMapAssetBundles()).
    static std::shared_ptr<MapElementSpawner> Make();
    static std::shared_ptr<MapElementSpawner> Make(std::shared_ptr<IMapAssetBundles> mapManager);
    explicit MapElementSpawner(std::shared_ptr<IMapAssetBundles> mapManager) : mapManager(std::move(mapManager)) {}
    ~MapElementSpawner();
    MapElementSpawner(const MapElementSpawner&) = delete;
    MapElementSpawner& operator=(const MapElementSpawner&) = delete;

    // A local element is placed at once (nothing happens when the map lacks its template); a
    // bundle element once its bundle has arrived.
    void Spawn(std::weak_ptr<IMapElementHost> mapPanel, MapElementData data);
    // Stops a download on its way; destroys a bundle element (one user fewer of its bundle) or
    // returns a local one to the pool.
    void Despawn();
    void BecameVisible() {}
    void BecameInvisible() {}

    engine::Transform* SpawnedObject() const { return spawnedObject.Get(); }
    const MapElementData& Data() const { return data; }
    bool IsLoading() const { return loadFiber && !loadFiber->IsTerminated(); }

    std::string BundleName() const { return std::string(MapAssetBundles::ASSET_BUNDLE_ELEMENT_PREFIX) + data.prefabName; }

private:
    void OnBundle(const std::optional<std::string>& error, const std::shared_ptr<engine::AssetBundle>& bundle);
    void PrepareObject(engine::Transform& object);

    engine::Ref<engine::Transform> spawnedObject;
    std::weak_ptr<IMapElementHost> mapPanel;
    MapElementData data;
    std::unique_ptr<Fibers::Fiber> loadFiber;
    std::shared_ptr<IMapAssetBundles> mapManager;
};

}  // namespace VantrelModules::PuzzleGame::MapStreaming
