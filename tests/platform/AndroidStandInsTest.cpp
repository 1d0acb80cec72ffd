// The Android stand-ins: the platform runtime's calls and their failures, the activity plug-in's
// steering, and native messages to named objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "platform/NativeAlert.h"
#include "platform/android/ActivityPlugin.h"
#include "platform/android/AndroidDevice.h"
#include "platform/android/JavaObject.h"
#include "platform/android/NativeMessages.h"
#include "platform/android/PluginManager.h"

namespace platform::android {
namespace {

TEST(JavaRuntimeStandIn, CallsFailAsThePlatformWouldAndAreRecorded) {
    engine::Engine engine;
    JavaObjectPtr point = JavaClass("android.graphics.Point").New(3, 4);
    EXPECT_EQ(point->Get<std::int32_t>("x"), 3);
    EXPECT_EQ(point->Get<std::int64_t>("y"), 4) << "an int widens to a long";
    EXPECT_THROW(point->Get<std::string>("x"), JavaException) << "another type than the one asked for";
    EXPECT_THROW(point->Get<std::int32_t>("z"), JavaException);
    EXPECT_THROW(point->Call<void>("offset", 1, 1), JavaException);
    EXPECT_THROW(JavaClass("android.missing.Class").New(), JavaException);
    EXPECT_THROW(JavaClass("android.os.Build$VERSION").GetStatic<std::int32_t>("RELEASE"), JavaException);
    EXPECT_THROW(JavaClass("android.content.Context").New(), JavaException) << "no public constructor";

    const std::vector<JavaCall>& calls = JavaRuntime::Current().calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().className, "android.graphics.Point");
    EXPECT_EQ(calls.front().method, "<init>");

    engine.application().platform = engine::RuntimePlatform::IPhonePlayer;
    JavaRuntime::Current().ClearCalls();
    EXPECT_THROW(point->Get<std::int32_t>("x"), JavaException);
    EXPECT_THROW(JavaClass("android.graphics.Point").New(), JavaException);
    EXPECT_TRUE(JavaRuntime::Current().calls().empty());
}

TEST(ActivityPluginStandIn, AnswersFollowTheAppUntilSteeredAndBackAfterRestore) {
    engine::Engine engine;
    engine.application().identifier = "com.vantrel.bubbles";
    JavaObjectPtr plugin = JavaClass(PluginManager::ClassName)
                               .CallStatic<JavaObjectPtr>("instance")
                               ->Call<JavaObjectPtr>("getPlugin", ActivityPlugin::ClassName);
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->Call<std::string>("getPackageName"), "com.vantrel.bubbles");
    engine.application().identifier = "com.vantrel.other";
    EXPECT_EQ(plugin->Call<std::string>("getPackageName"), "com.vantrel.other") << "read at each call";

    ActivityPlugin& steer = ActivityPlugin::Current();
    steer.Answer("getPackageName", std::string("steered"));
    EXPECT_EQ(plugin->Call<std::string>("getPackageName"), "steered");
    steer.Fail("getPackageName", "java.lang.IllegalStateException");
    EXPECT_THROW(plugin->Call<std::string>("getPackageName"), JavaException);
    steer.Restore("getPackageName");
    EXPECT_EQ(plugin->Call<std::string>("getPackageName"), "com.vantrel.other");
    EXPECT_EQ(JavaClass(ActivityPlugin::ClassName).CallStatic<std::int64_t>("getTotalInternalStorageSize"),
              std::get<std::int64_t>(steer.AnswerOf("getTotalInternalStorageSize")));
}

class Receiver : public engine::Behaviour, public engine::MessageReceiver {
public:
    Receiver() {
        OnMessage<std::string>("onPing", [this](const std::string& text) { texts.push_back(text); });
    }
    std::vector<std::string> texts;
};

TEST(NativeMessagesStandIn, AMessageReachesItsObjectAtTheNextQueueStepOrIsDroppedWithAWarning) {
    engine::Engine engine;
    Receiver* receiver = engine.CreateGameObject("Target")->AddComponent<Receiver>();
    SendNativeMessage("Target", "onPing", "hello");
    EXPECT_TRUE(receiver->texts.empty());
    engine.Step();
    EXPECT_EQ(receiver->texts, (std::vector<std::string>{"hello"}));

    SendNativeMessage("Nobody", "onPing", "lost");
    SendNativeMessage("Target", "onPong", "lost");
    engine.Step();
    EXPECT_EQ(engine.console().count(engine::LogType::Warning), 2u);
    EXPECT_EQ(receiver->texts.size(), 1u);
}

TEST(NativeAlertStandIn, AClickAlsoReportsTheButtonsText) {
    FakeNativeAlert alert;
    std::vector<std::string> texts;
    const engine::Subscription onText =
        alert.buttonClicked().Subscribe([&](int, const std::string& text) { texts.push_back(text); });
    alert.Show("Quit?", "Sure?", "Yes", std::string("No"));
    alert.Press(1);
    alert.Show("Done", "All saved", "OK");
    alert.Press(0);
    EXPECT_EQ(texts, (std::vector<std::string>{"No", "OK"}));
}

}  // namespace
}  // namespace platform::android
