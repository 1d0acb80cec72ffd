// The title screen's intro, its fast-forward and single reveal, play, sign-in and the quit question;
// the start screen flow around it.
#include "tests/game/screens/menus/MenuFakes.h"
#include "tests/ui/toolkit/ViewTestSupport.h"

#include "engine/device/Application.h"
#include "engine/device/Input.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "game/screens/menus/Dialogs.h"
#include "game/screens/menus/IntroView.h"
#include "game/screens/menus/StoredAudioManager.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace menus_test {
namespace {

using menus::IntroResult;
using menus::IntroView;
using VantrelModules::ViewTutorials::PlayButtonTutorialCondition;

// The title screen is tested at two levels. The first fixture builds an IntroView from bare
// objects and calls its appear and disappear steps directly, reading the order of work from the
// band's log and the outcome from the results it collects. The second shows the view through the
// view manager, which the back key's message box and the start screen flow need. The flow runs on
// a fiber that the tests step themselves, in turn with engine frames. Services have to be in place
// before the view appears or the flow starts.
class IntroViewTest : public MenusTest {
protected:
    IntroViewTest() {
        services.singingBand = band;
        // One object plays both band roles, so the title song it names here comes back in its own
        // log.
        services.bandDatabases = band;
        services.account = account;
        services.audio = audio;
        // Something must be playing beforehand, or the check that the intro stops the music would
        // prove nothing.
        audio->SetMusic("MapSong");
        // The height of 960 is what the band is later told to prepare its drop for.
        auto* element = MakeElement("Intro", {640, 960});
        view = element->gameObject()->AddComponent<IntroView>();
        view->logo = MakeWith<OmbrelUI::UISprite>("Logo", view->gameObject());
        view->button = Make("PlayButton", view->gameObject());
        view->logInButtonPivot = Make("SignIn", view->gameObject());
        // The view is not handed this object; it has to find the child by its name.
        Make("Band", view->gameObject());
        // Results are appended, so repeated taps show up as repeated entries.
        closed = view->ViewClosed().Subscribe([this](IntroResult result) { results.push_back(result); });
    }
    // The order matters: the first call hides the title and prepares the band, the second starts
    // the singing and the drop.
    void Appear() {
        view->ViewWillAppear();
        view->ViewDidAppear();
    }
    // Logo, play button, sign-in button.
    std::vector<bool> Shown() const {
        return {view->logo->gameObject()->activeSelf(), view->button->activeSelf(), view->logInButtonPivot->activeSelf()};
    }
    // The touch is queued before the frame, so the view can react to it within that one step.
    void Touch() {
        engine.input().AddTouch(engine::Touch{});
        engine.Step(kFrame);
    }

    // At this step the fake band's 2 s drop takes about 20 frames.
    static constexpr float kFrame = 0.1f;
    std::shared_ptr<FakeBand> band = std::make_shared<FakeBand>();
    std::shared_ptr<FakeAccount> account = std::make_shared<FakeAccount>();
    std::shared_ptr<menus::StoredAudioManager> audio =
        std::make_shared<menus::StoredAudioManager>(std::make_shared<engine::PlayerPrefsStore>());
    IntroView* view = nullptr;
    std::vector<IntroResult> results;
    // Declared after `results`, so it is destroyed before the vector its callback writes to.
    engine::Subscription closed;
};

TEST_F(IntroViewTest, TheBandDropsInOverTheTitleSongAndTheTitleShowsWhenItHasLanded) {
    // Called without ViewDidAppear, so the prepared state can be checked before the drop starts.
    view->ViewWillAppear();
    EXPECT_FALSE(audio->CurrentMusic().has_value()) << "the music stops";
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    // The whole log is compared, so an extra call or a changed order fails as well.
    EXPECT_EQ(band->log,
              (std::vector<std::string>{"StandAt anchor", "ConfigureSingers fixed", "SetMultiTrack TitleSong", "PrepareForDrop 960"}))
        << "the band stands on the title before its cats are chosen";
    EXPECT_EQ(view->bandAnchor.Get(), view->transform()->Find("Band"));

    view->ViewDidAppear();
    EXPECT_EQ(band->log.back(), "Drop");
    // Singing starts before the drop, and without looping: a loop would have added " loop" to the
    // entry.
    EXPECT_EQ(band->log[band->log.size() - 2], "StartSinging");
    Frames(10, kFrame);  // 1 s of the 2 s drop
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    // 25 frames in all, 2.5 s, take the view past the 2 s drop.
    Frames(15, kFrame);
    EXPECT_EQ(band->log.back(), "Landed");
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(view->Reveals(), 1);
    view->ViewDidDisappear();
    // The fake logs a null anchor as "root", so this shows the band being released from the
    // title's anchor.
    EXPECT_EQ(band->log.back(), "StandAt root") << "the band is put away with the title";
}

TEST_F(IntroViewTest, ATouchDuringTheDropRevealsTheTitleAtOnceAndOnlyOnce) {
    for (const bool cloudUser : {false, true}) {
        SCOPED_TRACE(cloudUser ? "with a cloud user" : "without a cloud user");
        account->validCloudUser = cloudUser;
        // Both rounds use the same view and its reveal count keeps growing, so each round compares
        // with its own starting value.
        const int before = view->Reveals();
        Appear();
        // The touch comes about 0.3 s into the 2 s drop.
        Frames(3, kFrame);
        Touch();
        // "Landed" is logged after the drop's wait, so the fast-forward must finish the coroutine;
        // dropping it would leave "Drop" as the last entry.
        EXPECT_EQ(band->log.back(), "Landed") << "the drop ran to its end within the frame";
        EXPECT_EQ(Shown(), (std::vector<bool>{true, true, !cloudUser}));
        // Three more chances for a second reveal follow: the time at which the drop would have
        // ended, another touch and the disappearance.
        Frames(30, kFrame);
        Touch();
        view->ViewDidDisappear();
        EXPECT_EQ(view->Reveals(), before + 1);
        EXPECT_EQ(Shown(), (std::vector<bool>{true, true, !cloudUser}));
    }
}

TEST_F(IntroViewTest, DisappearingMidDropRevealsOnceAndTheNextAppearancePlaysAgain) {
    Appear();
    Frames(3, kFrame);
    // Leaving early must still reveal the title, so its buttons are not left hidden by a drop that
    // was cut short.
    view->ViewDidDisappear();
    EXPECT_EQ(view->Reveals(), 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true}));

    // Changed between two appearances of one view, so the cloud user has to be asked for again
    // each time.
    account->validCloudUser = true;
    Appear();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
    Frames(25, kFrame);
    EXPECT_EQ(view->Reveals(), 2);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false})) << "a player with a cloud user never sees the sign-in button";
}

TEST_F(IntroViewTest, PlayAllowsTheTutorialOnEveryTapAndTheDeveloperButtonLeavesIt) {
    // The developer button goes first: after a normal play the flag would be on already, and this
    // check could not tell who had set it.
    Send(view, "StartGameDev");
    EXPECT_EQ(results, (std::vector<IntroResult>{IntroResult::PlayDeveloper}));
    EXPECT_FALSE(PlayButtonTutorialCondition::AllowTutorial());
    Send(view, "StartGame");
    Send(view, "StartGame");
    EXPECT_EQ(results, (std::vector<IntroResult>{IntroResult::PlayDeveloper, IntroResult::Play, IntroResult::Play}));
    EXPECT_TRUE(PlayButtonTutorialCondition::AllowTutorial());
    EXPECT_FALSE(view->IsClosing()) << "the view does not close itself";
}

TEST_F(IntroViewTest, SignInGivesTheRequestHoldBackWhileItAuthenticatesAndActsAsPlayOnSuccess) {
    for (const bool succeed : {true, false}) {
        SCOPED_TRACE(succeed ? "success" : "failure");
        results.clear();
        // The flag is static and the success round turns it on, so the failure round needs it
        // cleared.
        PlayButtonTutorialCondition::ResetForNewRun();
        // A fresh hold counts one hold already taken, so a release brings it to 0 and the matching
        // hold back to 1.
        auto hold = std::make_shared<CountingRequestHold>();
        auto authentication = std::make_shared<FakeAuthentication>();
        authentication->succeed = succeed;
        authentication->hold = hold;
        services.requestHold = hold;
        services.authentication = authentication;
        Appear();
        // The sign-in button appears with the title, so the drop has to be over before it can be
        // used.
        Frames(25, kFrame);
        ASSERT_TRUE(view->logInButtonPivot->activeSelf());

        Send(view, "ButtonSocialLoginInfoClicked");
        // Checked before any further frame: the tap itself releases the hold and then starts the
        // authentication, which saw 0 holds.
        EXPECT_EQ(authentication->heldDuring, (std::vector<int>{0}));
        EXPECT_TRUE(results.empty()) << "still authenticating";
        // Four frames cover the two that the fake authentication waits.
        Frames(4, kFrame);
        EXPECT_EQ(hold->held, 1);
        // The hold is taken back after a failure too; a missing "Hold" would leave requests
        // released for good.
        EXPECT_EQ(hold->log, (std::vector<std::string>{"Release", "Hold"}));
        // Success hides the button, while a failure leaves it for another try.
        EXPECT_EQ(view->logInButtonPivot->activeSelf(), !succeed);
        EXPECT_EQ(results, succeed ? std::vector<IntroResult>{IntroResult::Play} : std::vector<IntroResult>{});
        EXPECT_EQ(PlayButtonTutorialCondition::AllowTutorial(), succeed);
    }
}

// The title screen on the view manager: the back key's question, and the start screen flow.
class IntroOnScreenTest : public toolkit_test::ViewsTest {
protected:
    IntroOnScreenTest() {
        AddTemplate("MessageBoxView");
        AddTemplate("IntroView");
        auto settings = std::make_shared<OmbrelUI::UIProjectSettings>();
        // Links each view name to its type name and prefab path; the names are those of the two
        // templates added above.
        settings->settingsDataSerialized = R"({"ViewInfoByName": {
            "MessageBoxView": {"TypeName": "Glents.MessageBoxView", "AssetPath": "Assets/Resources/Views/MessageBoxView.prefab"},
            "IntroView": {"TypeName": "Glents.IntroView", "AssetPath": "Assets/Resources/Views/IntroView.prefab"}}})";
        // The settings are one shared instance, so they are installed before a test shows its
        // first view.
        OmbrelUI::UIProjectSettings::SetInstance(settings);
    }
    // Boxes that are closing are skipped, because one answered a moment ago may still exist. Null
    // means that no question is open.
    menus::MessageBoxView* OpenQuestion() const {
        for (auto* box : engine.FindObjectsOfType<menus::MessageBoxView>())
            if (!box->IsClosing()) return box;
        return nullptr;
    }

    widgets_test::ScopedWidgetState widgetState{engine};
    ScopedMenuState menuState{engine};
};

TEST_F(IntroOnScreenTest, TheBackKeyAsksBeforeQuittingAndOnlyQuitQuits) {
    auto intro = manager->ShowView<IntroView>();
    ASSERT_TRUE(intro);
    Frames(3);
    struct Case {
        const char* handler;
        bool quits;
    };
    // Cancel comes first: nothing here clears quitRequested, so after Quit a wrong quit on Cancel
    // would go unnoticed.
    for (const Case& c : {Case{"Button1Clicked", false}, Case{"Button0Clicked", true}}) {
        SCOPED_TRACE(c.handler);
        engine.input().TapKey(engine::KeyCode::Escape);
        Frames(3);
        menus::MessageBoxView* question = OpenQuestion();
        ASSERT_NE(question, nullptr);
        const auto& parameters = question->Parameters();
        // Asserted before the reads below, which would otherwise index past the end of a shorter
        // list.
        ASSERT_EQ(parameters.size(), 4u);
        EXPECT_EQ(std::any_cast<std::string>(parameters[0]), "Quit Game");
        EXPECT_EQ(std::any_cast<std::string>(parameters[1]), "Do you want to quit playing Fablewick?");
        EXPECT_EQ(std::any_cast<std::string>(parameters[2]), "Quit");
        EXPECT_EQ(std::any_cast<std::string>(parameters[3]), "Cancel");
        // Asking must not quit by itself; in the Cancel round this also holds after the answer.
        EXPECT_FALSE(engine.application().quitRequested);
        engine::SendMessage(question->gameObject(), c.handler, std::any(OmbrelUI::UIEvent{}));
        Frames(5);
        EXPECT_EQ(engine.application().quitRequested, c.quits);
    }
}

// Hands the screen to each pushed owner at once and records the changes.
class RecordingFullScreenManager : public screens::IFullScreenManager {
public:
    std::vector<std::string> log;
    // The three kinds of hook share one list, which is enough because these tests look at pushes
    // and pops.
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& PreChange() override { return hooks; }
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& PostChange() override { return hooks; }
    screens::IHookList<std::shared_ptr<screens::ChangeInfo>>& MidChange() override { return hooks; }
    const std::shared_ptr<screens::IFullScreenOwner>& Top() const override { return top; }
    // The owner is made top first, then its ScreenAcquired runs to its end, and after that
    // ScreenReady is called. A flow that shows its view in either step is therefore done with both
    // before Push returns.
    Fibers::Coroutine Push(std::shared_ptr<screens::IFullScreenOwner> c) override {
        log.push_back("Push");
        top = c;
        co_yield c->ScreenAcquired();
        c->ScreenReady();
    }
    // There is no stack underneath: a pop leaves no owner at all.
    Fibers::Coroutine Pop() override {
        log.push_back("Pop");
        top = nullptr;
        co_return;
    }
    void PushInstantly(std::shared_ptr<screens::IFullScreenOwner>) override {}
    void PopInstantly() override {}
    Fibers::Coroutine ChangeToSameScreen() override { co_return; }

private:
    screens::ChangeHookList hooks;
    std::shared_ptr<screens::IFullScreenOwner> top;
};

TEST_F(IntroOnScreenTest, TheStartScreenFlowShowsTheIntroOnItsScreenAndEndsOnEitherResult) {
    for (const IntroResult result : {IntroResult::Play, IntroResult::PlayDeveloper}) {
        SCOPED_TRACE(static_cast<int>(result));
        auto screens = std::make_shared<RecordingFullScreenManager>();
        menus::MenuServices::Current().fullScreenManager = screens;
        auto flow = std::make_shared<menus::StartScreenFlow>();
        Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
        fiber.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(flow));
        // The first step begins the push. The frames after it let the view manager work, and the
        // steps after those let the flow notice.
        fiber.Step();
        Frames(3);
        for (int i = 0; i < 3; ++i) fiber.Step();
        EXPECT_EQ(screens->log, (std::vector<std::string>{"Push"}));
        auto* intro = dynamic_cast<IntroView*>(manager->FindView(typeid(IntroView)));
        ASSERT_NE(intro, nullptr);
        // With the intro open and no result yet, the flow must still be waiting.
        EXPECT_FALSE(fiber.IsTerminated());

        engine::SendMessage(intro->gameObject(), result == IntroResult::Play ? "StartGame" : "StartGameDev", std::any(OmbrelUI::UIEvent{}));
        // A second tap changes nothing: the flow closes on the first.
        engine::SendMessage(intro->gameObject(), "StartGame", std::any(OmbrelUI::UIEvent{}));
        // Stops as soon as the fiber ends; three steps are the limit, so a flow that hangs fails
        // the next check.
        for (int i = 0; i < 3 && !fiber.IsTerminated(); ++i) fiber.Step();
        EXPECT_TRUE(fiber.IsTerminated());
        EXPECT_TRUE(flow->IsClosed());
        // A single "Pop" also shows that the second tap did not give the screen back twice.
        EXPECT_EQ(screens->log, (std::vector<std::string>{"Push", "Pop"}));
        // The view manager is shared by both rounds, so the old intro must be gone before the next
        // search by type.
        manager->CloseAll();
        Frames(5);
    }
}

// This fixture adds no view template of its own, unlike the on-screen one. The flow must then end
// by itself, with its push matched by a pop, or the screen would stay taken.
TEST_F(IntroViewTest, AStartScreenFlowThatCannotShowTheTitleScreenHandsTheScreenBackAtOnce) {
    auto screens = std::make_shared<RecordingFullScreenManager>();
    services.fullScreenManager = screens;
    Fibers::Fiber fiber(Fibers::FiberBucket::Manual);
    fiber.Start(std::static_pointer_cast<Fibers::IFiberRunnable>(std::make_shared<menus::StartScreenFlow>()));
    for (int i = 0; i < 3 && !fiber.IsTerminated(); ++i) fiber.Step();
    EXPECT_TRUE(fiber.IsTerminated());
    EXPECT_EQ(screens->log, (std::vector<std::string>{"Push", "Pop"}));
}

}  // namespace
}  // namespace menus_test
