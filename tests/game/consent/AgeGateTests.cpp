// Tests of the age gate: the show rule over locale, entry and flag; the two views' buttons; the
// age button's repeats; and the camera that renders the gate getting its own clear mode back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/Fiber.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "engine/device/Application.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Messages.h"
#include "game/consent/AgeInfoManager.h"
#include "game/consent/AgeInfoViews.h"
#include "platform/android/ActivityPlugin.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "tests/game/boot/dialogs/DialogsTestSupport.h"
#include "tests/runtime/config/TestSupport.h"
#include "ui/toolkit/elements/camera/UICamera.h"

namespace age_gate_test {

using namespace VantrelModules::AgeInfo;
using VantrelModules::Foundation::ManagerRepository;

// Stands in for the app's data: a test swaps the config between gate runs, and a refusal is
// recorded as its threshold where the app would open a view.
class FakeProvider final : public IDataProvider {
public:
    std::shared_ptr<AgeInfoConfig> Config() override { return config; }
    void ShowInvalidAgeView(int ageThreshold) override { refusals.push_back(ageThreshold); }
    std::shared_ptr<AgeInfoConfig> config = std::make_shared<AgeInfoConfig>();
    std::vector<int> refusals;
};

// Keeps the entries in the given order, which matters because the first one for the country
// decides. The country filter is set even for an empty list.
std::shared_ptr<AgeInfoConfig> Listing(std::vector<CountryConsentRequirement> entries, bool active = true) {
    auto config = std::make_shared<AgeInfoConfig>();
    config->IsActive = active;
    config->CountryFilter = std::make_shared<CountryCodeContainer>();
    config->CountryFilter->CountryConsentRequirements = std::move(entries);
    return config;
}

// Builds the gate as the boot does and drives it through its registered consent. By default the
// country is DE, with an entry that asks for an age of at least 16.
class AgeGateTest : public dialogs_test::ShippedDialogsTest {
protected:
    AgeGateTest() {
        // The repository is global, so managers of an earlier test are dropped before the builder
        // adds its own. The provider, analytics and consents are member initialisers and therefore
        // exist by now.
        ManagerRepository::Reset();
        engine::RegisterRenderingComponents(engine.registry());
        RegisterAgeInfoComponents(engine.registry());
        SetCountry("DE");
        provider->config = Listing({{"DE", true, 16}});
        // Build hands nothing back here: the manager is fetched from the repository, and the
        // gate's consent is the one entry RunGate expects in the registry.
        AgeInfoManagerSystemBuilder(viewManager, analytics, provider, consents).Build();
        ageGate = ManagerRepository::TryGet<AgeInfoManager>();
    }
    ~AgeGateTest() override { ManagerRepository::Reset(); }

    // Sets the answer to the native locale call, so the country comes to the gate the same way as
    // on a device.
    static void SetCountry(const std::string& country) {
        platform::android::ActivityPlugin::Current().Answer("getLocaleCountryCode", country);
    }
    // The presenter's turn for the gate, on the pool, as the boot runs it.
    void RunGate() {
        ASSERT_EQ(consents->GetConsents().size(), 1u);
        ASSERT_EQ(consents->GetConsents()[0]->GetPriority(), 1);
        // Every run gets a flag of its own, so a coroutine left over from an earlier run cannot
        // clear the flag of the current one.
        running = std::make_shared<bool>(true);
        auto flag = running;
        // The coroutine takes what it needs as parameters because those are copied into its frame.
        // Captures would live in the temporary lambda, which is gone by the time the coroutine
        // resumes.
        RunOnPool([](std::shared_ptr<VantrelModules::PlayerConsent::IPlayerConsent> consent, std::shared_ptr<bool> done) -> Fibers::Coroutine {
            Fibers::Coroutine show = consent->Show();
            // Waits until the gate's coroutine ends. The flag is cleared only after that, so it
            // stays true as long as the gate holds up the presenter.
            co_yield std::move(show);
            *done = false;
        }(consents->GetConsents()[0], flag));
        // Time for the view to open or, where there is nothing to show, for the gate to end and
        // clear the flag.
        Frames(3);
    }
    OmbrelUI::UIViewManager* Views() { return dialogs_test::ShippedDialogsTest::manager; }
    template <class T>
    T* Shown() {
        // Null when no view of this type is open, so it serves both as a getter and as a test of
        // whether the view is showing.
        return dynamic_cast<T*>(Views()->FindView(typeid(T)));
    }
    std::vector<std::string> ConsentEvents() const {
        std::vector<std::string> views;
        for (const auto& record : analytics->events)
            if (record.EventName == "userConsent") views.push_back(record.Param("ViewName").value_or("<none>"));
        return views;
    }

    std::shared_ptr<FakeProvider> provider = std::make_shared<FakeProvider>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<VantrelModules::PlayerConsent::PlayerConsentRegistry> consents =
        std::make_shared<VantrelModules::PlayerConsent::PlayerConsentRegistry>();
    std::shared_ptr<AgeInfoManager> ageGate;
    // Null until the first RunGate, then true while the gate's coroutine has not ended.
    std::shared_ptr<bool> running;
};

TEST_F(AgeGateTest, ShowsTheViewTheCountrysEntryAsksFor) {
    // One row of the show rule: the config and stored consent going in, and the view expected to
    // open.
    struct Case {
        const char* name;
        std::shared_ptr<AgeInfoConfig> config;
        bool consented;
        const char* shows;  // "age", "consent" or nothing
    };
    // Switched on, so that the missing country list is the only reason why nothing is shown.
    auto noList = std::make_shared<AgeInfoConfig>();
    noList->IsActive = true;
    const Case cases[] = {
        {"an entry with age", Listing({{"FR", true, 15}, {"DE", true, 16}}), false, "age"},
        {"an entry without age", Listing({{"DE", false, 0}}), false, "consent"},
        {"the first entry for the country counts", Listing({{"DE", false, 0}, {"DE", true, 16}}), false, "consent"},
        {"an entry in lower case does not match", Listing({{"de", true, 16}}), false, nullptr},
        {"no entry for the country", Listing({{"FR", true, 15}}), false, nullptr},
        {"switched off", Listing({{"DE", true, 16}}, false), false, nullptr},
        {"already consented", Listing({{"DE", true, 16}}), true, nullptr},
        {"no country list", noList, false, nullptr},
        {"no section", nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        provider->config = c.config;
        // Set for every case because one manager serves them all: the consent of "already
        // consented" would otherwise hide the views of the cases after it.
        ageGate->SetUserHasConsented(c.consented);
        RunGate();
        const bool age = Shown<AgeInfoView>() != nullptr;
        const bool consent = !age && Shown<UserConsentView>() != nullptr;
        // The null check comes first because building a std::string from a null pointer is
        // undefined.
        EXPECT_EQ(age, c.shows && std::string(c.shows) == "age");
        EXPECT_EQ(consent, c.shows && std::string(c.shows) == "consent");
        EXPECT_EQ(*running, c.shows != nullptr) << "the presenter waits only while a view is open";
        // Closes the case's view and gives it frames to go, so that the next case cannot find it
        // still open.
        Views()->CloseAll();
        Frames(3);
    }
}

// Goes to 15 and then to 16 against a threshold of 16: one year under is refused, the threshold
// itself is accepted.
TEST_F(AgeGateTest, AnAgeUnderTheThresholdIsRefusedAndTheThresholdCloses) {
    RunGate();
    AgeInfoView* view = Shown<AgeInfoView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(*view, "AgeLabel"), "Your age") << "the template's text until the first step";
    view->OnValueIncrement(15);
    view->OnConfirm();
    Frames(3);
    // The refusal is given the threshold of 16, not the age of 15 that was entered.
    EXPECT_EQ(provider->refusals, std::vector<int>{16});
    EXPECT_EQ(Shown<AgeInfoView>(), view) << "the view stays";
    EXPECT_FALSE(ageGate->UserHasConsented());
    EXPECT_TRUE(ConsentEvents().empty());

    view->OnValueIncrement(1);
    view->OnConfirm();
    Frames(5);
    EXPECT_EQ(Shown<AgeInfoView>(), nullptr);
    EXPECT_FALSE(*running);
    // Acceptance is also written to the preferences under this key, which is what lasts beyond
    // this manager.
    EXPECT_TRUE(::VantrelPrefStore::GetBool("age_info_collected", false));
    EXPECT_EQ(ConsentEvents(), std::vector<std::string>{"AgeInfoView"});
}

TEST_F(AgeGateTest, TheConsentViewConfirmsQuitsAndOpensTheLegalPages) {
    // Replaced after the manager was built, which works because the gate reads the provider's
    // config when it is shown. An entry without an age leads to the consent view.
    provider->config = Listing({{"DE", false, 0}});
    provider->config->PrivacyPolicyURL = "https://example.com/privacy";
    RunGate();
    UserConsentView* view = Shown<UserConsentView>();
    ASSERT_NE(view, nullptr);
    view->OnInformation();
    view->OnPrivacy();
    // Only the privacy address is configured, so the terms page falls back to the default host
    // while the privacy page uses its own address.
    EXPECT_EQ(engine.application().openedUrls,
              (std::vector<std::string>{std::string(kDefaultLegalHost) + "/legal/tos.html", "https://example.com/privacy"}));
    // Here the quit request is only recorded and the app runs on, so the same view can still be
    // confirmed below.
    view->OnClose();
    EXPECT_TRUE(engine.application().quitRequested);
    EXPECT_FALSE(ageGate->UserHasConsented()) << "closing is no consent";

    view->OnConfirm();
    Frames(5);
    EXPECT_FALSE(*running);
    EXPECT_TRUE(ageGate->UserHasConsented());
    EXPECT_EQ(ConsentEvents(), std::vector<std::string>{"UserConsentView"});
}

TEST_F(AgeGateTest, TheCameraThatRendersTheGateGetsItsOwnClearModeBack) {
    RunGate();
    AgeInfoView* view = Shown<AgeInfoView>();
    ASSERT_NE(view, nullptr);
    OmbrelUI::UICamera* uiCamera = Views()->FindCameraFromObjectLayer(view->gameObject()->layer());
    ASSERT_NE(uiCamera, nullptr);
    engine::Ref<engine::Camera> camera = uiCamera->cachedCamera();
    EXPECT_EQ(camera->clearFlags, engine::CameraClearFlags::SolidColor) << "nothing below shows through the gate";
    // Read when the gate is done, while the layer still holds the camera for its next view: it
    // clears only depth again, as the layer made it for a view without a background.
    std::optional<engine::CameraClearFlags> afterwards;
    // The handler uses locals by reference. The subscription is declared after them and so is
    // destroyed before them. If the camera were gone by then, the value would stay empty and the
    // comparison below would fail.
    engine::Subscription closed = ageGate->OnConsentViewClosed().Subscribe([&] {
        if (camera) afterwards = camera->clearFlags;
    });
    view->OnValueIncrement(16);
    view->OnConfirm();
    Frames(5);
    ASSERT_FALSE(*running);
    EXPECT_EQ(afterwards, engine::CameraClearFlags::Depth);
}

TEST_F(AgeGateTest, TheAgeStaysFromZeroToAHundred) {
    RunGate();
    AgeInfoView* view = Shown<AgeInfoView>();
    ASSERT_NE(view, nullptr);
    struct Step {
        int by;
        int age;
        const char* shown;
    };
    // The age starts at 0. Minus 1 stays at 0, 99 and 1 more reach 100, shown as "100+", and 6
    // more change nothing. The last minus 1 gives 99, so steps beyond the limit are dropped and
    // not stored up.
    for (const Step& s : {Step{-1, 0, "0"}, Step{99, 99, "99"}, Step{1, 100, "100+"}, Step{6, 100, "100+"}, Step{-1, 99, "99"}}) {
        view->OnValueIncrement(s.by);
        EXPECT_EQ(view->SelectedAge(), s.age);
        EXPECT_EQ(TextAt(*view, "AgeLabel"), s.shown);
    }
    // Closed without consent (everything closed at once) and shown again: it starts over.
    Views()->CloseAll();
    // The old view needs frames to go before the gate runs again, so that the view found next
    // belongs to the new showing.
    Frames(3);
    RunGate();
    view = Shown<AgeInfoView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SelectedAge(), 0);
    EXPECT_EQ(TextAt(*view, "AgeLabel"), "Your age");
}

// The increase button held from age 0 on a 0.1 s frame: each step the view receives, with its time.
TEST_F(AgeGateTest, HoldingTheIncreaseButtonRepeatsAndTheStepGrows) {
    RunGate();
    AgeInfoView* view = Shown<AgeInfoView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->buttonIncrement, nullptr);
    struct Received {
        float time;
        int step;
    };
    std::vector<Received> received;
    float now = 0.0f;
    // The handler reads the loop's current time by reference, so each step is stamped with the
    // frame it arrived in. The step sent by the press itself gets 0.
    engine::Subscription watch = view->buttonIncrement->OnValueIncrement().Subscribe([&](int step) { received.push_back({now, step}); });
    engine::SendMessage(view->buttonIncrement->gameObject(), "OnPress", true);
    for (int frame = 1; frame <= 30; ++frame) {
        // Set before the step runs, so that the stamp is the time at the end of the frame.
        // Multiplying by the frame number avoids the error that repeated adding would build up.
        now = 0.1f * static_cast<float>(frame);
        engine.Step(0.1f);
    }
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received[0].time, 0.0f) << "one step at once";
    EXPECT_EQ(received[0].step, 1);
    // Guarantees that indices 21 and 22 exist, so the check of the larger step below cannot pass
    // on an empty range.
    ASSERT_GT(received.size(), 22u);
    EXPECT_GT(received[1].time, 0.5f) << "none in the first half second";
    // Starts at index 2 because the gap between the first two steps is the initial delay, not the
    // repeat interval.
    for (std::size_t i = 2; i < received.size(); ++i) EXPECT_NEAR(received[i].time - received[i - 1].time, 0.1f, 1e-3f) << i;
    // The press and the 20 repeats after it count by 1; from index 21 on, each repeat counts by 2.
    for (std::size_t i = 1; i <= 20; ++i) EXPECT_EQ(received[i].step, 1) << i;
    for (std::size_t i = 21; i < received.size(); ++i) EXPECT_EQ(received[i].step, 2) << i;

    int age = 0;
    // The view must have added every step. With 26 steps, say, that is 21 times 1 and 5 times 2,
    // or 31, well below the limit of 100 where the sums would part.
    for (const Received& r : received) age += r.step;
    EXPECT_EQ(view->SelectedAge(), age);

    engine::SendMessage(view->buttonIncrement->gameObject(), "OnPress", false);
    const std::size_t atRelease = received.size();
    for (int frame = 0; frame < 10; ++frame) engine.Step(0.1f);
    EXPECT_EQ(received.size(), atRelease) << "a release stops the repeats";
    // The release also takes the grown step of 2 back to 1, so the next press starts small again.
    // The other button was never pressed and keeps its -1.
    EXPECT_EQ(view->buttonIncrement->CurrentValue(), 1);
    EXPECT_EQ(view->buttonDecrement->CurrentValue(), -1);
}

TEST_F(AgeGateTest, ReturningToTheForegroundReleasesTheButton) {
    // Registered before the gate is shown, so that the button can find the events when its view is
    // made.
    auto events = std::make_shared<config_test::FakeLifeCycle>();
    ManagerRepository::Register(std::static_pointer_cast<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>(events),
                                core::reflection::TypeOf<VantrelModules::ApplicationLifeCycle::IApplicationLifeCycleEvents>());
    RunGate();
    AgeInfoView* view = Shown<AgeInfoView>();
    ASSERT_NE(view, nullptr);
    engine::SendMessage(view->buttonIncrement->gameObject(), "OnPress", true);
    // 0.8 seconds, past the initial half second, so the button is already repeating when the app
    // returns.
    for (int frame = 0; frame < 8; ++frame) engine.Step(0.1f);
    const int held = view->SelectedAge();
    EXPECT_GT(held, 1) << "repeating while held";
    events->EnterForeground();  // the release never came: the app was in the background
    // A full second, in which a button still held would add about ten more steps.
    for (int frame = 0; frame < 10; ++frame) engine.Step(0.1f);
    EXPECT_EQ(view->SelectedAge(), held);
}

}  // namespace age_gate_test
