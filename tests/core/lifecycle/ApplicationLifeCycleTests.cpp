// Tests of the life-cycle events: one boot completion per process, foreground returns only after it.
#include <gtest/gtest.h>

#include "core/lifecycle/ApplicationLifeCycleEvents.h"
#include "engine/scene/Engine.h"
#include "platform/android/ActivityPlugin.h"
#include "services/device/bridges/ActivityManager.h"

using namespace VantrelModules;
using ApplicationLifeCycle::IBootSessionStore;
using DeviceUtils::ActivityManager;

namespace {

class FixedBootSessionStore : public IBootSessionStore {
public:
    void SetBootCompleted() override {}
    void TransferSession() override {}
    bool DidCompleteBootstrappingPreviousSession() override { return true; }
};

class LifeCycleEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ActivityManager::ResetForNewRun();
        events = std::make_shared<Foundation::ApplicationLifeCycleEvents>(std::make_shared<FixedBootSessionStore>());
    }
    void TearDown() override {
        events.reset();
        ActivityManager::ResetForNewRun();
    }

    std::shared_ptr<Foundation::ApplicationLifeCycleEvents> events;
    int bootCompleted = 0;
    int foreground = 0;
};

TEST_F(LifeCycleEventsTest, BootCompletesOnceAndForegroundReturnsCountOnlyAfterIt) {
    const engine::Subscription booting = events->BootCompleted().Subscribe([this] { ++bootCompleted; });
    const engine::Subscription returning = events->ApplicationWillEnterForeground().Subscribe([this] { ++foreground; });

    ActivityManager::onResumeEvent().Invoke();
    EXPECT_EQ(foreground, 0);

    events->BootWasCompleted();
    events->BootWasCompleted();
    EXPECT_EQ(bootCompleted, 1);
    EXPECT_TRUE(events->HasBooted());

    ActivityManager::onResumeEvent().Invoke();
    ActivityManager::onResumeEvent().Invoke();
    EXPECT_EQ(foreground, 2);
    EXPECT_TRUE(events->DidCompleteBootstrappingPreviousSession());
}

TEST_F(LifeCycleEventsTest, BothInterfaceNamesReachTheSameEvents) {
    std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> plain = events;
    std::shared_ptr<Foundation::IApplicationLifeCycleEvents> foundation = events;
    engine::Subscription unsubscribed = plain->BootCompleted().Subscribe([this] { ++bootCompleted; });
    const engine::Subscription counting = foundation->BootCompleted().Subscribe([this] { ++bootCompleted; });
    unsubscribed.Unsubscribe();
    foundation->BootWasCompleted();
    EXPECT_EQ(bootCompleted, 1);
}

TEST_F(LifeCycleEventsTest, AnEventsObjectThatIsGoneNoLongerListensToResumes) {
    events->BootWasCompleted();
    events.reset();
    EXPECT_EQ(ActivityManager::onResumeEvent().size(), 0u);
    ActivityManager::onResumeEvent().Invoke();  // must not reach the destroyed object
}

TEST_F(LifeCycleEventsTest, TheActivitysResumeReachesTheForegroundEventUnlessTheGameLeftOnPurpose) {
    engine::Engine engine;
    events = std::make_shared<Foundation::ApplicationLifeCycleEvents>(std::make_shared<FixedBootSessionStore>());
    const engine::Subscription returning = events->ApplicationWillEnterForeground().Subscribe([this] { ++foreground; });
    events->BootWasCompleted();

    platform::android::ActivityPlugin::Current().SendCallback("onResume");
    engine.Step();
    EXPECT_EQ(foreground, 1);
    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();  // the game opened a store page, say
    platform::android::ActivityPlugin::Current().SendCallback("onResume");
    engine.Step();
    EXPECT_EQ(foreground, 1);
    events.reset();
}

}  // namespace
