// The live features' records as the feature manager stores and reads them: the keys other copies
// and older builds rely on.
#include <gtest/gtest.h>

#include "game/progression/liveops/hardlevels/HardLevels.h"
#include "game/progression/liveops/levelrelease/LevelRelease.h"
#include "tests/game/progression/liveops/LiveopsFakes.h"

using namespace liveops_test;

namespace {

// Keys are spelled out as literals, so a changed stored key fails here even if encoding and
// decoding still agree with each other. The world is needed for its constructor, which registers
// the live features' classes; no database is booted.
TEST(StoredFormsTest, CustomDataKeepsItsKeys) {
    LiveopsWorld world;
    auto release = std::make_shared<VantrelModules::LevelRelease::LevelReleaseTypeCustomData>();
    release->LastKnownMaxAvailableHumanLevelNumber = 300;
    JSON::HashtablePtr releaseTable = FM::CustomDataClasses::Encode<FM::FeatureTypeCustomData>(release);
    EXPECT_EQ(releaseTable->getInt("hln"), 300);
    // Only the presence of this key is pinned, not its value.
    EXPECT_TRUE(releaseTable->ContainsKey("sv"));

    auto hard = std::make_shared<VantrelModules::HardLevels::HardLevelsInstanceCustomData>();
    hard->ShowedStartedPopup = true;
    JSON::HashtablePtr hardTable = FM::CustomDataClasses::Encode<FM::FeatureInstanceCustomData>(hard);
    EXPECT_TRUE(hardTable->getBool("ShowedStartedPopup"));

    // Read back under the names written in "cdt".
    const auto* type = FM::CustomDataClasses::Find<FM::FeatureInstanceCustomData>(FM::CustomDataClasses::NameOf(*hard));
    // Decode hands back the base type, so the cast gives null when the name led to another class.
    // The assertion after it stops the test before a null is read.
    auto read = std::dynamic_pointer_cast<VantrelModules::HardLevels::HardLevelsInstanceCustomData>(
        FM::CustomDataClasses::Decode<FM::FeatureInstanceCustomData>(type, hardTable));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->ShowedStartedPopup);
}

TEST(StoredFormsTest, MetadataReadsFromTheServersKeys) {
    LiveopsWorld world;
    // The class is given directly here instead of being looked up by a stored name. The nested
    // LevelRange table must become a typed range, so 50 and 60 arrive as its two ends.
    auto hard = FM::CustomDataClasses::Decode<FM::FeatureMetaData>(
        core::reflection::TypeOf<VantrelModules::HardLevels::HardLevelsMetaData>(),
        JSON::Hashtable::Make({{"LevelDatabaseContext", "main"},
                               {"ShowInfoViews", true},
                               {"LevelRange", JSON::Hashtable::Make({{"FromHumanNumber", 50}, {"ToHumanNumber", 60}})}}));
    auto typed = std::dynamic_pointer_cast<VantrelModules::HardLevels::HardLevelsMetaData>(hard);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->LevelDatabaseContext, "main");
    EXPECT_TRUE(typed->ShowInfoViews);
    EXPECT_EQ(typed->LevelRange.FromHumanNumber, 50);
    EXPECT_EQ(typed->LevelRange.ToHumanNumber, 60);

    // This key starts with a small letter while the field it fills starts with a capital: 120
    // under maxAvailableHumanNumber lands in MaxAvailableHumanNumber.
    auto release = std::dynamic_pointer_cast<VantrelModules::LevelRelease::LevelReleaseFeatureMetaData>(FM::CustomDataClasses::Decode<FM::FeatureMetaData>(
        core::reflection::TypeOf<VantrelModules::LevelRelease::LevelReleaseFeatureMetaData>(),
        JSON::Hashtable::Make({{"maxAvailableHumanNumber", 120}})));
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(release->MaxAvailableHumanNumber, 120);
}

}  // namespace
