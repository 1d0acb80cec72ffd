// The support screens' templates through the asset model and the mediator: every screen loads as a
// new instance carrying its interface and goes on top of the stack, and every button of a shipped
// template calls the handler it names, which raises the view's event and closes it as its screen
// expects.
#include "tests/game/support/views/SupportViewsTestSupport.h"

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/support/views/AlertView.h"
#include "game/support/views/ConversationView.h"
#include "game/support/views/SupportScreenViews.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <optional>

namespace support_views_test {
namespace {

namespace parts = widgets::template_parts;
using namespace VantrelModules::UserSupport;

// Nothing in the interface's type leads to UIView, so the cast goes sideways through the object's
// real type. It gives null when the object behind the interface is not a toolkit view, which the
// tests check for.
template <class Interface>
OmbrelUI::UIView* ToolkitView(Interface& view) {
    return dynamic_cast<OmbrelUI::UIView*>(&view);
}

// The std::function members hide the interface type, so screens with unrelated interfaces fit in
// one table and can be tested by one loop.
struct Screen {
    const char* name;
    // Shows one through the mediator; the toolkit view behind the interface it returned.
    std::function<OmbrelUI::UIView*(IConversationsViewMediator&)> show;
    // Makes one through a fresh asset model.
    std::function<OmbrelUI::UIView*(IAssetModel&)> make;
};

// Interface is deduced from both member pointers, so a row that pairs a mediator method with an
// asset model method for a different interface does not compile.
template <class Interface>
Screen MakeScreen(const char* name, Interface& (IConversationsViewMediator::*show)(), Interface& (IAssetModel::*make)()) {
    return {name, [show](IConversationsViewMediator& m) { return ToolkitView((m.*show)()); },
            [make](IAssetModel& model) { return ToolkitView((model.*make)()); }};
}

std::vector<Screen> Screens() {
    using M = IConversationsViewMediator;
    using A = IAssetModel;
    // BackupRestoreResultView appears twice because two mediator methods show the same template.
    // The name is therefore not a unique key in this list.
    return {
        MakeScreen("AlertView", &M::ShowAlertView, &A::CreateAlertView),
        MakeScreen("AvailableMessagesView", &M::ShowAvailableMessagesView, &A::CreateAvailableMessagesView),
        MakeScreen("BackupDialogueView", &M::ShowBackupDialogueView, &A::CreateBackupDialogueView),
        MakeScreen("BackupDismissConfirmationView", &M::ShowBackupDismissConfirmation, &A::CreateBackupDismissConfirmationView),
        MakeScreen("BackupRestoreResultView", &M::ShowShutDownView, &A::CreateBackupRestoreResultView),
        MakeScreen("BackupRestoreResultView", &M::ShowBackupFailed, &A::CreateBackupRestoreResultView),
        MakeScreen("ClaimEngagementRewardsView", &M::ShowClaimEngagementRewards, &A::CreateClaimEngagementRewardsView),
        MakeScreen("ClaimView", &M::ShowClaimView, &A::CreateClaimView),
        MakeScreen("ConversationView", &M::ShowConversationView, &A::CreateConversationView),
        MakeScreen("ImageUploadPreviewView", &M::ShowImagePreviewView, &A::CreateImageUploadPreviewView),
        MakeScreen("RejectedPermissionRequestView", &M::ShowRejectedPermissionRequestView, &A::CreateRejectedPermissionRequestView),
        MakeScreen("UserInformationInputView", &M::ShowUserInformationInputView, &A::CreateUserInformationInputView),
        MakeScreen("UrlsView", &M::ShowUrlsView, &A::CreateUrlsView),
    };
}

TEST_F(SupportViewsTest, EveryScreenIsANewInstanceOfItsTemplateShownOnTopFromANewAssetModel) {
    for (const Screen& screen : Screens()) {
        SCOPED_TRACE(screen.name);
        // The views of earlier rows are still on the stack, so counts are compared with the value
        // at the start of each row and not with fixed numbers.
        const int before = manager->StackCount();
        const int modelsBefore = models->built;
        OmbrelUI::UIView* first = screen.show(*mediator);
        OmbrelUI::UIView* second = screen.show(*mediator);
        ASSERT_NE(first, nullptr) << "the template's view carries the interface";
        ASSERT_NE(second, nullptr);
        EXPECT_NE(first, second);
        // The instance carries the bare template name, with nothing added for the second copy.
        EXPECT_EQ(first->gameObject()->name(), screen.name);
        // Each show builds its own asset model, so two shows raise the count by exactly two.
        EXPECT_EQ(models->built, modelsBefore + 2);
        EXPECT_EQ(manager->StackCount(), before + 2);
        // The stack stores interface pointers, so the view is converted to that type before
        // comparing. The highest index is the top of the stack.
        EXPECT_EQ(manager->GetAtIndex(manager->StackCount() - 1), static_cast<OmbrelUI::IUIView*>(second)) << "the later one on top";

        auto model = mediator->AssetModel();
        // Made directly by the model and not by the mediator, so a view exists but the stack count
        // must not move.
        OmbrelUI::UIView* made = screen.make(*model);
        ASSERT_NE(made, nullptr);
        EXPECT_NE(made, first);
        EXPECT_EQ(manager->StackCount(), before + 2) << "the asset model only makes the view";
    }
    for (const engine::LogEntry& entry : engine.console().entries())
        EXPECT_THAT(entry.text, testing::Not(testing::HasSubstr("Template '"))) << "every class and field the templates name is known";
}

// Clicks the template's button and reports what the handler did.
struct Click {
    // One row for each button. The button is found by its path in the template, and the handler
    // name is compared before the click shows what that handler does.
    const char* screen;
    const char* button;
    // The handler name the template's button carries.
    const char* handler;
    // Subscribes to the event the click must raise, counting it.
    std::function<engine::Subscription(OmbrelUI::UIView&, int& raised)> watch;
    // A value means the click must close the view with that number. Empty means the view must stay
    // open, but this is checked only if the row also watches an event.
    std::optional<int> closingResult;
};

template <class Interface>
std::function<engine::Subscription(OmbrelUI::UIView&, int&)> Watch(engine::EventView<> (Interface::*event)()) {
    // The returned function keeps only the member pointer, so one can be stored in a table before
    // any view exists. The cast to a reference throws if the view lacks the interface, and the
    // counter must outlive the subscription because it is captured by reference.
    return [event](OmbrelUI::UIView& view, int& raised) {
        auto& typed = dynamic_cast<Interface&>(view);
        return (typed.*event)().Subscribe([&raised] { ++raised; });
    };
}

TEST_F(SupportViewsTest, EveryButtonOfTheShippedTemplatesCallsTheHandlerItNames) {
    // In rows with a number, 0 goes with dismissing and 1 with applying or claiming. Two rows have
    // no event to watch: for the reply button and the link list's close button this test checks
    // only the handler name and the receiver. The link list's closing result is a click event
    // rather than a number and has its own test below.
    const Click clicks[] = {
        {"AlertView", "DismissButton", "Dismiss", Watch(&IAlertView::Closed), 0},
        {"AvailableMessagesView", "GotoMessagesButton", "GotoMessagesButtonClicked", Watch(&IAvailableMessagesPopupView::ConversationSelected), {}},
        {"AvailableMessagesView", "CloseButton", "Close", Watch(&IAvailableMessagesPopupView::ClosedSelected), {}},
        {"BackupDialogueView", "ApplyButton", "Applied", Watch(&IBackupDialogueView::Apply), 1},
        {"BackupDialogueView", "DismissButton", "Dismissed", Watch(&IBackupDialogueView::Dismiss), {}},
        {"BackupDismissConfirmationView", "DismissBackupButton", "DismissBackup", Watch(&IBackupDismissConfirmationView::Confirmed), {}},
        {"BackupDismissConfirmationView", "AbortButton", "AbortDismissal", Watch(&IBackupDismissConfirmationView::Dismissed), {}},
        {"BackupRestoreResultView", "ConfirmButton", "Confirm", Watch(&IBackupRestoreResultView::Confirmed), {}},
        {"ClaimEngagementRewardsView", "ClaimButton", "OnClaim", Watch(&IClaimEngagementRewardsView::Claim), {}},
        {"ClaimView", "ClaimButton", "Claim", Watch(&IClaimView::Claimed), 1},
        {"ClaimView", "DismissButton", "Dismiss", Watch(&IClaimView::Closed), 0},
        {"ConversationView", "DismissButton", "DismissClicked", Watch(&IConversationView::Closed), {}},
        {"ConversationView", "ImageSelectorButton", "SelectImage", Watch(&IConversationView::ImageSelectorClicked), {}},
        {"ConversationView", "ReplyButton", "OnReply", nullptr, {}},
        {"ImageUploadPreviewView", "SelectButton", "OnSelect", Watch(&IImageUploadPreviewView::Select), {}},
        {"ImageUploadPreviewView", "UploadButton", "OnUpload", Watch(&IImageUploadPreviewView::Upload), {}},
        {"ImageUploadPreviewView", "DismissButton", "Dismiss", Watch(&IImageUploadPreviewView::Closed), 0},
        {"RejectedPermissionRequestView", "SettingsButton", "GoToNativeSettings", Watch(&IRejectedPermissionRequestView::GoToNativeSettingsClicked), {}},
        {"RejectedPermissionRequestView", "DismissButton", "Dismiss", Watch(&IRejectedPermissionRequestView::Closed), {}},
        {"UserInformationInputView", "DismissButton", "Dismiss", Watch(&IUserInformationInputView::Closed), {}},
        {"UrlsView", "CloseButton", "OnClose", nullptr, {}},
    };
    std::map<std::string, Screen> screens;
    // emplace keeps the first row of a repeated name, so BackupRestoreResultView is the one shown
    // by ShowShutDownView.
    for (const Screen& screen : Screens()) screens.emplace(screen.name, screen);
    for (const Click& click : clicks) {
        SCOPED_TRACE(std::string(click.screen) + " " + click.button);
        // Every click gets a newly shown view, so a view closed by one row cannot affect the next
        // row for the same screen.
        OmbrelUI::UIView* view = screens.at(click.screen).show(*mediator);
        ASSERT_NE(view, nullptr);
        auto* button = parts::ChildComponent<OmbrelUI::UIButton>(*view, click.button);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->methodName, click.handler);
        // The handler is called by name on the receiver, so it must be the view's own object for
        // the name to reach the view.
        EXPECT_EQ(button->receiver.Get(), view->gameObject());
        // Declared before the subscription, so the counter is still alive when the subscription is
        // destroyed.
        int raised = 0;
        engine::Subscription subscription;
        if (click.watch) subscription = click.watch(*view, raised);
        button->OnClick();
        if (click.watch) {
            EXPECT_EQ(raised, 1);
        }
        if (click.closingResult) {
            // Stops here if the view is still open, since the result read next has a meaning only
            // for a closing view. The any_cast also requires the exact type int and throws for any
            // other.
            ASSERT_TRUE(view->IsClosing());
            EXPECT_EQ(std::any_cast<int>(view->ClosingResult()), *click.closingResult);
        } else if (click.watch) {
            EXPECT_FALSE(view->IsClosing()) << "its controller closes it";
        }
    }
}

// Where the order of raising and closing matters to the controller that listens.
TEST_F(SupportViewsTest, ClaimingRaisesBeforeClosingAndDismissingClosesBeforeRaising) {
    auto* claim = ToolkitView(mediator->ShowClaimView());
    // Starts as the opposite of what is expected, so a handler that never runs fails the test too.
    // The flag for the preview below starts at false for the same reason.
    bool closingWhenClaimed = true;
    auto claimed = dynamic_cast<IClaimView&>(*claim).Claimed().Subscribe([&] { closingWhenClaimed = claim->IsClosing(); });
    parts::ChildComponent<OmbrelUI::UIButton>(*claim, "ClaimButton")->OnClick();
    // Claiming raises the event while the view is still open, so a listener can work with the view
    // before it closes.
    EXPECT_FALSE(closingWhenClaimed);

    auto* preview = ToolkitView(mediator->ShowImagePreviewView());
    bool closingWhenClosed = false;
    auto closed = dynamic_cast<IImageUploadPreviewView&>(*preview).Closed().Subscribe([&] { closingWhenClosed = preview->IsClosing(); });
    parts::ChildComponent<OmbrelUI::UIButton>(*preview, "DismissButton")->OnClick();
    // Dismissing is the other way round: by the time listeners hear of it, the view is already
    // closing.
    EXPECT_TRUE(closingWhenClosed);
}

TEST_F(SupportViewsTest, TheLinkListClosesWithTheClickAsItsResult) {
    auto* view = ToolkitView(mediator->ShowUrlsView());
    auto* button = parts::ChildComponent<OmbrelUI::UIButton>(*view, "CloseButton");
    button->OnClick();
    ASSERT_TRUE(view->IsClosing());
    // The pointer form of any_cast returns null for another type instead of throwing, so a wrong
    // result is reported by the assertion below.
    const auto* click = std::any_cast<OmbrelUI::UIEvent>(&view->ClosingResult());
    ASSERT_NE(click, nullptr);
    // The sender is the button's object and not the view's, which shows that the click itself was
    // passed through as the result.
    EXPECT_EQ(click->sender, button->gameObject());
}

TEST_F(SupportViewsTest, TheRestoreResultAndFailureViewsAreSeparateAndShowTheirOwnTexts) {
    IBackupRestoreResultView& shutDown = mediator->ShowShutDownView();
    IBackupRestoreResultView& failed = mediator->ShowBackupFailed();
    // Both methods use one template. If they returned the same instance, the second Show would
    // overwrite the first and the text checks would mean nothing.
    ASSERT_NE(&shutDown, &failed);
    shutDown.Show("Restoring!", "The application will now close. Please relaunch the application");
    // The empty message has to reach the label as well, replacing whatever text the template came
    // with.
    failed.Show("Restoring backup failed!", "");
    auto& first = dynamic_cast<BackupRestoreResultView&>(shutDown);
    auto& second = dynamic_cast<BackupRestoreResultView&>(failed);
    // The labels are references filled in from the template; all four are checked before any is
    // dereferenced.
    ASSERT_TRUE(first.title && first.message && second.title && second.message);
    EXPECT_EQ(first.title->Text(), "Restoring!");
    EXPECT_EQ(first.message->Text(), "The application will now close. Please relaunch the application");
    EXPECT_EQ(second.title->Text(), "Restoring backup failed!");
    EXPECT_EQ(second.message->Text(), "");
}

// A game's extension on the reward screen: the claim waits until it has started, and the reward
// effect is the extension's.
class GiftEffect final : public engine::Behaviour, public IClaimEngagmentRewardsViewExtension {
public:
    // Only the test sets this. Initialize merely counts its calls, so the extension can stay in
    // the state of having been asked to start but not being ready.
    bool initialized = false;
    int initializeCalls = 0;
    int effectSteps = 0;
    Fibers::Coroutine PlayVisualGiftEffect() override {
        // Counts once before the yield and once after it, so 1 means the effect was started and
        // left, and 2 means it was resumed and finished.
        ++effectSteps;
        co_yield nullptr;
        ++effectSteps;
    }
    void Initialize() override { ++initializeCalls; }
    bool IsInitialized() const override { return initialized; }
};

int RunToEnd(Fibers::Coroutine routine) {
    // A fiber in the manual bucket is advanced here by hand, so the result does not depend on
    // engine frames.
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::move(routine));
    int steps = 0;
    // The limit of ten keeps a routine that never ends from hanging the test. A routine without a
    // yield ends in its first step and returns 1.
    while (!fiber.IsTerminated() && steps < 10) {
        fiber.Step();
        ++steps;
    }
    return steps;
}

TEST_F(SupportViewsTest, TheRewardScreenClaimsOncePerViewAndWaitsForTheGamesExtension) {
    struct Case {
        const char* name;
        bool withExtension;
        bool useMessageText;
        int claimsAfterTwoTaps;
    } cases[] = {{"without an extension", false, true, 1}, {"with an extension not started", true, false, 0}};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // A new view for each case, because the limit of one claim belongs to the view and would
        // carry over.
        IClaimEngagementRewardsView& view = mediator->ShowClaimEngagementRewards();
        auto& screen = dynamic_cast<ClaimEngagementRewardsView&>(view);
        // The flag and the extension are both in place before Initialize, which uses the flag to
        // decide on the text and starts the extension it finds on the object.
        screen.useMessageText = each.useMessageText;
        GiftEffect* effect = each.withExtension ? screen.gameObject()->AddComponent<GiftEffect>() : nullptr;
        view.Initialize("Thanks for following us!");
        ASSERT_TRUE(screen.messageLabel);
        EXPECT_EQ(screen.messageLabel->Text(), each.useMessageText ? "Thanks for following us!" : "");
        if (effect) {
            EXPECT_EQ(effect->initializeCalls, 1);
        }
        int claims = 0;
        auto subscription = view.Claim().Subscribe([&] { ++claims; });
        auto* button = parts::ChildComponent<OmbrelUI::UIButton>(screen, "ClaimButton");
        button->OnClick();
        // The second tap tells two reasons for ignoring a tap apart. Without an extension the
        // first tap counts and the second is dropped, giving 1; with one that has not started,
        // neither counts, giving 0.
        button->OnClick();
        EXPECT_EQ(claims, each.claimsAfterTwoTaps);
        if (!effect) {
            // With no extension there is still a routine to run, one that finishes in a single
            // step, so a caller need not ask whether an effect exists.
            EXPECT_EQ(RunToEnd(view.PlayVisualRewardEffect()), 1) << "no effect ends at once";
            continue;
        }
        // The earlier taps must not have used up the one claim. Once the extension is ready, the
        // next tap counts and the one after it is ignored, so the total is 1.
        effect->initialized = true;
        button->OnClick();
        button->OnClick();
        EXPECT_EQ(claims, 1);
        RunToEnd(view.PlayVisualRewardEffect());
        EXPECT_EQ(effect->effectSteps, 2) << "the extension's effect runs to its end";
        view.CloseView();
        // CloseView ends the screen with 1, the same number the claim button of ClaimView gives.
        EXPECT_EQ(std::any_cast<int>(screen.ClosingResult()), 1);
    }
}

}  // namespace
}  // namespace support_views_test
