// The sequence database's choice of sequence, and a level's data for analytics.
#include "game/levels/LevelAnalyticsData.h"
#include "game/levels/SequenceLevelDatabase.h"
#include "engine/device/Application.h"
#include "engine/scene/Engine.h"
#include "tests/game/levels/LevelDataFakes.h"

#include <gtest/gtest.h>

namespace levels {
namespace {

using testing::FakeEntrySource;
using testing::LevelEntryStub;
using testing::Stub;

class FixedSequenceDatabase final : public SequenceLevelDatabase {
public:
    int GetSequenceIndex() const override { return sequenceIndex; }
    std::string GetAnalyticsDescriptor() const override { return "Sequences"; }
    const MapIdentifier& GetMapAndLevelsIdentifier() const override {
        static const MapIdentifier map{"Sequences"};
        return map;
    }
    std::string GetPersistedKey(const LevelProxy&) const override { return {}; }
    void Save() override {}
    std::shared_ptr<ILevelAccomplishment> GetLevelData(bool, const LevelProxy&) override { return nullptr; }
    void RemoveLevelData(const LevelProxy&) override {}
    double GetGateProgress(const LevelProxy&) const override { return 0; }
    std::string_view LevelDatabaseClassName() const override { return "FixedSequenceDatabase"; }
    int sequenceIndex = 0;
};

class GatedDatabase final : public MapLevelDatabase {
public:
    using MapLevelDatabase::MapLevelDatabase;
    double GetGateProgress(const LevelProxy&) const override { return 0.3; }
};

// Three sequences of four levels each, from one bundle.
class SequenceDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int s = 0; s < 3; ++s) {
            auto sequence = std::make_shared<LevelSequenceAsset>();
            for (int l = 0; l < 4; ++l) sequence->levelStubs.push_back(LevelEntryStub("S/s" + std::to_string(s) + "-l" + std::to_string(l) + ".asset", l + 1));
            bundle->entries["seq-" + std::to_string(s)] = sequence;
            database->levelStubs.push_back(Stub("", "S/seq-" + std::to_string(s) + ".asset"));
            database->levelStubs.back().index = s;
        }
        database->SetAssetBundle(bundle);
        run.collection->databases[database->GetMapAndLevelsIdentifier()] = database;
    }
    void TearDown() override { bundle->entries.clear(); }

    testing::LevelDataRun run;
    std::shared_ptr<FakeEntrySource> bundle = std::make_shared<FakeEntrySource>("bundle");
    std::shared_ptr<FixedSequenceDatabase> database = std::make_shared<FixedSequenceDatabase>();
};

TEST_F(SequenceDatabaseTest, TheSequenceIndexPicksASequenceModuloTheirNumber) {
    struct Case {
        int sequenceIndex;
        int sequence;  // -1: every level is invalid
    };
    for (const Case c : {Case{7, 1}, Case{0, 0}, Case{2, 2}, Case{-1, -1}, Case{-4, -1}}) {
        SCOPED_TRACE(c.sequenceIndex);
        database->sequenceIndex = c.sequenceIndex;
        EXPECT_EQ(database->SequenceIndexModulo(), c.sequenceIndex % 3);
        const LevelProxy level = database->GetLevel(2);
        if (c.sequence == -1) {
            EXPECT_EQ(level, LevelProxy::Invalid());
            EXPECT_FALSE(level.IsValid());
            continue;
        }
        EXPECT_EQ(level.IndexPath(), (std::vector<int>{c.sequence, 2}));
        EXPECT_EQ(level.LevelAssetName(), "s" + std::to_string(c.sequence) + "-l2");
        // Every sequence counts the first one's levels.
        EXPECT_EQ(database->NumberOfAvailableLevels(), 4);
    }
}

TEST_F(SequenceDatabaseTest, WithoutSequencesTheIndexStandsAndNoLevelsAreAvailable) {
    database->levelStubs.clear();
    database->sequenceIndex = 5;
    EXPECT_EQ(database->SequenceIndexModulo(), 5);
    EXPECT_EQ(database->NumberOfAvailableLevels(), 0);
    database->levelStubs.push_back(LevelEntryStub("S/s0-l0.asset", 1));
    bundle->entries["s0-l0"] = std::make_shared<LevelAsset>();
    EXPECT_EQ(database->NumberOfAvailableLevels(), 0) << "the first entry is no group";
}

TEST(LevelAnalyticsDataTest, AShippedDatabaseGivesItsLevelsIdentityAndMapPosition) {
    engine::Engine engine;  // the app's version code
    testing::LevelDataRun run;
    auto bundle = std::make_shared<FakeEntrySource>("bundle");
    auto level = std::make_shared<LevelAsset>();
    level->contentHash = "level-hash";
    bundle->entries["level-12"] = level;
    auto database = std::make_shared<GatedDatabase>("MainLevelDatabase", MapIdentifier("Main"));
    database->levelStubs = {LevelEntryStub("X/level-11.asset", 11), LevelEntryStub("X/level-12.asset", 12)};
    for (int i = 0; i < 2; ++i) database->levelStubs[i].index = i;
    database->contentHash = "database-hash";
    database->SetAssetBundle(bundle);
    run.Add(database);

    const LevelAnalyticsData data = LevelAnalyticsData::Create(LevelProxy(MapIdentifier("Main"), std::vector<int>{1}));
    EXPECT_EQ(data.databaseAssetBundleName, "");
    EXPECT_EQ(data.databaseAssetBundleUrl, "");
    EXPECT_EQ(data.levelDatabaseRevision, engine::Application::versionCode());
    EXPECT_EQ(data.levelDatabaseName, "Mainleveldatabase");
    EXPECT_EQ(data.levelDatabaseHash, "database-hash");
    EXPECT_EQ(data.levelFilename, "level-12");
    EXPECT_EQ(data.levelHash, "level-hash");
    EXPECT_EQ(data.levelIndexInCollection, 1);
    EXPECT_EQ(data.levelNumber, 12);
    EXPECT_DOUBLE_EQ(data.levelMapPosition, 12.3);
    EXPECT_FALSE(data.isHard);

    EXPECT_THROW(LevelAnalyticsData::Create(LevelProxy::Invalid()), LevelProxyError);
    bundle->entries.clear();
}

}  // namespace
}  // namespace levels
