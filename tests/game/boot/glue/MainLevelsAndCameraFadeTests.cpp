// The main-levels adaptor over the main progression and the "Main" database, the camera fade's
// front fill, the level-type names and the glue's registry entries.
#include "tests/game/boot/glue/GlueFakes.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "core/reflection/Registry.h"
#include "game/boot/glue/CameraFade.h"
#include "game/boot/glue/LevelFlowBase.h"
#include "game/boot/glue/MainLevelsAdaptorSystemBuilder.h"
#include "game/boot/glue/RegisterBootGlueTypes.h"
#include "game/levels/MapLevelDatabase.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace glue_test {
namespace {

using Fablewick::MainLevelsAdaptorSystem;
using Fablewick::MainLevelsAdaptorSystemBuilder;

// The main map's database with stubs numbered 1, 2, 5 (a gate between), and no other map.
class MainOnly final : public levels::ILevelDatabaseCollection {
public:
    // The stubs land at indices 0, 1 and 2 with the numbers 1, 2 and 5, so from index 2 on the
    // number is no longer the index plus one. The database exists by now, because members are
    // initialised before this body runs.
    MainOnly() {
        for (int humanNumber : {1, 2, 5}) {
            levels::LevelStub stub;
            stub.humanNumber = humanNumber;
            main->LevelStubs().push_back(stub);
        }
    }
    // Public so that a test can set it to null and play a collection without a main database.
    std::shared_ptr<levels::LevelDatabase> main = std::make_shared<levels::MapLevelDatabase>("MainLevelDatabase", levels::MapIdentifier("Main"));
    std::vector<std::string> asked;
    void RegisterLevelDatabaseListener(const std::string&) override {}
    void UpdateLevelDatabasesIfAvailable() override {}
    std::shared_ptr<levels::LevelDatabase> GetLevelDatabase(const levels::MapIdentifier& map) override {
        // Each request is recorded by name before it is answered, so a test can see which maps
        // were asked for, including those that get null.
        asked.push_back(map.ToString());
        return map.ToString() == "Main" ? main : nullptr;
    }
};

// Builds the adaptor through its system builder and hands out the interface the system offers. A
// result of another system type gives null, and an exception from the builder passes through to
// the caller.
std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> Build(std::shared_ptr<FixedProgression> progression,
                                                                          std::shared_ptr<levels::ILevelDatabaseCollection> collection) {
    auto system = std::dynamic_pointer_cast<MainLevelsAdaptorSystem>(MainLevelsAdaptorSystemBuilder(progression, collection).Build());
    return system ? system->MainLevels : nullptr;
}

// The progression supplies the farthest level and the maximum, and the database supplies the human
// numbers; each is checked against values the other source does not hold.
TEST(MainLevelsAdaptorTest, AnswersFromTheProgressionAndTheMainDatabasesStubs) {
    auto progression = std::make_shared<FixedProgression>();
    progression->farthestUnlockedIndex = 2;
    progression->maxAvailable = 120;
    auto collection = std::make_shared<MainOnly>();
    auto mainLevels = Build(progression, collection);
    ASSERT_NE(mainLevels, nullptr);
    EXPECT_EQ(mainLevels->GetFarthestUnlockedLevelIndex(), 2);
    EXPECT_EQ(mainLevels->MaxAvailableLevel(), 120);
    // Changed after the adaptor was built, so a value copied at construction would still answer 2.
    progression->farthestUnlockedIndex = 3;
    EXPECT_EQ(mainLevels->GetFarthestUnlockedLevelIndex(), 3) << "read at every call";

    // Index 2 must give 5, the stub's own number, and not 3. Index 3 is the first one past the
    // three stubs and gives -1, as do -1 and 1000.
    struct Case {
        int index;
        int humanNumber;
    };
    // Outside the stub list is answered, not read past its end.
    for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 5}, Case{3, -1}, Case{-1, -1}, Case{1000, -1}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(mainLevels->GetHumanNumberFromLevelIndex(c.index), c.humanNumber);
    }
    for (const std::string& map : collection->asked) EXPECT_EQ(map, "Main");
}

// A missing database is tolerated, whether the collection itself is null or it returns null for
// the map; both give -1 for an index that would otherwise have a number. A missing progression is
// an error.
TEST(MainLevelsAdaptorTest, WithoutAMainDatabaseNoLevelHasANumberAndWithoutAProgressionNothingIsBuilt) {
    auto progression = std::make_shared<FixedProgression>();
    EXPECT_EQ(Build(progression, nullptr)->GetHumanNumberFromLevelIndex(0), -1);
    auto collection = std::make_shared<MainOnly>();
    collection->main = nullptr;
    EXPECT_EQ(Build(progression, collection)->GetHumanNumberFromLevelIndex(0), -1);
    EXPECT_THROW(MainLevelsAdaptorSystemBuilder(nullptr, collection).Build(), std::invalid_argument);
}

// Uses a registry holding the glue's entries alone, so these names have to come from that one
// registration call.
TEST(MainLevelsAdaptorTest, TheBuilderAndItsSystemAreRegisteredForStartUp) {
    core::reflection::Registry registry;
    Fablewick::RegisterBootGlueTypes(registry);
    const core::reflection::TypeInfo* builder = registry.FindByFullName("Fablewick.MainLevelsAdaptorSystemBuilder");
    ASSERT_NE(builder, nullptr);
    ASSERT_EQ(builder->constructors.size(), 1u);
    EXPECT_EQ(builder->constructors[0].parameterTypes.size(), 2u);
    // The plus sign joins a nested class to the class around it in the registered full name.
    EXPECT_NE(registry.FindByFullName("Fablewick.MainLevelsAdaptorSystemBuilder+MainLevelsAdaptorSystem"), nullptr);
    EXPECT_NE(registry.FindByFullName("VantrelModules.PuzzleGames.GameCore.IMainLevels"), nullptr);
    EXPECT_NE(registry.FindByFullName("Fablewick.CameraFade"), nullptr);
}

class CameraFadeTest : public toolkit_test::ViewsTest {};

TEST_F(CameraFadeTest, FadingOutSetsTheFrontFillToThreeQuartersAndFadingInClearsIt) {
    Fablewick::CameraFade fade;
    // Starting from a known zero means that the three quarters can only come from the fade.
    manager->SetFrontFill(0.0f);
    fade.FadeOut();
    EXPECT_FLOAT_EQ(manager->FrontFill(), 0.75f);
    // Fading out again must set the same value, not add to it: the fill stays at 0.75 and one fade
    // in is enough to clear it.
    fade.FadeOut();
    EXPECT_FLOAT_EQ(manager->FrontFill(), 0.75f);
    fade.FadeIn();
    EXPECT_FLOAT_EQ(manager->FrontFill(), 0.0f);
}

// The names are compared as literal text, so changing a constant's value fails here even if all
// code using the constant still compiles.
TEST(LevelFlowBaseTest, TheLevelTypesKeepTheirNames) {
    using Fablewick::LevelFlowBase;
    EXPECT_EQ(LevelFlowBase::LEVEL_TYPE_NORMAL, "normal");
    EXPECT_EQ(LevelFlowBase::LEVEL_TYPE_DAILY_QUEST, "daily-quest");
    EXPECT_EQ(LevelFlowBase::LEVEL_TYPE_GATE, "gate");
    EXPECT_EQ(LevelFlowBase::LEVEL_TYPE_TOURNAMENT, "tournament");
    EXPECT_EQ(LevelFlowBase::LEVEL_TYPE_SOCIAL_CHALLENGE, "social-challenge");
    EXPECT_EQ(LevelFlowBase::LEVEL_TYPE_TREASURE_HUNT, "treasure-hunt");
    EXPECT_EQ(LevelFlowBase::LEVEL_TYPE_ONE_LIFE_CHALLENGE, "one-life-challenge");
    EXPECT_EQ(LevelFlowBase::LEVEL_TYPE_SLIDES_AND_LADDERS, "slides-and-ladders");
    EXPECT_EQ(LevelFlowBase::LEVEL_TYPE_ENDLESS_CHALLENGE, "endless-challenge");
}

}  // namespace
}  // namespace glue_test
