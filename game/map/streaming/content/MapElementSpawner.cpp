/*
 * Makes one placed element live and takes it away again. Spawn either draws a local template from
 * the host's pool at once, or starts a fiber whose callback leads to OnBundle, which builds the
 * object from the bundle's description. Both ways record the object in spawnedObject and end in
 * PrepareObject. Despawn reads the same usingAssetBundle flag to choose between returning the
 * object to the pool and destroying it with a release of the bundle, so the record must not change
 * in between.
 */
#include "game/map/streaming/content/MapElementSpawner.h"

#include "core/logging/ILogCategory.h"
#include "core/logging/Log.h"
#include "engine/scene/Engine.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/storage/AssetJson.h"
#include "game/map/streaming/content/ElementProperties.h"
#include "game/presentation/effects/SpawnPool.h"

namespace VantrelModules::PuzzleGame::MapStreaming {

namespace {
const VantrelLogging::NamedLogCategory kLog{"MapStreaming"};
}

std::shared_ptr<MapElementSpawner> MapElementSpawner::Make() { return Make(CurrentMapAssetBundles()); }

std::shared_ptr<MapElementSpawner> MapElementSpawner::Make(std::shared_ptr<IMapAssetBundles> mapManager) {
    return std::make_shared<MapElementSpawner>(std::move(mapManager));
}

MapElementSpawner::~MapElementSpawner() {
    // Terminating (not merely dropping) the fiber runs its terminate handler, so the bundle
    // service unloads a bundle that arrives later instead of delivering it here.
    if (loadFiber) Fibers::Fiber::TerminateIfAble(loadFiber.get());
}

void MapElementSpawner::Spawn(std::weak_ptr<IMapElementHost> panel, MapElementData record) {
    mapPanel = std::move(panel);
    data = std::move(record);
    if (data.usingAssetBundle) {
        if (!mapManager) {
            VantrelLogging::Log::Error(kLog, [&] { return "No map bundle service for the element " + data.prefabName; });
            return;
        }
        // The callback holds the spawner weakly, so a pending download doesn't keep it alive and
        // an answer after its end does nothing. This needs a spawner held by a shared pointer, as
        // Make gives.
        std::weak_ptr<MapElementSpawner> self = weak_from_this();
        BundleCallback callback = [self](std::optional<std::string> error, std::shared_ptr<engine::AssetBundle> bundle) {
            if (auto spawner = self.lock()) spawner->OnBundle(error, bundle);
        };
        loadFiber = std::make_unique<Fibers::Fiber>();
        loadFiber->Start(mapManager->DownloadAssetBundleElement(BundleName(), std::move(callback)));
        return;
    }
    const auto host = mapPanel.lock();
    if (!host) return;
    engine::Transform* prefab = host->GetLocalPrefabFromName(data.prefabName);
    effects::SpawnPool* pool = host->ElementSpawnPool();
    if (!prefab || !pool) return;
    engine::Transform* instance = pool->Spawn(prefab);
    if (!instance) return;
    // Recorded before it is placed, so Despawn can find the object even if PrepareObject stops
    // early.
    spawnedObject = instance;
    PrepareObject(*instance);
}

void MapElementSpawner::OnBundle(const std::optional<std::string>& error, const std::shared_ptr<engine::AssetBundle>& bundle) {
    // A missing bundle is the sign of failure, whatever the error text says. The element stays
    // without an object, and a later Despawn has nothing to undo.
    if (!bundle) {
        VantrelLogging::Log::Info(kLog, [&] { return "Map element " + data.prefabName + " not loaded: " + error.value_or(std::string()); });
        return;
    }
    const auto asset = bundle->LoadAsset(data.prefabName);
    if (!asset) return;
    std::string parseError;
    const auto description = engine::AssetValue::Parse(asset->text, &parseError);
    if (!description) {
        VantrelLogging::Log::Error(kLog, [&] { return "Map element " + data.prefabName + " in " + bundle->name() + " is broken: " + parseError; });
        return;
    }
    engine::GameObject* object = nullptr;
    {
        // The extra block ends the caching scope as soon as the object is made.
        engine::ScopedSkeletonDataCaching caching;
        object = engine::Engine::Current().InstantiateDescription(*description, data.prefabName);
    }
    if (!object) return;
    spawnedObject = object->transform();
    PrepareObject(*object->transform());
    // Counted only once an object exists, so the failure returns above leave the bundle's user
    // count alone. Despawn likewise releases only when it finds an object.
    mapManager->AcquireAssetBundle(BundleName());
}

// The parent is set first, because position, rotation and scale are local to the content root. The
// layer goes to all children as well, and the authored values come last. If the host is gone, the
// object is left as it was made.
void MapElementSpawner::PrepareObject(engine::Transform& object) {
    const auto host = mapPanel.lock();
    if (!host) return;
    object.SetParent(host->SpawnedContentRoot(), false);
    object.SetLocalPosition(data.position);
    object.SetLocalRotation(data.rotation);
    object.SetLocalScale(data.scale);
    object.gameObject()->SetLayerRecursively(host->RenderLayer());
    ElementProperties::Apply(*object.gameObject(), data.instantiatorDataAsJSON);
}

void MapElementSpawner::Despawn() {
    if (loadFiber) Fibers::Fiber::TerminateIfAble(loadFiber.get());
    engine::Transform* object = spawnedObject.Get();
    // Cleared before the object is given back, so a second Despawn finds nothing and neither
    // releases the bundle nor returns the object twice.
    spawnedObject = nullptr;
    if (!object) return;
    if (data.usingAssetBundle) {
        engine::Engine::Current().Destroy(object->gameObject());
        if (mapManager) mapManager->ReleaseAssetBundle(BundleName());
        return;
    }
    if (const auto host = mapPanel.lock())
        if (effects::SpawnPool* pool = host->ElementSpawnPool()) pool->Despawn(object);
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
