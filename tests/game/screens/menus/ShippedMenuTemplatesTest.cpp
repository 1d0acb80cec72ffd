// The popups as shipped: each is made by the view manager from its entry in the shipped view table,
// finds the parts of its template by their paths, and a press on a template button closes it with
// that button's result.
#include "tests/game/screens/menus/MenuFakes.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/scene/Transform.h"
#include "game/screens/menus/Dialogs.h"
#include "game/screens/menus/IntroView.h"
#include "game/screens/rewards/InventorySystemBuilder.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/frames/DialogFrame.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/elements/UIWidget.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <any>
#include <functional>
#include <optional>

namespace menus_test {
namespace {

using OmbrelUI::ViewParameters;

// Looks a part up by its slash-separated path below the view's own transform, so "Dialog/Title" is
// the Title child of the Dialog child. Inactive parts are found too, which the checks of
// activeSelf() on hidden parts rely on. A missing part gives null.
engine::GameObject* Part(const OmbrelUI::UIView& view, const std::string& path) {
    engine::Transform* found = view.transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

template <class T>
T* PartComponent(const OmbrelUI::UIView& view, const std::string& path) {
    engine::GameObject* part = Part(view, path);
    return part ? part->GetComponent<T>() : nullptr;
}

// A missing label gives a text that names the path, such as "<no label at Dialog/Title>", instead
// of a null dereference. The comparison then fails with a message that says which part was not
// found.
std::string TextAt(const OmbrelUI::UIView& view, const std::string& path) {
    auto* label = PartComponent<OmbrelUI::UILabel>(view, path);
    return label ? label->Text() : "<no label at " + path + ">";
}

// The pointer form of any_cast gives null instead of throwing when the view holds no result or one
// that is not an int. The empty optional compares unequal to every expected number, 0 included, so
// an unset result cannot pass for the first button's.
std::optional<int> ResultOf(const OmbrelUI::UIView& view) {
    if (const int* result = std::any_cast<int>(&view.ClosingResult())) return *result;
    return std::nullopt;
}

class ShippedMenuTemplatesTest : public toolkit_test::ViewsTest {
protected:
    // The base class and the two scoped states below are built before this body runs, so the
    // engine is already there when its data path is set.
    ShippedMenuTemplatesTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        // Read the shipped settings afresh rather than a table another test left behind.
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        // The reward views' templates hold the reward screens' grid.
        rewards::RegisterGameRewardsComponents(engine.registry());
    }

    widgets_test::ScopedWidgetState widgetState{engine};
    ScopedMenuState menuState{engine};
};

// All cases share one view manager and go through the same view classes again: the message box is
// shown three times and the question twice, and each showing must take on its new parameters.
TEST_F(ShippedMenuTemplatesTest, EachPopupFindsItsPartsAndClosesWithItsButtonsResult) {
    struct Case {
        const char* name;
        std::function<OmbrelUI::UIView*(OmbrelUI::UIViewManager&)> show;
        // Checks that the view's parts are the template's and that its parameters reached them.
        std::function<void(const OmbrelUI::UIView&)> check;
        // Path of the button within the template, pressed after the check, and the result it must
        // close the view with: 0 for the first or yes button, 1 for the second or cancel button.
        const char* button;
        int result;
    };
    // In order: title, message, text of the first button, text of the second. Leaving off the last
    // one asks for a box with a single button.
    const ViewParameters quit = {std::string("Quit Game"), std::string("Do you want to quit playing Fablewick?"), std::string("Quit"),
                                 std::string("Cancel")};
    // Builds a case's show function. The parameters are captured by value because the lists
    // written in the case table are temporaries that are gone by the time the loop calls the
    // function.
    const auto messageBox = [](const ViewParameters& parameters) {
        return [parameters](OmbrelUI::UIViewManager& m) -> OmbrelUI::UIView* {
            auto state = m.ShowView<menus::MessageBoxView>(parameters);
            return state ? state->View() : nullptr;
        };
    };
    const auto checkMessageBox = [](bool twoButtons) {
        return [twoButtons](const OmbrelUI::UIView& v) {
            const auto& box = dynamic_cast<const menus::MessageBoxView&>(v);
            // Comparing addresses shows that each member of the view refers to the very component
            // in the template, not merely to one of the same kind.
            EXPECT_EQ(box.dialogInstantiator.Get(), PartComponent<widgets::DialogFrame>(v, "Dialog"));
            EXPECT_EQ(box.title.Get(), PartComponent<OmbrelUI::UILabel>(v, "Dialog/Title"));
            EXPECT_EQ(box.message.Get(), PartComponent<OmbrelUI::UILabel>(v, "Message"));
            EXPECT_EQ(box.icon.Get(), PartComponent<OmbrelUI::UISprite>(v, "Icon"));
            EXPECT_EQ(box.button0.Get(), PartComponent<widgets::ButtonWithTitle>(v, "Button0"));
            EXPECT_EQ(box.button1.Get(), PartComponent<widgets::ButtonWithTitle>(v, "Button1"));
            EXPECT_EQ(TextAt(v, "Dialog/Title"), "Quit Game");
            EXPECT_EQ(TextAt(v, "Message"), "Do you want to quit playing Fablewick?");
            EXPECT_EQ(TextAt(v, "Button0/Title"), "Quit");
            // An ASSERT in a lambda leaves only the lambda. It keeps the next line from
            // dereferencing a missing button, while the loop below still goes on to the press.
            ASSERT_NE(Part(v, "Button1"), nullptr);
            EXPECT_EQ(Part(v, "Button1")->activeSelf(), twoButtons);
            if (twoButtons) {
                EXPECT_EQ(TextAt(v, "Button1/Title"), "Cancel");
            }
            EXPECT_FALSE(Part(v, "Icon")->activeSelf());
        };
    };
    const auto question = [](const ViewParameters& parameters) {
        return [parameters](OmbrelUI::UIViewManager& m) -> OmbrelUI::UIView* {
            auto state = m.ShowView<menus::AreYouSureView>(parameters);
            return state ? state->View() : nullptr;
        };
    };
    const auto checkQuestion = [](const char* message) {
        return [message](const OmbrelUI::UIView& v) {
            const auto& view = dynamic_cast<const menus::AreYouSureView&>(v);
            EXPECT_EQ(view.dialogInstantiator.Get(), PartComponent<widgets::DialogFrame>(v, "Dialog"));
            EXPECT_EQ(view.buttonYesInstantiator.Get(), PartComponent<widgets::ButtonWithTitle>(v, "YesButton"));
            EXPECT_EQ(view.buttonCancelInstantiator.Get(), PartComponent<widgets::ButtonWithTitle>(v, "CancelButton"));
            EXPECT_EQ(view.message.Get(), PartComponent<OmbrelUI::UILabel>(v, "Message"));
            EXPECT_EQ(view.icon.Get(), PartComponent<OmbrelUI::UISprite>(v, "Icon"));
            EXPECT_EQ(TextAt(v, "Message"), message);
        };
    };
    // The question with an empty string expects "Are you sure?", the view's default text; its
    // second parameter is an empty any, which the view has to accept. The three-parameter message
    // box passes quit[0] to quit[2] only, so its check expects Button1 to be off.
    const std::vector<Case> cases = {
        {"message box, first of two buttons", messageBox(quit), checkMessageBox(true), "Button0", 0},
        {"message box, second of two buttons", messageBox(quit), checkMessageBox(true), "Button1", 1},
        {"message box with three parameters", messageBox({quit[0], quit[1], quit[2]}), checkMessageBox(false), "Button0", 0},
        {"question, yes", question({std::string("Leave the level?")}), checkQuestion("Leave the level?"), "YesButton", 0},
        {"question with an empty message, cancel", question({std::string(), std::any{}}), checkQuestion("Are you sure?"), "CancelButton", 1},
        {"no-internet notice",
         [](OmbrelUI::UIViewManager& m) -> OmbrelUI::UIView* {
             auto state = m.ShowView<menus::NoInternetErrorView>(
                 ViewParameters{std::string("No Connection"), std::string("Try again later."), std::string("Retry")});
             return state ? state->View() : nullptr;
         },
         [](const OmbrelUI::UIView& v) {
             const auto& view = dynamic_cast<const menus::NoInternetErrorView&>(v);
             ASSERT_EQ(view.dialog.Get(), PartComponent<widgets::DialogFrame>(v, "Dialog"));
             EXPECT_EQ(view.dialog->TitleUiLabel(), PartComponent<OmbrelUI::UILabel>(v, "Dialog/Title"));
             EXPECT_EQ(view.message.Get(), PartComponent<OmbrelUI::UILabel>(v, "Message"));
             EXPECT_EQ(view.button0.Get(), PartComponent<widgets::ButtonWithTitle>(v, "Button0"));
             EXPECT_EQ(TextAt(v, "Dialog/Title"), "No Connection");
             EXPECT_TRUE(PartComponent<OmbrelUI::UILabel>(v, "Dialog/Title")->MultiLine());
             EXPECT_EQ(TextAt(v, "Message"), "Try again later.");
             EXPECT_EQ(TextAt(v, "Button0/Title"), "Retry");
         },
         "Button0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OmbrelUI::UIView* view = c.show(*manager);
        ASSERT_NE(view, nullptr) << "no shipped template or table entry";
        Frames(3);
        c.check(*view);
        auto* button = PartComponent<OmbrelUI::UIButton>(*view, c.button);
        ASSERT_NE(button, nullptr);
        // A click reaches the view through the button's receiver, so the receiver has to be the
        // view's own object.
        EXPECT_EQ(button->receiver.Get(), view->gameObject());
        button->OnClick();
        // The result is read straight after the press, before another frame runs, so the click
        // itself must have set it.
        EXPECT_EQ(ResultOf(*view), std::optional<int>(c.result));
        // Gives the closing view time to finish before the next case, which may show the same
        // class again.
        Frames(30);
    }
}

// The progress notice has no button: its caller closes it. Its title label hides without a title,
// and shows again when the pooled view is next given one.
TEST_F(ShippedMenuTemplatesTest, TheProgressNoticeFindsItsLabelsAndHidesAnEmptyTitle) {
    struct Case {
        ViewParameters parameters;
        bool titleShown;
    };
    // The order matters: the title is shown, hidden by an empty string, hidden by a missing
    // parameter, and then shown again. The last case repeats the first, so a label switched off by
    // an earlier load must be switched back on.
    for (const Case& c : {Case{{std::string("Loading")}, true}, Case{{std::string()}, false}, Case{{}, false},
                         Case{{std::string("Loading")}, true}}) {
        SCOPED_TRACE(c.titleShown);
        auto state = manager->ShowView<menus::ProgressView>(c.parameters);
        auto* view = state ? state->View() : nullptr;
        ASSERT_NE(view, nullptr) << "no shipped template or table entry";
        Frames(3);
        EXPECT_EQ(view->title.Get(), PartComponent<OmbrelUI::UILabel>(*view, "Title"));
        EXPECT_EQ(view->label.Get(), PartComponent<OmbrelUI::UILabel>(*view, "Label"));
        // Without a title the label's object is switched off, not just given an empty text.
        EXPECT_EQ(Part(*view, "Title")->activeSelf(), c.titleShown);
        if (c.titleShown) {
            EXPECT_EQ(TextAt(*view, "Title"), "Loading");
        }
        view->Close(0);
        Frames(30);
    }
}

// The reward views as shipped: the grid and its item area are the template's, and each load of the
// pooled view shows its own rewards only.
TEST_F(ShippedMenuTemplatesTest, TheRewardViewsFindTheirGridAndShowOnlyTheRewardsOfEachLoad) {
    // With the longer list first, slots left over from it would show up in the second load, which
    // must have exactly one.
    const std::vector<economy::ItemAmount> first = {{"Coin", 50}, {"BoosterShield", 2}, {"Life", 1}};
    const std::vector<economy::ItemAmount> second = {{"Coin", 10}};
    // The loop variable hides the rewards namespace for plain names only. In
    // rewards::SagaRewardGrid below, the name before the colons is looked up among namespaces and
    // types, so it still means the namespace.
    for (const auto& rewards : {first, second}) {
        SCOPED_TRACE(rewards.size());
        auto state = manager->ShowView<menus::RewardView>(ViewParameters{menus::RewardView::Input{"Well done", rewards}});
        menus::RewardView* view = state ? state->View() : nullptr;
        ASSERT_NE(view, nullptr) << "no shipped template or table entry";
        ASSERT_NE(view->rewardGrid.Get(), nullptr);
        EXPECT_EQ(view->rewardGrid.Get(), PartComponent<rewards::SagaRewardGrid>(*view, "RewardGrid"));
        EXPECT_EQ(view->rewardGrid->itemArea.Get(), PartComponent<OmbrelUI::UIGridLayout>(*view, "RewardGrid/ItemArea"));
        EXPECT_EQ(TextAt(*view, "Dialog/Title"), "Well done");
        ASSERT_EQ(view->rewardGrid->Slots().size(), rewards.size());
        // The children are counted as well as the slots, so an old slot object that the grid no
        // longer lists but that still hangs under the item area is noticed.
        EXPECT_EQ(Part(*view, "RewardGrid/ItemArea")->transform()->childCount(), static_cast<int>(rewards.size()));
        view->Close(0);
        Frames(30);
    }

    auto given = manager->ShowView<menus::GiveRewardsView>();
    menus::GiveRewardsView* give = given ? given->View() : nullptr;
    ASSERT_NE(give, nullptr) << "no shipped template or table entry";
    ASSERT_NE(give->rewardGrid.Get(), nullptr);
    EXPECT_EQ(give->rewardGrid.Get(), PartComponent<rewards::SagaRewardGrid>(*give, "RewardGrid"));
    give->Initialize("Your gifts");
    EXPECT_EQ(TextAt(*give, "Dialog/Title"), "Your gifts");
    give->Close(0);
    Frames(30);

    // Opened with nothing to show, the grid view closes at once with 0; with rewards its template
    // button closes it.
    auto empty = manager->ShowView<menus::GenericRewardGridView>(ViewParameters{std::vector<economy::ItemAmount>{}});
    menus::GenericRewardGridView* grid = empty ? empty->View() : nullptr;
    ASSERT_NE(grid, nullptr) << "no shipped template or table entry";
    EXPECT_EQ(grid->rewardGrid.Get(), PartComponent<rewards::SagaRewardGrid>(*grid, "RewardGrid"));
    Frames(30);
    EXPECT_TRUE(empty->IsClosed());
    // The fallback of -1 tells a missing result apart from the 0 that is expected.
    EXPECT_EQ(empty->ResultOr(-1), 0);
    auto withRewards = manager->ShowView<menus::GenericRewardGridView>(ViewParameters{second});
    grid = withRewards ? withRewards->View() : nullptr;
    ASSERT_NE(grid, nullptr);
    auto* close = PartComponent<OmbrelUI::UIButton>(*grid, "CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->receiver.Get(), grid->gameObject());
    close->OnClick();
    Frames(30);
    EXPECT_TRUE(withRewards->IsClosed());
    EXPECT_EQ(withRewards->ResultOr(-1), 0);
}

// The title screen as shipped: its buttons reach the view, and its back key asks through the shipped
// message box, whose first button quits.
TEST_F(ShippedMenuTemplatesTest, TheTitleScreenFindsItsButtonsAndAsksBeforeQuitting) {
    auto state = manager->ShowView<menus::IntroView>();
    menus::IntroView* intro = state ? state->View() : nullptr;
    ASSERT_NE(intro, nullptr) << "no shipped template or table entry";
    Frames(3);
    EXPECT_EQ(intro->PlayButton(), Part(*intro, "PlayButton"));
    EXPECT_EQ(intro->logo.Get(), PartComponent<OmbrelUI::UIWidget>(*intro, "Logo"));
    EXPECT_EQ(intro->logInButtonPivot.Get(), Part(*intro, "LogInButton"));
    // Without a band the title shows as soon as the view appears.
    for (const char* path : {"Logo", "PlayButton", "LogInButton"}) EXPECT_TRUE(Part(*intro, path)->activeSelf()) << path;

    std::vector<menus::IntroResult> results;
    auto closed = intro->ViewClosed().Subscribe([&](menus::IntroResult result) { results.push_back(result); });
    // The test switches the developer button on itself, so the press does not depend on the state
    // the screen gave it.
    Part(*intro, "DeveloperButton")->SetActive(true);
    for (const char* path : {"PlayButton", "DeveloperButton"}) {
        auto* button = PartComponent<OmbrelUI::UIButton>(*intro, path);
        ASSERT_NE(button, nullptr) << path;
        button->OnClick();
    }
    EXPECT_EQ(results, (std::vector<menus::IntroResult>{menus::IntroResult::Play, menus::IntroResult::PlayDeveloper}));

    engine.input().TapKey(engine::KeyCode::Escape);
    Frames(3);
    menus::MessageBoxView* box = nullptr;
    // The title screen opened the box itself, so the test holds no state for it and has to search
    // the engine's objects. Boxes already closing are passed over, since only an open one can be
    // the question.
    for (auto* open : engine.FindObjectsOfType<menus::MessageBoxView>())
        if (!open->IsClosing()) box = open;
    ASSERT_NE(box, nullptr) << "the quit question needs the shipped message box";
    EXPECT_EQ(TextAt(*box, "Dialog/Title"), "Quit Game");
    EXPECT_EQ(TextAt(*box, "Button1/Title"), "Cancel");
    // Asking alone must not quit: the flag may only change after the first button is pressed.
    EXPECT_FALSE(engine.application().quitRequested);
    PartComponent<OmbrelUI::UIButton>(*box, "Button0")->OnClick();
    Frames(5);
    EXPECT_TRUE(engine.application().quitRequested);
}

}  // namespace
}  // namespace menus_test
