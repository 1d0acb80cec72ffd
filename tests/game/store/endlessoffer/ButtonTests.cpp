// The endless offer's side map button: when it shows, the countdown on its label refreshed once
// per second, and the offer it opens whatever the cooldown.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "game/store/endlessoffer/button/EndlessOfferSideMapButton.h"
#include "runtime/util/time/DateHelper.h"
#include "tests/game/store/endlessoffer/EndlessOfferFakes.h"
#include "ui/toolkit/text/labels/UILabel.h"

namespace endless_test {
namespace {

// The button on a bare object with its timer label.
class BareButtonTemplates final : public EO::IEndlessOfferButtonTemplates {
public:
    // The label hangs under the button's object and is assigned to timerText by hand, so a test
    // can read the text both through TimerText() and from the label itself.
    EO::EndlessOfferSideMapButton* CreateEndlessOfferButton() override {
        engine::GameObject* go = engine::Engine::Current().CreateGameObject("EndlessOfferButton");
        auto* button = go->AddComponent<EO::EndlessOfferSideMapButton>();
        engine::GameObject* label = engine::Engine::Current().CreateGameObject("Timer");
        label->transform()->SetParent(go->transform(), false);
        button->timerText = label->AddComponent<OmbrelUI::UILabel>();
        // Button() reads entry 0 of this list with at(), which throws as long as no button has
        // been created.
        made.push_back(button);
        return button;
    }
    std::vector<EO::EndlessOfferSideMapButton*> made;
};

// Keeps each registered provider in order, so the fixture can take the first one and ask it for
// its controllers itself.
class RecordingProviders final : public VantrelModules::SideMapButtons::ISideMapButtonControllerProviderRegistry {
public:
    const std::vector<std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonControllerProvider>>& Providers() const override {
        return providers;
    }
    void Register(std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonControllerProvider> provider) override {
        providers.push_back(std::move(provider));
    }
    std::vector<std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonControllerProvider>> providers;
};

class ButtonTest : public EndlessTest {
public:
    // The required level and the unlocked index start equal at 25, which just meets the
    // requirement, so a test has to change only one value to hide the button. Build() has to come
    // before the side map button is built, because system is null until then and is dereferenced
    // in that call.
    ButtonTest() {
        section->section->LevelRequired = 25;
        mainLevels->index = 25;
        Build();
        EO::BuildEndlessOfferSideMapButton(*registry, *system, templates);
        controllers = registry->providers.at(0)->CreateButtonControllers();
    }
    // Whole seconds since the Unix epoch on the device's clock; the cast drops the fraction.
    std::int64_t DeviceUnixNow() {
        return static_cast<std::int64_t>(
            (runtime::util::DateTime::UtcNow() - runtime::util::DateHelper::GetDateTimeFromUnixTimestamp(0)).TotalSeconds());
    }
    // An instance whose schedule ends `secondsLeft` from the device's now, activated.
    void RunningFor(std::int64_t secondsLeft) {
        // The end is given in device time, so the server's clock is moved from the fixture's T to
        // the same scale before anything is scheduled. With 11109 the instance has 3 * 3600 + 5 *
        // 60 + 9 seconds left, which reads 03:05:09.
        const std::int64_t end = DeviceUnixNow() + secondsLeft;
        // The server's clock reads the device's, synchronised as at a fade to black.
        SetServerTime(static_cast<std::int32_t>(DeviceUnixNow()));
        manager->FadedToBlack();
        // Schedule only lists the instance; the screen change after it is what activates it.
        Schedule("timed", CoinTier("", 1), CoinTier("", 10), end);
        ScreenChange();
    }
    // Asks the first controller afresh on each call, so a test can change the level, the section
    // or the time and see the effect at once.
    bool Visible() { return controllers.at(0)->VisibilityChecker({}); }
    // Engine frames of a tenth of a second each; the engine steps the fibers.
    void Pass(double seconds) {
        // Adding 0.5 rounds to the nearest frame count, so a product that lands just under a whole
        // number loses no frame: 0.5 seconds gives 5 frames and 0.6 gives 6.
        for (int frame = 0; frame < static_cast<int>(seconds * 10 + 0.5); ++frame) {
            // The clock moves before the fibers are stepped, so a fiber resumed in this frame
            // already sees the new time.
            device.clock->AdvanceSeconds(0.1);
            device.running->Step(0.1f);
        }
    }
    EO::EndlessOfferSideMapButton& Button() { return *templates->made.at(0); }

    std::shared_ptr<RecordingProviders> registry = std::make_shared<RecordingProviders>();
    std::shared_ptr<BareButtonTemplates> templates = std::make_shared<BareButtonTemplates>();
    std::vector<std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonController>> controllers;
};

// 90061 is 86400 + 3600 + 61: from a day up the minutes and seconds are dropped, leaving "1d 1h".
// 172800 is exactly two days, and an hours part of zero is left out. Zero and negative values both
// read "Ended".
TEST(EndlessOfferTimerTextTest, ReadsDaysAndHoursAboveADayAndTheClockBelow) {
    // This test has no fixture, so it installs the texts itself and clears them at the end. The
    // checks between are EXPECTs, so a failed case still reaches the clearing.
    VantrelModules::Localization::L::SetRuntime(std::make_shared<offers_test::SourceTexts>());
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{90061, "1d 1h"}, {172800, "2d"}, {11109, "03:05:09"}, {1, "00:00:01"}, {0, "Ended"}, {-5, "Ended"}};
    for (const auto& c : cases) EXPECT_EQ(EO::EndlessOfferTimerText(c.seconds), c.text) << c.seconds;
    VantrelModules::Localization::L::SetRuntime(nullptr);
}

// One instance stays active throughout, so each change of the result comes from the level index or
// the section alone.
TEST_F(ButtonTest, ShowsFromTheRequiredUnlockedIndexWhileAnInstanceRuns) {
    RunningFor(11109);
    ASSERT_TRUE(system->activation->HasActiveFeature());
    EXPECT_TRUE(Visible());
    mainLevels->index = 24;
    EXPECT_FALSE(Visible()) << "index 24 with LevelRequired 25";
    mainLevels->index = 25;
    EXPECT_TRUE(Visible());
    section->section->Enabled = false;
    EXPECT_FALSE(Visible()) << "turned off on the server, though an instance is active";
}

TEST_F(ButtonTest, WithoutAnInstanceThereIsNoButton) { EXPECT_FALSE(Visible()); }

TEST_F(ButtonTest, TheLabelCountsDownOncePerSecond) {
    RunningFor(11109);
    ASSERT_TRUE(Visible());
    EXPECT_EQ(Button().TimerText(), "03:05:09");
    EXPECT_EQ(Button().timerText->Text(), "03:05:09");
    // Half a second and then 0.6 make 1.1 seconds in all, which crosses one whole second and stops
    // well short of the next, so the label drops by exactly one.
    Pass(0.5);
    EXPECT_EQ(Button().TimerText(), "03:05:09") << "not before the second is over";
    Pass(0.6);
    EXPECT_EQ(Button().TimerText(), "03:05:08");
}

// The last second runs out: the next check hides the button, while the label still running reads
// "Ended".
TEST_F(ButtonTest, BelowOneSecondTheNextCheckHidesItAndTheRunningLabelReadsEnded) {
    RunningFor(2);
    ASSERT_TRUE(Visible());
    // Three seconds pass for an instance with two left, so the end is clearly behind and the
    // result does not hang on a fraction of a second.
    for (int second = 0; second < 3; ++second) Pass(1.0);
    EXPECT_LT(system->activation->GetSecondsLeft(), 1);
    EXPECT_FALSE(Visible());
    // A false visibility check does not stop the label's own countdown, so its text must cope with
    // having no time left.
    EXPECT_TRUE(Button().IsCounting());
    EXPECT_EQ(Button().TimerText(), "Ended");
}

TEST_F(ButtonTest, ATapOpensTheOfferDuringTheCooldownAndRestartsIt) {
    RunningFor(11109);
    // Starts a cooldown. The stamp is read back instead of compared with T, because RunningFor has
    // set the server's time from the device's clock.
    system->globalCooldown->Reset();
    const auto stamp = Gct();
    // 100 seconds is far less than the section's cooldown of 86400, so the tap falls inside it.
    SetServerTime(stamp + 100);
    ASSERT_TRUE(system->globalCooldown->IsCoolingDown());
    Button().RaiseClicked();
    // The tap's work runs on fibers, so a few frames have to pass before the showing is counted
    // and the stamp moves.
    features_test::Frames(3);
    EXPECT_EQ(screens->shown, 1);
    EXPECT_EQ(Gct(), stamp + 100);
}

}  // namespace
}  // namespace endless_test
