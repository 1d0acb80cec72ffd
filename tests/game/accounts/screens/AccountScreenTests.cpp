// The account popup: what it shows for the account's state and type, sign-out, deletion with its
// confirmation and outcome texts, switch, and a popup opened again; then the shipped popup's
// buttons and marks.
#include <gtest/gtest.h>

#include "core/fibers/FiberCtrl.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/accounts/portraits/UserImageWidgetExtension.h"
#include "tests/game/accounts/screens/AccountScreenFakes.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

namespace account_screen_test {
namespace {

using VantrelModules::AccountModule::Models::DeleteUserResponse;

class AccountScreenTest : public ::testing::Test {
protected:
    // The popup's flows run on the shared Update bucket, so there is no fiber here to hold or step
    // directly.
    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) Fibers::FiberCtrl::instance().StepBucket(Fibers::FiberBucket::Update);
    }
    // Returns the newest popup. The reference stays valid when another one is opened, which the
    // tests that open several rely on.
    FakePopup& Open() {
        factory->CreateAndInitialize();
        return *views->popups.back();
    }

    engine::Engine eng;
    std::shared_ptr<auth_test::FakeAccount> account = std::make_shared<auth_test::FakeAccount>();
    std::shared_ptr<FakeAccountViews> views = std::make_shared<FakeAccountViews>();
    std::shared_ptr<ScriptedFlows> flows = std::make_shared<ScriptedFlows>();
    // Declared last because its initializer uses the views, the account and the flows above.
    std::shared_ptr<Game::AccountViewControllerFactory> factory = std::make_shared<Game::AccountViewControllerFactory>(views, account, flows);
};

TEST_F(AccountScreenTest, ThePopupShowsTheAccountsStateAndOnlyTheMarkOfItsOwnType) {
    struct Case {
        const char* what;
        bool loggedIn, detached;
        // Empty means there is no type at all, unlike "standin", which is a type that has no mark.
        std::optional<std::string> type;
        // "none" means the controller hid the buttons; the empty string means it called none of
        // the three mark methods.
        std::string mark;
    } cases[] = {
        {"a Google player", true, false, "google", "google"},
        {"an Apple player", true, false, "apple", "apple"},
        {"a detached legacy account shows no other provider's mark", true, true, "facebook", "none"},
        {"a type without a mark", true, false, "standin", "none"},
        {"nobody signed in: the marks stay as the template has them", false, false, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        account->loggedIn = c.loggedIn;
        account->detached = c.detached;
        account->externalUserType = c.type;
        // The account has to be set up before this call: the popup is filled in while it is
        // created, and no frame is stepped before the checks.
        FakePopup& popup = Open();
        // The recorded state is optional, so a controller that reported nothing fails here even
        // when false is expected.
        EXPECT_EQ(popup.detachedState, c.detached);
        EXPECT_EQ(popup.mark, c.mark);
    }
}

TEST_F(AccountScreenTest, SignOutRunsOnceWhileItRunsAndClosesThePopupOnlyWhenItSucceeds) {
    account->loggedIn = true;
    FakePopup& popup = Open();
    popup.signOut.Invoke();
    // Pressed again while the first logout is still running; just one flow may start.
    popup.signOut.Invoke();
    Frame();
    EXPECT_EQ(flows->started, std::vector<std::string>{"logout"});
    // The outcome is read as the flow ends, so it must be chosen before or together with the
    // finished flag.
    flows->succeeds = false;
    flows->finished = true;
    Frame(2);
    EXPECT_EQ(popup.closes, 0) << "a failed logout leaves the popup open";
    // Without this reset the second logout would end as soon as it started, not while it is being
    // waited for.
    flows->finished = false;
    flows->succeeds = true;
    popup.signOut.Invoke();
    flows->finished = true;
    Frame(2);
    // Two starts in total: the failed logout freed the button for another try.
    EXPECT_EQ(flows->started.size(), 2u);
    EXPECT_EQ(popup.closes, 1);
}

TEST_F(AccountScreenTest, ClosingTheConfirmationDeletesNothingAndLeavesThePopupOpen) {
    FakePopup& popup = Open();
    popup.deleteAccount.Invoke();
    ASSERT_EQ(views->confirmations.size(), 1u);
    // The confirm button is never pressed in this test, so the frames pass with no deletion and no
    // result view.
    Frame(3);
    EXPECT_EQ(account->log, std::vector<std::string>{});
    EXPECT_TRUE(views->results.empty());
    EXPECT_EQ(popup.closes, 0);
}

TEST_F(AccountScreenTest, ADeletionTellsItsOutcomeAndClosingTheResultClosesThePopup) {
    struct Case {
        const char* what;
        DeleteUserResponse response;
        // The deletion flag decides first: a deleted account gets the first text even with
        // logoutSucceeded false. The logout flag matters only when deletion failed, choosing
        // between the other two texts.
        std::string text;
    } cases[] = {
        {"deleted", {.logoutSucceeded = false, .deleteUserSucceeded = true, .error = std::nullopt}, "Account data has been deleted."},
        {"not deleted, logged out", {.logoutSucceeded = true, .deleteUserSucceeded = false, .error = std::nullopt}, "Failed to delete account data. You had been logged out."},
        {"neither", {.logoutSucceeded = false, .deleteUserSucceeded = false, .error = std::nullopt},
         "Failed to delete account data. Please try again later or contact user support."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The account is shared by the cases, so its log must be emptied for the single "delete"
        // below to belong to this case.
        account->log.clear();
        account->deleteResponse = c.response;
        FakePopup& popup = Open();
        popup.deleteAccount.Invoke();
        FakeConfirmation& confirmation = *views->confirmations.back();
        confirmation.confirm.Invoke();
        confirmation.confirm.Invoke();
        // Each press closes the confirmation, so two presses give 2, but the second does not start
        // another deletion.
        EXPECT_EQ(confirmation.closes, 2);
        Frame(2);
        EXPECT_EQ(account->log, std::vector<std::string>{"delete"}) << "a second confirm while deleting starts nothing";
        ASSERT_FALSE(views->results.empty());
        EXPECT_EQ(views->results.back()->description, c.text);
        EXPECT_EQ(popup.closes, 0) << "the popup stays until the result is closed";
        // Stands for the player dismissing the outcome, which is what finally closes the popup
        // behind it.
        views->results.back()->closed.Invoke();
        EXPECT_EQ(popup.closes, 1);
    }
}

TEST_F(AccountScreenTest, SwitchClosesThePopupFirstAndAPopupOpenedAgainRunsEachActionOnce) {
    account->detached = true;
    account->loggedIn = true;
    FakePopup& first = Open();
    // Closing the popup and starting the switch both happen within this call; no frame is needed.
    first.switchAccount.Invoke();
    EXPECT_EQ(first.closes, 1);
    EXPECT_EQ(flows->started, std::vector<std::string>{"switch"});
    flows->finished = true;
    // Lets the switch end, so that the silence checked next is due to the closed popup and not to
    // a flow still running.
    Frame(2);
    // The first popup's buttons no longer reach anything once it has closed.
    first.signOut.Invoke();
    first.switchAccount.Invoke();
    EXPECT_EQ(flows->started.size(), 1u);

    // Keeps the second popup's logout running while its other buttons are pressed.
    flows->finished = false;
    FakePopup& second = Open();
    second.signOut.Invoke();
    second.deleteAccount.Invoke();
    EXPECT_EQ(views->confirmations.size(), 1u);
    // Accepted although the logout has not ended: the guard against a repeated sign-out does not
    // hold back a switch.
    second.switchAccount.Invoke();
    Frame(2);
    // Handlers left over from the first popup, or added twice, would show up here as extra
    // entries.
    EXPECT_EQ(flows->started, (std::vector<std::string>{"switch", "logout", "switch"}));
}

// Records the pictures asked for and the widgets let go.
class RecordingUserImages final : public VantrelModules::PuzzleGame::MapStreaming::IUserImagesUpdater {
public:
    void UpdateUserImageWidget(VantrelModules::PuzzleGame::MapStreaming::IUserImageWidget& widget, const std::string& imageType,
                               const std::string& imageId, const std::optional<std::string>&) override {
        calls.push_back("update " + imageType + " " + imageId);
        // Remembered by address, so that the removal can be matched with the widget the picture
        // was asked for.
        asked = &widget;
    }
    void NotifyUserImageWidgetRemoved(VantrelModules::PuzzleGame::MapStreaming::IUserImageWidget& widget) override {
        // A separate text for the wrong widget makes a mix-up fail the comparison of the recorded
        // calls.
        calls.push_back(&widget == asked ? "removed" : "removed another");
    }
    std::vector<std::string> calls;
    VantrelModules::PuzzleGame::MapStreaming::IUserImageWidget* asked = nullptr;
};

TEST_F(AccountScreenTest, ThePopupShowsThePlayersPictureUntilItCloses) {
    auto images = std::make_shared<RecordingUserImages>();
    // A second factory over the same views and account; the fixture's own factory is built without
    // an image updater.
    Game::AccountViewControllerFactory withImages(views, account, flows, images);
    account->loggedIn = true;
    account->externalUserType = "google";
    account->externalUserId = "g-1";
    withImages.CreateAndInitialize();
    FakePopup& popup = *views->popups.back();
    // Asked for during creation, with the account's type and id, before any frame has passed.
    EXPECT_EQ(images->calls, std::vector<std::string>{"update google g-1"});
    EXPECT_EQ(images->asked, &popup.portrait);
    // Closing fires the popup's closed event, and the controller must let go of the widget in
    // response.
    popup.Close();
    EXPECT_EQ(images->calls, (std::vector<std::string>{"update google g-1", "removed"}));
}

// --- the shipped popup

class ShippedAccountPopupTest : public toolkit_test::ViewsTest {
protected:
    ShippedAccountPopupTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine::RegisterRenderingComponents(engine.registry());
        Game::RegisterAccountScreenComponents(engine.registry());
        UserImageWidgetExtension::Register(engine.registry());
    }
    // Runs before the base class is torn down, while the manager and the engine still exist. The
    // extra step lets the engine process what closing the views left to do.
    ~ShippedAccountPopupTest() override {
        manager->CloseAll();
        engine.Step(1.0f / 30.0f);
    }
    // False for a hidden part and also for a path that is not found. It reads the part's own flag,
    // so a hidden parent does not matter.
    static bool Shown(const engine::Component& owner, std::string_view path) {
        engine::Transform* part = owner.transform()->Find(path);
        return part && part->gameObject()->activeSelf();
    }
};

TEST_F(ShippedAccountPopupTest, ADetachedAccountShowsOnlySwitchAndAnAttachedOneSignOutAndDelete) {
    struct Case {
        const char* what;
        bool detached;
        bool google;
    } cases[] = {{"detached", true, false}, {"attached Google", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game::UIManagerAccountViewFactory factory(nullptr);
        // Cast to the concrete view because Shown needs a component with a transform, which the
        // interface does not offer.
        auto* popup = dynamic_cast<Game::MyAccountView*>(factory.CreateMyAccountView());
        // Turns whatever the console logged while loading into a failure. It comes before the null
        // check, which ends the test, so the cause is still printed when the popup is missing.
        for (const auto& entry : engine.console().entries()) ADD_FAILURE() << entry.text;
        ASSERT_NE(popup, nullptr);
        popup->ShowDetachedAccountState(c.detached);
        if (c.google) popup->ShowGoogleButton();
        else popup->HideProviderButtons();
        // A detached account gets the switch button and an attached one the other two, so the
        // three expectations follow from one flag.
        EXPECT_EQ(Shown(*popup, "SwitchAccountButton"), c.detached);
        EXPECT_EQ(Shown(*popup, "SignOutButton"), !c.detached);
        EXPECT_EQ(Shown(*popup, "DeleteAccountButton"), !c.detached);
        EXPECT_EQ(Shown(*popup, "GoogleMark"), c.google);
        EXPECT_FALSE(Shown(*popup, "AppleMark"));
        EXPECT_NE(popup->Portrait(), nullptr);
        // Removed at once, so the next case starts without this popup in the scene.
        engine.DestroyImmediate(popup->gameObject());
    }
    Game::UIManagerAccountViewFactory factory(nullptr);
    EXPECT_NE(factory.CreateDeleteAccountConfirmationView(), nullptr);
    EXPECT_NE(factory.CreateDeleteAccountResultView(), nullptr);
}

}  // namespace
}  // namespace account_screen_test
