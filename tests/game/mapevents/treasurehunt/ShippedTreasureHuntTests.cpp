// The shipped hunt: its section decodes with every key, and its level database holds sets whose
// first carries the gate with the number of dots and whose last level is the chest.
#include <fstream>
#include <sstream>

#include "engine/scene/Engine.h"
#include "game/levels/LevelEntryJson.h"
#include "game/map/streaming/content/MapAssets.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/game/mapevents/treasurehunt/TreasureHuntFakes.h"

namespace th_shipped_test {

using namespace th_test;

// A file that cannot be opened gives an empty string and no error here. The caller's assertion on
// the decoded result is what fails.
std::string ReadData(const std::string& path) {
    std::ifstream in(std::string(BUBBLES_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(TreasureHuntTest, TheShippedSectionAndDatabaseHoldAPlayableHuntEndingInTheChest) {
    const auto root = VantrelModules::JSON::MiniJSON::jsonDecode(ReadData("Configuration/configuration.json")).tryHashtable();
    ASSERT_TRUE(root && root->find("TreasureHuntConfig"));
    // The section is encoded back to text, because the typed decoder takes a string and not the
    // table found in the root.
    const auto section = ::JsonSerializer::Decode<std::shared_ptr<TH::TreasureHuntConfig>>(
        VantrelModules::JSON::MiniJSON::jsonEncode(root->get("TreasureHuntConfig")));
    ASSERT_TRUE(section);
    EXPECT_TRUE(section->FeatureEnabled);
    EXPECT_GT(section->LevelRequired, 0);
    EXPECT_FALSE(section->Rewards.empty());
    EXPECT_FALSE(section->FeatureNotificationSettings.GetNotificationTimes().empty());

    engine::Engine engine;
    engine.application().dataPath = BUBBLES_DATA_DIR;
    levels::LevelDatabaseClassRegistry classes;
    // The hunt's classes must be registered before the decode below, which is handed this
    // registry.
    TH::RegisterTreasureHuntLevelDatabase(classes);
    const auto loaded = levels::DecodeLevelDatabase(ReadData("LevelDatabases/TreasureHuntleveldatabase.json"), "TreasureHunt", classes);
    ASSERT_TRUE(loaded.database) << loaded.error;
    ASSERT_EQ(loaded.database->NumberOfAvailableLevels(), 2);
    // Takes the place of the in-memory database that the fixture put under the same identifier.
    // The handler was built on this collection, so from here on it reads the shipped levels.
    levelData.collection->databases[levels::MapIdentifier("TreasureHunt")] = loaded.database;
    database = std::dynamic_pointer_cast<TH::TreasureHuntLevelDatabase>(loaded.database);
    ASSERT_TRUE(database);
    // Asked only after the swap, so the number comes from the shipped data and not from the
    // fixture's four levels.
    const int dots = handler->LevelCount();
    ASSERT_GE(dots, 2);
    for (int set = 1; set <= 2; ++set) {
        SCOPED_TRACE(set);
        // The override index counts from 1, so 1 and 2 cover both available sets. Each set gets
        // its own feature id, which makes the second offer a new hunt.
        ASSERT_TRUE(handler->TryActivate(OfferHunt("shipped-" + std::to_string(set), "{\"levelSetOverrideIndex\":" + std::to_string(set) + "}")));
        for (int dot = 0; dot < dots; ++dot) {
            const levels::LevelProxy level = handler->GetLevel(dot);
            ASSERT_TRUE(level.IsValid()) << dot;
            const bool chest = std::dynamic_pointer_cast<levels::RewardLevelAsset>(level.LevelAsset()) != nullptr;
            // Dots count from 0: with 12 dots, only dot 11 may be the chest.
            EXPECT_EQ(chest, dot == dots - 1) << dot;
            if (!chest) {
                EXPECT_TRUE(std::dynamic_pointer_cast<levels::LevelAsset>(level.LevelAsset())) << dot;
            }
        }
        // One past the chest there must be no level.
        EXPECT_FALSE(handler->GetLevel(dots).IsValid());
        // Ends this set's hunt, so that the next pass can activate another.
        handler->DeactivateFeature();
    }

    // The hunt's map: a dot per level, the chest's dot last.
    std::string error;
    const auto settings = VantrelModules::PuzzleGame::MapStreaming::MapSettings::FromText(ReadData("MapSettings/TreasureHuntmapsettings.json"), &error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->identifier.ToString(), "TreasureHunt");
    // The settings name the setup file, so a wrong asset name there shows up here as a setup that
    // cannot be decoded.
    const auto setup = VantrelModules::PuzzleGame::MapStreaming::MapViewSetup::FromText(ReadData(settings->mapSetupAssetName + ".json"), &error);
    ASSERT_TRUE(setup) << error;
    // Ties the map to the level data: with a dot too few or too many, levels and dots would no
    // longer pair up by index.
    ASSERT_EQ(setup->dotPositions.size(), static_cast<std::size_t>(dots));
    ASSERT_EQ(setup->mapElementData.size(), static_cast<std::size_t>(dots));
    EXPECT_EQ(setup->mapElementData.back().prefabName, "TreasureHuntChestDot");
}

}  // namespace th_shipped_test
