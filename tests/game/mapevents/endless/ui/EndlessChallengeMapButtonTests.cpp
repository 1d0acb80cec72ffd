// The shipped side map button over the real feature manager: left, visible while the instance
// runs and the kill switch is on, the time left once a second, the leaderboard on a tap.
#include "tests/game/mapevents/endless/EndlessChallengeFakes.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/mapevents/endless/ui/EndlessChallengeMapButton.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIProjectSettings.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace endless_test {
namespace {

using VantrelModules::Foundation::ManagerRepository;

// Builds the button from the shipped data through its real provider and ties it to the fixture's
// feature manager, so that visibility, timer and taps follow the same instance the handler runs.
class EndlessChallengeMapButtonTest : public EndlessChallengeTest {
protected:
    // The data path is set and the toolkit's shared settings are cleared before the components are
    // registered and the engine steps. The manager is registered last, beside the entries already
    // there.
    EndlessChallengeMapButtonTest() : engine(*device.running) {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        engine.screen().SetResolution(640, 960);
        OmbrelUI::UIProjectSettings::SetInstance(nullptr);
        OmbrelUI::UIViewTypeNames::Reset();
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        EC::RegisterEndlessChallengeMapButtonComponents(engine.registry());
        engine.Step();
        // Added beside what the request core registered.
        ManagerRepository::Register(manager, core::reflection::TypeOf<FM::FeatureManager>());
    }
    // Lets go of the controllers before the manager registration they may rely on is cleared. The
    // repository and the view type names are global, so they are reset to keep one test from
    // leaking into the next.
    ~EndlessChallengeMapButtonTest() override {
        controllers_.clear();
        ManagerRepository::Reset();
        OmbrelUI::UIViewTypeNames::Reset();
    }
    // Returns null unless the provider gives exactly one controller with a button of the expected
    // type, so callers must check. The controller is kept in the fixture to hold it alive while
    // the plain pointer is in use, and one frame is stepped before the instance is read.
    EC::EndlessChallengeMapButton* MakeButton() {
        auto controllers = EC::EndlessChallengeMapButtonProvider().CreateButtonControllers();
        if (controllers.size() != 1) return nullptr;
        controllers_.push_back(controllers.front());
        engine.Step(1.0f / 60.0f);
        return dynamic_cast<EC::EndlessChallengeMapButton*>(controllers.front()->GetSideMapButtonInstance());
    }

    // Refers to the device's running engine and doesn't own it.
    engine::Engine& engine;
    std::vector<std::shared_ptr<VantrelModules::SideMapButtons::ISideMapButtonController>> controllers_;
};

TEST_F(EndlessChallengeMapButtonTest, TheButtonStandsLeftWhileTheInstanceRunsCountsDownAndOpensTheLeaderboard) {
    EC::EndlessChallengeMapButton* button = MakeButton();
    ASSERT_NE(button, nullptr) << "no shipped template";
    EXPECT_EQ(button->Side(), VantrelModules::SideMapButtons::AreaSide::Left);
    EXPECT_FALSE(button->VisibilityChecker({})) << "no instance yet";

    StartInstance();
    RunBackground();
    EXPECT_TRUE(button->VisibilityChecker({}));
    // Called by hand in place of waiting a second. The instance has just started with 7200 seconds
    // left, which reads 02:00:00.
    button->UpdateOncePerSecond();
    ASSERT_TRUE(button->timerLabel);
    EXPECT_EQ(button->timerLabel->Text(), "02:00:00");
    button->RaiseClicked();
    ASSERT_EQ(views->background.size(), 1u) << "a tap runs the leaderboard in the background";
    RunBackground();
    EXPECT_EQ(views->shown.back(), "leaderboard until closed");

    // Changed while the instance is still running, so the switch has to be read at each check and
    // not just when the button is made.
    config.IsActive = false;
    EXPECT_FALSE(button->VisibilityChecker({})) << "the kill switch hides it";
    // The click is raised directly, past any hiding on screen, so the tap itself must refuse. The
    // earlier background work has already been run, so the empty list shows that nothing new was
    // queued.
    button->RaiseClicked();
    EXPECT_TRUE(views->background.empty()) << "a hidden button opens nothing";
}

}  // namespace
}  // namespace endless_test
