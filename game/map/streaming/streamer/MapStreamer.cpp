/*
 * Builds a map inside a scroll panel and keeps alive just the placed elements near the visible
 * stretch. Initialize fetches the map's data, works out the content size, creates tiles, fixed
 * content, end piece and pool, and sets up the overlap checker. From then on Update compares the
 * scroll position with the elements' bottom and top edges, and those entering or leaving the range
 * are spawned or despawned through MapElementSpawner. The spawners reach the streamer through a
 * shared host whose owner pointer is cleared when the streamer goes.
 */
#include "game/map/streaming/streamer/MapStreamer.h"

#include "core/fibers/FiberCtrl.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/map/streaming/segments/MapSegment.h"
#include "game/presentation/effects/SpawnPool.h"
#include "game/presentation/effects/SpawnPoolsDict.h"
#include "runtime/util/assets/AssetPathUtility.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace VantrelModules::PuzzleGame::MapStreaming {

// What the spawners see of the map; it outlives neither the streamer nor its objects.
class MapStreamer::Host final : public IMapElementHost {
public:
    explicit Host(MapStreamer& owner) : owner(&owner) {}
    engine::Transform* SpawnedContentRoot() override { return owner ? owner->SpawnedContentRoot() : nullptr; }
    engine::Transform* GetLocalPrefabFromName(const std::string& prefabName) override {
        engine::GameObject* prefab = owner ? owner->GetLocalPrefabFromName(prefabName) : nullptr;
        return prefab ? prefab->transform() : nullptr;
    }
    effects::SpawnPool* ElementSpawnPool() override { return owner ? owner->SpawnPool() : nullptr; }
    int RenderLayer() override { return owner && owner->gameObject() ? owner->gameObject()->layer() : 0; }
    // Null once the streamer is destroyed. A spawner may still hold the host then, and the getters
    // answer null or layer 0.
    MapStreamer* owner;
};

void MapStreamer::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "preloadMargin", &MapStreamer::preloadMargin);
    registry.RegisterField(className, "BackgroundLayer", &MapStreamer::BackgroundLayer);
    registry.RegisterField(className, "mapSegmentNumberFormat", &MapStreamer::mapSegmentNumberFormat);
}

MapStreamer::MapStreamer() : host(std::make_shared<Host>(*this)) {}

MapStreamer::~MapStreamer() { host->owner = nullptr; }

OmbrelUI::UIScrollablePanel* MapStreamer::ScrollPanel() {
    if (!cachedScrollPanel) cachedScrollPanel = gameObject()->GetComponent<OmbrelUI::UIScrollablePanel>();
    return cachedScrollPanel.Get();
}

// Missing data, a missing panel, a duplicate template name or an unusable end piece throws before
// the first scene object is made. After that the order counts: the content size must be known
// before tiles are generated, and tiles and fixed content must be under the scroll root before the
// panel prepares itself.
void MapStreamer::Initialize(levels::MapIdentifier pMapIdentifier, std::shared_ptr<IMapStreamerCollection> pMapStreamerCollection,
                             const IDataProvider* pDataProvider, SpawnFilter pGameSpecificSpawnFilter) {
    gameSpecificSpawnFilter = std::move(pGameSpecificSpawnFilter);
    mapIdentifier = std::move(pMapIdentifier);
    mapStreamerCollection = std::move(pMapStreamerCollection);
    if (!mapStreamerCollection) throw std::logic_error("MapStreamer.Initialize needs a map streamer collection");
    MapSettings = mapStreamerCollection->GetMapSettingsFromMapIdentifier(mapIdentifier);
    viewSetup = mapStreamerCollection->GetMapViewSetupFromMapIdentifier(mapIdentifier);
    MapContentPrefab = mapStreamerCollection->GetMapRuntimeRoot(mapIdentifier);
    if (!MapSettings || !viewSetup || !MapContentPrefab)
        throw std::runtime_error("The map " + mapIdentifier.ToString() + " lacks its settings, its placement or its run-time root");
    OmbrelUI::UIScrollablePanel* panel = ScrollPanel();
    if (!panel || !panel->ScrollRoot()) throw std::logic_error("MapStreamer needs a scroll panel with a content root on its object");

    prefabsByName.clear();
    if (auto* root = MapContentPrefab->GetComponent<MapRuntimeRoot>()) {
        for (const std::string& templateName : root->prefabsUsedFromLocalAssets) {
            engine::GameObject* prefab = engine::LoadTemplateAsset(templateName);
            if (!prefab) continue;
            // Templates are keyed by their object's name, which is what the placement data's
            // prefabName is matched against. One that does not load is left out; a second one of
            // the same name throws, because a lookup could not tell them apart.
            if (!prefabsByName.emplace(prefab->name(), prefab).second)
                throw std::runtime_error("The map " + mapIdentifier.ToString() + " lists the element template " + prefab->name() + " twice");
        }
    }

    // The template table must be filled by now, since telling dots from other elements needs a
    // lookup by name.
    PrepareRuntimeSetup(*viewSetup, pDataProvider);
    totalContentSize = runtimeSetup.totalContentSize;
    if (MapSettings->autogenerateMapsegments) GenerateMapsegments(totalContentSize);
    InstantiateFixedContent();
    engine::Transform* scrollRoot = panel->ScrollRoot();
    // Tiles that came with the fixed content are given the settings here; generated ones get
    // theirs in GenerateMapSegment. The search includes inactive objects, as tiles may be hidden.
    if (!MapSettings->autogenerateMapsegments)
        for (MapSegment* segment : scrollRoot->gameObject()->GetComponentsInChildren<MapSegment>(true)) segment->MapSettings = MapSettings;

    const int layer = gameObject()->layer();
    // Spawned elements get a root of their own at the scroll root's origin, so positions under it
    // match the content's coordinates.
    engine::GameObject* contentRoot = engine::GameObject::Create(std::string(kSpawnedContentRootName));
    contentRoot->transform()->SetParent(scrollRoot, false);
    contentRoot->transform()->SetLocalPosition(engine::Vector3::zero());
    contentRoot->SetLayer(layer);
    spawnedContentRoot = contentRoot->transform();

    if (runtimeSetup.spawnDynamicEndPiece && runtimeSetup.endPiecePrefab) {
        // The piece is made from its template's name, so a prefab without a TemplateOrigin gives
        // none. Its z is the prefab's; x and y come from the set-up.
        const auto* origin = runtimeSetup.endPiecePrefab->GetComponent<engine::TemplateOrigin>();
        engine::GameObject* endPiece =
            origin ? engine().Instantiate(origin->templateName(), contentRoot->transform()) : nullptr;
        if (endPiece) {
            const float z = runtimeSetup.endPiecePrefab->transform()->localPosition().z;
            endPiece->transform()->SetLocalPosition({runtimeSetup.endPieceSpawnPosition.x, runtimeSetup.endPieceSpawnPosition.y, z});
            endPiece->SetLayerRecursively(layer);
        }
    }

    effects::SpawnPool* pool = effects::Quayward::Pools.Create(std::string(kPoolPrefix) + mapIdentifier.ToString());
    // Parented to the streamer and not to the scroll root, so that scrolling does not move the
    // pool.
    if (pool) pool->transform()->SetParent(transform(), false);
    spawnPool = pool;

    const auto& elements = viewSetup->mapElementData;
    // The checker works on plain indices, which also key spawnedObjects and elementDataVisibility.
    // The placement list must therefore keep its order and length while the streamer uses it.
    std::vector<int> indices(elements.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    // The placement asset is kept by the streamer, so the getter may read it by index.
    const MapViewSetup* setup = viewSetup.get();
    overlapChecker = std::make_unique<OmbrelUI::Overlap1DChecker<int>>(indices, [setup](const int& i) {
        const MapElementData& e = setup->mapElementData[static_cast<size_t>(i)];
        return engine::Vector2(e.bottomEdge, e.topEdge);
    });

    // The callback captures this, so OnDestroy has to end the subscription.
    clickSubscription = panel->OnContentClicked().Subscribe([this](engine::GameObject* clicked) { HandleScrollPanelClicked(clicked); });
    panel->PrepareOptimization();
    panel->SetTotalContentSize(totalContentSize.x, totalContentSize.y);

    // A layer below 1 means no separate background camera. Otherwise the camera is made now and
    // attached to the view's camera later by the coroutine, which gets a handle because the
    // streamer may be gone by then.
    if (BackgroundLayer >= 1) {
        viewOwner = gameObject()->GetComponentInParent<OmbrelUI::UIView>(true);
        engine::GameObject* cameraObject = engine::GameObject::Create(std::string(kBackgroundCameraName));
        backgroundCamera = cameraObject->AddComponent<engine::Camera>();
        Fibers::FiberCtrl::Pool().Run(InitializeBackgroundCameraAndSegments(engine::Ref<MapStreamer>(this)));
    }
}

// Without a data provider the map keeps its full size, has no dynamic end piece and leaves all
// elements available. With one, the map is cut off near the last available dot, and a missing end
// piece is an error. The dot's position is read from the member viewSetup, which must be set
// before this call.
void MapStreamer::PrepareRuntimeSetup(const MapViewSetup& setup, const IDataProvider* dataProvider) {
    runtimeSetup = MapStreamerRuntimeSetup{};
    elementDataVisibility.reset();
    if (!dataProvider) {
        runtimeSetup.totalContentSize = setup.totalContentSize;
        return;
    }
    const int maxAvailable = dataProvider->MaxAvailableLevel();
    FillDataVisibility(setup, maxAvailable);
    engine::Vector3 lastDot;
    TryGetDotPosition(maxAvailable, lastDot);

    const std::string path = RuntimeTools::AssetPathUtility::AssetPathToResourcePath(MapSettings->endPiecePrefabPath);
    engine::GameObject* prefab = path.empty() ? nullptr : engine::LoadTemplateAsset(path);
    auto* endPiece = prefab ? prefab->GetComponent<RuntimeEndPiece>() : nullptr;
    if (!endPiece)
        throw std::runtime_error("The end piece '" + MapSettings->endPiecePrefabPath + "' of the map " + mapIdentifier.ToString() +
                                 " is no template with a RuntimeEndPiece");
    runtimeSetup.spawnDynamicEndPiece = true;
    runtimeSetup.endPiecePrefab = prefab;

    const float height = setup.totalContentSize.y;
    float y = lastDot.y;
    if (y < height) {
        const engine::Transform* opaque = endPiece->LowestFullyOpaquePosition();
        const float opaqueHeight = opaque ? opaque->localPosition().y : 0.0f;
        // Lowers the piece where its opaque line would otherwise lie above the content. With
        // height 1000, the opaque line at 200 and the dot at 900, y becomes 800 and the line meets
        // the top at 1000. A dot at 500 keeps y 500, and an endPieceVisibleHeight of 300 then
        // gives a content height of 800.
        y = std::min(y, height - opaqueHeight);
    }
    runtimeSetup.endPieceSpawnPosition = {setup.totalContentSize.x / 2, y};
    runtimeSetup.totalContentSize = {setup.totalContentSize.x, y + MapSettings->endPieceVisibleHeight};
}

// Decides for each placed element whether it may spawn. Dots are numbered from 0 in list order and
// are available up to maxAvailableLevel: with 2, the first three dots are available and later ones
// are not.
void MapStreamer::FillDataVisibility(const MapViewSetup& setup, int maxAvailableLevel) {
    std::vector<bool> visible(setup.mapElementData.size(), true);
    int dotCounter = 0;
    for (size_t i = 0; i < setup.mapElementData.size(); ++i) {
        const MapElementData& element = setup.mapElementData[i];
        // Bundle elements, unknown templates and templates without a dot stay available and do not
        // advance the counter. The numbering relies on the dots having local templates and
        // standing in level order.
        if (element.usingAssetBundle) continue;
        engine::GameObject* prefab = GetLocalPrefabFromName(element.prefabName);
        if (!prefab || !prefab->GetComponent<MapDotBase>()) continue;
        visible[i] = maxAvailableLevel >= dotCounter;
        ++dotCounter;
    }
    elementDataVisibility = std::move(visible);
}

// Maps a tile's index to the image it shows, repeating a stretch of images past loopEnd. With
// start 2 and end 5, indices up to 5 give themselves, and 6, 7, 8 and 9 give 3, 4, 2 and 3. A loop
// length below 1 turns the repetition off.
int MapStreamer::SegmentImageIndex(int segmentIndex, int loopStart, int loopEnd) {
    const int loopLength = loopEnd - loopStart;
    if (segmentIndex > loopEnd && loopLength >= 1) return loopStart + (segmentIndex - loopStart) % loopLength;
    return segmentIndex;
}

// Understands "D" or "d" followed by a width: with "D3", 7 becomes "007" and -7 becomes "-007", as
// the sign does not count towards the width. Longer numbers are not cut, and other formats give
// the plain digits.
std::string MapStreamer::FormatIndex(int value, const std::string& format) {
    // Widened before the negation, because the smallest int has no positive counterpart in int.
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    if (format.size() >= 2 && (format[0] == 'D' || format[0] == 'd')) {
        int width = 0;
        const auto [end, error] = std::from_chars(format.data() + 1, format.data() + format.size(), width);
        // The whole rest of the format must be a number, so "D3x" pads nothing.
        if (error == std::errc() && end == format.data() + format.size() && static_cast<int>(digits.size()) < width)
            digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    }
    return value < 0 ? "-" + digits : digits;
}

std::string MapStreamer::SegmentImageName(int segmentIndex) const {
    const int image = SegmentImageIndex(segmentIndex, MapSettings->mapSegmentsLoopStart, MapSettings->mapSegmentsLoopEnd);
    return MapSettings->imageFileBaseName + "_" + FormatIndex(image, mapSegmentNumberFormat);
}

// Stacks square tiles, each as wide as the content, from the bottom up, beginning with the image
// of startAtMapIndex.
void MapStreamer::GenerateMapsegments(engine::Vector2 contentSize) {
    const int size = static_cast<int>(contentSize.x);
    if (size <= 0) return;
    const std::string& folder = MapSettings->autogeneratedImageFolder;
    constexpr std::string_view kResources = "Resources/";
    const size_t found = folder.find(kResources);
    // "Assets/Resources/maps/" becomes "maps/"; a folder without that part is used as it stands.
    // Tiles append "small/" or "big/" directly, so the folder has to end with a slash.
    const std::string pathInResources = found == std::string::npos ? folder : folder.substr(found + kResources.size());

    // The added 1 covers a partial top row: width 1000 and height 2500 give 3 tiles. An exact
    // multiple gets one tile more, so height 3000 gives 4.
    const int count = static_cast<int>(std::floor(contentSize.y / static_cast<float>(size))) + 1;
    const int start = MapSettings->startAtMapIndex;
    const float s = static_cast<float>(size);
    for (int i = start; i < start + count; ++i) {
        const std::string name = SegmentImageName(i);
        // Each tile sits 0.05 lower per index, so neighbours overlap a little and show no seam,
        // and the step of 0.01 in z keeps overlapping tiles at different depths. With size 1000
        // and start 0, tile 2 has its centre at y 2499.9 and z 0.02.
        const engine::Vector3 centre(s / 2, s / 2 + s * static_cast<float>(i - start) - 0.05f * static_cast<float>(i),
                                     0.01f * static_cast<float>(i));
        GenerateMapSegment(name, size, centre, pathInResources, {0, 0});
        if (MapSettings->hasSideTiles) {
            // Two half-size tiles stand on each side, with offsets counted in their own size. For
            // size 1000 the left ones have their centre at x 500 - 1.5 * 500 = -250, so they reach
            // from -500 to 0 and touch the main tile's edge.
            const int half = size / 2;
            GenerateMapSegment(name + "_L0", half, centre, pathInResources, {-1.5f, 0.5f});
            GenerateMapSegment(name + "_L1", half, centre, pathInResources, {-1.5f, -0.5f});
            GenerateMapSegment(name + "_R0", half, centre, pathInResources, {1.5f, 0.5f});
            GenerateMapSegment(name + "_R1", half, centre, pathInResources, {1.5f, -0.5f});
        }
    }
}

void MapStreamer::GenerateMapSegment(const std::string& imageName, int size, engine::Vector3 centre, const std::string& pathInResources,
                                     engine::Vector2 offset) {
    engine::GameObject* go = engine::GameObject::Create(std::string(kSegmentPrefix) + imageName);
    // Hidden until the panel shows it, so that its quad wakes with the tile's material.
    go->SetActive(false);
    go->SetLayer(gameObject()->layer());
    go->transform()->SetParent(ScrollPanel()->ScrollRoot(), false);
    // The segment first: the panel takes an object's first element as its cell.
    auto* segment = go->AddComponent<MapSegment>();
    auto* quad = go->AddComponent<OmbrelUI::UITextureQuad>();
    const float s = static_cast<float>(size);
    go->transform()->SetLocalPosition({centre.x + offset.x * s, centre.y + offset.y * s, centre.z});
    segment->SetSize({s, s});
    quad->SetSize({s, s});
    segment->mapStreamerCollection = mapStreamerCollection;
    segment->SetMapIdentifier(mapIdentifier);
    segment->MapSettings = MapSettings;
    segment->imageName = imageName;
    segment->imagePath = pathInResources;
}

// Moves the children of a fresh copy of the run-time root under the scroll root. Without a
// TemplateOrigin or children there is nothing to copy.
void MapStreamer::InstantiateFixedContent() {
    const auto* origin = MapContentPrefab->GetComponent<engine::TemplateOrigin>();
    if (!origin || MapContentPrefab->transform()->children().empty()) return;
    const auto* rootElement = MapContentPrefab->GetComponent<OmbrelUI::UIElement>();
    // Children are placed from the root's centre, but the content counts from its lower left
    // corner, so half the root's size is added. A child at (0, 0) of a 1000 by 3000 root lands at
    // (500, 1500); without a root element the positions stay as they are.
    const engine::Vector2 half = rootElement ? rootElement->Size() / 2.0f : engine::Vector2::zero();
    // Children of a template are not templates themselves: make the whole root and move its
    // children over.
    engine::GameObject* copy = engine().Instantiate(origin->templateName());
    if (!copy) return;
    const int layer = gameObject()->layer();
    engine::Transform* scrollRoot = ScrollPanel()->ScrollRoot();
    // Held as a separate list, because SetParent takes children away from the copy while the loop
    // runs.
    const std::vector<engine::Transform*> children = copy->transform()->children();
    for (engine::Transform* child : children) {
        const engine::Vector3 local = child->localPosition();
        child->SetParent(scrollRoot, false);
        child->SetLocalPosition({local.x + half.x, local.y + half.y, local.z});
        child->gameObject()->SetLayerRecursively(layer);
    }
    // Comes after the loop, or the children would be destroyed together with their old parent.
    engine().DestroyImmediate(copy);
}

// Clamps the index into the dot list: with 10 dots, -1 gives dot 0 and 25 gives dot 9. A map
// without dots throws, so the result is true whenever the call returns.
bool MapStreamer::TryGetDotPosition(int dotIndex, engine::Vector3& position) const {
    if (!viewSetup || viewSetup->dotPositions.empty()) throw std::logic_error("The map " + mapIdentifier.ToString() + " has no dots");
    const int last = static_cast<int>(viewSetup->dotPositions.size()) - 1;
    position = viewSetup->dotPositions[static_cast<size_t>(std::clamp(dotIndex, 0, last))];
    return true;
}

void MapStreamer::FocusCameraOnLevel(int index) {
    engine::Vector3 dot;
    TryGetDotPosition(index, dot);
    OmbrelUI::UIScrollablePanel* panel = ScrollPanel();
    // The content moves against the view, so the offset is the dot's y negated; the horizontal
    // offset is kept.
    panel->JumpToTarget({panel->actualScrollOffset().x, -dot.y});
}

Fibers::Coroutine MapStreamer::FocusCameraOnLevel(int index, float duration, engine::AnimationCurve curve) {
    engine::Vector3 dot;
    TryGetDotPosition(index, dot);
    OmbrelUI::UIScrollablePanel* panel = ScrollPanel();
    panel->SetScrollAnimated({panel->actualScrollOffset().x, -dot.y}, duration, std::move(curve));
    co_yield panel->WaitForScrollAnimation();
}

Fibers::Coroutine MapStreamer::FocusCameraBetweenTwoLevels(int startIndex, int endIndex, float duration, engine::AnimationCurve curve) {
    engine::Vector3 start, end;
    TryGetDotPosition(startIndex, start);
    TryGetDotPosition(endIndex, end);
    OmbrelUI::UIScrollablePanel* panel = ScrollPanel();
    // Aims at the midpoint of the two dots: y 400 and y 600 give an offset of -500.
    panel->SetScrollAnimated({panel->actualScrollOffset().x, -(start.y + end.y) / 2}, duration, std::move(curve));
    co_yield panel->WaitForScrollAnimation();
}

// The checker is cleared together with the objects, so that it reports elements in range as
// entering again. Without that they would stay missing until scrolled out and back. While
// disableSpawning is set, the map stays empty.
void MapStreamer::ForceRespawn() {
    DespawnAll();
    if (overlapChecker) overlapChecker->Clear();
    SpawnOrDespawnElements();
}

void MapStreamer::DespawnAll() {
    // The table is emptied before the first Despawn, so code reached from there finds no entry for
    // an object that is already going.
    auto live = std::move(spawnedObjects);
    spawnedObjects.clear();
    for (auto& [index, spawner] : live) spawner->Despawn();
}

void MapStreamer::AddSpawnFilter(SpawnFilter filter) {
    if (!filter) return;
    SpawnFilter previous = std::move(gameSpecificSpawnFilter);
    // The newest filter decides; the earlier ones still run, as they may keep their own state.
    gameSpecificSpawnFilter = [previous = std::move(previous), filter = std::move(filter)](const MapElementData& e) {
        if (previous) previous(e);
        return filter(e);
    };
}

void MapStreamer::HandleMainMapViewBackFromPool() {
    if (OmbrelUI::UIScrollablePanel* panel = ScrollPanel()) panel->SetTotalContentSize(totalContentSize.x, totalContentSize.y);
}

engine::GameObject* MapStreamer::GetLocalPrefabFromName(const std::string& prefabName) const {
    const auto found = prefabsByName.find(prefabName);
    return found == prefabsByName.end() ? nullptr : found->second.Get();
}

void MapStreamer::DebugMapDotClick(MapDotBase* mapDot) {
    if (mapDot) mapDotClicked.Invoke(mapDot);
}

void MapStreamer::HandleScrollPanelClicked(engine::GameObject* clicked) {
    if (!clicked) return;
    auto* dot = clicked->GetComponent<MapDotBase>();
    if (dot && !mapDotClicked.empty()) mapDotClicked.Invoke(dot);
}

// Without a table, which is the case without a data provider, the answer is true; with one, an
// index outside it counts as unavailable.
bool MapStreamer::IsElementAvailable(int elementIndex) const {
    if (!elementDataVisibility) return true;
    const auto& visible = *elementDataVisibility;
    return elementIndex >= 0 && static_cast<size_t>(elementIndex) < visible.size() && visible[static_cast<size_t>(elementIndex)];
}

// The visible stretch in content coordinates, widened by preloadMargin at both ends. With the
// scroll root at y -2000, an element height of 1000 and a margin of 200, the range is 1300 to
// 2700.
engine::Vector2 MapStreamer::SpawnRange() const {
    const auto* element = gameObject()->GetComponent<OmbrelUI::UIElement>();
    const float h = element ? element->Size().y : 0.0f;
    const auto* panel = cachedScrollPanel.Get();
    const float y = panel && panel->ScrollRoot() ? panel->ScrollRoot()->localPosition().y : 0.0f;
    return {-y - h / 2 - preloadMargin, -y + h / 2 + preloadMargin};
}

void MapStreamer::SpawnOrDespawnElements() {
    // The ScrollPanel call also fills the cached handle that SpawnRange reads.
    if (disableSpawning || !overlapChecker || !ScrollPanel()) return;
    const engine::Vector2 range = SpawnRange();
    // Each check moves each edge list by one element, so during a far jump an element can read as
    // inside for a few checks (its stale edge not yet swept) and spawn only to despawn again. Let
    // the checks settle first and act on each element's final state, in the order they changed.
    changedOrder.clear();
    auto onChange = [this](const int& index, bool inside) {
        // An index enters the order list at its first change; later changes just overwrite its
        // state.
        const auto [slot, added] = pendingInside.try_emplace(index, inside);
        if (added) changedOrder.push_back(index);
        else slot->second = inside;
    };
    // The work happens in onChange; the loop repeats the check until it returns false.
    while (overlapChecker->Check(range, onChange)) {
    }
    for (const int index : changedOrder) {
        const bool inside = pendingInside[index];
        // Comparing with what is live turns an element that went in and out again into no action.
        const bool live = spawnedObjects.count(index) > 0;
        if (live && !inside) DespawnElement(index);
        else if (!live && inside) SpawnElement(index);
    }
    pendingInside.clear();
}

// A refused element gets no entry and is not asked about again until the checker reports a new
// change for it. After a filter's answer changes, ForceRespawn brings the map up to date.
void MapStreamer::SpawnElement(int index) {
    if (!IsElementAvailable(index)) return;
    const MapElementData& element = viewSetup->mapElementData[static_cast<size_t>(index)];
    if (gameSpecificSpawnFilter && !gameSpecificSpawnFilter(element)) return;
    auto spawner = MapElementSpawner::Make();
    // Recorded before spawning starts, so the entry is already there if Spawn leads back into the
    // streamer.
    spawnedObjects[index] = spawner;
    spawner->Spawn(host, element);
}

void MapStreamer::DespawnElement(int index) {
    const auto found = spawnedObjects.find(index);
    if (found == spawnedObjects.end()) return;
    // This copy keeps the spawner alive after its entry is erased, and Despawn then runs with the
    // table already up to date.
    const std::shared_ptr<MapElementSpawner> spawner = found->second;
    spawnedObjects.erase(found);
    spawner->Despawn();
}

void MapStreamer::Update() { SpawnOrDespawnElements(); }

void MapStreamer::OnDestroy() {
    // Elements go first, while the host still has its owner and can answer the spawners.
    DespawnAll();
    screenChangedSubscription.Unsubscribe();
    clickSubscription.Unsubscribe();
    host->owner = nullptr;
}

// Works through a handle, because the streamer can be destroyed during the first yield.
Fibers::Coroutine MapStreamer::InitializeBackgroundCameraAndSegments(engine::Ref<MapStreamer> self) {
    co_yield nullptr;
    if (!self) co_return;
    MapStreamer& streamer = *self.Get();
    // The background camera draws just this layer, so the tiles must be moved to it to appear
    // there. Hidden tiles are included, since they are shown later.
    for (MapSegment* segment : streamer.gameObject()->GetComponentsInChildren<MapSegment>(true))
        segment->gameObject()->SetLayerRecursively(streamer.BackgroundLayer);
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager) co_return;
    if (OmbrelUI::UIViewLayer* layer = manager->GetViewLayerWithView(streamer.viewOwner.Get()); layer && layer->ViewCamera) {
        if (engine::Camera* camera = streamer.backgroundCamera.Get()) {
            // As a child at the view camera's origin, the background camera follows its movement.
            camera->transform()->SetParent(layer->ViewCamera->transform(), false);
            camera->transform()->SetLocalPosition(engine::Vector3::zero());
        }
    }
    streamer.SyncBackgroundCameraToViewLayerCamera();
    streamer.screenChangedSubscription = manager->OnScreenChanged().Subscribe([self] {
        if (self) self->SyncBackgroundCameraToViewLayerCamera();
    });
}

void MapStreamer::SyncBackgroundCameraToViewLayerCamera() {
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
    if (!manager || !viewOwner) return;
    OmbrelUI::UIViewLayer* layer = manager->GetViewLayerWithView(viewOwner.Get());
    if (!layer || !layer->ViewCamera) return;
    // A lost camera is first looked for by name, and a new one is made if that finds none.
    if (!backgroundCamera) {
        engine::GameObject* existing = engine().Find(kBackgroundCameraName);
        engine::Camera* camera = existing ? existing->GetComponent<engine::Camera>() : nullptr;
        if (!camera) camera = engine::GameObject::Create(std::string(kBackgroundCameraName))->AddComponent<engine::Camera>();
        backgroundCamera = camera;
    }
    engine::Camera* camera = backgroundCamera.Get();
    camera->CopyFrom(*layer->ViewCamera.Get());
    // Mask and depth are set after CopyFrom, which would otherwise overwrite them with the view
    // camera's values.
    camera->cullingMask = engine::LayerMask::Of(BackgroundLayer);
    camera->depth = static_cast<float>(BackgroundLayer);
}

// The parts' behaviours.

void MapRuntimeRoot::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterSetter<MapRuntimeRoot, std::string>(className, "mapIdentifier",
                                                          [](MapRuntimeRoot& r, const std::string& v) { r.mapIdentifier = levels::MapIdentifier(v); });
    registry.RegisterField(className, "prefabsUsedFromLocalAssets", [](engine::Component& target, const engine::AssetValue& value) {
        auto* root = dynamic_cast<MapRuntimeRoot*>(&target);
        // Another component type or a value that is no array is answered with false and leaves the
        // list untouched.
        if (!root || !value.AsArray()) return false;
        root->prefabsUsedFromLocalAssets = ChildPaths::ReadList(value);
        return true;
    });
}

void RuntimeEndPiece::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "lowestFullyOpaquePosition", &RuntimeEndPiece::lowestFullyOpaquePosition);
}

engine::Transform* RuntimeEndPiece::LowestFullyOpaquePosition() const {
    if (lowestFullyOpaquePosition.empty() || !gameObject()) return nullptr;
    return transform()->Find(lowestFullyOpaquePosition);
}

OmbrelUI::UIElement* EndPiece::UIElement() {
    if (!element) element = gameObject()->GetComponent<OmbrelUI::UIElement>();
    return element.Get();
}

}  // namespace VantrelModules::PuzzleGame::MapStreaming
