// The hard levels' countdown on an enabled template: once a second while enabled, "Ended" below a
// second, and nothing (but a running loop) for an instance without an end.
#include <gtest/gtest.h>

#include "engine/device/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/progression/liveops/hardlevels/HardLevelsTimer.h"
#include "services/localisation/L.h"
#include "services/localisation/LocalizationSystemBuilder.h"
#include "tests/game/progression/liveops/LiveopsFakes.h"
#include "tests/services/localisation/LocalizationFakes.h"
#include "ui/toolkit/text/labels/UILabel.h"

using namespace liveops_test;
using namespace VantrelModules::HardLevels;

namespace {

namespace Loc = VantrelModules::Localization;

// A countdown component is placed on a scene object and watched through the text of its label
// while the engine is stepped by hand. The text comes from a controller, which reads the running
// instance at the player's level through the activation. An instance must therefore be offered and
// activated before the component is shown. Ends are given as offsets from this start time, which
// is converted from ticks to Unix seconds.
constexpr std::int64_t kStartUnix = (engine::kTicks2024 - engine::kUnixEpochTicks) / engine::kTicksPerSecond;

JSON::HashtablePtr Range(int from, int to) {
    return JSON::Hashtable::Make({{"LevelDatabaseContext", "main"},
                                  {"ShowInfoViews", true},
                                  {"LevelRange", JSON::Hashtable::Make({{"FromHumanNumber", from}, {"ToHumanNumber", to}})}});
}

class HardLevelsTimerTest : public ::testing::Test {
protected:
    HardLevelsTimerTest() {
        world.BootWith(progression_test::PlainLevels(20));
        // The lifecycle events are shared beyond one fixture, so handlers left from another test
        // are cleared before the controller is made and again at the end.
        widgets::LifecycleBroadcasting::ResetEvents();
        // The handler gets no level database getter. That is enough here because the metadata is
        // offered in its current form and needs no conversion of indexes.
        handler = std::make_shared<HardLevelsFeatureHandler>(nullptr);
        manager->RegisterFeatureHandler(handler);
        activation = std::make_shared<HardLevelsActivation>(manager, handler, world.device.store, world.progression);
        controller = std::make_shared<HardLevelsTimerController>(activation, world.progression);
        // "Ended" in English is "Over", so that the label shows the translation.
        localisation_test::Table table{{"Ended"}, {{"EN", {"Over"}}}};
        Loc::LocalizationSystemBuilder::BuildRuntime(std::make_shared<localisation_test::FakeResources>(table),
                                                     std::make_shared<localisation_test::FixedDetector>(Loc::LanguageCode::EN),
                                                     Loc::StringFormattingOptions{});
    }
    // The localisation runtime is global, so it is unset here or the next test would translate
    // with this table. The controller is released before the events are reset.
    ~HardLevelsTimerTest() override {
        Loc::L::SetRuntime(nullptr);
        controller.reset();
        widgets::LifecycleBroadcasting::ResetEvents();
    }

    // The player is on level 1; an instance over it ends at `end` (Unix seconds).
    void Run(std::int64_t end) {
        // The server time is a 32-bit number. The start of 2024 is about 1.7 billion seconds,
        // below the limit of about 2.1 billion, so the cast loses nothing.
        manager->serverTime = static_cast<std::int32_t>(kStartUnix);
        manager->Offer("hard", "hard-levels", Range(1, 5), 3, 0, end);
        activation->RefreshFeatures();
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_EQ(manager->RunningIds("hard-levels").size(), 1u);
    }
    // A template object with the countdown under it, enabled now.
    HardLevelsTimer* Show() {
        // The label is attached before the countdown is added, because adding the component to an
        // active object fills the text at once. Nothing passes the label to the timer, so it has
        // to be in place under the same object by then.
        engine::GameObject* object = Engine().CreateGameObject("Countdown");
        engine::GameObject* labelObject = Engine().CreateGameObject("TimerLabel");
        labelObject->transform()->SetParent(object->transform(), false);
        label = labelObject->AddComponent<OmbrelUI::UILabel>();
        return object->AddComponent<HardLevelsTimer>();
    }
    void Seconds(float seconds) {
        // A quarter of a second is exact in binary, so the sum has no rounding drift: 2.5 seconds
        // are exactly ten steps, and the one-second marks are hit precisely.
        for (float t = 0.0f; t < seconds; t += 0.25f) Engine().Step(0.25f);
    }
    engine::Engine& Engine() { return *world.device.running; }

    LiveopsWorld world;
    std::shared_ptr<FakeFeatureManager> manager = std::make_shared<FakeFeatureManager>();
    std::shared_ptr<HardLevelsFeatureHandler> handler;
    std::shared_ptr<HardLevelsActivation> activation;
    std::shared_ptr<HardLevelsTimerController> controller;
    OmbrelUI::UILabel* label = nullptr;
};

TEST_F(HardLevelsTimerTest, CountsDownOnceASecondWhileEnabled) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, far enough from the end that the label
    // cannot reach the ended text during this test.
    Run(kStartUnix + 3725);
    HardLevelsTimer* timer = Show();
    // No step has run yet, so this text comes from enabling the component and not from its loop.
    const std::string first = label->Text();
    EXPECT_FALSE(first.empty());
    EXPECT_NE(first, "Over");
    Seconds(0.5f);
    EXPECT_EQ(label->Text(), first) << "not before a second";
    // Together with the half second before, 1.5 seconds have passed: one update has happened at
    // the first second and the next is not yet due.
    Seconds(1.0f);
    const std::string second = label->Text();
    EXPECT_NE(second, first);
    EXPECT_EQ(second, controller->GetTime()) << "the text the controller gives now";

    timer->gameObject()->SetActive(false);
    Seconds(3.0f);
    // Three seconds would have brought three updates, so an unchanged text shows that the loop
    // stopped with the object.
    EXPECT_EQ(label->Text(), second) << "disabled: no more updates";
}

TEST_F(HardLevelsTimerTest, BelowASecondItReadsEnded) {
    Run(kStartUnix + 2);
    Show();
    EXPECT_NE(label->Text(), "Over");
    // The end is two seconds away. The update at second 2 finds less than one second left and
    // writes the translated text instead of a zero time.
    Seconds(2.5f);
    EXPECT_EQ(label->Text(), "Over");
}

TEST_F(HardLevelsTimerTest, AnInstanceWithoutAnEndShowsNothingAndTheLoopKeepsRunning) {
    Run(0);
    Show();
    // With an end of 0 there is no date to count to. The label stays empty, and the ended text
    // must not appear, since the instance is still running.
    EXPECT_EQ(label->Text(), "");
    Seconds(2.0f);
    EXPECT_EQ(label->Text(), "");
    // Once it is gone the same loop shows that the time is up.
    manager->DeactivateFeature(*handler, manager->GetActivatedFeature(*handler, "hard"));
    // The component is neither added nor enabled again, so only the loop that ran on through the
    // empty text can make this change. One and a half seconds guarantee at least one update.
    Seconds(1.5f);
    EXPECT_EQ(label->Text(), "Over");
}

}  // namespace
