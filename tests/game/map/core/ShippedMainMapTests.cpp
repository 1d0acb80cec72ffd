// The small main map shipped under data/: its settings and placement found the way the streamer
// finds them, one dot per entry of the shipped "Main" database (gates on the gate template), the
// root, end piece, avatar and buttons templates, a segment picture for every segment of the
// content, the set-up curve and the gate rewards of the built-in configuration.
#include "engine/rendering/TextureResources.h"
#include "engine/scene/Engine.h"
#include "engine/scene/TemplateAssets.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/levels/LevelMetaData.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/RegisterGameLevelsTypes.h"
#include "game/map/core/MainLevelFlows.h"
#include "game/map/core/MainRoad.h"
#include "game/map/core/SagaMapView.h"
#include "game/map/streaming/RegisterMapStreamingTypes.h"
#include "game/map/streaming/content/MapStreamerCollection.h"
#include "game/map/streaming/dots/GateDot.h"
#include "game/map/streaming/dots/LevelDot.h"
#include "game/map/streaming/streamer/MapRuntimeParts.h"
#include "game/progression/RegisterProgressionTypes.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/json/MiniJSON.h"
#include "services/content/bundles/StandInAssetBundleManager.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/UIToolkitContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace VantrelModules::PuzzleGame::MapStreaming;
using VantrelModules::SagaCore::AssetModel;
namespace Gates = VantrelModules::PuzzleGame::Gates;

// Loads the map data as the game would and checks that its pieces agree with each other: database,
// placement, templates, segment pictures and configuration. The fixture registers the component
// classes and builds the level databases, and the tests then go through the collection that looks
// maps up by identifier. Nothing is faked in the map itself, so a failure usually points at a data
// file. Both ends of the fixture clear static state so that one test's data does not reach the
// next.
class ShippedMainMapTest : public ::testing::Test {
protected:
    ShippedMainMapTest() {
        OmbrelUI::UIToolkitContext::Reset();
        // Set before any lookup, because the assets are read from under this directory.
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        RegisterMapStreamingComponents(engine.registry());
        VantrelModules::SagaCore::RegisterSagaMapViews(engine.registry());
        widgets::RegisterGameWidgetsComponents(engine.registry());
        levels::LevelDatabaseClassRegistry classes;
        levels::RegisterStandInLevelDatabases(classes);
        // The tests reach the databases through the current collection. This member keeps the
        // built system alive for as long as they do.
        databases = levels::LevelDatabaseSystemBuilder(nullptr, nullptr).Build(std::move(classes));
    }
    ~ShippedMainMapTest() override {
        levels::ResetLevelData();
        OmbrelUI::UIToolkitContext::Reset();
    }

    engine::Engine engine;
    std::shared_ptr<levels::LevelDatabaseSystem> databases;
    const levels::MapIdentifier main{"Main"};
};

TEST_F(ShippedMainMapTest, EveryDatabaseEntryHasItsDotOnTheTemplateOfItsKind) {
    auto collection = MapStreamerCollection::Make(std::make_shared<VantrelModules::Content::StandInAssetBundleManager>(), nullptr);
    const auto settings = collection->GetMapSettingsFromMapIdentifier(main);
    ASSERT_NE(settings, nullptr);
    // The settings must also lead to the placement by themselves; the collection is asked for it
    // separately below.
    ASSERT_NE(settings->GetMapViewSetup(), nullptr) << "the placement is found beside the settings";
    const auto setup = collection->GetMapViewSetupFromMapIdentifier(main);
    ASSERT_NE(setup, nullptr);
    const auto database = levels::ILevelDatabaseCollection::Current()->GetLevelDatabase(main);
    ASSERT_NE(database, nullptr);

    const int entries = database->NumberOfAvailableLevels();
    // The sizes are ASSERTs because the loop indexes both lists with the database's entry number.
    // A shorter list would be read past its end.
    ASSERT_EQ(static_cast<int>(setup->dotPositions.size()), entries);
    ASSERT_EQ(static_cast<int>(setup->mapElementData.size()), entries);
    int gates = 0;
    for (int i = 0; i < entries; ++i) {
        const MapElementData& element = setup->mapElementData[static_cast<std::size_t>(i)];
        const levels::LevelProxy level(*database, {i});
        // The kind comes from the type of the level's metadata, so the database decides which
        // template is right and the placement is checked against it.
        const bool gate = dynamic_cast<const levels::GateMetaData*>(level.GetLevelMetaData().get()) != nullptr;
        gates += gate ? 1 : 0;
        // The streamer knows a built-in element template by its name, the last part of its path.
        engine::GameObject* dot = engine::LoadTemplateAsset("Map/" + element.prefabName);
        ASSERT_NE(dot, nullptr) << element.prefabName;
        // Together these two demand exactly one kind of dot: a gate entry has a GateDot and no
        // LevelDot, and a level entry the reverse.
        EXPECT_EQ(dot->GetComponent<GateDot>() != nullptr, gate) << "entry " << i;
        EXPECT_EQ(dot->GetComponent<LevelDot>() != nullptr, !gate) << "entry " << i;
        // Compared as text, so the spacing counts too: entry 4 must read {"LevelId": 4} with one
        // space after the colon.
        EXPECT_EQ(element.instantiatorDataAsJSON, "{\"LevelId\": " + std::to_string(i) + "}");
        // The height is stored in two lists, and moving a dot in only one of them fails here.
        EXPECT_EQ(element.position.y, setup->dotPositions[static_cast<std::size_t>(i)].y);
        EXPECT_LT(element.position.y, setup->totalContentSize.y);
        // The first entry has nothing below it. From then on each dot must be strictly higher than
        // the one before, so two dots at the same height fail as well.
        if (i > 0) {
            EXPECT_GT(element.position.y, setup->mapElementData[static_cast<std::size_t>(i) - 1].position.y) << "the road climbs";
        }
    }
    // Counted from the database, so adding another gate to the shipped levels means changing this
    // number too.
    EXPECT_EQ(gates, 1);

    engine::GameObject* root = collection->GetMapRuntimeRoot(main);
    ASSERT_NE(root, nullptr);
    auto* runtime = root->GetComponent<MapRuntimeRoot>();
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(runtime->mapIdentifier, main);
    // Collects the names of the loaded objects and not the paths, because the placement refers to
    // an element by its name alone.
    std::vector<std::string> shipped;
    for (const std::string& path : runtime->prefabsUsedFromLocalAssets) {
        engine::GameObject* element = engine::LoadTemplateAsset(path);
        ASSERT_NE(element, nullptr) << path;
        shipped.push_back(element->name());
    }
    for (const MapElementData& element : setup->mapElementData)
        EXPECT_NE(std::find(shipped.begin(), shipped.end(), element.prefabName), shipped.end()) << element.prefabName << " ships in the application";
}

TEST_F(ShippedMainMapTest, TheEndPieceAvatarsButtonsSegmentsAndSetUpAreInPlace) {
    auto collection = MapStreamerCollection::Make(std::make_shared<VantrelModules::Content::StandInAssetBundleManager>(), nullptr);
    const auto settings = collection->GetMapSettingsFromMapIdentifier(main);
    ASSERT_NE(settings, nullptr);
    // Turns an asset path into a template name: 10 is the length of "Resources/", and the next
    // line cuts the extension. "Assets/Resources/Map/End.prefab" would become "Map/End".
    const std::string endPiece = settings->endPiecePrefabPath.substr(settings->endPiecePrefabPath.find("Resources/") + 10);
    engine::GameObject* piece = engine::LoadTemplateAsset(endPiece.substr(0, endPiece.rfind('.')));
    ASSERT_NE(piece, nullptr) << settings->endPiecePrefabPath;
    ASSERT_NE(piece->GetComponent<RuntimeEndPiece>(), nullptr);
    EXPECT_NE(piece->GetComponent<RuntimeEndPiece>()->LowestFullyOpaquePosition(), nullptr);

    AssetModel model;
    // These getters throw when a template is absent, so not throwing is enough to show that each
    // one is there.
    EXPECT_NO_THROW(model.GetPlayerAvatar());
    EXPECT_NO_THROW(model.GetFriendAvatar());
    EXPECT_NO_THROW(model.GetFlashAtCurrentLevel());
    EXPECT_NO_THROW(model.CreateMainMapButtonsView());
    EXPECT_NE(engine::LoadTemplateAsset("Views/MainMapView"), nullptr);

    // The streamer cuts the content into square segments as wide as the map.
    ASSERT_TRUE(settings->autogenerateMapsegments);
    const auto setup = settings->GetMapViewSetup();
    // The last, partly filled segment needs a picture as well, hence the + 1. Content of 640 x
    // 2000 gives floor(3.125) + 1 = 4 segments, numbered 0 to 3.
    const int segments = static_cast<int>(std::floor(setup->totalContentSize.y / setup->totalContentSize.x)) + 1;
    for (int i = 0; i < segments; ++i) {
        char name[24];
        // The number is padded to three digits, so segment 7 is "worldmap_007". The buffer has
        // room for any int.
        std::snprintf(name, sizeof name, "worldmap_%03d", i);
        // Each segment needs a picture in both sizes. The small one differs in its folder and also
        // in the "_small" at the end of its name.
        EXPECT_NE(engine::TextureResources::Load(std::string("MapSegments/ImagesAutoGenerated/big/") + name), nullptr) << name;
        EXPECT_NE(engine::TextureResources::Load(std::string("MapSegments/ImagesAutoGenerated/small/") + name + "_small"), nullptr) << name;
    }

    const VantrelModules::SagaCore::MapSystemSetup mapSetup = VantrelModules::SagaCore::LoadMapSystemSetup();
    // A single key would make the curve constant, and an avatar following it would not travel.
    EXPECT_GT(mapSetup.AvatarMoveCurve().keys().size(), 1u);
    // The comparison is exact: any other value at the last key would leave the avatar short of its
    // dot or beyond it.
    EXPECT_EQ(mapSetup.AvatarMoveCurve().Evaluate(mapSetup.AvatarMoveCurve().keys().back().time), 1.0f) << "a walk ends on its dot";
}

TEST_F(ShippedMainMapTest, TheBuiltInConfigurationGivesEveryGateItsRewards) {
    ::JsonSerializer::Reset();
    // The types have to be described before Decode runs further down, since it builds the
    // configuration from these descriptions.
    core::reflection::ScopedRegistry registry;
    game::ItemAmount::Describe(registry.Get());
    VantrelModules::PuzzleGame::RegisterProgressionTypes(registry.Get());
    const auto text = engine::Resources::LoadText("Configuration/configuration");
    ASSERT_TRUE(text);
    const auto document = VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(text->text);
    ASSERT_NE(document, nullptr);
    // Decode takes text, so the one section is cut out of the parsed document and written back as
    // JSON. The rest of the configuration plays no part in this test.
    const std::string section = VantrelModules::JSON::MiniJsonExtensions::toJson(document->get("GateConfig"));
    const auto config = JsonSerializer::Decode<std::shared_ptr<Gates::GateConfig>>(section);
    ASSERT_NE(config, nullptr) << section;
    EXPECT_GT(config->QuestRegenerationTime, 0);
    // Both lists have to hold something: the first serves the early gates and the second those
    // beyond its end.
    ASSERT_FALSE(config->GateRewards.empty());
    ASSERT_FALSE(config->RewardsCycle.empty()) << "gates past the list take the cycle";
    // Asks for gates 0 to 5 through the same function the game uses. If the list has fewer than
    // six entries, the later gates also test the step over to the cycle.
    for (int gate = 0; gate < 6; ++gate) EXPECT_FALSE(VantrelModules::SagaCore::ChooseGateRewards(*config, gate).empty()) << "gate " << gate;
    ::JsonSerializer::Reset();
}

}  // namespace
