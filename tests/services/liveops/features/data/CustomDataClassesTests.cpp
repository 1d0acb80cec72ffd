// The names that stand in "cdt": stable registered names that resolve to their classes, bases
// checked, former names kept, and no C++ spellings.
#include <gtest/gtest.h>

#include "tests/services/liveops/features/FeatureFakes.h"

using namespace features_test;

namespace {

// Takes custom data objects through the tag names stored beside them: object to name, name back to
// class, and object to JSON table and back. Find is given both a name and a base, so a name can
// resolve under one base and yield null under another. Unresolvable names read as null, while
// asking for the name of a class without a registered one throws. The fixture's type registry
// stands behind these calls.
class CustomDataClassesTest : public ::testing::Test {
protected:
    FeatureTypes types;
};

TEST_F(CustomDataClassesTest, EveryNameThisBuildWritesResolvesToItsClass) {
    struct Written {
        std::string name;
        const core::reflection::TypeInfo* base;
        const core::reflection::TypeInfo* type;
    };
    using core::reflection::TypeOf;
    // The last two rows give the base as template argument but pass a derived object, so the name
    // has to come from the object's runtime class.
    const std::vector<Written> written = {
        {CustomDataClasses::NameOf(FeatureInstanceCustomData()), TypeOf<FeatureInstanceCustomData>(), TypeOf<FeatureInstanceCustomData>()},
        {CustomDataClasses::NameOf(FeatureTypeCustomData()), TypeOf<FeatureTypeCustomData>(), TypeOf<FeatureTypeCustomData>()},
        {CustomDataClasses::NameOf<FeatureInstanceCustomData>(StarInstanceData()), TypeOf<FeatureInstanceCustomData>(),
         TypeOf<StarInstanceData>()},
        {CustomDataClasses::NameOf<FeatureTypeCustomData>(StarTypeData()), TypeOf<FeatureTypeCustomData>(), TypeOf<StarTypeData>()},
    };
    for (const Written& w : written) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(CustomDataClasses::Find(w.name, w.base), w.type);
        EXPECT_EQ(w.name.find("::"), std::string::npos) << "never a C++ spelling";
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(w.name.rfind("VantrelModules.", 0) == 0 || w.name.rfind("Tests.", 0) == 0, true);
    }
    EXPECT_EQ(CustomDataClasses::NameOf<FeatureInstanceCustomData>(StarInstanceData()), "Tests.Features.StarInstanceData")
        << "the object's own class, not its base";
}

TEST_F(CustomDataClassesTest, NamesThatDoNotResolve) {
    using core::reflection::TypeOf;
    const auto* instanceBase = TypeOf<FeatureInstanceCustomData>();
    EXPECT_EQ(CustomDataClasses::Find("", instanceBase), nullptr);
    EXPECT_EQ(CustomDataClasses::Find("Gone.Feature.InstanceData", instanceBase), nullptr);
    // The same name resolves when asked with FeatureTypeCustomData, so it is the base check that
    // refuses it here.
    EXPECT_EQ(CustomDataClasses::Find("Tests.Features.StarTypeData", instanceBase), nullptr) << "another base";
    // FeatureData is asked for under itself, so the base check cannot be what rejects it.
    EXPECT_EQ(CustomDataClasses::Find("VantrelModules.FeatureManager.FeatureData", TypeOf<FeatureData>()), nullptr)
        << "a registered class that is not marked as custom data";
    // A class the registry met only by mention carries its C++ spelling as its name: never a tag.
    const std::string mentioned = TypeOf<UnregisteredInstanceData>()->fullName;
    EXPECT_EQ(CustomDataClasses::Find(mentioned, instanceBase), nullptr);
    // Writing fails loudly, because a tag made from this class could not be resolved on the next
    // read.
    EXPECT_THROW(CustomDataClasses::NameOf<FeatureInstanceCustomData>(UnregisteredInstanceData()), std::logic_error);
}

TEST_F(CustomDataClassesTest, FormerNamesKeepResolving) {
    EXPECT_EQ(CustomDataClasses::Find<FeatureInstanceCustomData>("Tests.Features.OldStarInstanceData"),
              core::reflection::TypeOf<StarInstanceData>());
}

TEST_F(CustomDataClassesTest, ObjectsTravelThroughTheirJsonForm) {
    auto stars = std::make_shared<StarInstanceData>();
    stars->Stars = 4;
    stars->Note = "silver";
    stars->SerializedVersion = 2;
    JSON::HashtablePtr table = CustomDataClasses::Encode<FeatureInstanceCustomData>(stars);
    // The text comparison also fixes the key order: the derived class's members come first, the
    // base's "sv" last.
    EXPECT_EQ(JSON::MiniJSON::jsonEncode(table), R"({"stars":4,"note":"silver","sv":2})");

    auto back = CustomDataClasses::Decode<FeatureInstanceCustomData>(core::reflection::TypeOf<StarInstanceData>(), table);
    auto typed = std::dynamic_pointer_cast<StarInstanceData>(back);
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->Stars, 4);
    EXPECT_EQ(typed->Note, "silver");
    EXPECT_EQ(typed->SerializedVersion, 2);
    // A null table decodes to null, not to an object with default values.
    EXPECT_EQ(CustomDataClasses::Decode<FeatureInstanceCustomData>(core::reflection::TypeOf<StarInstanceData>(), nullptr), nullptr);

    auto clone = std::dynamic_pointer_cast<StarInstanceData>(CustomDataClasses::Clone<FeatureInstanceCustomData>(stars));
    ASSERT_NE(clone, nullptr);
    // Comparing shared pointers compares addresses, so this proves a second object.
    EXPECT_NE(clone, stars);
    EXPECT_EQ(clone->Note, "silver");
}

}  // namespace
