// The game's review manager over the shipped templates of its three views, with a recording message
// box: the ask view's layouts and box, the reward once per device, the interaction logged, and the
// keyboard's text reaching the feedback.
#include "tests/game/sidefeatures/review/ReviewFakes.h"

#include "game/progression/liveops/liveversion/LiveVersionUpdateManager.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/sidefeatures/review/ReviewManager.h"
#include "game/sidefeatures/review/ReviewViews.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "runtime/config/configuration/ConfigurationRepository.h"
#include "runtime/config/configuration/ConfigurationTypeMap.h"
#include "core/reflection/Registry.h"
#include "services/economy/ports/InMemoryInventory.h"
#include "tests/game/screens/widgets/WidgetsTestSupport.h"
#include "tests/game/support/requests/SupportOverPeer.h"
#include "tests/ui/toolkit/ViewTestSupport.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/toolkit/widgets/input/KeyboardHandler.h"

namespace review_test {
namespace {

namespace parts = widgets::template_parts;
using VantrelModules::Review::AskForReviewView;
using VantrelModules::Review::FeedbackKeyboardView;
using VantrelModules::Review::ReviewConfig;
using VantrelModules::Review::ReviewManager;
using VantrelModules::Review::ReviewRewardView;

// Answers each box with the next scripted button (0 when none is left) and records its texts.
class RecordingMessageBox final : public VantrelModules::LiveVersion::IMessageBoxPrompt {
public:
    // One entry per box: title, text, button 0, button 1. A box with a single button has an empty
    // last text.
    std::vector<std::vector<std::string>> shown;
    std::vector<int> answers;
    // Button 0 is also the answer once the script has run out, so a test that sets no answers
    // presses Tell Us on the feedback question. The result is set before the coroutine ends, ready
    // for a caller that waits for it.
    Fibers::Coroutine ShowAndWait(std::string title, std::string text, std::string button0, std::string button1,
                                  Fibers::EnumeratorResult<int> closingResult) override {
        shown.push_back({title, text, button0, button1});
        closingResult.Set(answers.empty() ? 0 : answers.front());
        if (!answers.empty()) answers.erase(answers.begin());
        co_return;
    }
};

class ReviewViewsTest : public toolkit_test::ViewsTest {
protected:
    ReviewViewsTest() {
        // The templates come from the shipped data, so the path has to be set before a view is
        // shown.
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        // The view components and the configuration type are registered before Configure and Make
        // use them.
        VantrelModules::Review::RegisterReviewComponents(engine.registry());
        ReviewConfig::Describe(core::reflection::Registry::Current());
        Configure(1, 0, 0);
    }

    // Replaces the whole configuration with a single review section, under a version one higher
    // than before. A manager made earlier sees the new values through the shared repository.
    void Configure(int everyNthRun, int interval, int layout) {
        auto map = std::make_shared<VantrelModules::Configuration::ConfigurationTypeMap>();
        auto section = std::make_shared<ReviewConfig>();
        section->AskForReviewEveryNthRun = everyNthRun;
        section->AskForReviewMinInterval = interval;
        section->Layout = layout;
        map->Add(core::reflection::TypeOf<ReviewConfig>(), core::reflection::Value::From(section));
        configuration->Set({++version}, map);
    }

    // Leaves out requests and user by default, so there is no service to take feedback. Box,
    // inventory and lists stay in the fixture for the tests to read, and the callbacks point back
    // to it, so the manager must not outlive it.
    std::shared_ptr<ReviewManager> Make(std::shared_ptr<VantrelModules::UserSupport::ICloudRequestFactory> requests = nullptr,
                                        std::shared_ptr<VantrelModules::UserSupport::IUser> user = nullptr) {
        ReviewManager::Extras extras;
        extras.device.bundleVersion = [] { return std::string("7"); };
        extras.device.bundleIdentifier = [] { return std::string("com.example.fablewick"); };
        extras.device.openUrl = [this](const std::string& url) { opened.push_back(url); };
        extras.messageBox = messageBox;
        extras.inventory = inventory;
        extras.logReviewViewInteraction = [this](bool didReview, bool askAgain) { logged.push_back({didReview, askAgain}); };
        // The shared pointer does not own the view manager, which belongs to the fixture; the
        // empty deleter keeps it from being deleted here.
        std::shared_ptr<OmbrelUI::IUIViewManager> views(manager, [](auto*) {});
        return std::make_shared<ReviewManager>(configuration, views, std::move(user), std::move(requests), extras);
    }

    // Null when no view of the class is found, so it also serves as the test for whether the view
    // is up.
    template <class View>
    View* Shown() {
        return dynamic_cast<View*>(manager->FindView(typeid(View)));
    }
    // Frames until the view of that class shows, at most two seconds.
    template <class View>
    View* WaitFor(widgets_test::Driven& run) {
        // Checked before each frame, so a view that is already up costs none. If the 120 frames
        // run out the result is null, which callers assert on before using the view.
        for (int i = 0; i < 120 && !Shown<View>(); ++i) run.RunFrames(engine, 1);
        return Shown<View>();
    }
    // Presses the child button of that name by calling OnClick directly, with no pointer event. A
    // failed ASSERT_NE returns only from this helper, and the test goes on.
    static void Click(const engine::Component& view, std::string_view button) {
        OmbrelUI::UIButton* found = parts::ChildComponent<OmbrelUI::UIButton>(view, button);
        ASSERT_NE(found, nullptr) << button;
        found->OnClick();
    }
    static void SetStoredReward(bool got) { VantrelPrefStore::SetBool(ReviewManager::PREFS_GOT_REWARD, got); }

    widgets_test::ScopedWidgetState widgetState{engine};
    // Member initializers finish before the constructor body runs, so Configure there already
    // finds the repository and version 0, and the first configuration it sets is version 1.
    std::shared_ptr<VantrelModules::Configuration::ConfigurationRepository> configuration =
        std::make_shared<VantrelModules::Configuration::ConfigurationRepository>();
    std::shared_ptr<RecordingMessageBox> messageBox = std::make_shared<RecordingMessageBox>();
    std::shared_ptr<economy::InMemoryInventory> inventory = std::make_shared<economy::InMemoryInventory>();
    std::vector<std::string> opened;
    std::vector<std::pair<bool, bool>> logged;
    int version = 0;
};

TEST_F(ReviewViewsTest, TheAskViewShowsTheConfiguredLayoutWithTheBoxOff) {
    // Layout 0 picks the acceptance layout; 1 and 2 both show the other one, and one of the two is
    // active at a time.
    for (const int layout : {0, 1, 2}) {
        SCOPED_TRACE(layout);
        Configure(1, 0, layout);
        auto review = Make();
        // The last round closed with the box ticked, which stored false; without this the next run
        // would not ask.
        VantrelPrefStore::SetBool(ReviewManagerBase::PREFS_SHOULD_ASK_AGAIN, true);
        widgets_test::Driven run(review->MarkRun(nullptr));
        AskForReviewView* view = WaitFor<AskForReviewView>(run);
        ASSERT_NE(view, nullptr) << "no shipped template";
        EXPECT_EQ(view->layoutAcceptanceReview->activeSelf(), layout == 0);
        EXPECT_EQ(view->layoutAskForReview->activeSelf(), layout != 0);
        EXPECT_FALSE(view->CheckBox());
        Click(*view, "CheckBox");
        EXPECT_TRUE(view->CheckBox());
        Click(*view, "DismissButton");
        // Two seconds of frames let the view close and MarkRun end.
        run.RunFrames(engine, 120);
        EXPECT_FALSE(run.Running());
        EXPECT_FALSE(ReviewFixture::ShouldAskAgain()) << "closed with the box ticked";
    }
    // The second value is true although the stored choice is now not to ask again; the box was
    // ticked in each round. It must not be read as ShouldAskAgain.
    EXPECT_EQ(logged, (std::vector<std::pair<bool, bool>>{{false, true}, {false, true}, {false, true}}));
}

TEST_F(ReviewViewsTest, FiveStarsOpenTheStoreAndTheRewardGrantsFiveCoinsOncePerDevice) {
    auto review = Make();
    widgets_test::Driven run(review->MarkRun(nullptr));
    AskForReviewView* ask = WaitFor<AskForReviewView>(run);
    ASSERT_NE(ask, nullptr);
    Click(*ask, "CheckBox");
    Click(*ask, "FiveStarsButton");
    ReviewRewardView* reward = WaitFor<ReviewRewardView>(run);
    ASSERT_NE(reward, nullptr) << "no shipped template";
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.example.fablewick"}) << "the box does not stop the store";
    EXPECT_EQ(logged, (std::vector<std::pair<bool, bool>>{{true, true}}));
    ASSERT_TRUE(reward->coinText);
    EXPECT_EQ(reward->coinText->Text(), "5 Coins");
    Click(*reward, "RateNowButton");
    // Pressed again before a frame has run, so the view has had no frame in which to close between
    // the taps.
    Click(*reward, "RateNowButton");
    run.RunFrames(engine, 60 * 5);
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(inventory->Coins(), 5) << "a second tap grants nothing more";
    // A flag left set would keep input off after the reward has ended.
    EXPECT_FALSE(OmbrelUI::UICamera::InputDisabled());

    // Asked again (a new version), five stars again: the store, but no second reward.
    VantrelPrefStore::SetBool(ReviewManagerBase::PREFS_SHOULD_ASK_AGAIN, true);
    widgets_test::Driven again(review->MarkRun(nullptr));
    ask = WaitFor<AskForReviewView>(again);
    ASSERT_NE(ask, nullptr);
    Click(*ask, "FiveStarsButton");
    // No button is pressed after the five stars, so the run can end only if no reward view is
    // waiting for one.
    again.RunFrames(engine, 120);
    EXPECT_FALSE(again.Running());
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(inventory->Coins(), 5);
}

TEST_F(ReviewViewsTest, ClosingTheRewardWithRateLaterUsesItUp) {
    auto review = Make();
    widgets_test::Driven run(review->MarkRun(nullptr));
    ASSERT_NE(WaitFor<AskForReviewView>(run), nullptr);
    Click(*Shown<AskForReviewView>(), "FiveStarsButton");
    ReviewRewardView* reward = WaitFor<ReviewRewardView>(run);
    ASSERT_NE(reward, nullptr);
    Click(*reward, "RateLaterButton");
    run.RunFrames(engine, 120);
    EXPECT_FALSE(run.Running());
    EXPECT_EQ(inventory->Coins(), 0);
    // The entry is written on Rate Later too, so the reward is spent although no coin was granted.
    EXPECT_TRUE(VantrelPrefStore::GetBool(ReviewManager::PREFS_GOT_REWARD, false));
}

TEST_F(ReviewViewsTest, FourOrFewerAsksForFeedbackThroughTheKeyboardAndToldWhenItIsNotSent) {
    auto review = Make();
    widgets_test::Driven run(review->MarkRun(nullptr));
    ASSERT_NE(WaitFor<AskForReviewView>(run), nullptr);
    Click(*Shown<AskForReviewView>(), "FourOrLessButton");
    FeedbackKeyboardView* keyboardView = WaitFor<FeedbackKeyboardView>(run);
    ASSERT_NE(keyboardView, nullptr) << "no shipped template";
    // The view can be found before its keyboard exists; two more frames let it open.
    run.RunFrames(engine, 2);
    auto keyboard = engine::TouchScreenKeyboard::State().current;
    ASSERT_TRUE(keyboard) << "the keyboard opens once the view has appeared";
    EXPECT_EQ(keyboard->text(), "");
    keyboard->Type("More levels");
    keyboard->PressDone();
    run.RunFrames(engine, 120);
    EXPECT_FALSE(run.Running());
    // One box asks the question, the other reports the outcome; the text itself is typed in the
    // keyboard view, not in a box.
    ASSERT_EQ(messageBox->shown.size(), 2u);
    EXPECT_EQ(messageBox->shown[0], (std::vector<std::string>{"Feedback", "We want to hear from you. What would it take to make Fablewick a 5 Star game?",
                                                              "Tell Us", "Not Now"}));
    EXPECT_EQ(messageBox->shown[1],
              (std::vector<std::string>{"Feedback", "Your feedback could not be sent. Please try again later.", "Ok", ""}))
        << "no support service to take it";
    EXPECT_TRUE(opened.empty());
}

// The game web service on the loopback, with the support records, for the keyboard's feedback.
struct SupportPeer {
    // The order matters: the model types are registered before requests use them, the service is
    // attached before the peer starts, and the core is made after Start because it takes the
    // peer's BaseUrl. The factory is built on the core, so it comes last.
    explicit SupportPeer(engine::Engine& engine) {
        ::JsonSerializer::Reset();
        VantrelModules::UserSupport::RegisterSupportModelTypes(core::reflection::Registry::Current());
        VantrelModules::VantrelCloud::Api::RegisterWebRecordsTypes(core::reflection::Registry::Current());
        engine.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        service->ServeOn(peer);
        peer.Start(0);
        // The service files messages under this id, and the test reads them back with the same
        // one.
        fakes.installId->Set("install-1");
        core = webrequest_test::MakeCoreOverPeer(peer.BaseUrl(), fakes);
        factory = std::make_shared<VantrelModules::UserSupport::CloudRequestFactory>(
            std::make_shared<VantrelModules::UserSupport::NullConversations>(), std::make_shared<VantrelModules::VantrelCloud::Api::RequestFactory>(core));
    }
    ~SupportPeer() {
        // The service replies on its own thread, so the peer stops before the members are
        // destroyed.
        peer.Stop();
        ::JsonSerializer::Reset();
    }
    peers::GameWebServicePeer peer{webrequest_test::kSharedSecret};
    std::shared_ptr<peers::UserSupportService> service = std::make_shared<peers::UserSupportService>();
    webrequest_test::CoreOverPeerFakes fakes;
    std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::RequestInterception::CloudRequestRunnerInterceptor> core;
    std::shared_ptr<VantrelModules::UserSupport::CloudRequestFactory> factory;
};

TEST_F(ReviewViewsTest, TheKeyboardsTextReachesSupportWithTheReviewContextAndIsThanked) {
    // Declared first so that it is destroyed last, after the manager that was given its factory
    // and the run that talks to its peer.
    SupportPeer support(engine);
    auto review = Make(support.factory, std::make_shared<support_cloud_test::FixedUser>());
    widgets_test::Driven run(review->MarkRun(nullptr));
    ASSERT_NE(WaitFor<AskForReviewView>(run), nullptr);
    Click(*Shown<AskForReviewView>(), "FourOrLessButton");
    ASSERT_NE(WaitFor<FeedbackKeyboardView>(run), nullptr);
    run.RunFrames(engine, 2);
    auto keyboard = engine::TouchScreenKeyboard::State().current;
    ASSERT_TRUE(keyboard);
    keyboard->Type("Add more cats");
    keyboard->PressDone();
    // The reply comes on the service's thread: frames with a little real time between them.
    for (int i = 0; i < 20000 && run.Running(); ++i) {
        run.RunFrames(engine, 1);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // A run cut off by the limit ends the test here, before the message and the boxes are read.
    ASSERT_FALSE(run.Running());
    const auto messages = support.service->Messages("install-1");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->getString("body"), "Add more cats");
    EXPECT_EQ(messages[0]->getString("context"), "review");
    EXPECT_EQ(messages[0]->getString("senderName"), "Ann");
    ASSERT_EQ(messageBox->shown.size(), 2u);
    EXPECT_EQ(messageBox->shown[1], (std::vector<std::string>{"Thank you!", "Thank you for your feedback!", "Ok", ""}));
}

TEST_F(ReviewViewsTest, AConfigurationUpdateIsReadByTheRunningManager) {
    Configure(-1, 0, 0);
    // Made once, before the second Configure, so the new values have to reach this same manager.
    // Going from -1 to 4 also turns asking on, since a negative N never asks.
    auto review = Make();
    EXPECT_EQ(review->AskEveryNthRun(), -1);
    Configure(4, 30, 1);
    EXPECT_EQ(review->AskEveryNthRun(), 4);
    EXPECT_EQ(review->MinIntervalSeconds(), 30);
    EXPECT_EQ(review->Layout(), 1);
}

}  // namespace
}  // namespace review_test
