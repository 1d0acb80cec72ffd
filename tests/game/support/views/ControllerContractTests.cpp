// How each support controller tells its caller that it is done: some raise ViewClosed, some keep
// IsShowing, and a caller that waits on the wrong one waits for ever.
#include "tests/game/support/views/ControllerTestSupport.h"

#include <functional>

namespace support_views_test {
namespace {

using namespace VantrelModules::UserSupport;

// One row per way out of a screen. The last three fields are the state after ShowView, the state
// after leaving, and how often ViewClosed was raised.
struct Contract {
    const char* name;
    std::function<ViewControllerPtr(IUserSupportViewControllerFactory&)> create;
    // The player's way out of the screen, on what the mediator showed.
    std::function<void(RecordingMediator&)> leave;
    bool showingAfterShowView;
    bool showingAfterLeaving;
    int closedAfterLeaving;
};

TEST_F(ControllersTest, EachControllerReportsItsStateTheWayItsCallersWaitForIt) {
    // The stored message carries a pending backup with data, so the backup rows run with an offer
    // in place.
    Loaded({OfferingBackup(SupportSays("m1", "Here is your backup"), "{\"le\":3}")});
    // Conversation, name form and preview never report IsShowing but raise ViewClosed once. A
    // dismissed backup only drops IsShowing from true to false. An applied backup and the link
    // list change neither, so a caller waiting on either signal would not be released by these
    // clicks.
    const Contract contracts[] = {
        {"Conversation", [](auto& f) { return f.CreateConversationViewController(); },
         [](RecordingMediator& m) { Click(m.Last<OmbrelUI::UIView>("Conversation"), "DismissButton"); }, false, false, 1},
        {"NameFormDismissed", [](auto& f) { return f.CreateUserInformationInputViewController(); },
         [](RecordingMediator& m) { Click(m.Last<OmbrelUI::UIView>("NameForm"), "DismissButton"); }, false, false, 1},
        {"BackupDismissed", [](auto& f) { return f.CreateBackupDialogueViewController(); },
         [](RecordingMediator& m) { Click(m.Last<OmbrelUI::UIView>("Backup"), "DismissButton"); }, true, false, 0},
        {"BackupApplied", [](auto& f) { return f.CreateBackupDialogueViewController(); },
         [](RecordingMediator& m) { Click(m.Last<OmbrelUI::UIView>("Backup"), "ApplyButton"); }, true, true, 0},
        {"Preview", [](auto& f) { return f.CreateImageUploadViewController(); },
         [](RecordingMediator& m) { Click(m.Last<OmbrelUI::UIView>("Preview"), "DismissButton"); }, false, false, 1},
        {"LinkList", [](auto& f) { return f.CreateUrlsViewController({"https://a.example"}); },
         [](RecordingMediator& m) { Click(m.Last<OmbrelUI::UIView>("Urls"), "CloseButton"); }, true, true, 0},
    };
    auto factory = MakeFactory();
    for (const Contract& contract : contracts) {
        SCOPED_TRACE(contract.name);
        ViewControllerPtr controller = contract.create(*factory);
        ASSERT_TRUE(controller);
        // The second controller is dropped at once and never shown; the steps below use the first.
        EXPECT_NE(controller, contract.create(*factory)) << "a new controller each time";
        int closed = 0;
        // Subscribed before ShowView, so a close raised too early, while showing, would be counted
        // as well.
        auto subscription = controller->ViewClosed().Subscribe([&] { ++closed; });
        EXPECT_FALSE(controller->IsShowing());
        controller->ShowView();
        EXPECT_EQ(controller->IsShowing(), contract.showingAfterShowView);
        EXPECT_EQ(closed, 0);
        // The click goes to the newest view of its kind, so the two backup rows do not touch each
        // other's view.
        contract.leave(*shows);
        EXPECT_EQ(controller->IsShowing(), contract.showingAfterLeaving);
        EXPECT_EQ(closed, contract.closedAfterLeaving);
        engine.Step();
    }
}

}  // namespace
}  // namespace support_views_test
