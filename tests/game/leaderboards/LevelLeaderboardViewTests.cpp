// The leaderboard after a win, from the shipped templates: the climb from the order before the
// attempt to the new place, the plain list when there is no climb (or no player in it), the rows'
// names, places and leader icons, the load errors, and the input it takes and gives back once.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetJson.h"
#include "game/leaderboards/placeholders/RandomPortraitsAndNames.h"
#include "game/leaderboards/placeholders/StableTextHash.h"
#include "game/leaderboards/view/LeaderboardItem.h"
#include "game/leaderboards/view/LevelLeaderboardScreen.h"
#include "game/leaderboards/view/LevelLeaderboardView.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "game/screens/widgets/frames/DialogFrame.h"
#include "runtime/util/random/RandomHelper.h"
#include "services/localisation/L.h"
#include "tests/game/leaderboards/LeaderboardsFakes.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace {

using namespace leaderboards_test;
using namespace VantrelModules::PuzzleCloud;
using Data = LevelLeaderboardView::LevelLeaderboardData;
using OmbrelUI::UICamera;

// Each test gets its own engine with the shipped templates, a leaderboard view made from them, and
// in-memory scores and account. A test passes scores to ViewLoad through Load, steps the engine by
// fixed frames, and then reads the rows back as text. The camera's input state, the localisation
// runtime and the view type names are static, so they outlive the engine. The destructor therefore
// puts them back for the next test.
class LevelLeaderboardViewTest : public ::testing::Test {
protected:
    LevelLeaderboardViewTest() {
        // The input disable is static: one left by an earlier test would change what every
        // InputDisabled check here sees.
        UICamera::ResetStaticState();
        // The table is empty, so no entry of it supplies the texts the tests compare, such as
        // "You".
        VantrelModules::Localization::L::SetRuntime(std::make_shared<widgets_test::TableLocalization>(std::map<std::string, std::string>{}));
        engine.application().dataPath = BUBBLES_DATA_DIR;
        // The three registrations come before Instantiate, because a template names its components
        // by class and those names have to be known when the view is built.
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        widgets::RegisterGameWidgetsComponents(engine.registry());
        RegisterLeaderboardsComponents(engine.registry());
        view = engine.Instantiate<LevelLeaderboardView>("Leaderboards/LevelLeaderboardView");
    }
    ~LevelLeaderboardViewTest() override {
        VantrelModules::Localization::L::SetRuntime(nullptr);
        UICamera::ResetStaticState();
        OmbrelUI::UIViewTypeNames::Reset();
    }

    // Stores the new scores under key 1, the same number as the proxy's level, so the view finds
    // them when it asks for that level. An absent old list and an empty one are different inputs:
    // absent closes the view at once, empty means the player had no place before. A second call
    // replaces the list of the first.
    Data Load(std::optional<LevelLeaderboardView::CloudScores> oldScores, LevelLeaderboardView::CloudScores newScores) {
        leaderboards->lists[1] = std::move(newScores);
        return Data{levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{1}), std::move(oldScores), leaderboards, account};
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(1.0f / 60.0f);
    }
    // Steps at most 1200 frames, 20 seconds of game time, so a sequence that never ends fails
    // instead of hanging. The ASSERT leaves only this helper; the calling test goes on after it.
    void FramesUntilDone() {
        for (int i = 0; i < 1200 && view->SequenceRunning(); ++i) engine.Step(1.0f / 60.0f);
        ASSERT_FALSE(view->SequenceRunning());
    }
    // Each row's user, place and name, in list order.
    struct Row {
        std::string user;
        std::string place;
        std::string name;
        bool leaderIcon;
        bool operator==(const Row&) const = default;
    };
    // The map is keyed by the name shown, so user and name hold the same text and two rows with an
    // equal name leave just the later one. Suits looking up one player; use Places when the order
    // or the number of rows matters.
    std::map<std::string, Row> Shown() {
        std::map<std::string, Row> rows;
        for (LeaderboardItem* item : view->Rows()) {
            const std::string name = item->userName->Text();
            rows[name] = Row{name, item->positionNumber->Text(), name, item->leaderIconSprite->gameObject()->activeSelf()};
        }
        return rows;
    }
    // Keeps the order of the rows, giving entries such as "You 4", so one comparison covers names,
    // places and order together.
    std::vector<std::string> Places() {
        std::vector<std::string> places;
        for (LeaderboardItem* item : view->Rows()) places.push_back(item->userName->Text() + " " + item->positionNumber->Text());
        return places;
    }
    bool CloseButtonShown() { return view->dialog->HasCloseButton(); }

    engine::Engine engine;
    std::shared_ptr<CachedLeaderboards> leaderboards = std::make_shared<CachedLeaderboards>();
    std::shared_ptr<RecordingAccount> account = std::make_shared<RecordingAccount>("me");
    LevelLeaderboardView* view = nullptr;
};

TEST_F(LevelLeaderboardViewTest, AWrongParameterOrARowTemplateWithoutItsRowIsRefused) {
    ASSERT_NE(view, nullptr);
    // Three ways to be wrong: no parameter, one of another type, and two of the right type. The
    // last shows that the count is checked as well as the type.
    for (const OmbrelUI::ViewParameters& wrong : {OmbrelUI::ViewParameters{}, OmbrelUI::ViewParameters{std::string("level")},
                                                  OmbrelUI::ViewParameters{Load({}, {}), Load({}, {})}}) {
        try {
            view->ViewLoad(wrong);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), LevelLeaderboardView::kWrongParameter);
        }
    }
    // A refused load must not hold the input, since no view sequence follows that would give it
    // back.
    EXPECT_FALSE(UICamera::InputDisabled());

    // A row template that loads but carries only a UIElement, so the failure comes from the absent
    // LeaderboardItem and not from an unknown template.
    engine.RegisterTemplate("Leaderboards/PlainRow", *engine::AssetValue::Parse(R"({"name": "Row", "components": [{"class": "UIElement"}]})"));
    view->rowTemplate = "Leaderboards/PlainRow";
    // The inner catch compares the message and throws again so that EXPECT_THROW still sees the
    // exception. The type alone would say little, as std::invalid_argument is a logic_error too.
    EXPECT_THROW(
        {
            try {
                view->SetScores(LevelLeaderboardView::CloudScores{Score("ana", 5)});
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), LevelLeaderboardView::kRowWithoutItem);
                throw;
            }
        },
        std::logic_error);
}

TEST_F(LevelLeaderboardViewTest, MissingOldScoresCloseAtOnceAndGiveTheInputBack) {
    // The new list does hold a score, so the empty rows and the result 0 come from the absent old
    // list alone.
    view->ViewLoad({Load(std::nullopt, {Score("me", 500)})});
    EXPECT_TRUE(view->IsClosing());
    EXPECT_EQ(std::any_cast<int>(view->ClosingResult()), 0);
    EXPECT_FALSE(UICamera::InputDisabled());
    EXPECT_TRUE(view->Rows().empty());
}

TEST_F(LevelLeaderboardViewTest, AClimbFromPlaceFourToOneShowsTheOldOrderThenMovesTheRowUp) {
    UICamera::DisableInput();  // someone else's: the view must give back only its own
    // The player's 600 is fourth in the old list and the 1000 is first in the new one, so the row
    // has three others to pass.
    view->ViewLoad({Load(LevelLeaderboardView::CloudScores{Score("ana", 900), Score("bo", 800), Score("cy", 700), Score("me", 600)},
                         {Score("me", 1000), Score("ana", 900), Score("bo", 800), Score("cy", 700)})});
    // Players who are not friends are named from the hash of their id, so the expected names are
    // computed the same way instead of being written out.
    const std::string ana = VantrelModules::Random::RandomHelper::RandomName(StableTextHash("ana"));
    const std::string bo = VantrelModules::Random::RandomHelper::RandomName(StableTextHash("bo"));
    const std::string cy = VantrelModules::Random::RandomHelper::RandomName(StableTextHash("cy"));
    // Checked before any frame runs: the old order has to be in place as soon as ViewLoad returns.
    EXPECT_EQ(Places(), (std::vector<std::string>{ana + " 1", bo + " 2", cy + " 3", "You 4"}));
    EXPECT_FALSE(CloseButtonShown());
    EXPECT_FALSE(view->confetti->activeSelf());
    EXPECT_TRUE(UICamera::InputDisabled());

    // 50 frames are about 0.83 seconds; the 20 that follow make 70, about 1.17 seconds, so the
    // confetti has to start between the two checks.
    Frames(50);  // under the second's wait
    EXPECT_FALSE(view->confetti->activeSelf());
    Frames(20);
    EXPECT_TRUE(view->confetti->activeSelf());
    EXPECT_TRUE(view->SequenceRunning());
    EXPECT_FALSE(CloseButtonShown());
    FramesUntilDone();
    EXPECT_FALSE(view->SequenceRunning());
    EXPECT_TRUE(CloseButtonShown());
    // The climb renumbers the rows that were passed as well: each of the other three ends one
    // place lower, for example cy from 3 to 4, which also costs cy the leader icon.
    const auto rows = Shown();
    EXPECT_EQ(rows.at("You").place, "1");
    EXPECT_EQ(rows.at(ana).place, "2");
    EXPECT_EQ(rows.at(bo).place, "3");
    EXPECT_EQ(rows.at(cy).place, "4");
    // The leader icon marks places 1 to 3 only.
    EXPECT_TRUE(rows.at("You").leaderIcon);
    EXPECT_TRUE(rows.at(bo).leaderIcon);
    EXPECT_FALSE(rows.at(cy).leaderIcon);
    EXPECT_TRUE(UICamera::InputDisabled());  // the other holder's disable stands
    // One enable is enough to free the input, which shows that the view left no disable of its own
    // behind.
    UICamera::EnableInput();
    EXPECT_FALSE(UICamera::InputDisabled());
}

// A player missing from the fetched list used to give the index -1 and read past the list.
TEST_F(LevelLeaderboardViewTest, NoClimbOrNoPlayerInTheListShowsTheNewListAndTheCloseButtonAtOnce) {
    struct Case {
        const char* what;
        LevelLeaderboardView::CloudScores before;
        LevelLeaderboardView::CloudScores after;
        std::size_t rows;
    };
    // In the first case the score rises from 900 to 950 but the place stays 1, so a better score
    // alone is no climb. In the second the player was second before and is not in the new list. In
    // the third both lists are empty, which is not the same as an absent old list.
    const Case cases[] = {
        {"the same place", {Score("me", 900), Score("ana", 800)}, {Score("me", 950), Score("ana", 800)}, 2},
        {"the player missing from the new list", {Score("ana", 800), Score("me", 700)}, {Score("ana", 800), Score("bo", 600)}, 2},
        {"no list fetched", {}, {}, 0},
    };
    for (const Case& c : cases) {
        // The same view is loaded three times and no frame runs between load and checks, so the
        // final state must be there when ViewLoad returns.
        view->ViewLoad({Load(c.before, c.after)});
        EXPECT_FALSE(view->SequenceRunning()) << c.what;
        EXPECT_TRUE(CloseButtonShown()) << c.what;
        EXPECT_FALSE(view->confetti->activeSelf()) << c.what;
        // Also shows that a load clears the rows of the one before: the counts go 2, 2, 0 and do
        // not add up.
        EXPECT_EQ(view->Rows().size(), c.rows) << c.what;
        EXPECT_FALSE(UICamera::InputDisabled()) << c.what;
    }
}

TEST_F(LevelLeaderboardViewTest, AFirstFetchClimbsFromTheLastRowAndNamesFriendsByTheirFirstWord) {
    VantrelModules::VantrelCloud::Api::CloudUser friendUser;
    friendUser.CloudId = "pal";
    // The first word has 17 letters and the row shows 15 of them, "Bartholomewandr", so a long
    // name is cut after its first word is taken.
    friendUser.DisplayName = "Bartholomewandrew Jones";
    account->friends = {friendUser};
    // The new list has the player second, yet the row starts at 3, below x, and the climb is from
    // 3 to 2.
    view->ViewLoad({Load(LevelLeaderboardView::CloudScores{}, {Score("pal", 900), Score("me", 800), Score("x", 10)})});
    // Not on the list before: the player starts from the last row.
    EXPECT_EQ(Places(), (std::vector<std::string>{"Bartholomewandr 1", RandomNames::GetRandomName(StableTextHash("x")) + " 2", "You 3"}));
    FramesUntilDone();
    EXPECT_EQ(Shown().at("You").place, "2");
}

TEST_F(LevelLeaderboardViewTest, ClosingMidwayEndsTheSequenceAndGivesTheInputBackOnce) {
    UICamera::DisableInput();
    view->ViewLoad({Load(LevelLeaderboardView::CloudScores{Score("ana", 900), Score("me", 100)}, {Score("me", 1000), Score("ana", 900)})});
    // Ten frames are about 0.17 seconds, still inside the opening wait, so the sequence is certain
    // to be running when the view goes.
    Frames(10);
    ASSERT_TRUE(view->SequenceRunning());
    // Destroys the object directly instead of calling Close, so the input has to come back through
    // the destruction itself. The view pointer must not be used after this.
    engine::Object::Destroy(view->gameObject());
    Frames(2);
    // The test and the view each held a disable. Had the view given back two, the input would be
    // enabled here; had it given back none, it would still be disabled after the EnableInput
    // below.
    EXPECT_TRUE(UICamera::InputDisabled());
    UICamera::EnableInput();
    EXPECT_FALSE(UICamera::InputDisabled());
}

// The victory fades the front fill to black before the leaderboard. The screen's switch shows the
// view and fades the fill back up over it (a plain show left the player before a black screen), and
// its routine ends once the view closes.
TEST_F(LevelLeaderboardViewTest, TheScreenSwitchesToTheViewOverTheBlackFillAndEndsWhenItCloses) {
    // This test goes through a manager of its own and the view the screen opens there; the
    // fixture's view takes no part.
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, false, 10, 0.75f);
    Frames(1);
    manager->SetFrontFill(1.0f);
    leaderboards->lists[1] = {Score("me", 500)};
    LevelLeaderboardScreen screen(*manager, leaderboards, account);
    // The fiber runs the screen's routine on the update steps, so nothing advances unless frames
    // are stepped, and IsTerminated tells when the routine has ended.
    Fibers::Fiber shown(screen.Show(levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{1}), {}), Fibers::FiberBucket::Update);
    // Waits for both the view and a fully clear fill, up to 300 frames or 5 seconds. The loop can
    // also end by running out, which is why the view is looked up again and both conditions are
    // checked after it.
    for (int i = 0; i < 300 && !(manager->FindView<LevelLeaderboardView>() && manager->FrontFill() == 0.0f); ++i) Frames(1);
    auto* board = manager->FindView<LevelLeaderboardView>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(manager->FrontFill(), 0.0f) << "the fill stays black over the view";
    // A few more frames with the view open show that the routine waits for the close and does not
    // end with the fade.
    Frames(5);
    EXPECT_FALSE(shown.IsTerminated());
    board->Close(0);
    for (int i = 0; i < 120 && !shown.IsTerminated(); ++i) Frames(1);
    EXPECT_TRUE(shown.IsTerminated());
}

}  // namespace
