// The game's side of the mediation: its settings from the section, the loading view, the settings
// entry's button and the simulated providers with their placeholder views.
#include <gtest/gtest.h>

#include "core/fibers/Fiber.h"
#include "engine/device/Application.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ads/mediation/EditorAdSimulators.h"
#include "game/ads/mediation/IronsourceMediationClientSystemBuilder.h"
#include "game/ads/mediation/SettingsViewPersonalizedAds.h"
#include "game/boot/glue/GlueSections.h"
#include "game/boot/glue/ModuleProviders.h"
#include "core/reflection/Constants.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/ads/mediation/PersonalizedAdsFormController.h"
#include "services/device/info/SystemInfo.h"
#include "tests/ui/viewframework/RecordingViewPresentation.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/SharedViewControllers.h"

namespace mediation_client_test {
namespace {

namespace FIM = Fablewick::IronsourceMediation;
namespace IM = VantrelModules::IronsourceMediation;
using runtime::util::DateTime;

// Holds the time still until a test assigns `now`; the simulator tests move it on by hand in
// `Frame`, so a countdown depends on the frames a test runs and not on how fast the machine is.
class Clock final : public VantrelModules::RuntimeTools::IVantrelDateTime {
public:
    DateTime UtcNow() const override { return now; }
    DateTime now = DateTime(2024, 3, 5, 10, 0, 0, runtime::util::DateTimeKind::Utc);
};

// Plays both roles the settings service needs: the factory and the repository it hands out are
// this one object. A test changes `section` and the next `GetConfig` call sees it.
class Section final : public VantrelModules::Configuration::IConfigurationGetterFactory,
                      public VantrelModules::Configuration::IConfigurationRepositoryGetter {
public:
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> RepositoryGetter() override {
        // An aliasing pointer with an empty owner: it points at this object but keeps nothing
        // alive, and destroying it deletes nothing. The fixture's `section` member is the real
        // owner and must outlive each getter handed out here.
        return std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter>(std::shared_ptr<void>(), this);
    }
    core::reflection::Value GetConfig(const core::reflection::TypeInfo* sectionClass) override {
        // An empty value stands for both "no section" and "some other section was asked for", so a
        // caller that asks with the wrong type sees the same as a missing configuration.
        if (!section || sectionClass != core::reflection::TypeOf<Fablewick::IronsourceConfig>()) return {};
        return core::reflection::Value::From(section);
    }
    // Null until `Read` fills it. Setting it back to null is how a test takes the section away.
    std::shared_ptr<Fablewick::IronsourceConfig> section;
};

class DeviceInfo final : public VantrelModules::SystemInfoHelperModule::SystemInfo {
public:
    std::string GetDeviceId() override { return "device-3"; }
};

class ClientTest : public ::testing::Test {
public:
    // The section types are described into the scoped registry before any test body can decode
    // JSON through `Read`, and the component types are registered before any game object is made.
    ClientTest() {
        Fablewick::DescribeGlueSections(types.Get());
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        FIM::RegisterAdsMediationComponents(engine.registry());
    }
    // Clears the serializer's static state between tests. The body of a destructor runs before the
    // members go, so the scoped type registry is still in place at this point.
    ~ClientTest() override { JsonSerializer::Reset(); }
    // Replaces the whole section with a newly decoded one; nothing of an earlier `Read` is merged
    // in.
    void Read(const std::string& json) { section->section = JsonSerializer::Decode<std::shared_ptr<Fablewick::IronsourceConfig>>(json); }
    // Builds a new service on each call, so the result reflects the section as it is now, and a
    // test may change the section and simply call this again. No device info is passed; the test
    // of the user id builds its own service for that.
    std::shared_ptr<IM::IronsourceData> Data() { return FIM::IronsourceDataInitializationService(section, nullptr).GetIronsourceData(); }

    // Declared first and so destroyed last: the engine and the decoded section go while their type
    // descriptions still exist.
    core::reflection::ScopedRegistry types;
    engine::Engine engine;
    std::shared_ptr<Section> section = std::make_shared<Section>();
    std::shared_ptr<viewframework_test::RecordingViewPresentation> presentation = std::make_shared<viewframework_test::RecordingViewPresentation>();
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
};

// "OutOfMoves" is listed twice to pin down which entry is taken, and "InLevel" is not listed at
// all, so it has to fall back to the entry whose context is "Default" and gives "rv_default". The
// two priorities differ, 3 and 4, so that swapping them would be noticed.
TEST_F(ClientTest, TheSettingsComeFromTheSectionsKeys) {
    Read(R"({"interstitialConfig": {"enabled": true, "adUnit": "is_map", "priority": 3},
             "rewardedVideoConfig": {"enabled": true, "priority": 4, "adUnitConfig": [
                 {"context": "OutOfMoves", "adUnit": "rv_moves"}, {"context": "Default", "adUnit": "rv_default"},
                 {"context": "OutOfMoves", "adUnit": "rv_second"}]}})");
    const auto data = Data();
    EXPECT_EQ(data->appKey, ::Constants::IRONSOURCE_APP_KEY);
    EXPECT_EQ(data->rewardedVideoLoadMode, IM::RewardedVideoLoadMode::Auto);
    EXPECT_EQ(data->interstitialPlacementName, "is_map");
    EXPECT_EQ(data->interstitialAdPriority, 3);
    EXPECT_EQ(data->rewardedVideoAdPriority, 4);
    EXPECT_EQ(data->GetRewardedVideoPlacementFor("OutOfMoves"), "rv_moves") << "the first entry of a placement wins";
    EXPECT_EQ(data->GetRewardedVideoPlacementFor("InLevel"), "rv_default");
    // The same section read with a device info: the user id is the device's id, unchanged.
    EXPECT_EQ(FIM::IronsourceDataInitializationService(section, std::make_shared<DeviceInfo>()).GetIronsourceData()->userId, "device-3");
}

TEST_F(ClientTest, AnInterstitialPartWithoutAdUnitShowsWithoutAPlacementAndNoSectionReadsEmpty) {
    Read(R"({"interstitialConfig": {"enabled": true}, "rewardedVideoConfig": {"enabled": true}})");
    EXPECT_EQ(Data()->interstitialPlacementName, "");
    // Taking the section away after a successful read shows that the defaults come from a missing
    // section, not from a service that was never used.
    section->section = nullptr;
    const auto data = Data();
    EXPECT_EQ(data->interstitialPlacementName, "");
    EXPECT_EQ(data->rewardedVideoAdPriority, 0);
    // With no ad unit list to search, the answer is the literal name "Default". In the previous
    // test the same fallback gave "rv_default", because there the list had an entry for that
    // context.
    EXPECT_EQ(data->GetRewardedVideoPlacementFor("OutOfMoves"), "Default");
}

// Notes each message and counts the closes, so a test can tell a close that was passed on from one
// that was held back.
class Spinner final : public VantrelModules::OmbrelUi::SharedViewControllers::ISpinnerViewController {
public:
    OmbrelUI::IUIView* ShowSpinnerView(const std::optional<std::string>& message) override {
        messages.push_back(message.value_or("<none>"));
        // A non-null handle and nothing more. This object is not a view, so no one may call
        // through the pointer; `CloseSpinnerView` here ignores what it is given.
        return reinterpret_cast<OmbrelUI::IUIView*>(this);
    }
    void CloseSpinnerView(OmbrelUI::IUIView*) override { ++closes; }
    std::vector<std::string> messages;
    int closes = 0;
};

// The loading view has to remember whether it has a spinner open. Closing before any show passes
// nothing on, and of the two closes after the show only the first one reaches the spinner, hence
// one close in total.
TEST_F(ClientTest, TheLoadingViewIsTheSpinnerAndClosesOnlyWhatItShowed) {
    auto spinner = std::make_shared<Spinner>();
    FIM::IronsourceLoadingView view(spinner);
    view.CloseLoadingView();
    EXPECT_EQ(spinner->closes, 0);
    view.ShowLoadingView();
    view.CloseLoadingView();
    view.CloseLoadingView();
    EXPECT_EQ(spinner->messages, (std::vector<std::string>{"Please wait"}));
    EXPECT_EQ(spinner->closes, 1);
}

// A consent form whose flow never finishes by itself, so that the end of a flow can only come from
// whoever runs it.
class FormController final : public IM::IPersonalizedAdsFormController {
public:
    Fibers::Coroutine ShowForm() override {
        ++flows;
        std::function<void()> ended = [this] { ++ended_; };
        // Hands the fiber a callback to run when it ends, before the endless wait starts. `ended_`
        // therefore counts flows that were stopped, while `flows` counts those that were started.
        co_yield Fibers::Fiber::OnExit(std::move(ended));
        // Yields for ever; the coroutine has no normal way out.
        for (;;) co_yield nullptr;
    }
    bool HasShownFormBefore() override { return shownBefore; }
    bool ShouldShowForm() override { return true; }
    bool HasConsent() override { return false; }
    engine::EventView<bool> ConsentChanged() override { return changed; }
    bool shownBefore = false;
    int flows = 0, ended_ = 0;
    engine::Event<bool> changed;
};

TEST_F(ClientTest, TheSettingsButtonShowsOnceTheFormWasShownAndRestartsTheFlow) {
    auto form = std::make_shared<FormController>();
    FIM::SettingsViewPersonalizedAdsController controller(form);
    // Builds a settings screen with its root switched off, adds the button and the component, and
    // switches the root on last. The entry so becomes active with its button already below it,
    // under the name it is known by. Each call makes a separate screen.
    auto make = [&] {
        engine::GameObject* root = engine.CreateGameObject("Settings");
        root->SetActive(false);
        engine::GameObject* button = engine.CreateGameObject(FIM::SettingsViewPersonalizedAds::kButtonName);
        button->transform()->SetParent(root->transform());
        auto* entry = root->AddComponent<FIM::SettingsViewPersonalizedAds>();
        root->SetActive(true);
        return std::pair{entry, button};
    };
    auto [hidden, hiddenButton] = make();
    EXPECT_FALSE(hiddenButton->activeSelf()) << "never shown before";

    // Set before the second screen is made, since the button's visibility is checked on a screen
    // that came up after the form had been shown.
    form->shownBefore = true;
    auto [entry, button] = make();
    EXPECT_TRUE(button->activeSelf());
    entry->PersonalizedAdsClicked();
    EXPECT_TRUE(entry->IsFormFlowRunning());
    // The second click does not wait for the running flow and is not ignored: it stops that flow
    // and starts another. That leaves two flows started, one ended and one still running.
    entry->PersonalizedAdsClicked();
    EXPECT_EQ(form->flows, 2);
    EXPECT_EQ(form->ended_, 1) << "the first flow ended";
}

TEST_F(ClientTest, BothSimulatedProvidersHavePriorityTwoAndAreAvailable) {
    // One factory serves both providers, so they share the presentation and the clock.
    auto factory = std::make_shared<FIM::EditorViewControllerFactory>(presentation, std::make_shared<FIM::AssetModel>(), clock);
    FIM::EditorInterstitialProvider interstitials(factory);
    FIM::EditorRewardedVideoProvider videos(factory);
    EXPECT_EQ(interstitials.Priority(), 2);
    EXPECT_EQ(videos.Priority(), 2);
    EXPECT_TRUE(videos.IsVideoAvailableForContext("OutOfMoves"));
    EXPECT_TRUE(videos.IsVideoAvailableForContext("Anything"));
    EXPECT_TRUE(videos.AreVideosEnabled());
    EXPECT_TRUE(interstitials.IsInterstitialAvailable());
    EXPECT_TRUE(interstitials.IsRequestingInterstitial());
    // Availability of the interstitial can be switched by hand; before this call it was available
    // without any request having been made.
    interstitials.SetInterstitialAvailable(false);
    EXPECT_FALSE(interstitials.IsInterstitialAvailable());
}

// Drives a coroutine by hand, one step per call, so a test decides exactly when the shown ad moves
// on.
struct ManualFiber {
    // The first step is taken here, so whatever the coroutine does before its first yield, such as
    // showing its view, has happened once the object exists.
    explicit ManualFiber(Fibers::Coroutine code) : fiber(std::move(code), Fibers::FiberBucket::Manual) { fiber.Step(); }
    void Step() {
        // Stepping after the end is ignored, which lets a test keep calling `Frame` without
        // checking whether the show is over.
        if (!fiber.IsTerminated()) fiber.Step();
    }
    bool Done() const { return fiber.IsTerminated(); }
    Fibers::Fiber fiber;
};

// Adds to the client fixture a view factory on the recording presentation and the manual clock,
// along with the notes the callbacks write.
class SimulatorTest : public ClientTest {
public:
    // The first recorded call is the one that showed the view, and it stays first when a close is
    // recorded behind it. Gives null when nothing was shown or when the view is of another type,
    // so a test checks the result before using it.
    FIM::EditorRewardedVideoView* ShownVideoView() {
        if (presentation->calls.empty()) return nullptr;
        return dynamic_cast<FIM::EditorRewardedVideoView*>(presentation->calls.front().view);
    }
    // A frame of a second's tenth.
    void Frame(ManualFiber& show) {
        // The clock moves first, so that the views updated by the engine and then the show itself
        // both see the new time within the same frame.
        clock->now = clock->now.AddSeconds(0.1);
        engine.Step();
        show.Step();
    }
    std::shared_ptr<FIM::EditorViewControllerFactory> factory =
        std::make_shared<FIM::EditorViewControllerFactory>(presentation, std::make_shared<FIM::AssetModel>(), clock);
    std::vector<VantrelModules::Ads::VideoCompletedParameters> completed;
    int started = 0;
};

TEST_F(SimulatorTest, TheVideoCountsDownFromFiveAndCompletesOnceItRanOut) {
    FIM::EditorRewardedVideoProvider provider(factory);
    // `ManualFiber` has already taken the first step when this line is done, which is why the view
    // can be looked up right below.
    ManualFiber show(provider.ShowVideo("OutOfMoves", [&] { ++started; }, [&](auto p) { completed.push_back(p); }));
    FIM::EditorRewardedVideoView* view = ShownVideoView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->timeLabel);
    // Three frames are 0.3 s, which leaves about 4.7 s, and the label still reads "5".
    for (int i = 0; i < 3; ++i) Frame(show);
    EXPECT_EQ(view->timeLabel->Text(), "5");
    EXPECT_TRUE(view->timeLabel->gameObject()->activeSelf());
    // Fifty more frames bring the total to 53, or 5.3 s: past the five seconds, with some room for
    // the rounding of the 0.1 s steps.
    for (int i = 0; i < 50; ++i) Frame(show);
    EXPECT_FALSE(view->timeLabel->gameObject()->activeSelf()) << "hidden once five seconds passed";
    EXPECT_FALSE(show.Done()) << "stays until closed";
    // `OnExit` only marks the view as left; the show notices on its next step, so one more frame
    // is needed before it is done.
    view->OnExit();
    Frame(show);
    ASSERT_TRUE(show.Done());
    EXPECT_EQ(started, 1);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_TRUE(completed[0].didComplete);
    EXPECT_EQ(completed[0].forceCloseReason, "");
    // Two calls in all: the show and then an animated close. A second close or a second view would
    // change the count.
    ASSERT_EQ(presentation->calls.size(), 2u);
    EXPECT_EQ(presentation->calls[1].what, "Close");
    EXPECT_TRUE(presentation->calls[1].animate);
}

TEST_F(SimulatorTest, AVideoClosedEarlyGivesNoCallback) {
    FIM::EditorRewardedVideoProvider provider(factory);
    ManualFiber show(provider.ShowVideo("OutOfMoves", [&] { ++started; }, [&](auto p) { completed.push_back(p); }));
    // Ten frames are one second, so about four seconds are left when the video is closed. The
    // start has been reported by then, but the completion callback stays silent altogether; it is
    // not called with a negative result.
    for (int i = 0; i < 10; ++i) Frame(show);
    ShownVideoView()->OnExit();
    Frame(show);
    EXPECT_TRUE(show.Done());
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(completed.empty());
}

// A video that is over at once with a result chosen by the test. As it never plays, the provider
// has nothing to wait for and the whole show fits into the first step.
class ScriptedVideoController final : public FIM::IRewardedVideoViewController {
public:
    bool IsVideoPlaying() const override { return false; }
    void ShowView() override {}
    FIM::ShowRewardedVideoResult GetRewardedVideoResult() const override { return result; }
    FIM::ShowRewardedVideoResult result;
};

class ScriptedFactory final : public FIM::IViewControllerFactory {
public:
    // Hands out the same controller each time, so the result a test put on `video` beforehand is
    // the one the provider reads.
    std::shared_ptr<FIM::IRewardedVideoViewController> CreateRewardedVideoViewController() override { return video; }
    std::shared_ptr<FIM::IInterstitialViewController> CreateInterstitialViewController() override { return nullptr; }
    std::shared_ptr<ScriptedVideoController> video = std::make_shared<ScriptedVideoController>();
};

TEST_F(SimulatorTest, AResultTurnsIntoTheCompletion) {
    struct Case {
        const char* what;
        // Its three flags stand, in order, for shown, aborted and closed by force, as the names of
        // the cases spell out.
        FIM::ShowRewardedVideoResult result;
        bool calls, didComplete;
        const char* reason;
    };
    // A video that was not shown makes no callback at all. An aborted one does make the callback,
    // but with `didComplete` false, and a forced close still counts as completed and is told apart
    // only by its reason.
    const Case cases[] = {
        {"not shown", {false, false, false}, false, false, ""},
        {"shown", {true, false, false}, true, true, ""},
        {"aborted", {true, true, false}, true, false, ""},
        {"closed by force", {true, false, true}, true, true, "xpromo-auto"},
    };
    for (const Case& c : cases) {
        auto scripted = std::make_shared<ScriptedFactory>();
        scripted->video->result = c.result;
        FIM::EditorRewardedVideoProvider provider(scripted);
        completed.clear();
        // Passes an empty start callback, so the show must also get by without one.
        ManualFiber show(provider.ShowVideo("OutOfMoves", {}, [&](auto p) { completed.push_back(p); }));
        // Done without a single `Frame`, because the scripted video is not playing when the
        // provider first looks.
        ASSERT_TRUE(show.Done()) << c.what;
        ASSERT_EQ(completed.size(), c.calls ? 1u : 0u) << c.what;
        // With no callback there is no first entry, and the checks below would read past the end
        // of the list.
        if (!c.calls) continue;
        EXPECT_EQ(completed[0].didComplete, c.didComplete) << c.what;
        EXPECT_EQ(completed[0].forceCloseReason, c.reason) << c.what;
    }
}

TEST_F(SimulatorTest, TheInterstitialStaysUntilItsExitButtonAndCompletesWithoutForce) {
    FIM::EditorInterstitialProvider provider(factory);
    std::vector<bool> forced;
    ManualFiber show(provider.ShowInterstitial([&] { ++started; }, [&](VantrelModules::Ads::InterstitialCompletedParameters p) {
        forced.push_back(p.didForceClose);
    }));
    EXPECT_EQ(started, 1);
    // A hundred frames are ten seconds. Unlike the rewarded video's label, nothing here runs out,
    // so the show is still waiting.
    for (int i = 0; i < 100; ++i) Frame(show);
    EXPECT_FALSE(show.Done());
    ASSERT_FALSE(presentation->calls.empty());
    auto* view = dynamic_cast<FIM::EditorInterstitialView*>(presentation->calls.front().view);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->transform()->Find("ExitButton"), nullptr);
    view->OnExit();
    Frame(show);
    EXPECT_TRUE(show.Done());
    // Compares the whole list, so it also proves that the completion came exactly once.
    EXPECT_EQ(forced, (std::vector<bool>{false}));
}

}  // namespace
}  // namespace mediation_client_test

namespace {

// The test keeps the pointer and changes the section under providers that already exist, so a
// provider that remembered its first answer would fail.
class HeldMediationSection final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<Fablewick::IronsourceConfig> {
public:
    std::shared_ptr<Fablewick::IronsourceConfig> Get() override { return section; }
    std::shared_ptr<Fablewick::IronsourceConfig> section;
};

// Walks from no section, through a section without the interstitial part and a part with its
// default switch, to the switch being on. Each stage before the last must answer no without
// touching what is not there.
TEST(InterstitialSwitchTest, TheMapShowsInterstitialsOnlyWhileTheSectionSwitchesThemOn) {
    auto held = std::make_shared<HeldMediationSection>();
    Fablewick::IronsourceMediation::InterstitialAvailabilityProvider interstitials(held);
    Fablewick::ExternalAdsAvailabilityProvider videos(held);
    EXPECT_FALSE(interstitials.AreInterstitialsEnabled()) << "no section";
    EXPECT_FALSE(videos.AreAdsEnabled()) << "no section";
    held->section = std::make_shared<Fablewick::IronsourceConfig>();
    // Set to null explicitly, so the stage does not depend on what a new section starts with.
    held->section->InterstitialConfig = nullptr;
    EXPECT_FALSE(interstitials.AreInterstitialsEnabled()) << "no interstitial part";
    held->section->InterstitialConfig = std::make_shared<Fablewick::InterstitialSettings>();
    EXPECT_FALSE(interstitials.AreInterstitialsEnabled());
    held->section->InterstitialConfig->Enabled = true;
    EXPECT_TRUE(interstitials.AreInterstitialsEnabled());
}

}  // namespace
