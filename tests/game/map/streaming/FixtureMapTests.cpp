// The fixture map as a whole: its settings and placement found in the resources, every placed
// element spawned (local ones from the pool, the bundle one once downloaded) with its stored
// property values, and all of it gone again after despawning.
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "game/map/streaming/dots/LevelDot.h"
#include "services/content/bundles/StandInAssetBundleManager.h"
#include "tests/game/map/streaming/MapContentSupport.h"

namespace map_streaming_test {
namespace {

TEST_F(MapContentTest, TheFixtureMapSpawnsItsLocalAndBundleElementsWithTheirValues) {
    auto analytics = std::make_shared<RecordingAnalytics>();
    auto collection = MapStreamerCollection::Make(std::make_shared<Content::StandInAssetBundleManager>(), analytics);
    auto service = std::make_shared<FolderBundleService>(FixturePath("bundles"));
    // With a delay of two frames the bundle is not there yet when Spawn returns, so the lantern
    // has to take the waiting path.
    service->delayFrames = 2;
    // The spawners are not handed this manager. They find the current one by themselves, so it
    // must exist before the first Spawn and be held until the end of the test.
    auto bundleManager = MapAutomaticAssetBundleManager::Make(service, service, analytics);
    auto map = std::make_shared<FakeMap>(engine);

    const levels::MapIdentifier main("Main");
    auto settings = collection->GetMapSettingsFromMapIdentifier(main);
    ASSERT_NE(settings, nullptr);
    auto setup = collection->GetMapViewSetupFromMapIdentifier(main);
    ASSERT_NE(setup, nullptr);
    // The count is asserted because the code below uses fixed positions: 0 is the level dot, 1 the
    // tree and 2 the lantern.
    ASSERT_EQ(setup->mapElementData.size(), 3u);
    ASSERT_NE(collection->GetMapRuntimeRoot(main), nullptr);

    std::vector<std::shared_ptr<MapElementSpawner>> spawners;
    for (const MapElementData& element : setup->mapElementData) {
        // Local elements need their template in the fake map before they spawn. The bundle element
        // gets none, so its object can come from nowhere but the download.
        if (!element.usingAssetBundle) map->templates[element.prefabName] = engine::LoadTemplateAsset(element.prefabName);
        auto spawner = MapElementSpawner::Make();
        spawner->Spawn(map, element);
        spawners.push_back(spawner);
    }
    // The two local objects need no waiting; the lantern is the last to arrive. StepUntil gives
    // false when the condition is not met in time, and the assertion then stops the test before a
    // null pointer is used.
    ASSERT_TRUE(StepUntil(engine, [&] { return spawners[2]->SpawnedObject() != nullptr; }));

    for (const auto& spawner : spawners) {
        engine::Transform* object = spawner->SpawnedObject();
        ASSERT_NE(object, nullptr) << spawner->Data().prefabName;
        // Wherever an object came from, it has to hang below the map's root and take the map's
        // layer.
        EXPECT_EQ(object->parent(), map->root->transform());
        EXPECT_EQ(object->localPosition().y, spawner->Data().position.y);
        EXPECT_EQ(object->gameObject()->layer(), map->layer);
    }
    auto* dot = spawners[0]->SpawnedObject()->gameObject()->GetComponent<LevelDot>();
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->LevelId(), 2);
    auto* tree = spawners[1]->SpawnedObject()->gameObject()->GetComponent<TestDecoration>();
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->count, 12);
    EXPECT_EQ(tree->title, "Oak");
    EXPECT_EQ(tree->kind, DecorationKind::Big);
    EXPECT_EQ(tree->scale, 1.5f);
    // The comparison is exact, so the loaded green part has to equal 128 divided by 255 as a
    // float, about 0.502.
    EXPECT_EQ(tree->tint.g, 128.0f / 255);
    auto* lantern = spawners[2]->SpawnedObject()->gameObject()->GetComponent<MapProgressionEnabler>();
    ASSERT_NE(lantern, nullptr);
    // The lantern waits for dot index 1, which a new player has not reached, so the component it
    // controls must be off right after spawning.
    EXPECT_EQ(lantern->EnableAtDotIndex(), 1);
    EXPECT_FALSE(lantern->component->enabled()) << "the road ahead of a new player stays off";
    // One entry in the whole list shows two things: the bundle was fetched once, and the local
    // elements did not touch the service.
    EXPECT_EQ(service->downloads, std::vector<std::string>{"assetBundleElement_Lantern"});

    for (const auto& spawner : spawners) spawner->Despawn();
    // The checks follow one more frame, so that work put off to the end of the frame is done when
    // they run.
    engine.Step();
    EXPECT_EQ(map->pool->Count(), 0);
    // The lantern was the bundle's last user, so its despawning has to unload the bundle and
    // remove its entry from the manager's table. at(0) throws if nothing was delivered, which
    // would fail the test too.
    EXPECT_TRUE(service->delivered.at(0)->IsUnloaded());
    EXPECT_TRUE(bundleManager->uniqueAssetBundleElementPrefabs.empty());
    EXPECT_TRUE(analytics->clientErrors.empty());
}

}  // namespace
}  // namespace map_streaming_test
