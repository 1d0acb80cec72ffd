// The dialog provider of the puzzle-game access point: its handles are the shown views' states, its
// results are those the views closed with, and a handle without a view does nothing.
#include "tests/game/boot/dialogs/DialogsTestSupport.h"

#include "core/fibers/Fiber.h"
#include "game/boot/dialogs/DialogViewProvider.h"

#include <gtest/gtest.h>

namespace dialogs_test {
namespace {

// Reads what a handle holds, as a derived provider may.
class ExposedProvider : public DialogViewProvider {
public:
    using DialogViewProvider::StateOf;
};

class DialogViewProviderTest : public ShippedDialogsTest {
protected:
    // Steps the fiber once a frame until it ends; the frames it took.
    int RunToEnd(Fibers::Fiber& fiber) {
        int frames = 0;
        for (fiber.Step(); !fiber.IsTerminated() && frames <= 300; fiber.Step()) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    ExposedProvider provider;
};

TEST_F(DialogViewProviderTest, AMessageBoxHandleGivesTheResultOnceTheViewIsReleased) {
    struct Case {
        const char* name;
        std::optional<std::string> button1;
        int press;  // -1: closed through the provider
        int result;
    };
    for (const Case& c : {Case{"closed by the caller", std::nullopt, -1, 0}, Case{"first button", std::string("Later"), 0, 0},
                          Case{"second button", std::string("Later"), 1, 1}}) {
        SCOPED_TRACE(c.name);
        DialogViewHandle handle = provider.ShowMessageBox(std::string("Sync"), std::string("Keep this device's progress?"),
                                                          std::string("Keep"), c.button1);
        ASSERT_TRUE(handle.HasView()) << "no shipped message box";
        auto* box = manager->FindView<menus::MessageBoxView>();
        ASSERT_NE(box, nullptr);
        // The handle is the shown view's state.
        ASSERT_NE(ExposedProvider::StateOf(handle), nullptr);
        EXPECT_EQ(ExposedProvider::StateOf(handle)->View(), static_cast<OmbrelUI::IUIView*>(box));
        Frames(3);
        EXPECT_EQ(TextAt(*box, "Dialog/Title"), "Sync");
        EXPECT_EQ(Part(*box, "Button1")->activeSelf(), c.button1.has_value());

        // On a fiber, as callers run it: the nested wait for the release runs within it.
        Fibers::Fiber waiting(Fibers::FiberBucket::Manual);
        waiting.Start(provider.WaitForClosingView(handle));
        waiting.Step();
        EXPECT_FALSE(waiting.IsTerminated()) << "the wait ended while the box was open";
        EXPECT_FALSE(provider.GetViewResult(handle).has_value());
        if (c.press < 0) {
            provider.CloseView(handle);
        } else {
            c.press == 0 ? box->Button0Clicked() : box->Button1Clicked();
        }
        EXPECT_LT(RunToEnd(waiting), 300) << "the wait never ended";
        EXPECT_EQ(IntOf(provider.GetViewResult(handle)), c.result);
        EXPECT_EQ(manager->StackCount(), 0);
    }
}

TEST_F(DialogViewProviderTest, AProgressNoticeShowsItsMessageAndClosesWithZero) {
    DialogViewHandle handle = provider.ShowProgressView(std::string("Logging out"));
    ASSERT_TRUE(handle.HasView()) << "no shipped progress notice";
    auto* notice = manager->FindView<menus::ProgressView>();
    ASSERT_NE(notice, nullptr);
    ASSERT_EQ(notice->Parameters().size(), 1u);
    Frames(3);
    EXPECT_EQ(TextAt(*notice, "Title"), "Logging out");
    provider.CloseView(handle);
    Fibers::Fiber waiting(Fibers::FiberBucket::Manual);
    waiting.Start(provider.WaitForClosingView(handle));
    EXPECT_LT(RunToEnd(waiting), 300);
    EXPECT_EQ(IntOf(provider.GetViewResult(handle)), 0);
    // A second close of a released view changes nothing.
    provider.CloseView(handle);
    EXPECT_EQ(IntOf(provider.GetViewResult(handle)), 0);
}

TEST_F(DialogViewProviderTest, AHandleWithoutAViewDoesNothing) {
    const DialogViewHandle none;
    EXPECT_FALSE(none.HasView());
    EXPECT_FALSE(provider.GetViewResult(none).has_value());
    provider.CloseView(none);
    Fibers::Coroutine wait = provider.WaitForClosingView(none);
    EXPECT_FALSE(wait.MoveNext());
    EXPECT_EQ(manager->StackCount(), 0);
}

}  // namespace
}  // namespace dialogs_test
