// The event map's parts: the look of a level dot follows the record, a path is found by its exact
// start level, the exit waits for the wheel tutorial, the information and lives buttons, and the
// shipped map has a dot per level and a path per slide and ladder.
#include "tests/game/mapevents/slidesandladders/map/SnlScreenSupport.h"

#include <fstream>
#include <sstream>

#include "engine/scene/Transform.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersMapButtons.h"
#include "game/mapevents/slidesandladders/map/SlidesAndLaddersSpline.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace snl_screen_test {
namespace {

// Adds two helpers to the screen fixture: one makes a level dot from its template, the other turns
// the dot's visible parts into a line of text that a table can hold.
class SlidesAndLaddersMapTest : public ScreenTest {
protected:
    // Returns null when the template or its component is missing, so callers must check the result
    // before using it.
    SNL::SlidesAndLaddersLevelDot* LevelDot(int levelId) {
        engine::GameObject* made = Make("SlidesAndLadders/SlidesAndLaddersLevelDot");
        auto* dot = made ? made->GetComponent<SNL::SlidesAndLaddersLevelDot>() : nullptr;
        if (!dot) return nullptr;
        // The source and the level id come first, because Initialize() works out the dot's look
        // from them.
        dot->source = Source();
        dot->SetLevelId(levelId);
        dot->Initialize();
        return dot;
    }
    // Lists the active parts in a fixed order, so an expected text must keep that order too:
    // "reward normal", not "normal reward".
    static std::string Shown(SNL::SlidesAndLaddersLevelDot& dot) {
        std::string out;
        auto add = [&out](const engine::Ref<engine::GameObject>& part, const char* name) {
            // A part that is not set counts as hidden, and a space is added only when a name
            // already stands before it.
            if (part && part->activeSelf()) out += out.empty() ? name : std::string(" ") + name;
        };
        add(dot.rewardRoot, "reward");
        add(dot.normalLevel, "normal");
        add(dot.slideLevel, "slide");
        add(dot.ladderLevel, "ladder");
        add(dot.slideAndLadderLevel, "both");
        add(dot.completedLevel, "completed");
        return out;
    }
};

TEST_F(SlidesAndLaddersMapTest, ALevelDotsStateAndLookFollowTheRecord) {
    // Level 5 starts both a slide and a ladder, which gives the combined look; levels 4 and 6 have
    // chests.
    levels->treasures = {4, 6};
    levels->slides = {3, 5};
    levels->ladders = {2, 5};
    struct Case {
        const char* what;
        int level;
        // The farthest unlocked index; current is the avatar's own index, and the two can differ
        // in a record.
        int progress;
        int current;
        SNL::ResultState state;
        std::vector<std::int32_t> won;
        std::vector<std::int32_t> claimed;
        bool unlocked;
        bool completed;
        const char* shown;
    };
    // Being completed and looking completed are two things. IsCompleted follows the progress:
    // level 6 is below 7, so it counts although no win is listed. The completed part needs a
    // listed win, or a fresh win on the current level. That fresh win leaves level 5 still
    // unlocked and does not touch level 3.
    const Case cases[] = {
        {"the farthest unlocked level", 7, 7, 7, SNL::ResultState::None, {}, {}, true, false, "normal"},
        {"the level below it", 6, 7, 7, SNL::ResultState::None, {}, {}, false, true, "reward normal"},
        {"a treasure level with its chest paid", 4, 7, 7, SNL::ResultState::None, {}, {4}, false, true, "normal"},
        {"a slide", 3, 1, 1, SNL::ResultState::None, {}, {}, false, false, "slide"},
        {"a ladder", 2, 1, 1, SNL::ResultState::None, {}, {}, false, false, "ladder"},
        {"both, not yet won", 5, 5, 5, SNL::ResultState::None, {}, {}, true, false, "both"},
        {"both, won", 5, 8, 8, SNL::ResultState::None, {5}, {}, false, true, "normal completed"},
        {"the current level won but not yet written", 5, 5, 5, SNL::ResultState::Completed, {}, {}, true, false, "normal completed"},
        {"another level while the current one is won", 3, 5, 5, SNL::ResultState::Completed, {}, {}, false, true, "slide"},
    };
    for (const Case& c : cases) {
        auto& record = *data->value;
        record.FarthestUnlockedLevelIndex = c.progress;
        record.CurrentLevelIndex = c.current;
        record.State = c.state;
        record.CompletedLevels = c.won;
        record.RewardsClaimed = c.claimed;
        // Each row gets a new dot after the record is filled in, so nothing shown can come from
        // the row before.
        SNL::SlidesAndLaddersLevelDot* dot = LevelDot(c.level);
        // Stops the test here, since the checks below use the pointer.
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->IsUnlocked(), c.unlocked) << c.what;
        EXPECT_EQ(dot->IsCompleted(), c.completed) << c.what;
        EXPECT_EQ(Shown(*dot), c.shown) << c.what;
    }
}

TEST_F(SlidesAndLaddersMapTest, APathIsFoundByItsExactStartLevelAndItsNodesMakeItsSpline) {
    struct Case {
        std::string_view name;
        std::string_view id;
        bool names;
    };
    // A digit right after the id means another level, so Slide12 is not Slide1, while other text
    // before or after is accepted. Slide12Slide1 shows that the search must go on after a first
    // hit that fails.
    for (const Case& c : {Case{"Slide1", "Slide1", true}, Case{"Slide12", "Slide1", false}, Case{"Slide1_path", "Slide1", true},
                          Case{"BigSlide1", "Slide1", true}, Case{"Slide12Slide1", "Slide1", true}, Case{"Ladder1", "Slide1", false},
                          Case{"Slide", "Slide1", false}, Case{"Slide1", "", false}})
        EXPECT_EQ(SNL::NamesPath(c.name, c.id), c.names) << c.name << " / " << c.id;

    engine::GameObject* map = engine.CreateGameObject("Map");
    // Makes a path as the map has it: a named object whose children are the nodes, in order. The
    // children are there before the spline component is added.
    auto path = [&](const char* name, std::vector<engine::Vector3> nodes) {
        engine::GameObject* object = engine.CreateGameObject(name);
        object->transform()->SetParent(map->transform(), false);
        for (const engine::Vector3& at : nodes) {
            engine::GameObject* node = engine.CreateGameObject("Node");
            node->transform()->SetParent(object->transform(), false);
            node->transform()->SetLocalPosition(at);
        }
        return object->AddComponent<SNL::SlidesAndLaddersSpline>();
    };
    // Slide12 is put first in the list on purpose: a plain prefix match would return it for
    // Slide1.
    SNL::SlidesAndLaddersSpline* twelve = path("Slide12", {{0, 0, 5}, {10, 20, 5}});
    SNL::SlidesAndLaddersSpline* one = path("Slide1", {{1, 2, 7}, {3, 4, 7}, {5, 6, 7}});
    SNL::SlidesAndLaddersSpline* empty = path("Ladder3", {});
    const std::vector<SNL::SlidesAndLaddersSpline*> splines{twelve, one, empty};
    EXPECT_EQ(SNL::FindSpline(splines, SNL::SlidesAndLaddersHelperMethods::GetIdForSlide(1)), one) << "not Slide12, which comes first";
    EXPECT_EQ(SNL::FindSpline(splines, SNL::SlidesAndLaddersHelperMethods::GetIdForSlide(12)), twelve);
    // Only Ladder3 exists, and Slide1 shares just the number, so an id without its own path gives
    // null.
    EXPECT_EQ(SNL::FindSpline(splines, SNL::SlidesAndLaddersHelperMethods::GetIdForLadder(1)), nullptr);

    EXPECT_EQ(one->Spline().Nodes, (std::vector<engine::Vector2>{{1, 2}, {3, 4}, {5, 6}})) << "z is dropped";
    EXPECT_GT(one->Spline().FullLength(), 0.0f);
    // A path without nodes is allowed: its length is 0 and evaluating it gives the origin, so
    // callers get a point and not a failure.
    EXPECT_TRUE(empty->Spline().Nodes.empty());
    EXPECT_EQ(empty->Spline().FullLength(), 0.0f);
    EXPECT_EQ(empty->Spline().Evaluate(1.0f), (engine::Vector2{0, 0}));
}

TEST_F(SlidesAndLaddersMapTest, TheExitWaitsForTheWheelTutorialAndTheOverlaysButtonsOfferInformationAndLives) {
    bool tutorialShown = false;
    // The template has to be added to the manager before ShowView can make the view from it.
    manager->AddViewFromResources(std::string(SNL::SlidesAndLaddersMapButtonView::TemplatePath), false);
    auto state = manager->ShowView<SNL::SlidesAndLaddersMapButtonView>();
    ASSERT_TRUE(state) << "no shipped template";
    SNL::SlidesAndLaddersMapButtonView* view = state->View();
    // The callback reads the local flag at each tap, so changing the flag later is enough to open
    // the exit.
    view->hasShownTutorial = [&tutorialShown] { return tutorialShown; };
    int exits = 0;
    engine::Subscription exit = view->ExitClicked().Subscribe([&exits] { ++exits; });
    Frames(3);
    ASSERT_NE(view->WheelWidget(), nullptr) << "the overlay carries the wheel";

    // Finds a button by its child path and clicks it directly, without a touch. A failed ASSERT
    // leaves only this lambda, not the test.
    auto tap = [view](const char* path) {
        engine::Transform* found = view->transform()->Find(path);
        ASSERT_NE(found, nullptr) << path;
        found->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    };
    tap("Exit");
    // The tap is swallowed and not kept for later: after the tutorial a single new tap gives
    // exactly one exit.
    EXPECT_EQ(exits, 0) << "before the wheel tutorial";
    tutorialShown = true;
    tap("Exit");
    EXPECT_EQ(exits, 1);

    tap("Info");
    EXPECT_EQ(buttons->calls, std::vector<std::string>{"Info"});
    auto* lives = view->GetComponent<SNL::SlidesAndLaddersMapButtonUtility>();
    ASSERT_NE(lives, nullptr);
    // One life comes first and must add nothing, so the single entry in the list can only come
    // from the tap at 0.
    buttons->lives = 1;
    lives->HandleLifeButtonClicked();
    buttons->lives = 0;
    lives->HandleLifeButtonClicked();
    EXPECT_EQ(buttons->calls, (std::vector<std::string>{"Info", "NoMoreLives"})) << "only at 0 lives";
}

}  // namespace
}  // namespace snl_screen_test

namespace snl_screen_test {
namespace {

// The shipped event map: a dot per level of the shipped database carrying its index, the end chest
// last, and a path for every slide and ladder, each found by its own start level.
TEST_F(SlidesAndLaddersMapTest, TheShippedMapHasADotPerLevelAndAPathForEverySlideAndLadder) {
    // Compares three shipped sources with each other: the level database, the placement of the
    // dots and the map's template. A change to one of them without the others fails here.
    std::ifstream file(std::string(BUBBLES_DATA_DIR) + "/LevelDatabases/SlidesAndLaddersleveldatabase.json");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const auto database = engine::AssetValue::Parse(text.str());
    ASSERT_TRUE(database);
    // Entry i of the connections belongs to level index i.
    const auto* connections = database->Find("levelConnections")->AsArray();
    const std::size_t levelCount = database->Find("levelStubs")->AsArray()->size();

    std::ifstream placementFile(std::string(BUBBLES_DATA_DIR) + "/SlidesAndLaddersMapViewSetup.json");
    ASSERT_TRUE(placementFile);
    std::stringstream placementText;
    placementText << placementFile.rdbuf();
    const auto placement = engine::AssetValue::Parse(placementText.str());
    ASSERT_TRUE(placement);
    const auto* elements = placement->Find("mapElementData")->AsArray();
    // Checked first, because the loop below reads the elements by level index.
    ASSERT_EQ(elements->size(), levelCount);
    for (std::size_t i = 0; i < levelCount; ++i) {
        const auto& element = (*elements)[i];
        // Compares the JSON as text, so the spacing counts as well: index 0 must read {"LevelId":
        // 0}.
        EXPECT_EQ(*element.Find("instantiatorDataAsJSON")->AsString(), "{\"LevelId\": " + std::to_string(i) + "}");
        // The last index carries the chest, so with 20 levels that would be index 19.
        EXPECT_EQ(*element.Find("prefabName")->AsString(), i + 1 == levelCount ? "SlidesAndLaddersChestDot" : "SlidesAndLaddersLevelDot");
    }

    engine::GameObject* map = Make("SlidesAndLaddersMapViewAutoGenerated");
    ASSERT_NE(map, nullptr);
    const std::vector<SNL::SlidesAndLaddersSpline*> splines = map->GetComponentsInChildren<SNL::SlidesAndLaddersSpline>(true);
    // Counts the paths the connections ask for. A level with both a ladder and a slide adds two.
    std::size_t expected = 0;
    for (std::size_t i = 0; i < connections->size(); ++i) {
        // Path names use human numbers, so the connection at index 5 is looked up with 6.
        const int human = static_cast<int>(i) + 1;
        const auto& connection = (*connections)[i];
        // A ladder is a win that moves forward, so its steps are above 0; a value that is not a
        // number counts as 0 and asks for no path.
        if (connection.Find("completedLevelSteps")->AsNumber().value_or(0) > 0) {
            ++expected;
            SNL::SlidesAndLaddersSpline* ladder = SNL::FindSpline(splines, SNL::SlidesAndLaddersHelperMethods::GetIdForLadder(human));
            ASSERT_NE(ladder, nullptr) << human;
            // The search also accepts names with extra text around the id, so the exact name is
            // checked separately.
            EXPECT_EQ(ladder->gameObject()->name(), SNL::SlidesAndLaddersHelperMethods::GetIdForLadder(human));
            EXPECT_GT(ladder->Spline().FullLength(), 0.0f) << human;
        }
        // A slide is a loss that moves back, so its steps are below 0.
        if (connection.Find("failedLevelSteps")->AsNumber().value_or(0) < 0) {
            ++expected;
            SNL::SlidesAndLaddersSpline* slide = SNL::FindSpline(splines, SNL::SlidesAndLaddersHelperMethods::GetIdForSlide(human));
            ASSERT_NE(slide, nullptr) << human;
            EXPECT_EQ(slide->gameObject()->name(), SNL::SlidesAndLaddersHelperMethods::GetIdForSlide(human));
        }
    }
    // Equal counts also rule out leftover paths that belong to no connection.
    EXPECT_EQ(splines.size(), expected);
}

}  // namespace
}  // namespace snl_screen_test
