// The backup dialogue over the store's pending backup: what it shows, closing without a word to the
// service, applying with its one event, the restore on the player's confirmation and the quit, and
// the failure view for a backup that cannot be applied or is gone.
#include "tests/game/support/views/ControllerTestSupport.h"

#include "ui/toolkit/text/labels/UILabel.h"

namespace support_views_test {
namespace {

namespace parts = widgets::template_parts;
using namespace VantrelModules::UserSupport;

// Helpers to open the dialogue and read its labels as text. Each test loads the store first, since
// what opens depends on whether a backup is pending at that moment.
class BackupDialogueTest : public ControllersTest {
protected:
    // Every call builds a new factory and a new controller. The helper keeps neither, so a test
    // that asks the controller something later must hold the returned pointer.
    ViewControllerPtr Open() {
        ViewControllerPtr controller = MakeFactory()->CreateBackupDialogueViewController();
        controller->ShowView();
        return controller;
    }
    // A missing view or label yields a readable text instead of a crash. Text(nullptr, "Title")
    // gives "(no label Title)", so the failed comparison names the path that was not found.
    static std::string Text(OmbrelUI::UIView* view, const std::string& path) {
        auto* label = view ? parts::ChildComponent<OmbrelUI::UILabel>(*view, path) : nullptr;
        return label ? label->Text() : "(no label " + path + ")";
    }
    // Joins five labels into one line, so one comparison covers a whole side. For "Current" it
    // reads Current/BackupDetails_instance/Title and its siblings, giving for example "<Current>
    // <Progress>=12 <Coins>=340".
    static std::string Side(OmbrelUI::UIView* view, const std::string& side) {
        const std::string base = side + "/BackupDetails_instance/";
        return Text(view, base + "Title") + " " + Text(view, base + "LevelsTitle") + "=" + Text(view, base + "LevelsValue") + " " +
               Text(view, base + "CoinsTitle") + "=" + Text(view, base + "CoinsValue");
    }
};

// One date case: lastModified is what the backup carries, and dateLine is the complete label text
// expected for it.
struct Dated {
    const char* name;
    std::string lastModified;
    std::string dateLine;
};

class BackupDate : public BackupDialogueTest, public ::testing::WithParamInterface<Dated> {};

TEST_P(BackupDate, TheDialogueShowsBothSidesAndTheDateLine) {
    Loaded({OfferingBackup(SupportSays("m1", "Your backup"), "{\"le\":3}", GetParam().lastModified)});
    ViewControllerPtr controller = Open();
    auto* view = shows->Last<OmbrelUI::UIView>("Backup");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Side(view, "Current"), "<Current> <Progress>=12 <Coins>=340");
    // Neither 8 nor 7 occurs in the data string, so the dialogue must take these figures from the
    // summary and not from the data itself.
    EXPECT_EQ(Side(view, "Cloud"), "<Cloud> <Progress>=8 <Coins>=7") << "the backup's own summary";
    // Exactly one entry: the data is summarised once and handed over unchanged.
    EXPECT_EQ(backupSide->summarised, std::vector<std::string>{"{\"le\":3}"});
    EXPECT_EQ(Text(view, "BackupDate"), GetParam().dateLine);
}

// The time of day in the second case disappears from the line. With an empty date the prefix stays
// and nothing follows it.
INSTANTIATE_TEST_SUITE_P(Cases, BackupDate,
                         ::testing::Values(Dated{"ADate", "2024-03-05", "<Backed up: >Tuesday, 05 March 2024"},
                                           Dated{"ATimeOfDayIsNotShown", "2026-01-02T03:04:05Z", "<Backed up: >Friday, 02 January 2026"},
                                           Dated{"NoDate", "", "<Backed up: >"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackupDialogueTest, ClosingSendsNothingAndTheBackupCanBeOpenedAgain) {
    Loaded({OfferingBackup(SupportSays("m1", "Your backup"), "{\"le\":3}")});
    ViewControllerPtr controller = Open();
    Click(shows->Last<OmbrelUI::UIView>("Backup"), "DismissButton");
    EXPECT_FALSE(controller->IsShowing());
    EXPECT_TRUE(shows->Last<OmbrelUI::UIView>("Backup")->IsClosing());
    // Requests go out only at a pool step, so without this one the empty list below would prove
    // nothing.
    StepPool();
    EXPECT_TRUE(requests->stepped.empty());
    // The backup has to stay pending, or the second Open would show the failure view instead of
    // the dialogue.
    EXPECT_TRUE(store->HasPendingBackup());
    EXPECT_TRUE(analytics->events.empty());
    Open();
    // The count covers every showing, including the dialogue already closed.
    EXPECT_EQ(shows->Count("Backup"), 2);
}

TEST_F(BackupDialogueTest, ApplyingLogsOnceAndRestoresOnlyWhenThePlayerConfirmsThenQuits) {
    US::MessagePtr message = OfferingBackup(SupportSays("m1", "Your backup"), "{\"le\":3}");
    Loaded({message});
    ViewControllerPtr controller = Open();
    Click(shows->Last<OmbrelUI::UIView>("Backup"), "ApplyButton");
    // The event belongs to the tap on apply, before the player confirms. The size check at the end
    // of the test shows that confirming adds no second one.
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{"userSupportBackupApplied"});
    EXPECT_EQ(shows->shown, (std::vector<std::string>{"Backup", "ShutDown"})) << "no dismiss confirmation in this flow";
    auto* shutDown = shows->Last<OmbrelUI::UIView>("ShutDown");
    EXPECT_EQ(Text(shutDown, "Title"), "<Restoring!>");
    EXPECT_EQ(Text(shutDown, "Message"), "<The application will now close. Please relaunch the application>");
    EXPECT_TRUE(backupSide->restored.empty()) << "not before the player confirms";
    EXPECT_FALSE(engine.quitRequested());
    EXPECT_TRUE(controller->IsShowing());

    Click(shutDown, "ConfirmButton");
    EXPECT_EQ(backupSide->restored, std::vector<std::string>{"{\"le\":3}"});
    // Asserted rather than expected, because the lines below index the first element.
    ASSERT_EQ(statusLogger->stored.size(), 1u);
    EXPECT_TRUE(statusLogger->stored[0].first);
    // Compared by pointer: the status must be stored for the very message that carried the backup.
    EXPECT_EQ(statusLogger->stored[0].second, message);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(analytics->events.size(), 1u);
}

TEST_F(BackupDialogueTest, ARestoreTheGameRefusesIsStoredAsFailedAndStillQuits) {
    Loaded({OfferingBackup(SupportSays("m1", "Your backup"), "{\"le\":3}")});
    backupSide->restores = false;
    ViewControllerPtr controller = Open();
    Click(shows->Last<OmbrelUI::UIView>("Backup"), "ApplyButton");
    Click(shows->Last<OmbrelUI::UIView>("ShutDown"), "ConfirmButton");
    ASSERT_EQ(statusLogger->stored.size(), 1u);
    EXPECT_FALSE(statusLogger->stored[0].first);
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(BackupDialogueTest, APendingBackupWithoutDataFailsAndIsReportedDismissed) {
    // Empty data still leaves the backup pending. The dialogue therefore opens as usual, and the
    // failure appears only when the player applies.
    US::MessagePtr message = OfferingBackup(SupportSays("m1", "Your backup"), std::string());
    Loaded({message});
    ViewControllerPtr controller = Open();
    Click(shows->Last<OmbrelUI::UIView>("Backup"), "ApplyButton");
    EXPECT_EQ(shows->shown, (std::vector<std::string>{"Backup", "BackupFailed"}));
    auto* failed = shows->Last<OmbrelUI::UIView>("BackupFailed");
    EXPECT_EQ(Text(failed, "Title"), "<Restoring backup failed!>");
    EXPECT_EQ(Text(failed, "Message"), "");
    // The applied event is tied to data that can be restored, so this path logs nothing.
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(requests->stepped.empty()) << "on the pool, at its next step";
    StepPool();
    EXPECT_EQ(requests->stepped, std::vector<std::string>{"BackupDismissed"});
    EXPECT_EQ(requests->dismissed, std::vector<US::MessagePtr>{message});
    Click(failed, "ConfirmButton");
    EXPECT_TRUE(failed->IsClosing());
    // Confirming the failure only closes the notice. The quit belongs to the restore path.
    EXPECT_FALSE(engine.quitRequested());
}

// The store reloaded between the tap and the dialogue: there is no backup left to describe.
TEST_F(BackupDialogueTest, NoPendingBackupShowsTheFailureInsteadOfTheDialogue) {
    // The last argument marks the backup as already applied, so the store holds the message but no
    // pending backup.
    Loaded({OfferingBackup(SupportSays("m1", "Your backup"), "{\"le\":3}", "2024-03-05", "applied")});
    ViewControllerPtr controller = Open();
    EXPECT_EQ(shows->shown, std::vector<std::string>{"BackupFailed"});
    // The controller finds out that the backup is gone before it asks for any summary.
    EXPECT_TRUE(backupSide->summarised.empty());
    auto* failed = shows->Last<OmbrelUI::UIView>("BackupFailed");
    EXPECT_EQ(Text(failed, "Title"), "<Restoring backup failed!>");
    StepPool();
    EXPECT_TRUE(requests->stepped.empty()) << "nothing to report";
    // The controller counts as showing while only the notice is up, so whoever waits for it goes
    // on when the notice closes, not earlier.
    EXPECT_TRUE(controller->IsShowing());
    Click(failed, "ConfirmButton");
    EXPECT_FALSE(controller->IsShowing()) << "the notice stood in for the dialogue";
}

}  // namespace
}  // namespace support_views_test
