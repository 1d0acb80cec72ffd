// Level stubs: where their assets load from, the refusals, and the shared cache of loaded assets.
#include "tests/game/levels/LevelDataFakes.h"

#include <gtest/gtest.h>

namespace levels {
namespace {

using testing::FakeEntrySource;
using testing::LevelEntryStub;
using testing::MakeDatabase;
using testing::Stub;

class LevelStubTest : public ::testing::Test {
protected:
    testing::LevelDataRun run;
    std::shared_ptr<FakeEntrySource> bundle = std::make_shared<FakeEntrySource>("bundle");
    std::shared_ptr<MapLevelDatabase> database = MakeDatabase({});

    void SetUp() override {
        bundle->entries["level-01"] = std::make_shared<LevelAsset>();
        bundle->entries["gate-01"] = std::make_shared<GateAsset>();
        database->SetAssetBundle(bundle);
    }
    // A group loaded from the fake bundle holds the bundle, which holds the group: break the ring.
    void TearDown() override { bundle->entries.clear(); }
};

TEST_F(LevelStubTest, RefusalsNameTheirFault) {
    struct Case {
        const char* path;
        bool fromBundle;
        const char* message;
    };
    for (const Case c : {Case{"", false, "AssetResourcePath is empty. Something went wrong during serialization of the related ILevelCollection."},
                         Case{"Assets/Levels/level-01.asset", false,
                              "Trying to resource load a level asset which is not located within a resource folder! path=Assets/Levels/level-01.asset"},
                         Case{"Assets/Bundle/missing.asset", true, "Failed loading level!"}}) {
        database->SetAssetBundle(c.fromBundle ? bundle : nullptr);
        LevelStub stub = Stub("", c.path);
        try {
            stub.Load(database.get());
            ADD_FAILURE() << "no refusal for " << c.path;
        } catch (const std::exception& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
        EXPECT_FALSE(stub.IsLoaded());
    }
    LevelStub stub = Stub("");
    EXPECT_THROW(stub.Load(nullptr), LevelStubError);
    try {
        (void)stub.GetLevelAsset();
        ADD_FAILURE();
    } catch (const LevelStubError& error) {
        EXPECT_STREQ(error.what(), "No level was loaded!");
    }
    EXPECT_THROW(stub.Unload(), LevelStubError);
}

TEST_F(LevelStubTest, BundledAssetsLoadByFileNameOnceAndGroupsInheritTheBundle) {
    LevelStub first = LevelEntryStub("Assets/Anything/level-01.asset", 1);
    LevelStub second = LevelEntryStub("Assets/Anything/level-01.asset", 2);
    first.Load(database.get());
    first.Load(database.get());
    second.Load(database.get());
    EXPECT_EQ(bundle->requested, (std::vector<std::string>{"level-01"}));
    EXPECT_EQ(first.GetLevelAsset(), second.GetLevelAsset());
    EXPECT_EQ(LoadedLevelAssets::Current().ListOfLoadedAssets(), (std::vector<std::string>{"bundle|level-01"}));
    EXPECT_FALSE(first.IsGroupAsset());

    LevelStub gate = Stub("GateMetaData", "Assets/Anything/gate-01.asset");
    gate.Load(database.get());
    EXPECT_TRUE(gate.IsGate());
    EXPECT_TRUE(gate.IsGroupAsset());
    EXPECT_EQ(dynamic_cast<GateAsset&>(*gate.GetLevelAsset()).AssetBundle(), bundle);
}

TEST_F(LevelStubTest, UnloadingReleasesTheAssetForEveryStubOfItsPath) {
    LevelStub first = LevelEntryStub("Assets/X/level-01.asset", 1);
    LevelStub second = LevelEntryStub("Assets/X/level-01.asset", 2);
    first.Load(database.get());
    second.Load(database.get());
    std::weak_ptr<LevelCollectionEntry> asset = first.GetLevelAsset();
    bundle->entries.clear();

    LevelStub::UnloadAllLevels();
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_FALSE(second.IsLoaded()) << "the second stub of the path must not keep the released asset";
    EXPECT_THROW((void)second.GetLevelAsset(), LevelStubError);
    EXPECT_TRUE(LoadedLevelAssets::Current().ListOfLoadedAssets().empty());

    bundle->entries["level-01"] = std::make_shared<LevelAsset>();
    second.Load(database.get());
    EXPECT_TRUE(first.IsLoaded()) << "served by the reload through the other stub";
    first.Unload();
    EXPECT_FALSE(second.IsLoaded());
}

}  // namespace
}  // namespace levels
