// Tests of the activity callbacks: the ignored resume, the text arguments, and delivery by method
// name to the manager's object through the engine's queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "platform/android/ActivityPlugin.h"
#include "services/device/bridges/ActivityManager.h"

using VantrelModules::DeviceUtils::ActivityManager;

namespace {

class ActivityManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ActivityManager::ResetForNewRun();
        subscriptions += ActivityManager::onResumeEvent().Subscribe([this] { seen.push_back("resume"); });
        subscriptions += ActivityManager::onResumeNeverIgnoredEvent().Subscribe([this] { seen.push_back("never-ignored"); });
        subscriptions += ActivityManager::onNewIntentEvent().Subscribe([this] { seen.push_back("intent"); });
    }
    void TearDown() override {
        subscriptions.Clear();
        ActivityManager::ResetForNewRun();
    }
    // Sends as the activity does and lets the engine deliver it.
    void Send(const std::string& method, const std::string& text = {}) {
        platform::android::ActivityPlugin::Current().SendCallback(method, text);
        engine.Step();
    }
    std::vector<std::string> Take() { return std::exchange(seen, {}); }

    engine::Engine engine;
    engine::Subscriptions subscriptions;
    std::vector<std::string> seen;
};

TEST_F(ActivityManagerTest, APushedResumeIsIgnoredOnceAndANewIntentCancelsThePush) {
    using Lines = std::vector<std::string>;
    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    EXPECT_TRUE(ActivityManager::IgnoreNextOnResumeEventIfNoNewIntent());
    Send("onResume");
    EXPECT_EQ(Take(), (Lines{"never-ignored"}));
    EXPECT_FALSE(ActivityManager::IgnoreNextOnResumeEventIfNoNewIntent()) << "a resume clears the counter";
    Send("onResume");
    EXPECT_EQ(Take(), (Lines{"resume", "never-ignored"}));

    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    Send("onNewIntent", "{\"extra\":1}");
    Send("onResume");
    EXPECT_EQ(Take(), (Lines{"intent", "resume", "never-ignored"}));
}

TEST_F(ActivityManagerTest, APopTakesOnePushBackAFrameLaterAndNeverGoesBelowZero) {
    ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent();
    engine.Step();
    engine.Step();
    EXPECT_FALSE(ActivityManager::IgnoreNextOnResumeEventIfNoNewIntent());
    ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    EXPECT_TRUE(ActivityManager::IgnoreNextOnResumeEventIfNoNewIntent()) << "the earlier pop at 0 left nothing owed";

    ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent();
    EXPECT_TRUE(ActivityManager::IgnoreNextOnResumeEventIfNoNewIntent()) << "not before a frame";
    engine.Step();
    engine.Step();
    EXPECT_FALSE(ActivityManager::IgnoreNextOnResumeEventIfNoNewIntent());
}

TEST_F(ActivityManagerTest, TextArgumentsParseAsTheActivitySendsThem) {
    std::vector<bool> focus;
    std::vector<bool> granted;
    std::vector<int> levels;
    std::vector<std::string> urls;
    subscriptions += ActivityManager::onWindowFocusChangedEvent().Subscribe([&](bool f) { focus.push_back(f); });
    subscriptions += ActivityManager::onRequestPermissionsResultEvent().Subscribe([&](bool g) { granted.push_back(g); });
    subscriptions += ActivityManager::onTrimMemoryEvent().Subscribe([&](int level) { levels.push_back(level); });
    subscriptions += ActivityManager::onOpenUrlEvent().Subscribe([&](const std::string& url) { urls.push_back(url); });

    for (const char* text : {"1", "true", "0", ""}) Send("onWindowFocusChanged", text);
    EXPECT_EQ(focus, (std::vector<bool>{true, false, false, false})) << "only \"1\" is focus";
    for (const char* text : {"True", "false", "TRUE", "FaLsE"}) Send("onRequestPermissionsResult", text);
    EXPECT_EQ(granted, (std::vector<bool>{true, false, true, false}));
    for (const char* text : {"15", "80", "-1"}) Send("onTrimMemory", text);
    EXPECT_EQ(levels, (std::vector<int>{15, 80, -1}));
    Send("onOpenUrl", "bubbles://level/7");
    EXPECT_EQ(urls, (std::vector<std::string>{"bubbles://level/7"}));

    // Texts that do not parse are logged and raise nothing.
    engine.console().Clear();
    for (const char* text : {"yes", "1", ""}) Send("onRequestPermissionsResult", text);
    for (const char* text : {"high", "12.5", "99999999999", ""}) Send("onTrimMemory", text);
    EXPECT_EQ(granted.size(), 4u);
    EXPECT_EQ(levels.size(), 3u);
    EXPECT_EQ(engine.console().count(engine::LogType::Warning), 7u);
    EXPECT_TRUE(engine.console().Contains("\"12.5\""));
}

TEST_F(ActivityManagerTest, AnEventWithoutHandlersParsesNothing) {
    engine.console().Clear();
    Send("onRequestPermissionsResult", "maybe");
    Send("onTrimMemory", "lots");
    Send("onWindowFocusChanged", "1");
    EXPECT_EQ(engine.console().count(engine::LogType::Warning), 0u);
    EXPECT_EQ(engine.console().count(engine::LogType::Error), 0u);
}

TEST_F(ActivityManagerTest, CallbacksReachTheManagersObjectOnlyAtTheEnginesQueueStep) {
    platform::android::ActivityPlugin::Current().SendCallback("onResume");
    EXPECT_TRUE(seen.empty());
    engine.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"resume", "never-ignored"}));
    EXPECT_NE(engine.Find(ActivityManager::ObjectName), nullptr);
    EXPECT_EQ(std::string(ActivityManager::ObjectName), platform::android::ActivityPlugin::CallbackObject);
}

TEST(ActivityManagerWithoutEngine, HandlersCanBeAddedBeforeAnyEngineRuns) {
    ActivityManager::ResetForNewRun();
    int resumes = 0;
    {
        const engine::Subscription counting = ActivityManager::onResumeEvent().Subscribe([&] { ++resumes; });
        ActivityManager::onResume();
        EXPECT_EQ(resumes, 1);
    }
    ActivityManager::onResume();
    EXPECT_EQ(resumes, 1);
    ActivityManager::ResetForNewRun();
}

}  // namespace
