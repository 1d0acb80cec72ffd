// The small popups read only the parameters they are given, fill their widgets and close with the
// integer of the button pressed; the reward views animate their grid and close with 0.
#include "tests/game/screens/menus/MenuFakes.h"
#include "tests/ui/toolkit/SpriteTestSupport.h"

#include "game/screens/menus/Dialogs.h"
#include "game/screens/widgets/frames/DialogFrame.h"
#include "ui/toolkit/text/UISprite.h"

#include <any>
#include <optional>

namespace menus_test {
namespace {

using OmbrelUI::ViewParameters;

// Flattens a list to "id amount;" pairs in order, so lists compare as plain strings and a failed
// check prints what differs. kRewards gives "Coin 50;BoosterShield 2;" and an empty list gives an
// empty string.
std::string Text(const std::vector<economy::ItemAmount>& items) {
    std::string text;
    for (const auto& item : items) text += item.ItemId + " " + std::to_string(item.Amount) + ";";
    return text;
}
// Brackets each inner list, so the string also tells how many lists there are: one empty list
// gives "[]", while no list at all gives an empty string.
std::string Text(const std::vector<std::vector<economy::ItemAmount>>& lists) {
    std::string text;
    for (const auto& items : lists) text += "[" + Text(items) + "]";
    return text;
}

// The pointer form of any_cast gives null instead of throwing when the view holds no result or one
// of another type. That keeps "closed with 0" apart from "no integer yet", which comes back as
// nullopt and equals no integer in the checks.
std::optional<int> ResultOf(const OmbrelUI::UIView& view) {
    if (const int* result = std::any_cast<int>(&view.ClosingResult())) return *result;
    return std::nullopt;
}

// Builds popups by hand instead of from real templates. The "template ..." texts mark what a load
// left alone, so a test can tell a kept value from one that was set.
class DialogsTest : public MenusTest {
protected:
    // Each call makes a new box whose parts are children of the view's object. Nothing here
    // deactivates the icon or the second button, so a test that finds them hidden has seen the
    // load hide them.
    menus::MessageBoxView* MessageBox() {
        auto* view = MakeWith<menus::MessageBoxView>("MessageBox");
        engine::GameObject* root = view->gameObject();
        view->title = Label("Title", "template title", root);
        view->message = Label("Message", "template message", root);
        view->icon = MakeWith<OmbrelUI::UISprite>("Icon", root);
        view->icon->SetSpriteName("template_icon");
        view->button0 = TitledButton("Button0", "template ok", root);
        view->button1 = TitledButton("Button1", "template cancel", root);
        return view;
    }
    // The title label hangs under the frame's own object, not directly under `parent`.
    widgets::DialogFrame* Frame(engine::GameObject* parent) {
        auto* frame = MakeWith<widgets::DialogFrame>("Frame", parent);
        frame->title = Label("FrameTitle", "template frame title", frame->gameObject());
        return frame;
    }
};

// Parameters count by position: title, message, first button, second button, icon. The second
// button and the icon are shown only when their own parameter is given, while the first button is
// always shown.
TEST_F(DialogsTest, AMessageBoxShowsWhatItsParametersGiveAndKeepsTheTemplateForTheRest) {
    struct Case {
        const char* name;
        ViewParameters parameters;
        const char* title;
        const char* message;
        const char* button0;
        bool button1Shown;
        const char* button1;
        bool iconShown;
        const char* icon;
    };
    // An empty std::any holds a place without giving a value. In "absent fourth with an icon" it
    // keeps "icon_coin" in fifth place, so the icon shows while the second button stays hidden
    // with its template title.
    const std::vector<Case> cases = {
        {"none", {}, "template title", "template message", "template ok", false, "template cancel", false, "template_icon"},
        {"title only", {std::string("Hello")}, "Hello", "template message", "template ok", false, "template cancel", false, "template_icon"},
        {"three: one button, no icon", {std::string("T"), std::string("M"), std::string("Sure")}, "T", "M", "Sure", false,
         "template cancel", false, "template_icon"},
        {"absent third keeps the button's title", {std::string("T"), std::string("M"), std::any{}}, "T", "M", "template ok", false,
         "template cancel", false, "template_icon"},
        {"four: two buttons", {std::string("T"), std::string("M"), std::string("Yes"), std::string("No")}, "T", "M", "Yes", true, "No",
         false, "template_icon"},
        {"absent fourth with an icon", {std::string("T"), std::string("M"), std::string("Yes"), std::any{}, std::string("icon_coin")}, "T",
         "M", "Yes", false, "template cancel", true, "icon_coin"},
        {"all five", {std::string("T"), std::string("M"), std::string("Yes"), std::string("No"), std::string("icon_coin")}, "T", "M", "Yes",
         true, "No", true, "icon_coin"},
        {"numbers are text", {std::string("T"), 42}, "T", "42", "template ok", false, "template cancel", false, "template_icon"},
    };
    // A new box for each case keeps one load's values out of the next; loading the same box twice
    // has its own test below.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menus::MessageBoxView* view = MessageBox();
        view->LoadedFromPool(c.parameters);
        EXPECT_EQ(view->title->Text(), c.title);
        EXPECT_EQ(view->message->Text(), c.message);
        EXPECT_TRUE(view->button0->gameObject()->activeSelf());
        EXPECT_EQ(view->button0->Title(), c.button0);
        EXPECT_EQ(view->button1->gameObject()->activeSelf(), c.button1Shown);
        // Hidden parts are compared too: a button or icon that is not shown must still hold its
        // template value.
        EXPECT_EQ(view->button1->Title(), c.button1);
        EXPECT_EQ(view->icon->gameObject()->activeSelf(), c.iconShown);
        EXPECT_EQ(view->icon->SpriteName(), c.icon);
    }
}

// Fitting keeps the picture's proportions. The 20 x 10 picture may grow by 40/20 = 2 in width and
// 40/10 = 4 in height; the smaller factor wins, which gives 40 x 20.
TEST_F(DialogsTest, AnIconNameShowsTheIconFittedToItsPicture) {
    menus::MessageBoxView* view = MessageBox();
    OmbrelUI::UIElement* frame = MakeElement("IconFrame", {40, 40}, view->gameObject());
    // The sprite sits on the 40 x 40 element's own object, so that element's size is the box the
    // picture has to fit.
    auto* icon = frame->gameObject()->AddComponent<OmbrelUI::UISprite>();
    icon->SetAtlas(toolkit_test::MakeTestAtlas());
    // Starts hidden, so the active check below can pass only if the load shows it.
    icon->gameObject()->SetActive(false);
    // Takes the place of the icon that MessageBox() assigned, which has no atlas; this must happen
    // before the load.
    view->icon = icon;
    view->LoadedFromPool({std::string("T"), std::string("M"), std::string("OK"), std::any{}, std::string("Plain")});
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    EXPECT_EQ(icon->SpriteName(), "Plain");
    EXPECT_EQ(icon->Size(), engine::Vector2(40, 20)) << "the 20 x 10 picture fitted into 40 x 40";
}

TEST_F(DialogsTest, EachPopupClosesWithItsButtonsInteger) {
    struct Case {
        const char* name;
        // A factory rather than a finished view, so each view is made inside its own iteration and
        // trace.
        std::function<OmbrelUI::UIView*()> make;
        const char* handler;
        int result;
    };
    const std::vector<Case> cases = {
        {"message box, first", [this] { return MessageBox(); }, "Button0Clicked", 0},
        {"message box, second", [this] { return MessageBox(); }, "Button1Clicked", 1},
        {"question, yes", [this] { return MakeWith<menus::AreYouSureView>("Question"); }, "YesClicked", 0},
        {"question, cancel", [this] { return MakeWith<menus::AreYouSureView>("Question"); }, "CancelClicked", 1},
        {"no internet", [this] { return MakeWith<menus::NoInternetErrorView>("NoInternet"); }, "Dismiss", 0},
        {"generic grid", [this] { return MakeWith<menus::GenericRewardGridView>("Grid"); }, "CloseClicked", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OmbrelUI::UIView* view = c.make();
        // The same four texts go to every popup, whatever it reads. Apart from the message box,
        // these views have no widget fields set here, so loading and closing must work without
        // them. For the grid, a text in first place is not a reward list.
        view->LoadedFromPool({std::string("T"), std::string("M"), std::string("A"), std::string("B")});
        Send(view, c.handler);
        EXPECT_EQ(ResultOf(*view), c.result);
        // The conversion to std::string makes this compare characters; two const char pointers
        // would compare addresses. After Button0Clicked the second press is Button1Clicked, which
        // would give 1 if a later press could replace the result 0.
        Send(view, c.handler == std::string("Button0Clicked") ? "Button1Clicked" : "Button0Clicked");
        EXPECT_EQ(ResultOf(*view), c.result) << "the first result stays";
    }
}

// The message is the first parameter and the icon name the second, and each falls back on its own:
// a missing message does not stop the icon from showing.
TEST_F(DialogsTest, TheQuestionKeepsItsTemplateTextForAnEmptyMessage) {
    struct Case {
        const char* name;
        ViewParameters parameters;
        const char* message;
        bool iconShown;
    };
    const std::vector<Case> cases = {
        {"none", {}, "Are you sure?", false},
        {"message", {std::string("Leave now?")}, "Leave now?", false},
        {"empty message and an icon", {std::string(""), std::string("icon_life")}, "Are you sure?", true},
        {"absent message and an icon", {std::any{}, std::string("icon_life")}, "Are you sure?", true},
        {"both", {std::string("Leave now?"), std::string("icon_life")}, "Leave now?", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = MakeWith<menus::AreYouSureView>("Question");
        view->message = Label("Message", "Are you sure?", view->gameObject());
        view->icon = MakeWith<OmbrelUI::UISprite>("Icon", view->gameObject());
        // Hidden by hand to stand for the template's state, so a shown icon is the load's doing.
        view->icon->gameObject()->SetActive(false);
        view->LoadedFromPool(c.parameters);
        EXPECT_EQ(view->message->Text(), c.message);
        EXPECT_EQ(view->icon->gameObject()->activeSelf(), c.iconShown);
        // The template icon gets no sprite name in this test, so the name is compared only where a
        // case gives one.
        if (c.iconShown) {
            EXPECT_EQ(view->icon->SpriteName(), "icon_life");
        }
    }
}

// A pooled popup is loaded again by the next caller: what that caller leaves out shows as the
// template had it, not as the last caller set it.
TEST_F(DialogsTest, APooledPopupShowsItsTemplateAgainWhereALaterLoadGivesNothing) {
    // The first load changes all five parts and the second gives only a title. The message and
    // first button must return to their template texts, and the second button and icon must be
    // hidden again.
    menus::MessageBoxView* box = MessageBox();
    box->LoadedFromPool({std::string("T"), std::string("M"), std::string("Yes"), std::string("No"), std::string("icon_coin")});
    box->LoadedFromPool({std::string("Second")});
    EXPECT_EQ(box->title->Text(), "Second");
    EXPECT_EQ(box->message->Text(), "template message");
    EXPECT_EQ(box->button0->Title(), "template ok");
    EXPECT_FALSE(box->button1->gameObject()->activeSelf());
    EXPECT_FALSE(box->icon->gameObject()->activeSelf());

    auto* question = MakeWith<menus::AreYouSureView>("Question");
    question->message = Label("Message", "Are you sure?", question->gameObject());
    question->icon = MakeWith<OmbrelUI::UISprite>("Icon", question->gameObject());
    // Must be set before the first load, which replaces it with "icon_life"; the later loads then
    // have a template name to go back to.
    question->icon->SetSpriteName("template_icon");
    question->icon->gameObject()->SetActive(false);
    question->LoadedFromPool({std::string("Leave now?"), std::string("icon_life")});
    // Both loads reuse the same view, first with no parameters and then with a message alone. The
    // order matters, because the check after the loop expects the message of the last load.
    for (const ViewParameters& later : {ViewParameters{}, ViewParameters{std::string("Sell it?")}}) {
        question->LoadedFromPool(later);
        EXPECT_FALSE(question->icon->gameObject()->activeSelf()) << later.size() << " parameters";
        EXPECT_EQ(question->icon->SpriteName(), "template_icon");
    }
    EXPECT_EQ(question->message->Text(), "Sell it?");
}

// The title belongs to the dialog frame rather than to a label of the view, and it turns
// multi-line only when a title is given: with no parameters the flag stays false.
TEST_F(DialogsTest, TheNoInternetNoticeMakesItsTitleMultiLineAndAlwaysShowsItsButton) {
    struct Case {
        const char* name;
        ViewParameters parameters;
        bool multiLine;
        const char* title;
        const char* message;
        const char* button;
    };
    const std::vector<Case> cases = {
        {"none", {}, false, "template frame title", "template message", "template ok"},
        {"title", {std::string("No connection")}, true, "No connection", "template message", "template ok"},
        {"all three", {std::string("No connection"), std::string("Try later"), std::string("Retry")}, true, "No connection", "Try later",
         "Retry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = MakeWith<menus::NoInternetErrorView>("NoInternet");
        view->dialog = Frame(view->gameObject());
        view->message = Label("Message", "template message", view->gameObject());
        view->button0 = TitledButton("Button0", "template ok", view->gameObject());
        // Hidden first, so each case, even the one without parameters, proves that loading shows
        // the button.
        view->button0->gameObject()->SetActive(false);
        view->LoadedFromPool(c.parameters);
        EXPECT_EQ(view->dialog->TitleUiLabel()->MultiLine(), c.multiLine);
        EXPECT_EQ(view->dialog->Title(), c.title);
        EXPECT_EQ(view->message->Text(), c.message);
        EXPECT_EQ(view->button0->Title(), c.button);
        EXPECT_TRUE(view->button0->gameObject()->activeSelf());
    }
}

// A title that is not given is only hidden: its label keeps the template text, which the text
// check confirms.
TEST_F(DialogsTest, AProgressNoticeHidesItsTitleUnlessOneIsGiven) {
    struct Case {
        const char* name;
        ViewParameters parameters;
        bool shown;
        const char* title;
    };
    const std::vector<Case> cases = {
        {"none", {}, false, "template"},
        {"empty", {std::string("")}, false, "template"},
        {"given", {std::string("Loading")}, true, "Loading"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = MakeWith<menus::ProgressView>("Progress");
        view->title = Label("Title", "template", view->gameObject());
        view->LoadedFromPool(c.parameters);
        EXPECT_EQ(view->title->gameObject()->activeSelf(), c.shown);
        EXPECT_EQ(view->title->Text(), c.title);
        EXPECT_FALSE(view->IsClosing());
    }
}

// Records how the grid was filled and animated; each animation takes `frames` frames.
template <class View>
class RecordingGridView : public View {
public:
    // One entry for each InitializeGrid call, so its size tells how often the view filled its
    // grid, and an entry may itself be empty.
    std::vector<std::vector<economy::ItemAmount>> filled;
    std::vector<std::pair<bool, bool>> animated;  // (detach, dimBackground)
    int frames = 3;

protected:
    // Stores the rewards instead of calling the view's own version, so these tests need no grid
    // widgets.
    void InitializeGrid(const std::vector<economy::ItemAmount>& rewards) override { filled.push_back(rewards); }
    // The flags are recorded before the wait, so they can be checked as soon as the animation
    // starts. The wait then leaves some frames in which the view must still be open.
    Fibers::Coroutine AnimateGrid(bool detach, bool dimBackground) override {
        animated.emplace_back(detach, dimBackground);
        co_yield Fibers::FiberHelper::WaitForFrames(frames);
    }
};

const std::vector<economy::ItemAmount> kRewards = {economy::ItemAmount{"Coin", 50}, economy::ItemAmount{"BoosterShield", 2}};

TEST_F(DialogsTest, ARewardViewAnimatesItsGridUndetachedAndDimmedThenClosesWithZero) {
    auto* view = MakeWith<RecordingGridView<menus::RewardView>>("Reward");
    view->dialog = Frame(view->gameObject());
    // Title and rewards travel together as a single parameter of the view's Input type, not as two
    // separate ones.
    view->LoadedFromPool({menus::RewardView::Input{"You won", kRewards}});
    EXPECT_EQ(view->dialog->Title(), "You won");
    // Stops the test here if the grid was not filled exactly once, since the next line indexes the
    // first entry.
    ASSERT_EQ(view->filled.size(), 1u);
    EXPECT_EQ(Text(view->filled[0]), Text(kRewards));

    view->ViewDidAppear();
    // No frame has run since ViewDidAppear, so the animation must start within that call.
    EXPECT_EQ(view->animated, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_FALSE(view->IsClosing());
    // Five frames outlast the three-frame animation, which leaves room for the view to close after
    // it.
    Frames(5);
    EXPECT_EQ(ResultOf(*view), 0);
}

// A parameter of the wrong type counts as none. In both cases the frame's template title is
// cleared rather than kept, and the grid is still filled once, with an empty list.
TEST_F(DialogsTest, ARewardViewWithoutInputShowsAnEmptyGridWithoutATitle) {
    for (const ViewParameters& parameters : {ViewParameters{}, ViewParameters{std::string("not an input")}}) {
        auto* view = MakeWith<RecordingGridView<menus::RewardView>>("Reward");
        view->dialog = Frame(view->gameObject());
        view->LoadedFromPool(parameters);
        EXPECT_EQ(view->dialog->Title(), "");
        ASSERT_EQ(view->filled.size(), 1u);
        EXPECT_TRUE(view->filled[0].empty());
    }
}

TEST_F(DialogsTest, AGenericRewardGridClosesAtOnceWithoutRewardsAndAfterItsDetachedAnimationWithThem) {
    struct Case {
        const char* name;
        ViewParameters parameters;
        bool animates;
    };
    // No parameter, a list with nothing in it and a value that is not a list all count as no
    // rewards. Only the last case, with the list passed as one parameter, animates.
    const std::vector<Case> cases = {
        {"no parameter", {}, false},
        {"empty list", {std::vector<economy::ItemAmount>{}}, false},
        {"not a list", {std::string("Coin")}, false},
        {"rewards", {kRewards}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* view = MakeWith<RecordingGridView<menus::GenericRewardGridView>>("Grid");
        view->LoadedFromPool(c.parameters);
        view->ViewDidAppear();
        // No frame has run yet, so without rewards the view must close inside ViewDidAppear itself
        // and never start the animation.
        if (!c.animates) {
            EXPECT_EQ(ResultOf(*view), 0);
            EXPECT_TRUE(view->animated.empty());
            continue;
        }
        EXPECT_FALSE(view->IsClosing());
        EXPECT_EQ(Text(view->filled), "[" + Text(kRewards) + "]");
        // This grid is animated detached, unlike the reward view's; both dim the background.
        EXPECT_EQ(view->animated, (std::vector<std::pair<bool, bool>>{{true, true}}));
        Frames(6);
        EXPECT_EQ(ResultOf(*view), 0);
    }
}

TEST_F(DialogsTest, TheGiveRewardsViewWaitsBeforeItFillsAndAnimatesItsGrid) {
    auto* view = MakeWith<RecordingGridView<menus::GiveRewardsView>>("Give");
    view->dialogInstantiator = Frame(view->gameObject());
    view->Initialize("Gifts");
    EXPECT_EQ(view->dialogInstantiator->Title(), "Gifts");

    // The test resumes this coroutine itself. In each round the engine steps first, so the
    // coroutine sees the advanced time when run.Step() resumes it.
    widgets_test::Driven run(view->GiveRewardsAndClose(kRewards));
    const float frame = 0.05f;
    float elapsed = 0.0f;
    // Stops before the step that would reach the wait. With a wait of 0.5 s, for example, the last
    // step taken would end at 0.45 s, because 0.45 + 0.05 is not below 0.4999. The small margin
    // keeps float rounding from letting one step too many through.
    while (elapsed + frame < menus::GiveRewardsView::kWaitBeforeGrid - 1e-4f) {
        engine.Step(frame);
        elapsed += frame;
        run.Step();
    }
    EXPECT_TRUE(view->filled.empty()) << "after " << elapsed << " s";
    // Allows a few steps for the wait to end, and stops at the first fill. The animation flags are
    // checked right after, so filling and starting the animation must happen in the same step.
    for (int i = 0; i < 3 && view->filled.empty(); ++i) {
        engine.Step(frame);
        run.Step();
    }
    EXPECT_EQ(Text(view->filled), "[" + Text(kRewards) + "]");
    EXPECT_EQ(view->animated, (std::vector<std::pair<bool, bool>>{{false, true}}));
    // The bound turns a coroutine that never ends into a failed check below instead of an endless
    // loop; ten steps are ample for the three-frame animation.
    for (int i = 0; i < 10 && run.Running(); ++i) {
        engine.Step(frame);
        run.Step();
    }
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(ResultOf(*view), 0);
}

}  // namespace
}  // namespace menus_test
