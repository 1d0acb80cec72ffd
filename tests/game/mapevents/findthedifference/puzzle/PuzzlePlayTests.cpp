// One puzzle played frame by frame on fake engine time, with taps sent through the UI camera:
// finds and misses, the penalty lock per picture, the pictures kept in step, the grace second, and
// how the countdown rounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/rendering/Camera.h"
#include "engine/rendering/Collider2D.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/AssetJson.h"
#include "game/mapevents/findthedifference/puzzle/FindTheDifferenceGameView.h"
#include "game/mapevents/findthedifference/puzzle/FindTheDifferencePuzzle.h"
#include "services/localisation/L.h"
#include "services/localisation/LocalizationRuntime.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace findthedifference_puzzle_test {

namespace FTD = VantrelModules::PuzzleGame::FindTheDifference;
using Result = FTD::FindTheDifferenceGameResult;
using engine::Vector2;

// Texts as written: the tests read the source texts.
class SourceTexts final : public VantrelModules::Localization::ILocalizationRuntime {
public:
    VantrelModules::Localization::LanguageCode CurrentLanguageCode() const override { return {}; }
    // The formatter is handed out by reference, so it has to be a member that lives as long as the
    // runtime.
    VantrelModules::Localization::StringFormatter& GetStringFormatter() override { return formatter; }
    void UpdateTranslations(const VantrelModules::Localization::IAssetBundleReader&) override {}
    std::string Get(const std::string& sourceText, const std::string&) override { return sourceText; }
    void LoadBestFittingTranslations() override {}
    void AddFormatter(std::shared_ptr<VantrelModules::Localization::ILanguageFormatter>) override {}
    VantrelModules::Localization::StringFormatter formatter;
};

// Templates by name: "FindTheDifference/<id>".
class TemplateProvider final : public FTD::Data::IFindTheDifferenceProvider {
public:
    // An empty coroutine will do here: these tests stop at the result and do not look at a reward
    // view.
    Fibers::Coroutine ShowRewardView(std::vector<game::ItemAmount>) override { return {}; }
    std::optional<std::string> GetPuzzleAsset(const std::string& id) override {
        const std::string name = "FindTheDifference/" + id;
        // An id without a registered template gives nullopt, so the caller hears of a missing
        // puzzle before it tries to instantiate one.
        if (!engine::Engine::Current().HasTemplate(name)) return std::nullopt;
        return name;
    }
};

// A difference at a local position with a circle of `radius`.
std::string Item(Vector2 at, float radius, Vector2 offset = {}) {
    // The offset belongs to the collider alone, so the place that takes taps can lie apart from
    // the item's own position: an item at (100, 60) with offset (20, 0) is hit around (120, 60).
    // Difference and Tick are child names next to the sprites that the tests read through
    // differenceSprite and tickSprite.
    return R"({"name": "Item", "position": [)" + std::to_string(at.x) + "," + std::to_string(at.y) + R"(, 0], "components": [
        {"class": "CircleCollider2D", "fields": {"offset": [)" + std::to_string(offset.x) + "," + std::to_string(offset.y) +
           R"(], "radius": )" + std::to_string(radius) + R"(}},
        {"class": "FindTheDifferenceItem"}],
      "children": [
        {"name": "Difference", "components": [{"class": "UIElement", "fields": {"mSize": [20, 20]}}, {"class": "UISprite"}]},
        {"name": "Tick", "components": [{"class": "UIElement", "fields": {"mSize": [20, 20]}}, {"class": "UISprite"}]}]})";
}

// Builds a scene with one UI camera and two puzzle templates. A test calls Show once to get a view
// and then drives it with Tap and Frames; as nothing moves between those calls, time in a test is
// the number of frames stepped.
class PuzzlePlayTest : public ::testing::Test {
protected:
    // Seconds of engine time per step. Waits in the tests are counted in these frames: five of
    // them outlast the 0.4 s penalty, ten make up the grace second.
    static constexpr float kFrame = 0.1f;

    PuzzlePlayTest() {
        // The UI camera keeps static state, such as the input-disabled flag, which would otherwise
        // carry over from a test that ran earlier in the same process.
        OmbrelUI::UICamera::ResetStaticState();
        // A 1000 by 1000 screen with an orthographic size of 500 gives one world unit per pixel
        // with the world's origin in the middle of the screen. Tap relies on this when it adds 500
        // to both coordinates, so the two have to change together.
        engine.screen().SetResolution(1000, 1000);
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        engine::RegisterRenderingComponents(engine.registry());
        FTD::RegisterFindTheDifferencePuzzleComponents(engine.registry());
        FTD::RegisterFindTheDifferenceGameView(engine.registry());
        VantrelModules::Localization::L::SetRuntime(std::make_shared<SourceTexts>());
        engine::GameObject* cameraObject = engine.CreateGameObject("UICamera");
        cameraObject->transform()->SetPosition({0, 0, -100});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 500;
        camera->nearClipPlane = -300;
        camera->farClipPlane = 300;
        // Tap sends mouse input, so the camera is told not to read touches.
        cameraObject->AddComponent<OmbrelUI::UICamera>()->useTouch = false;
        // Two differences overlapping at (0, 0), one apart at (120, 60) whose circle is offset.
        AddPuzzle("overlap", {Item({-20, 0}, 40), Item({20, 0}, 40), Item({100, 60}, 15, {20, 0})});
        // With no differences to find, this puzzle is won without a tap, which gives the tests a
        // quick way into the pause that follows a win.
        AddPuzzle("empty", {});
        engine.Step(kFrame);
    }
    ~PuzzlePlayTest() override {
        // The view belongs to the engine and is held here as a bare pointer. It is destroyed
        // before the static state is reset, so that whatever it does to the camera on its way out
        // is wiped as well.
        if (view) engine.DestroyImmediate(view->gameObject());
        OmbrelUI::UICamera::ResetStaticState();
        VantrelModules::Localization::L::SetRuntime(nullptr);
    }

    // Registers a puzzle whose tap area is 400 by 300. Centred on the pivots at y = 250 and y =
    // -250, the two pictures cover y from 100 to 400 and from -400 to -100, so one tap cannot land
    // on both.
    void AddPuzzle(const std::string& id, const std::vector<std::string>& items) {
        // The cross goes first, so that each item can be added with a leading comma and an empty
        // list of items still leaves valid JSON.
        std::string children = R"({"name": "Cross", "components": [{"class": "UIElement", "fields": {"mSize": [30, 30]}}, {"class": "UISprite"}]})";
        for (const std::string& item : items) children += "," + item;
        const std::string text = R"({"name": ")" + id + R"(", "components": [
            {"class": "BoxCollider", "fields": {"size": [400, 300, 1]}},
            {"class": "FindTheDifferencePuzzle"}], "children": [)" + children + "]}";
        engine.RegisterTemplate("FindTheDifference/" + id, *engine::AssetValue::Parse(text));
    }

    // A view over a one- or two-puzzle run, shown: the top picture's centre at (0, 250), the bottom
    // one's at (0, -250).
    void Show(const std::string& id, float seconds) {
        const std::string text = R"({"name": "GameView", "components": [{"class": "UIElement", "fields": {"mSize": [1000, 1000]}},
            {"class": "FindTheDifferenceGameView"}], "children": [
            {"name": "TopPivot", "position": [0, 250, 0]}, {"name": "BottomPivot", "position": [0, -250, 0]},
            {"name": "Countdown", "components": [{"class": "UIElement", "fields": {"mSize": [100, 40]}}, {"class": "UILabel"}]},
            {"name": "Instruction", "components": [{"class": "UIElement", "fields": {"mSize": [400, 40]}}, {"class": "UILabel"}]},
            {"name": "LevelProgress", "components": [{"class": "UIElement", "fields": {"mSize": [100, 40]}}, {"class": "UILabel"}]}]})";
        engine.RegisterTemplate("Test/GameView", *engine::AssetValue::Parse(text));
        view = engine.Instantiate<FTD::FindTheDifferenceGameView>("Test/GameView");
        // A fatal assertion returns from the function it stands in, which is why Show has to stay
        // void.
        ASSERT_NE(view, nullptr);
        auto params = std::make_shared<FTD::FindTheDifferenceGameViewParams>();
        params->metaData = std::make_shared<FTD::Data::FindTheDifferenceMetaData>();
        FTD::Data::FindTheDifferencePuzzleData puzzle;
        puzzle.PuzzleID = id;
        puzzle.TimeLimitSeconds = seconds;
        // The same puzzle is listed twice, so the progress label has a total of 2 to show and a
        // single template is enough.
        params->metaData->Puzzles = {puzzle, puzzle};
        params->provider = provider;
        // The parameters travel inside a std::any, which gives them back only under the exact type
        // stored: a shared_ptr to FindTheDifferenceGameViewParams.
        view->ViewLoad({std::any(params)});
        // The view is loaded with its parameters first and shown second. No frame is stepped here,
        // so a test's frame count starts at the moment the view appears.
        view->ViewDidAppear();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // A tap at a world point, sent as the mouse's press and release in one frame.
    void Tap(Vector2 world) {
        // Turns world units into screen pixels. Bottom({120, 60}) is (120, -190) in the world and
        // (620, 310) on the screen.
        engine.input().SetMousePosition({world.x + 500, world.y + 500, 0});
        engine.input().PressMouseButton(0);
        engine.input().ReleaseMouseButton(0);
        // The tap is handled in this step, so every Tap also moves the clock on by 0.1 s; the
        // penalty and pause sums below count it.
        engine.Step(kFrame);
    }
    // Top and Bottom turn a place inside a picture into a world point by adding that picture's
    // pivot, so they have to match the pivots written in Show.
    static Vector2 Top(Vector2 local) { return {local.x, local.y + 250}; }
    static Vector2 Bottom(Vector2 local) { return {local.x, local.y - 250}; }
    // The index follows the order in which the items were given to AddPuzzle; in "overlap", 0 and
    // 1 are the overlapping pair and 2 is the one with the offset circle.
    FTD::FindTheDifferenceItem& Of(FTD::FindTheDifferencePuzzle* puzzle, int i) const { return *puzzle->Items().at(i).Get(); }
    // Whether a tick is visible is read from the sprite's alpha, with half as the dividing line.
    static bool TickShown(FTD::FindTheDifferenceItem& item) { return item.tickSprite->Color().a > 0.5f; }
    std::string Text(const char* label) const {
        auto* found = view->transform()->Find(label)->gameObject()->GetComponent<OmbrelUI::UILabel>();
        return found->Text();
    }

    engine::Engine engine;
    std::shared_ptr<TemplateProvider> provider = std::make_shared<TemplateProvider>();
    FTD::FindTheDifferenceGameView* view = nullptr;
};

TEST_F(PuzzlePlayTest, TheViewShowsThePlainPictureOnTopAndTheCountsInItsLabels) {
    Show("overlap", 30);
    ASSERT_NE(view->TopPuzzle(), nullptr);
    ASSERT_NE(view->BottomPuzzle(), nullptr);
    EXPECT_EQ(view->TopPuzzle()->Items().size(), 3u);
    EXPECT_FALSE(view->TopPuzzle()->showTicksWhenFound);
    EXPECT_TRUE(view->BottomPuzzle()->showTicksWhenFound);
    // The difference sprite is present in both pictures but transparent in the top one, so the top
    // picture looks plain and still has the same three items to tap.
    EXPECT_FLOAT_EQ(Of(view->TopPuzzle(), 0).differenceSprite->Color().a, 0.0f);
    EXPECT_FLOAT_EQ(Of(view->BottomPuzzle(), 0).differenceSprite->Color().a, 1.0f);
    EXPECT_EQ(Text("Instruction"), "Tap the 3 differences");
    EXPECT_EQ(Text("LevelProgress"), "1/2");
    EXPECT_EQ(Text("Countdown"), "30");
}

TEST_F(PuzzlePlayTest, ATapInsideTwoUnfoundCirclesFindsBothAndTheOffsetCircleIsHitWhereItIs) {
    Show("overlap", 30);
    // The point is 20 units from both centres, well inside their radius of 40, so a search that
    // stopped at the first hit would leave item 1 unfound.
    Tap(Bottom({0, 0}));
    EXPECT_TRUE(Of(view->BottomPuzzle(), 0).IsFound());
    EXPECT_TRUE(Of(view->BottomPuzzle(), 1).IsFound());
    EXPECT_TRUE(TickShown(Of(view->BottomPuzzle(), 0)));
    EXPECT_FALSE(Of(view->BottomPuzzle(), 2).IsFound());
    // The third circle sits at (120, 60): its item's own place is outside it.
    Tap(Bottom({100, 60}));
    EXPECT_FALSE(Of(view->BottomPuzzle(), 2).IsFound());
    // The tap before this landed 20 units from a circle of radius 15 and counted as a miss. Half a
    // second outlasts the 0.4 s lock; without the wait the next tap would be ignored.
    Frames(5);
    Tap(Bottom({120, 60}));
    EXPECT_TRUE(Of(view->BottomPuzzle(), 2).IsFound());
}

TEST_F(PuzzlePlayTest, AMissLocksOnlyThatPictureForThePenalty) {
    Show("overlap", 30);
    // This point is inside the 400 by 300 picture but outside the three circles, which makes it a
    // miss and not a tap beside the picture.
    Tap(Bottom({-150, -100}));
    FTD::FindTheDifferencePuzzle* bottom = view->BottomPuzzle();
    EXPECT_TRUE(bottom->incrorrectCross->gameObject()->activeSelf());
    // 0.1 s after the miss: a tap right on a difference of the same picture is ignored.
    Tap(Bottom({0, 0}));
    EXPECT_FALSE(Of(bottom, 0).IsFound());
    // The other picture takes taps at once.
    Tap(Top({120, 60}));
    EXPECT_TRUE(Of(view->TopPuzzle(), 2).IsFound());
    // Past the 0.4 s the cross goes and the picture takes taps again.
    Frames(3);
    // The ignored tap and the tap on the top picture took 0.1 s each; with three more frames 0.5 s
    // have gone by since the miss.
    EXPECT_FALSE(bottom->incrorrectCross->gameObject()->activeSelf());
    // The same point was refused a moment ago, so it was the lock that held it back and not the
    // place.
    Tap(Bottom({0, 0}));
    EXPECT_TRUE(Of(bottom, 0).IsFound());
}

TEST_F(PuzzlePlayTest, AFindOnTheTopPictureTicksTheBottomOneInTheNextFrame) {
    Show("overlap", 30);
    // Calls the puzzle directly with a world point instead of going through Tap, because Tap steps
    // a frame and the state before the pictures are brought into step could then not be seen.
    view->TopPuzzle()->PressAt({120, 310, 0});
    FTD::FindTheDifferenceItem& top = Of(view->TopPuzzle(), 2);
    FTD::FindTheDifferenceItem& bottom = Of(view->BottomPuzzle(), 2);
    EXPECT_TRUE(top.IsFound());
    EXPECT_FALSE(TickShown(top));
    EXPECT_FALSE(bottom.IsFound());
    Frames(1);
    EXPECT_TRUE(bottom.IsFound());
    EXPECT_TRUE(TickShown(bottom));
    // The top picture has showTicksWhenFound off, so its find stays unticked even after both
    // pictures agree.
    EXPECT_FALSE(TickShown(top));
}

TEST_F(PuzzlePlayTest, FindingEveryDifferenceWinsAfterThePauseWithInputOff) {
    struct Case {
        const char* id;
        bool tap;
    };
    // The overlap case finds two differences on the bottom picture and the third on the top one,
    // so the win depends on finds from both being counted together.
    for (const Case c : {Case{"empty", false}, Case{"overlap", true}}) {
        SCOPED_TRACE(c.id);
        // The first pass leaves its view in the scene, and Show is about to overwrite the pointer
        // to it.
        if (view) engine.DestroyImmediate(view->gameObject());
        Show(c.id, 30);
        if (c.tap) {
            Tap(Bottom({0, 0}));
            Frames(5);
            Tap(Top({120, 60}));
        }
        Frames(2);
        EXPECT_EQ(view->Result(), Result::InProgress);
        EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
        EXPECT_EQ(Text("Instruction"), c.tap ? "You found all 3!" : "You found all 0!");
        // Together with the two frames above this makes 1.6 s, by which time the pause is over and
        // the result is set.
        Frames(14);
        EXPECT_EQ(view->Result(), Result::WinGame);
        // The flag is static and outlives the view, so if it stayed on, the taps of the second
        // case would not arrive.
        EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    }
}

TEST_F(PuzzlePlayTest, TheClockStartsAfterTheGraceSecondAndRunsOutToALoss) {
    Show("overlap", 10);
    Frames(108);  // 10.8 s after the view showed
    EXPECT_EQ(view->Result(), Result::InProgress);
    EXPECT_GT(view->SecondsLeft(), 0.0f);
    // With the grace second, a limit of 10 s ends at 11 s. At 10.8 s there is 0.2 s left, which
    // rounds to "0" although the game is still running.
    EXPECT_EQ(Text("Countdown"), "0");
    Frames(4);  // 11.2 s
    EXPECT_FLOAT_EQ(view->SecondsLeft(), 0.0f);
    EXPECT_EQ(Text("Instruction"), "OUT OF TIME!");
    EXPECT_TRUE(OmbrelUI::UICamera::InputDisabled());
    EXPECT_EQ(view->Result(), Result::InProgress) << "the pause";
    // The loss is announced at about 11 s and the result follows after a pause, as with a win.
    // These frames lead to 12.8 s, past its end.
    Frames(16);
    EXPECT_EQ(view->Result(), Result::LoseGame);
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
}

TEST_F(PuzzlePlayTest, TheCloseButtonQuitsAndTheViewGoingAwayGivesInputBack) {
    Show("empty", 30);
    Frames(1);
    // One frame is enough for the empty puzzle to be won and input switched off. The assertion is
    // fatal because the check after ViewWillDisappear would mean nothing if input had been on all
    // along.
    ASSERT_TRUE(OmbrelUI::UICamera::InputDisabled());
    view->ViewWillDisappear();
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());
    engine.DestroyImmediate(view->gameObject());
    Show("overlap", 30);
    view->Dismiss();
    Frames(2);
    EXPECT_EQ(view->Result(), Result::QuitGame);
}

TEST_F(PuzzlePlayTest, TheCountdownRoundsHalvesToEven) {
    // The halves in this table are exact in a float, so they are true ties and go to the even
    // neighbour: 58.5 becomes 58 and 59.5 becomes 60. Rounding halves up would turn 0.5 into 1 and
    // 58.5 into 59. 9.4 is no tie and goes to the nearest number.
    const std::pair<float, const char*> cases[] = {{0.5f, "0"}, {1.5f, "2"}, {58.5f, "58"}, {59.5f, "60"}, {9.4f, "9"}, {0.0f, "0"}};
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(FTD::CountdownText(seconds), shown) << seconds;
    // The same rounding seen through the view: the label reads "0" from the start of a half-second
    // game.
    Show("overlap", 0.5f);
    EXPECT_EQ(Text("Countdown"), "0");
}

}  // namespace findthedifference_puzzle_test
