// A map's content: colour text, property values from element data, where settings and placement
// assets are found, and the spawning and despawning of local and bundle elements.
#include "game/map/streaming/content/ElementProperties.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "services/content/bundles/StandInAssetBundleManager.h"
#include "tests/game/map/streaming/MapContentSupport.h"

namespace map_streaming_test {
namespace {

using State = Content::ManagedAssetbundle::State;

// Checks the content of a map from its smallest part upwards: colour text, then property values
// read from element data, then the choice of settings and placement assets, then the making and
// removing of elements. Bad data must leave the template's values in place at each level instead
// of stopping the rest. The collection looks in a theme bundle first, then in a consumed download,
// then in the built-in assets. Spawned elements come either from the map's pool or from a bundle
// that is counted by its users and unloaded when the last one lets go.
void ExpectColor(engine::Color actual, engine::Color expected, const std::string& text) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6) << text;
    EXPECT_NEAR(actual.g, expected.g, 1e-6) << text;
    EXPECT_NEAR(actual.b, expected.b, 1e-6) << text;
    EXPECT_NEAR(actual.a, expected.a, 1e-6) << text;
}

TEST(ElementColourTest, ReadsHexTextWithOrWithoutMarks) {
    const engine::Color none(0, 0, 0, 0);
    // Six digits give an opaque colour, and a last pair of eight digits is the alpha: 80 is 128,
    // so 128 / 255. Any other length, or a digit that is not hexadecimal, gives fully transparent
    // black, which differs from real black by its alpha.
    const std::vector<std::pair<std::string, engine::Color>> cases = {
        {"FF0000", {1, 0, 0, 1}},
        {"#FF8000", {1, 128.0f / 255, 0, 1}},
        {"#F00", none},
        {"ff00ff80", {1, 0, 1, 128.0f / 255}},
        {"0x00000080", {0, 0, 0, 128.0f / 255}},
        {"0xFF00FF", {1, 0, 1, 1}},
        {"", none},
        {"GG0000", none},
        {"FF00", none},
    };
    for (const auto& [text, colour] : cases) ExpectColor(ElementProperties::StringToColor(text), colour, text);
    // The marks are removed wherever they stand, not just at the front.
    EXPECT_EQ(ElementProperties::CleanupHexFormat("#0x12#34"), "1234");
}

class ElementPropertiesTest : public MapContentTest {
protected:
    ElementPropertiesTest() {
        object = engine.CreateGameObject("Tree");
        decoration = object->AddComponent<TestDecoration>();
    }
    const OmbrelUI::ComponentPropertyInfo& Property(const std::string& name) {
        // The list is kept in a member because the returned reference points into it. The next
        // call replaces the list, so a result must be used before asking for another property.
        infos = OmbrelUI::InstantiatorBase::GetSerializedProperties(*object);
        for (const auto& info : infos)
            if (info.property->name == name) return info;
        // A misspelt or unregistered name ends the test here instead of passing as a property that
        // was left alone.
        throw std::runtime_error("no property " + name);
    }
    engine::GameObject* object = nullptr;
    TestDecoration* decoration = nullptr;
    std::vector<OmbrelUI::ComponentPropertyInfo> infos;
};

TEST_F(ElementPropertiesTest, SetsEachKindFromItsText) {
    struct Case {
        std::string property, text;
        std::function<bool(const TestDecoration&)> holds;
    };
    // All cases write to the same component, so their order counts: "Big" comes before "0", as
    // Small is the starting value and "0" would otherwise prove nothing. The unsigned value
    // 4000000000 lies above the signed 32-bit limit of 2147483647, and the 64-bit one has
    // thousands separators.
    const std::vector<Case> cases = {
        {"Count", "12", [](const TestDecoration& d) { return d.count == 12; }},
        {"Count", " -7 ", [](const TestDecoration& d) { return d.count == -7; }},
        {"Big", "1,000,000,000,000", [](const TestDecoration& d) { return d.big == 1'000'000'000'000; }},
        {"Unsigned", "4000000000", [](const TestDecoration& d) { return d.unsignedValue == 4'000'000'000u; }},
        {"Scale", "2.5", [](const TestDecoration& d) { return d.scale == 2.5f; }},
        {"Weight", "1e3", [](const TestDecoration& d) { return d.weight == 1000.0; }},
        {"Title", "Oak", [](const TestDecoration& d) { return d.title == "Oak"; }},
        {"Shiny", "True", [](const TestDecoration& d) { return d.shiny; }},
        {"Tint", "#FF8000", [](const TestDecoration& d) { return d.tint.r == 1 && d.tint.b == 0 && d.tint.a == 1; }},
        {"Planted", "2026-12-24T10:00:00", [](const TestDecoration& d) { return d.planted.has_value(); }},
        {"Kind", "Big", [](const TestDecoration& d) { return d.kind == DecorationKind::Big; }},
        {"Kind", "0", [](const TestDecoration& d) { return d.kind == DecorationKind::Small; }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(ElementProperties::SetPropertyFromString(Property(c.property), c.text)) << c.property << " " << c.text;
        EXPECT_TRUE(c.holds(*decoration)) << c.property << " " << c.text;
    }
}

TEST_F(ElementPropertiesTest, TextThatDoesNotFitKeepsTheTemplatesValue) {
    // Downloaded map data may carry anything: a bad value, an enumeration name this build lacks.
    for (const auto& [property, text] : std::vector<std::pair<std::string, std::string>>{
             {"Count", "twelve"}, {"Count", "1.5"}, {"Unsigned", "-1"}, {"Scale", "wide"}, {"Shiny", "yes"},
             {"Planted", "someday"}, {"Kind", "Enormous"}}) {
        // The result says that the property is of a kind that can be set from text, not that the
        // value changed. It is true here although each text is refused.
        EXPECT_TRUE(ElementProperties::SetPropertyFromString(Property(property), text)) << property << " " << text;
    }
    EXPECT_EQ(decoration->count, 3);
    // A value of -1 must not wrap round to 4294967295.
    EXPECT_EQ(decoration->unsignedValue, 0u);
    EXPECT_EQ(decoration->scale, 1.5f);
    EXPECT_FALSE(decoration->shiny);
    EXPECT_FALSE(decoration->planted);
    EXPECT_EQ(decoration->kind, DecorationKind::Small);
    // A property that is not set from text is left alone and says so.
    EXPECT_FALSE(ElementProperties::SetPropertyFromString(Property("OnTap"), "Tapped"));
    EXPECT_EQ(decoration->taps, 0);
}

TEST_F(ElementPropertiesTest, AppliesTheElementDataSkippingNullsAndOddText) {
    // Good and bad entries are mixed on purpose: an unknown name, a null or a text that does not
    // fit is passed over, and the other entries are still applied.
    ElementProperties::Apply(*object, R"({"Count": 12, "Scale": null, "Title": "Oak", "Kind": "Enormous", "Weight": "heavy",
                                          "Unknown": 5, "Shiny": true, "OnTap": "Tapped"})");
    EXPECT_EQ(decoration->count, 12);
    EXPECT_EQ(decoration->scale, 1.5f) << "a null value is skipped, not a reset";
    EXPECT_EQ(decoration->title, "Oak");
    EXPECT_EQ(decoration->kind, DecorationKind::Small);
    EXPECT_EQ(decoration->weight, 0.0);
    EXPECT_TRUE(decoration->shiny);
    EXPECT_EQ(decoration->taps, 0);
    // Text that is empty, is not JSON or holds something other than an object changes nothing, so
    // the count of 12 set above stays.
    for (const char* text : {"", "not json", "[1, 2]", "\"text\""}) {
        ElementProperties::Apply(*object, text);
        EXPECT_EQ(decoration->count, 12) << text;
    }
}

// ---- the collection ----------------------------------------------------------------------------

class MapStreamerCollectionTest : public MapContentTest {
protected:
    // The bundle manager and the analytics are initialized as members before this body runs, so
    // the collection can be given both.
    MapStreamerCollectionTest() { collection = MapStreamerCollection::Make(bundles, analytics); }
    std::shared_ptr<engine::AssetBundle> Bundle(const std::string& name) { return engine::BundleFolder(FixturePath("bundles")).Load(name); }
    // Asks the collection anew on each call, so the same line before and after an update shows
    // whether the choice has changed.
    std::string SettingsName() {
        auto settings = collection->GetMapSettingsFromMapIdentifier(main);
        return settings ? settings->imageFileBaseName : "none";
    }
    // Gives an empty list when the map has no placement, so a size can be checked without a null
    // check first.
    std::vector<engine::Vector3> Dots() {
        auto setup = collection->GetMapViewSetupFromMapIdentifier(main);
        return setup ? setup->dotPositions : std::vector<engine::Vector3>{};
    }

    levels::MapIdentifier main{"Main"};
    std::shared_ptr<Content::StandInAssetBundleManager> bundles = std::make_shared<Content::StandInAssetBundleManager>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<MapStreamerCollection> collection;
};

TEST_F(MapStreamerCollectionTest, BuiltInAssetsLaterSettingsWinAndBrokenOnesAreLeftOut) {
    EXPECT_EQ(collection->cachedResourceMapSettings.size(), 2u);
    EXPECT_EQ(SettingsName(), "worldmap") << "of two settings for one map the later wins";
    auto settings = collection->GetMapSettingsFromMapIdentifier(main);
    ASSERT_NE(settings->GetMapViewSetup(), nullptr);
    EXPECT_EQ(settings->GetMapViewSetup()->mapElementData.size(), 3u);
    EXPECT_EQ(collection->GetMapSettingsFromMapIdentifier(levels::MapIdentifier("Nowhere")), nullptr);

    auto setup = collection->GetMapViewSetupFromMapIdentifier(main);
    ASSERT_NE(setup, nullptr) << "read from the resource MainMapViewSetup";
    // A placement without a bundle is a built-in one; one read from a downloaded or theme bundle
    // carries that bundle.
    EXPECT_EQ(setup->AssetBundle, nullptr);
    EXPECT_EQ(setup->dotPositions.size(), 3u);
    EXPECT_EQ(setup->totalContentSize.y, 6000.0f);

    engine::GameObject* root = collection->GetMapRuntimeRoot(main);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "MapViewAutoGenerated");
    engine::GameObject* daily = collection->GetMapRuntimeRoot(levels::MapIdentifier("Daily"));
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->name(), "DailyRoot");
    // An unknown map is treated differently by the two lookups: settings come back as null, but
    // asking for the root throws, so a caller must know that the map exists.
    EXPECT_THROW(collection->GetMapRuntimeRoot(levels::MapIdentifier("Nowhere")), std::out_of_range);
    // The lookups above do not register the bundle again.
    EXPECT_EQ(bundles->registrations, 1) << "the bundle of Main is registered once made";
}

TEST_F(MapStreamerCollectionTest, ADownloadedBundleIsUsedOnlyOnceConsumed) {
    bundles->SetState("Main", State::AWAITING_CONSUMPTION, Bundle("Main"));
    // A finished download alone changes nothing: both lookups still give the built-in assets,
    // "worldmap" and three dots.
    EXPECT_EQ(SettingsName(), "worldmap");
    EXPECT_EQ(Dots().size(), 3u);

    // This is the step that consumes a waiting bundle, so a map changes its data only at a moment
    // the caller picks.
    collection->UpdateLevelDatabasesIfAvailable();
    EXPECT_EQ(bundles->Bundle("Main")->CurrentState(), State::CONSUMED);
    EXPECT_EQ(SettingsName(), "downloaded");
    ASSERT_EQ(Dots().size(), 1u);
    EXPECT_EQ(Dots()[0].z, 3.0f);
    EXPECT_NE(collection->GetMapViewSetupFromMapIdentifier(main)->AssetBundle, nullptr);
    // The settings' own placement must agree with the one the collection returns: one dot from the
    // bundle, not the three built in.
    EXPECT_EQ(collection->GetMapSettingsFromMapIdentifier(main)->GetMapViewSetup()->dotPositions.size(), 1u);

    // A newer version waits for the next update; its settings then replace the cached ones.
    bundles->SetState("Main", State::AWAITING_CONSUMPTION, Bundle("MainNewer"));
    // The consumed version stays in use while the newer one waits.
    EXPECT_EQ(SettingsName(), "downloaded");
    collection->UpdateLevelDatabasesIfAvailable();
    EXPECT_EQ(SettingsName(), "newer");
    EXPECT_EQ(Dots()[0].x, 7.0f);

    bundles->SetState("Main", State::UNAVAILABLE);
    // Once the bundle is gone, the update has to drop its cached settings too, or the map would go
    // on using "newer".
    collection->UpdateLevelDatabasesIfAvailable();
    EXPECT_EQ(SettingsName(), "worldmap");
    // Falling back because no bundle is available is normal and is not reported.
    EXPECT_TRUE(analytics->clientErrors.empty());
}

TEST_F(MapStreamerCollectionTest, SettingsMissingFromAConsumedBundleAreReportedAndFallBack) {
    bundles->SetState("Main", State::AWAITING_CONSUMPTION, Bundle("MainWithoutSettings"));
    collection->UpdateLevelDatabasesIfAvailable();
    EXPECT_EQ(SettingsName(), "worldmap");
    ASSERT_EQ(analytics->clientErrors.size(), 1u);
    EXPECT_EQ(analytics->clientErrors[0].name, "[MapStreamerCollection] Cant find Map Settings in asset bundle");
    // The report names the asset that was looked for: the map's identifier followed by
    // "mapsettings".
    EXPECT_EQ(analytics->clientErrors[0].data0, "Mainmapsettings");
    // Settings and placement fall back separately, so missing settings do not discard a placement
    // that the bundle does have.
    EXPECT_EQ(Dots()[0].y, 5.0f) << "the placement still comes from the bundle";
}

TEST_F(MapStreamerCollectionTest, AThemeBundleComesFirstAndTheFirstRegistrationStays) {
    const auto theme = Bundle("Theme");
    collection->AddThemeAssetBundle(main, levels::MapIdentifier("Winter"), theme);
    // The second theme for the same map is refused; taking it would show "downloaded" instead of
    // "snow" below.
    collection->AddThemeAssetBundle(main, levels::MapIdentifier("Other"), Bundle("Main"));
    EXPECT_EQ(SettingsName(), "snow");
    EXPECT_EQ(Dots().size(), 2u);
    EXPECT_EQ(collection->GetMapViewSetupFromMapIdentifier(main)->AssetBundle, theme);
    collection->RemoveThemeAssetBundle(main);
    // Back to the built-in settings, not to the second theme: a refused registration is not kept
    // for later.
    EXPECT_EQ(SettingsName(), "worldmap");
}

TEST(MapSettingsTest, ImagesWithinRange) {
    MapSettings settings;
    // The dot in the name is there to show that it is matched literally: "worldXmap_5" must not
    // pass as an image of "world.map".
    settings.imageFileBaseName = "world.map";
    settings.startAtMapIndex = 2;
    settings.endAtMapIndex = 10;
    EXPECT_EQ(MapSettings::GetAssetName(levels::MapIdentifier("Main")), "Mainmapsettings");
    // Both ends of the range belong to it, so 2 and 10 pass while 1 and 11 fail, and a file
    // extension is allowed. The number with twenty digits is too large for a 64-bit integer and
    // must be refused without an exception.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"world.map_2", true}, {"world.map_10.png", true}, {"world.map_1", false}, {"world.map_11", false},
        {"worldXmap_5", false}, {"world.map_5_L1", false}, {"other_5", false}, {"world.map_99999999999999999999", false}};
    for (const auto& [name, within] : cases) EXPECT_EQ(settings.IsImageWithinRange(name, 2, 10), within) << name;
    // Names with a side suffix such as "_L1" count only when the settings say that the map has
    // side tiles.
    settings.hasSideTiles = true;
    EXPECT_TRUE(settings.IsImageWithinRange("world.map_5_L1", 2, 10));
    // No range is passed here, so the start and end set on the settings apply: of 1, 3 and 12 only
    // 3 lies within 2 to 10.
    EXPECT_EQ(settings.TrimImageListWithinRange({"world.map_1", "world.map_3", "world.map_12"}), std::vector<std::string>{"world.map_3"});
}

// ---- spawning ----------------------------------------------------------------------------------

class MapElementSpawnerTest : public MapContentTest {
protected:
    MapElementSpawnerTest() {
        map = std::make_shared<FakeMap>(engine);
        map->templates["Map/Tree"] = engine::LoadTemplateAsset("Map/Tree");
        // The tests do not pass this manager to the spawner themselves; they keep it to read its
        // reference counts and its request state.
        bundleManager = MapAutomaticAssetBundleManager::Make(service, service, analytics);
    }
    MapElementData Tree() {
        MapElementData data;
        data.prefabName = "Map/Tree";
        data.position = {40, 900, 0};
        data.scale = {2, 2, 1};
        // A quarter turn about z: z and w are both sin 45° = cos 45° = 0.7071.
        data.rotation = engine::Quaternion(0, 0, 0.70710678f, 0.70710678f);
        // Usable and unusable values together, so that one spawn shows both what is set and what
        // keeps the template's value.
        data.instantiatorDataAsJSON = R"({"Weight": "heavy", "Count": "12", "Tint": "#FF8000", "Kind": "Enormous", "Scale": null})";
        return data;
    }
    MapElementData Lantern(const std::string& name = "Lantern") {
        MapElementData data;
        data.prefabName = name;
        data.position = {600, 1200, 0};
        // This flag chooses the way the element is made: with it the template comes from a bundle,
        // without it from the map's pool.
        data.usingAssetBundle = true;
        data.instantiatorDataAsJSON = R"({"EnableAtDotIndex": 4})";
        return data;
    }

    std::shared_ptr<FakeMap> map;
    std::shared_ptr<FolderBundleService> service = std::make_shared<FolderBundleService>(FixturePath("bundles"));
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<MapAutomaticAssetBundleManager> bundleManager;
};

TEST_F(MapElementSpawnerTest, ALocalElementComesFromThePoolPlacedWithItsValues) {
    auto spawner = MapElementSpawner::Make();
    spawner->Spawn(map, Tree());
    engine::Transform* object = spawner->SpawnedObject();
    ASSERT_NE(object, nullptr);
    // The object belongs to the pool, so despawning hands it back and clears the spawner's pointer
    // instead of destroying it.
    EXPECT_TRUE(map->pool->IsSpawned(object));
    EXPECT_EQ(object->parent(), map->root->transform());
    EXPECT_EQ(object->localPosition().y, 900.0f);
    EXPECT_EQ(object->localScale().x, 2.0f);
    EXPECT_NEAR(object->localRotation().z, 0.70710678f, 1e-5);
    EXPECT_EQ(object->gameObject()->layer(), 5);
    auto* decoration = object->gameObject()->GetComponent<TestDecoration>();
    ASSERT_NE(decoration, nullptr);
    EXPECT_EQ(decoration->count, 12);
    EXPECT_EQ(decoration->tint.g, 128.0f / 255);
    EXPECT_EQ(decoration->kind, DecorationKind::Small) << "an unknown name keeps the template's value";
    EXPECT_EQ(decoration->scale, 1.5f);
    EXPECT_EQ(decoration->weight, 0.0) << "a number that is not one keeps the value, and the rest is still set";

    spawner->Despawn();
    EXPECT_FALSE(map->pool->IsSpawned(object));
    EXPECT_EQ(spawner->SpawnedObject(), nullptr);

    auto unknown = MapElementSpawner::Make();
    MapElementData missing = Tree();
    missing.prefabName = "Map/Nothing";
    unknown->Spawn(map, missing);
    EXPECT_EQ(unknown->SpawnedObject(), nullptr);
    // Despawning must also be allowed after a spawn that found no template and made nothing.
    unknown->Despawn();
}

TEST_F(MapElementSpawnerTest, ABundleElementArrivesWithItsValuesAndHoldsItsBundle) {
    // The delay makes sure that Spawn returns before the bundle is there, so the object has to
    // appear during a later step.
    service->delayFrames = 2;
    auto spawner = MapElementSpawner::Make();
    spawner->Spawn(map, Lantern());
    EXPECT_EQ(spawner->SpawnedObject(), nullptr);
    ASSERT_TRUE(StepUntil(engine, [&] { return spawner->SpawnedObject() != nullptr; }));
    engine::GameObject* object = spawner->SpawnedObject()->gameObject();
    EXPECT_EQ(object->transform()->parent(), map->root->transform());
    EXPECT_EQ(object->transform()->localPosition().x, 600.0f);
    auto* enabler = object->GetComponent<MapProgressionEnabler>();
    ASSERT_NE(enabler, nullptr);
    // The element data must reach an object that arrives late just as it reaches a pooled one.
    EXPECT_EQ(enabler->EnableAtDotIndex(), 4);
    auto* probe = object->GetComponent<SkeletonFlagProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->flagWhenMade) << "skeletons of bundle elements load through the cache";
    EXPECT_FALSE(engine::SkeletonData::LoadSkeletonDataUsingCaching) << "and the flag is lowered after";
    ASSERT_EQ(bundleManager->uniqueAssetBundleElementPrefabs.count("assetBundleElement_Lantern"), 1u);
    // The one living element is the bundle's one user; the entry is kept under the prefab name
    // with a fixed prefix.
    EXPECT_EQ(bundleManager->uniqueAssetBundleElementPrefabs["assetBundleElement_Lantern"].refCount, 1);

    // A copy of the pointer is held so that the bundle can still be asked whether it was unloaded
    // after the manager has dropped its entry.
    const auto bundle = service->delivered.at(0);
    // Taken before the despawn, because afterwards the spawner no longer gives access to the
    // object.
    engine::Ref<engine::GameObject> held(object);
    spawner->Despawn();
    // One step is allowed for the destruction to take effect before the object must be gone.
    engine.Step();
    EXPECT_TRUE(held.IsGone()) << "a bundle element is destroyed, not pooled";
    EXPECT_TRUE(bundle->IsUnloaded()) << "its last user released the bundle";
    EXPECT_TRUE(bundleManager->uniqueAssetBundleElementPrefabs.empty());
}

TEST_F(MapElementSpawnerTest, DespawningBeforeTheDownloadEndsLeavesNothingBehind) {
    service->delayFrames = 3;
    // Counts by name over all objects of the engine, which also finds a lantern that was made but
    // that no spawner points to.
    auto lanterns = [&] {
        int count = 0;
        for (engine::GameObject* object : engine.allObjects()) count += object->name() == "Lantern";
        return count;
    };
    auto spawner = MapElementSpawner::Make();
    spawner->Spawn(map, Lantern());
    engine.Step();
    ASSERT_TRUE(spawner->IsLoading());
    // The spawner stops loading at once, but the request runs on in the manager, so the test waits
    // for the manager's flag next.
    spawner->Despawn();
    EXPECT_FALSE(spawner->IsLoading());
    ASSERT_TRUE(StepUntil(engine, [&] { return !bundleManager->mapViewElementRequestInProgress; }));
    // Two more frames give a late arrival the chance to show itself before the checks.
    engine.StepFrames(2);
    EXPECT_EQ(spawner->SpawnedObject(), nullptr);
    ASSERT_EQ(service->delivered.size(), 1u);
    // The bundle was still delivered, but nobody is left to use it, so it has to be unloaded
    // again.
    EXPECT_TRUE(service->delivered[0]->IsUnloaded());
    EXPECT_TRUE(bundleManager->uniqueAssetBundleElementPrefabs.empty());
    EXPECT_EQ(lanterns(), 0);
    // A spawner dropped mid-download stops its request the same way.
    {
        // No Despawn is called here: the spawner goes away at the closing brace, and its
        // destructor has to end the request.
        auto dropped = MapElementSpawner::Make();
        dropped->Spawn(map, Lantern());
    }
    ASSERT_TRUE(StepUntil(engine, [&] { return !bundleManager->mapViewElementRequestInProgress; }));
    // The first delivery is from the despawned spawner above, so index 1 belongs to the dropped
    // one.
    ASSERT_EQ(service->delivered.size(), 2u);
    EXPECT_TRUE(service->delivered[1]->IsUnloaded());
}

TEST_F(MapElementSpawnerTest, ABundleWithoutTheTemplateGivesNoObjectAndStaysShared) {
    auto spawner = MapElementSpawner::Make();
    spawner->Spawn(map, Lantern("Empty"));
    ASSERT_TRUE(StepUntil(engine, [&] { return !spawner->IsLoading(); }));
    EXPECT_EQ(spawner->SpawnedObject(), nullptr);
    ASSERT_EQ(bundleManager->uniqueAssetBundleElementPrefabs.count("assetBundleElement_Empty"), 1u);
    // The bundle was loaded but gave no object, so it has no user. Its entry stays with a count of
    // 0, unlike after the last element of a working bundle is despawned, when the entry is
    // removed.
    EXPECT_EQ(bundleManager->uniqueAssetBundleElementPrefabs["assetBundleElement_Empty"].refCount, 0);
    spawner->Despawn();
    // This spawner never counted as a user, so its despawn must not release the bundle or push the
    // count below 0.
    EXPECT_EQ(bundleManager->uniqueAssetBundleElementPrefabs.count("assetBundleElement_Empty"), 1u);

    auto missing = MapElementSpawner::Make();
    missing->Spawn(map, Lantern("Nothing"));
    // The failure is handled inside Spawn, so no step is needed before the spawner stops loading.
    EXPECT_FALSE(missing->IsLoading()) << "a bundle that does not exist answers at once";
    EXPECT_EQ(missing->SpawnedObject(), nullptr);
}

}  // namespace
}  // namespace map_streaming_test
