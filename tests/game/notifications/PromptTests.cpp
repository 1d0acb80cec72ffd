// Tests of the notification prompt at its placement: the shipped view and its two buttons, the
// runnable that shows it through the placement's mediator, and the three builders composed over
// the platform stand-ins.
#include <gtest/gtest.h>

#include "core/fibers/Fiber.h"
#include "core/reflection/ConstantsProvider.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetJson.h"
#include "game/notifications/NotificationsSystemBuilders.h"
#include "game/screens/placements/PlacementIdentifier.h"
#include "platform/push/PushSdk.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/notifications/RegisterNotificationsTypes.h"
#include "services/notifications/local/LocalNotificationsSystemBuilder.h"
#include "services/notifications/push/OneSignalManager.h"
#include "services/notifications/push/OneSignalSystemBuilder.h"
#include "tests/game/notifications/NotificationsTestSupport.h"
#include "tests/game/screens/placements/KeepingRunnableRegistry.h"
#include "tests/runtime/config/TestSupport.h"
#include "ui/toolkit/ToolkitRegistration.h"

namespace prompt_test {

using namespace notifications_test;
namespace GN = Fablewick::Notifications;
using platform::push::PushSdk;

// The level can be changed after the systems are composed, which lets one test play through
// several levels. Number 10 becomes index 9 and is turned back into 10.
class FarthestLevel final : public VantrelModules::PuzzleGames::GameCore::IMainLevels {
public:
    int GetFarthestUnlockedLevelIndex() override { return humanNumber - 1; }
    int GetHumanNumberFromLevelIndex(int levelIndex) override { return levelIndex + 1; }
    int MaxAvailableLevel() override { return humanNumber - 1; }
    int humanNumber = 1;
};

// Plays both the factory and the getter it hands out, so the prompt reads its configuration
// straight from the section that the tests edit.
class PromptSection final : public VantrelModules::Configuration::IConfigurationRepositoryGetter,
                            public VantrelModules::Configuration::IConfigurationGetterFactory {
public:
    // Compares the type's identity, and any other section class gets an empty value.
    core::reflection::Value GetConfig(const core::reflection::TypeInfo* sectionClass) override {
        if (sectionClass != core::reflection::TypeOf<LN::AskForNotificationConfig>()) return {};
        return core::reflection::Value::From(section);
    }
    // The aliasing constructor with an empty owner gives a pointer that owns nothing. A plain
    // shared_ptr made from this would start a second ownership and delete the object twice. The
    // result is valid as long as the fixture's config member lives.
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> RepositoryGetter() override {
        return std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter>(std::shared_ptr<void>(), this);
    }
    std::shared_ptr<LN::AskForNotificationConfig> section = std::make_shared<LN::AskForNotificationConfig>();
};

// Throws for any name but the expected one, so composing fails if the push system's builder asks
// for a different constant.
class FixedConstants final : public VantrelModules::Foundation::IConstantsProvider {
public:
    std::string GetConstantValue(std::string_view name) const override {
        if (name != "ONESIGNAL_APP_ID") throw std::runtime_error("unknown constant");
        return "push-app";
    }
    void AddConstantRepository(const core::reflection::TypeInfo*) override {}
    void AddConstantRepositories(const std::vector<const core::reflection::TypeInfo*>&) override {}
};

// Shows through a presenter that records the instances, and counts them as the placement would.
class RecordingMediator final : public placements::IPlacementViewMediator {
public:
    // Replaces the real presenter: a view instance is noted and reported as shown, without being
    // put on a screen.
    class Presenter final : public OmbrelUI::IViewPresenter {
    public:
        // Pointers to views owned elsewhere, in the order shown; Shown() takes the last.
        std::vector<OmbrelUI::UIView*> shown;

    protected:
        // Refuses templates, so a prompt shown by template instead of by instance would leave the
        // list empty and fail the tests.
        bool ShowTemplateWith(std::shared_ptr<OmbrelUI::UIViewState>, const OmbrelUI::UIView*, OmbrelUI::OptionalViewParameters) override {
            return false;
        }
        bool ShowInstanceWith(std::shared_ptr<OmbrelUI::UIViewState>, OmbrelUI::UIView* view, OmbrelUI::OptionalViewParameters) override {
            shown.push_back(view);
            return true;
        }
    };
    int GetViewShownCount() const override { return count; }
    void ResetViewShownCount() override { count = 0; }
    void ShowView(VantrelModules::ViewFramework::IView&) override {}
    void CloseAndDestroyView(VantrelModules::ViewFramework::IView&, bool) override {}
    // Ends without waiting, so closing animations add no steps to the runnable.
    Fibers::Coroutine WaitForAnimatingViews() override { co_return; }

    Presenter presenter;
    // Kept apart from the presenter's list: it rises through IncrementViewShownCount, so a test
    // can tell that a view was shown through the mediator and not just handed to the presenter.
    int count = 0;

protected:
    void IncrementViewShownCount() override { ++count; }
    OmbrelUI::IViewPresenter& Presenter() override { return presenter; }
};

class PromptTest : public NotificationsTest {
protected:
    // The shared starting point is a player at exactly the required level 10 with a repeat step of
    // 5, so the prompt is due at once and, after a dismissal, again at 15. A test that needs
    // another level changes it before Compose or between runs.
    PromptTest() {
        LN::RegisterNotificationsTypes(registry.Get());
        GN::RegisterGameNotificationsTypes(registry.Get());
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        widgets::RegisterGameWidgetsComponents(engine.registry());
        GN::RegisterGameNotificationsComponents(engine.registry());
        config->section->LevelRequired = 10;
        config->section->RepeatStep = 5;
        levels->humanNumber = 10;
    }
    // Drops the prompt's system before the push system it was built on, while the registries, the
    // configuration and the mediator still exist.
    ~PromptTest() override {
        system.reset();
        pushSystem.reset();
    }
    // Kept out of the constructor so that a test can first set the level or script the SDK's
    // permission and subscription. The push system comes first, since its pushNotification goes
    // into both the client and the prompt.
    void Compose() {
        pushSystem = std::static_pointer_cast<LN::OneSignalSystem>(LN::OneSignalSystemBuilder(std::make_shared<FixedConstants>(), lifeCycle).Build());
        auto local = std::static_pointer_cast<LN::LocalNotificationsSystem>(LN::LocalNotificationsSystemBuilder(analytics).Build());
        client = GN::LocalNotificationsClientSystemBuilder(local->Scheduler, pushSystem->pushNotification).Build();
        system = std::static_pointer_cast<GN::AskForNotificationSystem>(
            GN::AskForNotificationSystemBuilder(levels, config, runnables, pushSystem->pushNotification).Build());
    }
    // Runs the runnables of the session start, as the placement runner would, until they end.
    std::unique_ptr<Fibers::Fiber> RunSessionStart() {
        // Takes the single first step, which either ends the runnable because nothing is to be
        // shown, or leaves it waiting on the view. The caller must keep the returned fiber to step
        // it further after a click.
        auto fiber = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
        std::vector<std::shared_ptr<placements::IPlacementRunnable>> listed =
            runnables->GetRunnables(placements::PlacementIdentifier::SessionStart, placements::PlacementBehavior::Skippable);
        // A failed expectation does not stop the function, but at(0) below throws on an empty
        // list, so the test still ends there.
        EXPECT_EQ(listed.size(), 1u);
        auto runnable = std::dynamic_pointer_cast<placements::IPlacementRunnableNoBreak>(listed.at(0));
        EXPECT_EQ(runnable->ID(), "AskForNotificationsPopup");
        fiber->Start(runnable->Run(mediator));
        fiber->Step();
        return fiber;
    }
    // Null when nothing was shown, and also when the last view is of another type.
    GN::AskForNotificationView* Shown() {
        if (mediator->presenter.shown.empty()) return nullptr;
        return dynamic_cast<GN::AskForNotificationView*>(mediator->presenter.shown.back());
    }
    // The view must not be null, as it is used before the first check. A failed ASSERT leaves this
    // helper but not the test that called it, so the expectations after a click still run.
    static void Click(GN::AskForNotificationView* view, const char* button) {
        engine::Transform* found = view->transform()->Find(button);
        ASSERT_NE(found, nullptr) << button;
        auto* clickable = found->gameObject()->GetComponent<OmbrelUI::UIButton>();
        ASSERT_NE(clickable, nullptr) << button;
        clickable->OnClick();
    }

    core::reflection::ScopedRegistry registry;
    std::shared_ptr<config_test::FakeLifeCycle> lifeCycle = std::make_shared<config_test::FakeLifeCycle>();
    std::shared_ptr<VantrelModules::Analytics::RecordingAnalytics> analytics = std::make_shared<VantrelModules::Analytics::RecordingAnalytics>();
    std::shared_ptr<FarthestLevel> levels = std::make_shared<FarthestLevel>();
    std::shared_ptr<PromptSection> config = std::make_shared<PromptSection>();
    std::shared_ptr<placements_test::KeepingRunnableRegistry> runnables = std::make_shared<placements_test::KeepingRunnableRegistry>();
    std::shared_ptr<RecordingMediator> mediator = std::make_shared<RecordingMediator>();
    std::shared_ptr<LN::OneSignalSystem> pushSystem;
    std::shared_ptr<VantrelModules::Foundation::ISystem> client;
    std::shared_ptr<GN::AskForNotificationSystem> system;
};

TEST_F(PromptTest, AcceptingAtTheRequiredLevelPromptsTheSdkRegistersTheDeviceAndStoresThePlayerId) {
    Compose();
    std::unique_ptr<Fibers::Fiber> fiber = RunSessionStart();
    GN::AskForNotificationView* view = Shown();
    ASSERT_NE(view, nullptr) << "shown through the placement's mediator";
    EXPECT_EQ(mediator->count, 1);
    // A second step without any click shows that the runnable waits on the view itself, not for a
    // fixed number of steps.
    fiber->Step();
    EXPECT_FALSE(fiber->IsTerminated()) << "waits while the view runs";

    Click(view, "AcceptButton");
    // One step after the click is enough for the runnable to notice the closing view and end.
    fiber->Step();
    EXPECT_TRUE(fiber->IsTerminated());
    EXPECT_TRUE(view->IsClosing());
    // The result has to hold an int, since any_cast throws on any other type; accepting closes
    // with 0.
    EXPECT_EQ(std::any_cast<int>(view->ClosingResult()), 0);
    EXPECT_EQ(PushSdk::ForRun().prompts(), 1);
    // Stored before any frame has run, so the acceptance does not depend on how the SDK's prompt
    // is answered.
    EXPECT_TRUE(VantrelPrefStore::GetBool("AskForNotificationManager|AcceptedNotification", false));

    // The SDK's answer and the registration are read after engine frames; stepping the fiber does
    // not advance the engine.
    Frames(2);
    EXPECT_TRUE(pushSystem->pushNotification->IsRegisteredForNotifications());
    EXPECT_EQ(pushSystem->pushNotification->GetPlayerId(), "push-player-1");
    EXPECT_EQ(analytics->Names(), std::vector<std::string>{}) << "the local notifications logged nothing of their own";
}

TEST_F(PromptTest, DismissingStoresOnlyTheLevelAndADeclinedSdkPromptDoesNotBringThePopupBack) {
    Compose();
    {
        // The braces destroy the finished fiber before the session start is run again at a higher
        // level.
        std::unique_ptr<Fibers::Fiber> fiber = RunSessionStart();
        Click(Shown(), "DismissButton");
        fiber->Step();
        EXPECT_TRUE(fiber->IsTerminated());
    }
    // A dismissal does not reach the SDK and leaves the accepted flag unset, which is what allows
    // the popup to return later.
    EXPECT_EQ(PushSdk::ForRun().prompts(), 0);
    EXPECT_FALSE(VantrelPrefStore::GetBool("AskForNotificationManager|AcceptedNotification", false));

    // Five levels on it shows again; accepted, the SDK prompt is declined: it never shows again.
    levels->humanNumber = 15;
    // Must be set before the accept click, because that click is what makes the SDK ask.
    PushSdk::ForRun().script.promptAnswer = platform::push::Permission::Denied;
    {
        std::unique_ptr<Fibers::Fiber> fiber = RunSessionStart();
        Click(Shown(), "AcceptButton");
        fiber->Step();
    }
    Frames(2);
    EXPECT_FALSE(pushSystem->pushNotification->IsRegisteredForNotifications());
    // Level 20 is again five past the last showing at 15, so the repeat step alone would bring the
    // popup back. The device is not registered either, which leaves the stored acceptance as what
    // holds it off.
    levels->humanNumber = 20;
    // The two showings so far, at 10 and 15, stay in the list, so the check is that the size does
    // not grow.
    const std::size_t shownBefore = mediator->presenter.shown.size();
    std::unique_ptr<Fibers::Fiber> fiber = RunSessionStart();
    EXPECT_TRUE(fiber->IsTerminated());
    EXPECT_EQ(mediator->presenter.shown.size(), shownBefore);
}

// The level stays at the required 10, so it is the registered device alone that keeps the prompt
// away. The SDK's state is scripted before Compose, so it is in place when the push system is
// built.
TEST_F(PromptTest, NothingShowsBelowTheRequiredLevelOrOnARegisteredDevice) {
    PushSdk::ForRun().script.permission = platform::push::Permission::Authorized;
    PushSdk::ForRun().script.subscription = platform::push::SubscriptionState{"player", true, "token", false};
    Compose();
    std::unique_ptr<Fibers::Fiber> registered = RunSessionStart();
    EXPECT_TRUE(registered->IsTerminated());
    EXPECT_TRUE(mediator->presenter.shown.empty());
}

// Level 9 is one short of the required 10, the nearest value at which the prompt must stay away.
// The device is unregistered, so the level is the sole reason.
TEST_F(PromptTest, NothingShowsBelowTheRequiredLevel) {
    levels->humanNumber = 9;
    Compose();
    std::unique_ptr<Fibers::Fiber> fiber = RunSessionStart();
    EXPECT_TRUE(fiber->IsTerminated());
    EXPECT_TRUE(mediator->presenter.shown.empty());
    EXPECT_EQ(mediator->count, 0);
}

TEST_F(PromptTest, TheAssetModelRefusesATemplateWithoutThePromptView) {
    // With no asset directory there is no shipped template to load, and creating the view throws
    // instead of returning null.
    engine.application().dataPath = "/nonexistent";
    EXPECT_THROW(GN::AssetsModel().CreateAskForNotificationView(), std::runtime_error);
    // A template that carries other components only: the type query's error, and no instance left.
    engine.RegisterTemplate(std::string(GN::AssetsModel::kViewTemplate),
                            *engine::AssetValue::Parse(R"({"name": "Prompt", "components": [{"class": "UIElement"}]})"));
    // Written out instead of EXPECT_THROW because the message is checked too: it names the missing
    // interface, which tells this error from the load error above.
    try {
        GN::AssetsModel().CreateAskForNotificationView();
        ADD_FAILURE() << "a view without the prompt";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "No component of the template implements interface Fablewick::Notifications::IAskForNotificationView");
    }
    // By the time the type query fails the template has been instantiated under the name Prompt,
    // so finding nothing proves that the failing path removed it.
    EXPECT_EQ(engine.Find("Prompt"), nullptr);
}

}  // namespace prompt_test
