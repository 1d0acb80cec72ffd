// The shipped start and end popup views and the end view over the view manager and the real
// feature manager.
#include "tests/game/mapevents/endless/EndlessChallengeFakes.h"

#include <map>

#include "core/bootstrap/ManagerRepository.h"
#include "game/mapevents/endless/views/EndlessChallengeLeaderboardView.h"
#include "game/mapevents/endless/views/EndlessChallengeViews.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Transform.h"
#include "game/map/streaming/avatars/UserImagePorts.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace endless_test {
namespace {

using VantrelModules::Foundation::ManagerRepository;

namespace ms = VantrelModules::PuzzleGame::MapStreaming;

// Stands in for the game's widget: keeps the picture it was handed.
class RecordingUserImageWidget final : public ms::UserImageWidget {
public:
    // Stays null until a texture is handed over, which lets the portrait test tell a row that got
    // its picture directly from one that only asked for it.
    void ShowTexture(std::shared_ptr<engine::Texture> texture) override { shown = std::move(texture); }
    std::shared_ptr<engine::Texture> shown;
};

// Records which player each row asked a portrait for.
class RecordingUserImages final : public EC::IEndlessChallengeUserImages {
public:
    // Keyed by the widget's address, so a test can tie a request to one row. "me" cannot be
    // confused with SetUser's form, which has bars in it.
    void SetCurrentUser(Widget& widget) override { asked[&widget] = "me"; }
    void SetUser(Widget& widget, const std::string& deviceId, const std::string& accountType, const std::string& userId) override {
        // The bars keep empty parts visible: device d-1 with no account type and user u-1 gives
        // "d-1||u-1".
        asked[&widget] = deviceId + "|" + accountType + "|" + userId;
    }
    // The vector is copied but the textures are shared, so tests can compare portraits by pointer.
    std::vector<std::shared_ptr<engine::Texture>> PlaceholderPortraits() override { return portraits; }

    std::map<Widget*, std::string> asked;
    std::vector<std::shared_ptr<engine::Texture>> portraits;
};

// A null label becomes readable text, so an unbound template part fails as a text mismatch instead
// of a null dereference.
std::string Text(const engine::Ref<OmbrelUI::UILabel>& label) { return label ? label->Text() : std::string("<none>"); }

class EndlessChallengeViewsTest : public EndlessChallengeTest {
protected:
    // Binds to the running engine of the base fixture's device, which exists by now because bases
    // are constructed before members.
    EndlessChallengeViewsTest() : engine(*device.running) {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(640, 960);
        // Settings and view type names are reached through static calls and outlive a single test,
        // so both are cleared before this fixture registers its own components.
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        OmbrelUI::UIViewTypeNames::Reset();
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        EC::RegisterEndlessChallengeViewComponents(engine.registry());
        viewManager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
        engine.Step();
        // Registered explicitly under the FeatureManager type, so a lookup by that type gives this
        // fixture's manager.
        ManagerRepository::Register(manager, core::reflection::TypeOf<FM::FeatureManager>());
    }
    ~EndlessChallengeViewsTest() override { OmbrelUI::UIViewTypeNames::Reset(); }
    // Taps the template's button as a finger would: only a button wired to the view reaches it.
    static void Tap(engine::Component& view, const char* button) {
        // The button is found by its name under the view and clicked by a direct call, without
        // pointer input. A missing button leaves only Tap, because ASSERT returns from the
        // function it stands in; the calling test carries on.
        auto* pressed = widgets::template_parts::ChildComponent<OmbrelUI::UIButton>(view, button);
        ASSERT_NE(pressed, nullptr) << button;
        pressed->OnClick();
    }
    template <class View>
    View* Shown() {
        // The cast gives null when the view is null or of another type, so callers assert on the
        // result before using it.
        return dynamic_cast<View*>(viewManager->FindView(typeid(View)));
    }

    engine::Engine& engine;
    OmbrelUI::UIViewManager* viewManager = nullptr;
};

// Two instances are needed to tell the scores apart: the first ends with 17, the second reaches 9,
// so the view has to show 9 as this round and 17 as the best.
TEST_F(EndlessChallengeViewsTest, TheEndViewShowsTheRowReachedAndTheAllTimeBestAndThePlayFlowWaitsForItsClose) {
    StartInstance();
    handler->TrySetHighestRow(17);
    handler->DeactivateEndlessChallenge();
    StartInstance("endless-2");
    handler->TrySetHighestRow(9);
    // Only the reached row is passed in; the best score of 17 has to come from the handler's kept
    // state.
    EC::EndlessChallengeViewsOnScreen::ShowEndView(9);
    engine.StepFrames(2);
    auto* view = Shown<EC::EndlessChallengeEndView>();
    ASSERT_NE(view, nullptr) << "no shipped template";
    EXPECT_EQ(view->currentRow, 9);
    EXPECT_EQ(Text(view->descriptionRoundScore), "You reached row 9");
    EXPECT_EQ(Text(view->descriptionBestScore), "Your best: 17");
    ASSERT_TRUE(view->happyImage);
    EXPECT_TRUE(view->happyImage->activeSelf());

    // In the Manual bucket the fiber moves only when the test calls Step, so the test decides how
    // the waiting flow and the engine's frames interleave. The second Step, two frames later,
    // shows that the wait holds while nobody closes the view.
    Fibers::Fiber wait(EC::EndlessChallengeViewsOnScreen::WaitForEndViewClosed(), Fibers::FiberBucket::Manual);
    wait.Step();
    engine.StepFrames(2);
    wait.Step();
    EXPECT_FALSE(wait.IsTerminated()) << "the flow waits while the view is open";
    Tap(*view, "Close");
    // The engine steps first so that closing can progress before the flow looks again. The cap of
    // 60 rounds turns a flow that never ends into a failed check instead of a hang.
    for (int i = 0; i < 60 && !wait.IsTerminated(); ++i) {
        engine.Step();
        wait.Step();
    }
    EXPECT_TRUE(wait.IsTerminated());
}

TEST_F(EndlessChallengeViewsTest, TheEndPopupShowsTheInstancesBestAndTheStartPopupStartsTheLevel) {
    StartInstance();
    handler->TrySetHighestRow(12);
    Fibers::Fiber end(EC::EndlessChallengeViewsOnScreen::ShowEndPopupView(), Fibers::FiberBucket::Manual);
    // The first Step starts the coroutine, and it has to come before the engine frames in which
    // the view is brought up.
    end.Step();
    engine.StepFrames(2);
    auto* endView = Shown<EC::EndlessChallengeEndPopupView>();
    ASSERT_NE(endView, nullptr);
    // There is no space after the colon here, unlike the end view's "Your best: 17".
    EXPECT_EQ(Text(endView->yourBestLabel), "Your best:12");
    Tap(*endView, "Close");
    for (int i = 0; i < 60 && !end.IsTerminated(); ++i) {
        engine.Step();
        end.Step();
    }
    EXPECT_TRUE(end.IsTerminated());

    Fibers::Fiber start(EC::EndlessChallengeViewsOnScreen::ShowStartPopupView(), Fibers::FiberBucket::Manual);
    start.Step();
    engine.StepFrames(2);
    auto* startView = Shown<EC::EndlessChallengeStartPopupView>();
    ASSERT_NE(startView, nullptr);
    // Ok pushes one flow and leaves the popup open, so the coroutine ends only after the separate
    // tap on Close.
    Tap(*startView, "Ok");
    EXPECT_EQ(views->pushed.size(), 1u) << "Ok starts the endless level";
    EXPECT_FALSE(start.IsTerminated()) << "and the view stays";
    Tap(*startView, "Close");
    for (int i = 0; i < 60 && !start.IsTerminated(); ++i) {
        engine.Step();
        start.Step();
    }
    EXPECT_TRUE(start.IsTerminated());
}

TEST_F(EndlessChallengeViewsTest, TheLeaderboardShowsTheRowsInRankOrderWithTheOwnRowInFrontAndTheNoteWhenOffline) {
    StartInstance();
    handler->TrySetHighestRow(20);
    EC::Data::LocalPersistableState state;
    // The entries are out of order and hold a tie at 35, so both sorting and equal scores are
    // covered. The own entry is the one with this player's device and no user id; its 20 ranks
    // behind 40, 35 and 35, which puts it at index 3.
    state.Entries = {{"a", "d-a", {10}}, {"b", "d-b", {40}}, {"", kPlayerDevice, {20}}, {"c", "d-c", {35}}, {"e", "d-e", {5}}, {"f", "d-f", {35}}};
    handler->PersistedState().SetLocalState(state);

    Fibers::Fiber show(EC::EndlessChallengeViewsOnScreen::ShowLeaderboardView(true, false), Fibers::FiberBucket::Manual);
    // Unlike the two popups, this coroutine ends by itself once the view is shown, so no Close is
    // needed to finish the loop.
    for (int i = 0; i < 10 && !show.IsTerminated(); ++i) {
        show.Step();
        engine.Step();
    }
    ASSERT_TRUE(show.IsTerminated()) << "ends once shown";
    auto* view = Shown<EC::EndlessChallengeLeaderboardView>();
    ASSERT_NE(view, nullptr) << "no shipped template";
    ASSERT_EQ(view->Rows().size(), 6u);
    std::vector<std::string> bestRows;
    for (const auto& row : view->Rows()) {
        const auto* label = widgets::template_parts::ChildComponent<OmbrelUI::UILabel>(*row->GetComponent<OmbrelUI::UIElement>(), "BestRow");
        bestRows.push_back(label ? label->Text() : "<none>");
    }
    EXPECT_EQ(bestRows, (std::vector<std::string>{"40 rows", "35 rows", "35 rows", "20 rows", "10 rows", "5 rows"}));
    EXPECT_EQ(view->Rows()[3]->transform()->localPosition().z, -8.0f) << "the own row is drawn in front";
    EXPECT_EQ(view->Rows()[0]->transform()->localPosition().z, 0.0f);
    EXPECT_FALSE(view->notConnectedPivot->gameObject()->activeSelf());

    // Refreshes the open view in place: the six rows shrink to the own one and the offline note
    // appears.
    view->UpdateTable(false);
    ASSERT_EQ(view->Rows().size(), 1u) << "offline: the own row only";
    EXPECT_TRUE(view->notConnectedPivot->gameObject()->activeSelf());
    // No engine step lies between the tap and the check, so the rows have to be gone by the time
    // the click returns.
    Tap(*view, "Close");
    EXPECT_TRUE(view->Rows().empty());
}

TEST_F(EndlessChallengeViewsTest, EachRowShowsItsPlayersPortraitOrTheSamePlaceholderForTheSameDevice) {
    // Registered under the game widget's class name before the view is created, so that the row
    // template's Portrait is built as the recording widget.
    engine.registry().Register<RecordingUserImageWidget>(std::string(ms::UserImageWidget::ClassName));
    auto userImages = std::make_shared<RecordingUserImages>();
    // Four separate textures make a pointer comparison enough to tell which portrait was chosen.
    for (int i = 0; i < 4; ++i) userImages->portraits.push_back(std::make_shared<engine::Texture2D>(1, 1));
    // This is static state shared by all leaderboard views, so the test sets it back to null
    // further down.
    EC::EndlessChallengeLeaderboardView::SetUserImages(userImages);
    StartInstance();
    EC::Data::LocalPersistableState state;
    // The scores already descend, so entry and row indexes match: 0 has a profile in Users, 1 is
    // the own device, 2 and 3 are one device without a user id.
    state.Entries = {{"u-1", "d-1", {30}}, {"", kPlayerDevice, {20}}, {"", "d-stranger", {10}}, {"", "d-stranger", {5}}};
    state.Users = {{"u-1", "ext-1", std::nullopt, "Ann Lee"}};
    handler->PersistedState().SetLocalState(state);

    Fibers::Fiber show(EC::EndlessChallengeViewsOnScreen::ShowLeaderboardView(true, false), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 10 && !show.IsTerminated(); ++i) {
        show.Step();
        engine.Step();
    }
    auto* view = Shown<EC::EndlessChallengeLeaderboardView>();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->Rows().size(), 4u);
    std::vector<RecordingUserImageWidget*> widgets;
    for (const auto& row : view->Rows())
        widgets.push_back(widgets::template_parts::ChildComponent<RecordingUserImageWidget>(*row->GetComponent<OmbrelUI::UIElement>(), "Portrait"));
    for (auto* widget : widgets) ASSERT_NE(widget, nullptr) << "the row template has its picture";

    EXPECT_EQ(userImages->asked[widgets[0]], "d-1||u-1") << "a participant with a profile: by device and user";
    EXPECT_EQ(userImages->asked[widgets[1]], "me");
    // Uses count because operator[] would insert an empty entry for a widget that never asked.
    EXPECT_EQ(userImages->asked.count(widgets[2]), 0u) << "a placeholder is shown directly";
    // The index comes from the same function the leaderboard offers, with the device id and the
    // number of portraits. The test therefore pins that the choice is used and repeated, not which
    // of the four it is.
    const auto expected = userImages->portraits[EC::EndlessChallengeLeaderboard::GetRandomPortraitIndex("d-stranger", 4)];
    EXPECT_EQ(widgets[2]->shown, expected);
    EXPECT_EQ(widgets[3]->shown, expected) << "the same device, the same placeholder";
    // The recording fake only notes the request and never delivers a texture, so this row stays
    // without one.
    EXPECT_EQ(widgets[0]->shown, nullptr);

    EC::EndlessChallengeLeaderboardView::SetUserImages(nullptr);
    // Refreshes the table without user images. Row 2, which had a placeholder before, is then
    // looked up again instead of through the earlier widget pointers.
    view->UpdateTable(true);
    auto* bare = widgets::template_parts::ChildComponent<RecordingUserImageWidget>(*view->Rows()[2]->GetComponent<OmbrelUI::UIElement>(), "Portrait");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->shown, nullptr) << "without user images the template's picture stays";
}

}  // namespace
}  // namespace endless_test
