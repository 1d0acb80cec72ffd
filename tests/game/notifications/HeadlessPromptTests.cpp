// The notification prompt composed as the game composes it, headless: the placements over the
// configuration system, the push manager, the local notifications and their client, and the
// prompt's builder, over the platform stand-ins. The session start's placement shows the prompt
// at the required level; accepting registers the device.
#include <gtest/gtest.h>

#include "core/fibers/Fiber.h"
#include "core/reflection/ConstantsProvider.h"
#include "engine/scene/Transform.h"
#include "game/notifications/NotificationsSystemBuilders.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "platform/push/PushSdk.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/notifications/RegisterNotificationsTypes.h"
#include "services/notifications/local/LocalNotificationsSystemBuilder.h"
#include "services/notifications/push/OneSignalSystemBuilder.h"
#include "tests/game/screens/placements/PlacementFakes.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace headless_prompt_test {

namespace GN = Fablewick::Notifications;
namespace LN = VantrelModules::Notifications;
using platform::push::PushSdk;

class HumanLevel final : public VantrelModules::PuzzleGames::GameCore::IMainLevels {
public:
    explicit HumanLevel(int number) : number(number) {}
    int GetFarthestUnlockedLevelIndex() override { return number - 1; }
    int GetHumanNumberFromLevelIndex(int levelIndex) override { return levelIndex + 1; }
    int MaxAvailableLevel() override { return number - 1; }
    int number;
};

// Gives the same answer whatever constant is asked for, so this test shows that the value reaches
// the SDK but not which name was looked up.
class BuildConstants final : public VantrelModules::Foundation::IConstantsProvider {
public:
    std::string GetConstantValue(std::string_view) const override { return "push-app"; }
    void AddConstantRepository(const core::reflection::TypeInfo*) override {}
    void AddConstantRepositories(const std::vector<const core::reflection::TypeInfo*>&) override {}
};

class HeadlessPromptTest : public placements_test::PlacementsTest {
protected:
    // Types go into the reflection registry ahead of the base set-up. The components come after
    // it, because they are registered on the registry of the device's running engine.
    void SetUp() override {
        // Before the configuration system is made, so that it reads the prompt's section.
        LN::RegisterNotificationsTypes(registry.Get());
        GN::RegisterGameNotificationsTypes(registry.Get());
        PlacementsTest::SetUp();
        engine::ComponentRegistry& components = device.running->registry();
        OmbrelUI::RegisterUIToolkitComponents(components);
        widgets::RegisterGameWidgetsComponents(components);
        GN::RegisterGameNotificationsComponents(components);
    }
    // Releases in the reverse order of composition: the prompt and the client were both built with
    // the push system's pushNotification, so the push system goes after them and the base fixture
    // last.
    void TearDown() override {
        prompt.reset();
        client.reset();
        push.reset();
        PlacementsTest::TearDown();
    }

    std::shared_ptr<LN::OneSignalSystem> push;
    std::shared_ptr<VantrelModules::Foundation::ISystem> client;
    std::shared_ptr<VantrelModules::Foundation::ISystem> prompt;
};

TEST_F(HeadlessPromptTest, TheSessionStartShowsThePromptAtTheRequiredLevelAndAcceptingRegistersTheDevice) {
    // The section has to be in the repository before the systems are built from it. The ID under
    // Skippable must equal the one the prompt's runnable reports, and LevelRequired 4 is met by
    // HumanLevel(4) without a level to spare.
    configuration->configurationUpdateController->UpdateRepository(VantrelModules::JSON::MiniJsonExtensions::hashtableFromJson(R"({
        "Version": 2,
        "Placements": {"SessionStart": {"ViewLimit": 1, "Skippable": [{"ID": "AskForNotificationsPopup", "Enabled": true}]}},
        "AskForNotifications": {"LevelRequired": 4, "RepeatStep": 3}})"));
    // Built ahead of the prompt, whose builder takes this system's placementRunnableRegistry; the
    // runner used below belongs to the same system, so it can find what the prompt registers
    // there.
    system = std::static_pointer_cast<placements::PlacementSystem>(
        placements::PlacementSystemBuilder(configuration->configurationManager, viewManager, presentation, analytics).Build());
    auto lifeCycle = std::make_shared<config_test::FakeLifeCycle>();
    push = std::static_pointer_cast<LN::OneSignalSystem>(LN::OneSignalSystemBuilder(std::make_shared<BuildConstants>(), lifeCycle).Build());
    auto local = std::static_pointer_cast<LN::LocalNotificationsSystem>(LN::LocalNotificationsSystemBuilder(analytics).Build());
    client = GN::LocalNotificationsClientSystemBuilder(local->Scheduler, push->pushNotification).Build();
    prompt = GN::AskForNotificationSystemBuilder(std::make_shared<HumanLevel>(4), configuration->configurationGetterFactory,
                                                 system->placementRunnableRegistry, push->pushNotification)
                 .Build();
    // Building alone has initialised the SDK: no frame has been stepped and no placement run yet.
    EXPECT_EQ(PushSdk::ForRun().initializedAppId(), "push-app");

    // Declared before the fiber so that it is destroyed after it, as the coroutine holds on to
    // this result to report whether the flow was broken.
    Fibers::EnumeratorResult<bool> broken;
    Fibers::Fiber fiber(system->placementRunner->Run(placements::PlacementIdentifier::SessionStart, broken), Fibers::FiberBucket::Manual);
    GN::AskForNotificationView* view = nullptr;
    // Ten steps are the limit, so a prompt that does not show ends in the assertion below instead
    // of an endless loop. The loop stops at the step where the view first exists, before the
    // runner can get past it.
    for (int step = 0; step < 10 && !view; ++step) {
        fiber.Step();
        view = device.running->FindObjectOfType<GN::AskForNotificationView>(true);
    }
    ASSERT_NE(view, nullptr) << "the session start's placement shows the prompt";
    EXPECT_EQ(viewManager->instanceShows, 1) << "shown through the placement's view mediator";

    // The click is made between steps, while the runner is still waiting on the view, so the
    // remaining steps can carry the flow to its end.
    view->transform()->Find("AcceptButton")->gameObject()->GetComponent<OmbrelUI::UIButton>()->OnClick();
    fiber.StepUntilTerminated();
    EXPECT_FALSE(broken.value()) << "the prompt never breaks the flow";
    EXPECT_EQ(PushSdk::ForRun().prompts(), 1);

    // The SDK was asked as soon as the flow ended, but its answer is read after two engine frames.
    // The player id is then checked both in the manager and in the stored preferences.
    device.running->StepFrames(2);
    EXPECT_TRUE(push->pushNotification->IsRegisteredForNotifications());
    EXPECT_EQ(push->pushNotification->GetPlayerId(), "push-player-1");
    EXPECT_EQ(VantrelPrefStore::GetString("OneSignalManagerPlayerId", ""), "push-player-1");
}

}  // namespace headless_prompt_test
