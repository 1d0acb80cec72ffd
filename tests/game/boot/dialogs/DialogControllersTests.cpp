// The shared message-box and spinner controllers over the shipped views: the parameters they pass,
// the results they give back, and their start-up builder.
#include "tests/game/boot/dialogs/DialogsTestSupport.h"

#include "core/reflection/Registry.h"
#include "game/boot/dialogs/BasicDialogViewController.h"
#include "game/boot/dialogs/OmbrelUIViewsInitializationSystemBuilder.h"
#include "game/boot/dialogs/OmbrelUIWrapper.h"
#include "game/boot/dialogs/SpinnerViewController.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace dialogs_test {
namespace {

using Fablewick::FrameworkImplementation::OmbrelUi::BasicDialogViewController;
using Fablewick::FrameworkImplementation::OmbrelUi::OmbrelUIViewsInitializationSystem;
using Fablewick::FrameworkImplementation::OmbrelUi::OmbrelUIViewsInitializationSystemBuilder;
using Fablewick::FrameworkImplementation::OmbrelUi::SpinnerViewController;

// Shows the shipped message box and progress notice through their controllers, lets the view
// manager run for some frames, closes them by hand or by button, and compares the integer result.
// That result is read either from the message box's wait coroutine or straight from the closed
// spinner view. Cases in a loop share one controller and one view manager, so each closed view has
// to leave the stack before the next is shown. The last test shows nothing: it checks what the
// builder composes and what reflection registers.
class DialogControllersTest : public ShippedDialogsTest {};

TEST_F(DialogControllersTest, AMessageBoxShowsItsTextsAndGivesTheResultOfHowItClosed) {
    struct Case {
        const char* name;
        // Without a value the second button stays hidden; with one it becomes active.
        std::optional<std::string> button1;
        // Closes the box as the player or the caller would.
        std::function<void(BasicDialogViewController&, OmbrelUI::IUIView&)> close;
        // A close by the caller gives 0, the same as the first button, so this number alone cannot
        // tell the two apart.
        int result;
    };
    const auto byController = [](BasicDialogViewController& c, OmbrelUI::IUIView& v) { c.CloseBasicDialogView(&v); };
    // Makes a closer for one button. The inner lambda copies the index, because this parameter is
    // gone by the time a case runs.
    const auto press = [](int button) {
        return [button](BasicDialogViewController&, OmbrelUI::IUIView& v) {
            // The cast to a reference throws std::bad_cast when the view is of another type, so a
            // wrong view fails the test instead of leaving the box open.
            auto& box = dynamic_cast<menus::MessageBoxView&>(v);
            button == 0 ? box.Button0Clicked() : box.Button1Clicked();
        };
    };
    const Case cases[] = {
        {"one button, closed by the caller", std::nullopt, byController, 0},
        {"one button, pressed", std::nullopt, press(0), 0},
        {"two buttons, closed by the caller", std::string("No"), byController, 0},
        {"two buttons, second pressed", std::string("No"), press(1), 1},
    };
    BasicDialogViewController controller(viewManager);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OmbrelUI::IUIView* view = controller.ShowBasicDialogView(std::string("Log out"), std::string("Are you sure?"), std::string("Yes"), c.button1);
        ASSERT_NE(view, nullptr) << "no shipped message box";
        Frames(3);
        EXPECT_EQ(TextAt(*view, "Dialog/Title"), "Log out");
        EXPECT_EQ(TextAt(*view, "Message"), "Are you sure?");
        EXPECT_EQ(TextAt(*view, "Button0/Title"), "Yes");
        // The part must exist even in the one-button cases: the button is deactivated, not
        // removed. The next line also dereferences this pointer.
        ASSERT_NE(Part(*view, "Button1"), nullptr);
        EXPECT_EQ(Part(*view, "Button1")->activeSelf(), c.button1.has_value());

        // Declared before the coroutine that writes to it, so it is destroyed after that
        // coroutine.
        Fibers::EnumeratorResult<std::any> result;
        Fibers::Coroutine wait = controller.WaitForClosingResult(view, result);
        // The wait is stepped by hand. A true return means it is still waiting, and two steps show
        // that it does not give up after the first.
        EXPECT_TRUE(wait.MoveNext()) << "the wait ended while the box was open";
        EXPECT_TRUE(wait.MoveNext());
        c.close(controller, *view);
        // No frame runs between the close and this step, so the wait depends on the view having
        // begun to close, not on its having left the stack.
        EXPECT_FALSE(wait.MoveNext());
        EXPECT_EQ(IntOf(result.value()), c.result);
        // The closed box needs frames to leave the stack. Without them the next case would show
        // its box while this one is still there.
        Frames(30);
        EXPECT_EQ(manager->StackCount(), 0);
    }
}

TEST_F(DialogControllersTest, TheWaitOnAClosingViewStoresItsResultAtTheFirstStep) {
    BasicDialogViewController controller(viewManager);
    OmbrelUI::IUIView* view = controller.ShowBasicDialogView(std::nullopt, std::string("Restore?"), std::nullopt, std::string("No"));
    ASSERT_NE(view, nullptr);
    Frames(3);
    // The box is closed before the wait is created, so the result 1 of the second button is
    // already there when the first step asks for it.
    dynamic_cast<menus::MessageBoxView&>(*view).Button1Clicked();
    Fibers::EnumeratorResult<std::any> result;
    Fibers::Coroutine wait = controller.WaitForClosingResult(view, result);
    EXPECT_FALSE(wait.MoveNext());
    EXPECT_EQ(IntOf(result.value()), 1);

    // No view (a show that found none) ends at once and stores nothing.
    Fibers::EnumeratorResult<std::any> nothing;
    Fibers::Coroutine none = controller.WaitForClosingResult(nullptr, nothing);
    EXPECT_FALSE(none.MoveNext());
    // The result object can still be read, but the std::any in it is empty, which differs from a
    // stored 0.
    EXPECT_FALSE(nothing.value().has_value());
    // Nothing is compared here: the call only has to return without throwing.
    controller.CloseBasicDialogView(nullptr);
}

// The spinner is closed by the work it covers once that ends: at once after showing, or after the
// views took it down themselves (a flow closing every view), when the view is gone.
TEST_F(DialogControllersTest, TheSpinnerClosesAtOnceAndLeavesAViewTheViewsTookDownAlone) {
    SpinnerViewController spinner(viewManager);
    OmbrelUI::IUIView* view = spinner.ShowSpinnerView(std::string("Logging in"));
    ASSERT_NE(view, nullptr);
    // No frame has run since the show, so the close comes at the earliest moment a caller could
    // ask for it.
    spinner.CloseSpinnerView(view);
    Frames(30);
    EXPECT_EQ(manager->StackCount(), 0);

    OmbrelUI::IUIView* taken = spinner.ShowSpinnerView(std::string("Logging in"));
    ASSERT_NE(taken, nullptr);
    Frames(3);
    manager->CloseAll();
    Frames(30);
    // This has to hold before the late close below; with the spinner still on the stack, that call
    // would only repeat the ordinary close.
    ASSERT_EQ(manager->StackCount(), 0);
    spinner.CloseSpinnerView(taken);
    Frames(3);
    EXPECT_EQ(manager->StackCount(), 0);
}

TEST_F(DialogControllersTest, TheSpinnerPassesItsMessageAsTheOnlyParameter) {
    struct Case {
        std::optional<std::string> message;
        bool labelShown;
    };
    SpinnerViewController spinner(viewManager);
    // An empty message and a missing one both hide the label but differ in the parameter, which
    // holds a value only for the first. The last case checks that the label comes back after two
    // spinners without it.
    for (const Case& c : {Case{std::string("Logging in"), true}, Case{std::string(), false}, Case{std::nullopt, false},
                          Case{std::string("Please wait"), true}}) {
        SCOPED_TRACE(c.message.value_or("<none>"));
        OmbrelUI::IUIView* view = spinner.ShowSpinnerView(c.message);
        ASSERT_NE(view, nullptr) << "no shipped progress notice";
        // The list has one entry even without a message; the entry itself is then empty.
        ASSERT_EQ(view->Parameters().size(), 1u);
        EXPECT_EQ(view->Parameters()[0].has_value(), c.message.has_value());
        Frames(3);
        EXPECT_EQ(Part(*view, "Title")->activeSelf(), c.labelShown);
        if (c.labelShown) {
            EXPECT_EQ(TextAt(*view, "Title"), *c.message);
        }
        spinner.CloseSpinnerView(view);
        // Read before the frames that let the view go, while the pointer is still good to use.
        EXPECT_EQ(IntOf(view->ClosingResult()), 0);
        Frames(30);
        EXPECT_EQ(manager->StackCount(), 0);
    }
}

TEST_F(DialogControllersTest, TheBuilderMakesBothControllersOverTheViewManager) {
    auto system = std::dynamic_pointer_cast<OmbrelUIViewsInitializationSystem>(OmbrelUIViewsInitializationSystemBuilder(viewManager).Build());
    ASSERT_NE(system, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<SpinnerViewController>(system->spinnerViewController), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<BasicDialogViewController>(system->basicDialogViewController), nullptr);
    // The expression covers both construction and Build(), so it holds whichever of the two
    // rejects the null manager.
    EXPECT_THROW(OmbrelUIViewsInitializationSystemBuilder(nullptr).Build(), std::invalid_argument);

    core::reflection::Registry registry;
    VantrelModules::ViewFrameworkForOmbrelUI::RegisterBootDialogsTypes(registry);
    const core::reflection::TypeInfo* builder =
        registry.FindByFullName("Fablewick.FrameworkImplementation.OmbrelUi.OmbrelUIViewsInitializationSystemBuilder");
    ASSERT_NE(builder, nullptr);
    // A type registered by name alone would pass the lookup above but fail here, as reflection
    // would have no constructor to call.
    EXPECT_FALSE(builder->constructors.empty());
    EXPECT_NE(registry.FindByFullName("Fablewick.FrameworkImplementation.OmbrelUi.OmbrelUIViewsInitializationSystem"), nullptr);
}

}  // namespace
}  // namespace dialogs_test
