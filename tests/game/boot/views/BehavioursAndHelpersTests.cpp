// The behaviours that templates place (delayed re-attach, skeleton start time, random skeleton
// pick) and the static helpers for leaderboard scores, portraits and the notifications plug-in.
#include "game/boot/views/AndroidNotifications.h"
#include "game/boot/views/CloudScoreHelper.h"
#include "game/boot/views/RegisterBootViewsComponents.h"
#include "game/boot/views/SceneBehaviours.h"
#include "game/boot/views/UserImageExtensions.h"
#include "tests/game/boot/glue/GlueRepositoryFixture.h"
#include "tests/game/boot/glue/ProviderFakes.h"
#include "tests/game/map/streaming/AvatarFakes.h"

#include "engine/device/Application.h"
#include "engine/math/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/AssetJson.h"
#include "game/presentation/effects/RegisterEffectComponents.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "platform/android/JavaObject.h"
#include "platform/android/PluginManager.h"
#include "services/sync/settings/LeaderboardScores.h"
#include "ui/toolkit/ToolkitRegistration.h"

#include <gtest/gtest.h>

namespace views_test {
namespace {

using Fablewick::AttachAfterSeconds;
using Fablewick::SpineInstantiator;
using Fablewick::SpineSetTime;

// Holds an engine with the toolkit, effect and boot view components registered. Tests describe
// objects as JSON templates, and the registrations let the class names in them turn into
// components.
class BehavioursTest : public ::testing::Test {
protected:
    BehavioursTest() {
        engine.application().dataPath = BUBBLES_DATA_DIR;
        OmbrelUI::RegisterUIToolkitComponents(engine.registry());
        effects::RegisterEffectComponents(engine.registry());
        Fablewick::RegisterBootViewsComponents(engine.registry());
        // The smallest template with a skeleton. The instantiator tests name it as the thing to
        // make, and the start time test instantiates it directly.
        Template("Seagull", R"({"name": "Seagull", "components": [{"class": "SkeletonAnimation", "fields": {"skeletonDataAsset": "Skeletons/Seagull"}}]})");
    }
    // A fatal assertion needs a function returning void and leaves only that function. After a
    // parse failure the template is not registered, but the caller goes on.
    void Template(const std::string& name, const std::string& json) {
        auto description = engine::AssetValue::Parse(json);
        ASSERT_TRUE(description) << json;
        engine.RegisterTemplate(name, *description);
    }
    // A host made from a template, so its fields are set before it makes its instance.
    SpineInstantiator* Host(const std::string& fields) {
        // The counter is static, so it runs on across the tests of this process and each host gets
        // a template name of its own: Host0, Host1 and so on.
        static int made = 0;
        const std::string name = "Host" + std::to_string(made++);
        // The caller's fields are spliced in as raw JSON, so they must be a complete object,
        // braces included.
        Template(name, R"({"name": "Host", "components": [{"class": "SpineInstantiator", "fields": )" + fields + "}]}");
        engine::GameObject* host = engine.Instantiate(name);
        return host ? host->GetComponent<SpineInstantiator>() : nullptr;
    }
    // Gives nullopt both when no skeleton was made and when the skeleton has no animation. A test
    // that must tell these apart checks GetInstance first.
    static std::optional<std::string> Playing(SpineInstantiator& host) {
        auto* skeleton = host.GetInstance<effects::SkeletonAnimation>();
        return skeleton ? skeleton->AnimationName() : std::nullopt;
    }

    engine::Engine engine;
};

TEST_F(BehavioursTest, AttachAfterSecondsMovesUnderItsParentAfterTheWaitAndADisableCancelsIt) {
    engine::GameObject* parent = engine.CreateGameObject("Parent");
    engine::GameObject* holder = engine.CreateGameObject("Holder");
    engine::GameObject* flyer = engine.CreateGameObject("Flyer");
    flyer->transform()->SetParent(holder->transform(), false);
    // A position well away from the expected (0, 0, 1), so the check at the end proves that
    // attaching sets the local position.
    flyer->transform()->SetLocalPosition({5, 5, 5});
    // The object is switched off before the component is added, so the wait and the parent are set
    // by the time it is first enabled.
    flyer->SetActive(false);
    auto* attach = flyer->AddComponent<AttachAfterSeconds>();
    attach->reattachTime = 0.5f;
    attach->attachableParent = parent->transform();

    flyer->SetActive(true);
    engine.Step(0.3f);
    EXPECT_EQ(flyer->transform()->parent(), holder->transform());
    // 0.3 s of the 0.5 s have passed. If the wait carried on over the disable, the next 0.3 s
    // would make 0.6 s and attach the flyer too early.
    flyer->SetActive(false);
    flyer->SetActive(true);
    engine.Step(0.3f);
    EXPECT_EQ(flyer->transform()->parent(), holder->transform()) << "enabling again starts the wait anew";
    // Now 0.6 s have passed since the second enabling, which is past the 0.5 s wait.
    engine.Step(0.3f);
    EXPECT_EQ(flyer->transform()->parent(), parent->transform());
    const engine::Vector3 local = flyer->transform()->localPosition();
    EXPECT_EQ(local, engine::Vector3(0, 0, 1));
    // Attaching also leaves the object switched off itself, although the test had enabled it.
    EXPECT_FALSE(flyer->activeSelf());
}

TEST_F(BehavioursTest, SpineSetTimeStartsTheCurrentEntryAtItsFractionOnlyInTheRunningGame) {
    // The start time is a fraction of the animation's length: 0.5 of the 1 s "Idle" gives a track
    // time of 0.5 s. The last case has the same fraction outside the running game and stays at 0.
    const struct {
        float startTime;
        bool playing;
        float expected;  // of the looping "Idle", 1 s long
    } cases[] = {{0.5f, true, 0.5f}, {0.0f, true, 0.0f}, {0.5f, false, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.startTime << (c.playing ? " playing" : " in the editor"));
        engine.application().isPlaying = c.playing;
        engine::GameObject* go = engine.Instantiate("Seagull");
        ASSERT_NE(go, nullptr);
        // Switched off while the animation and the start time are set, so that SpineSetTime is
        // enabled only when there is a current entry to move.
        go->SetActive(false);
        auto* skeleton = go->GetComponent<effects::SkeletonAnimation>();
        skeleton->loop = true;
        skeleton->SetAnimationName("Idle");
        go->AddComponent<SpineSetTime>()->startTime = c.startTime;
        go->SetActive(true);
        EXPECT_FLOAT_EQ(skeleton->AnimationState()->GetCurrent(0)->trackTime, c.expected);
    }
}

TEST_F(BehavioursTest, SpineInstantiatorPlaysAChoiceDrawnFromTheEnginesRandomSource) {
    const std::vector<std::string> choices = {"Idle", "Hit"};
    for (int seed : {1, 2, 3, 4}) {
        engine::Random::InitState(seed);
        // Works out the expected choice by making the same draw first. The upper bound is
        // exclusive, so Range(0, 2) gives index 0 or 1.
        const std::string expected = choices[static_cast<std::size_t>(engine::Random::Range(0, 2))];
        // Seeding again rewinds the source. The host then matches only if its choice is the first
        // draw after seeding and uses the same range.
        engine::Random::InitState(seed);
        SpineInstantiator* host = Host(R"({"template": "Seagull", "animationChoices": ["Idle", "Hit"], "loop": true})");
        ASSERT_NE(host, nullptr);
        EXPECT_EQ(Playing(*host), expected) << "seed " << seed;
        EXPECT_TRUE(host->GetInstance<effects::SkeletonAnimation>()->AnimationState()->GetCurrent(0)->loop);
    }
}

TEST_F(BehavioursTest, SpineInstantiatorWithoutChoicesPlaysNothingAndInTheEditorOnlyNamesTheAnimation) {
    SpineInstantiator* empty = Host(R"({"template": "Seagull", "animationChoices": []})");
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(empty->GetInstance(), nullptr) << "the instance is still made";
    EXPECT_EQ(Playing(*empty), std::nullopt);

    // Set before the second host is made, because the host picks its animation while it is being
    // instantiated.
    engine.application().isPlaying = false;
    SpineInstantiator* editor = Host(R"({"template": "Seagull", "animationChoices": ["Hit"]})");
    ASSERT_NE(editor, nullptr);
    // Reads the stored name field and not the animation state, since in the editor the choice is
    // only named.
    EXPECT_EQ(editor->GetInstance<effects::SkeletonAnimation>()->_animationName, "Hit");
}

// The id is optional because a score without an id and one with an empty id are treated
// differently, as the test without a cloud user shows.
std::shared_ptr<Vantrel::CloudScore> Score(std::optional<std::string> userId) {
    auto score = std::make_shared<Vantrel::CloudScore>();
    score->UserId = std::move(userId);
    return score;
}

class ScoresTest : public glue_test::GlueRepositoryTest<> {
protected:
    // Registers an account whose user carries the given cloud id. With nullopt the account and its
    // user exist, but the id is missing.
    void SignIn(std::optional<std::string> cloudId) {
        auto account = std::make_shared<glue_test::FixedAccount>();
        VantrelModules::VantrelCloud::Api::CloudUser user;
        user.CloudId = std::move(cloudId);
        account->user = user;
        Register<Fablewick::IAccount>(account);
    }
    using Helper = Code::Map::CloudScoreHelper;
};

TEST_F(ScoresTest, TheCurrentPlayersScoreAndPosition) {
    SignIn("me");
    // "me" stands at both 2 and 3, so the lookups must stop at the first match, and the score
    // without an id must be passed over without matching.
    const Helper::Scores scores = {Score("a"), Score(std::nullopt), Score("me"), Score("me")};
    EXPECT_FALSE(Helper::IsMe(nullptr));
    EXPECT_FALSE(Helper::IsMe(scores[1]));
    EXPECT_TRUE(Helper::IsMe(scores[2]));
    EXPECT_EQ(Helper::MyScore(&scores), scores[2]) << "the first in list order";
    EXPECT_EQ(Helper::MyScore(nullptr), nullptr);
    EXPECT_EQ(Helper::MyPosition(scores), 2);
    // A player who is not in the list gets -1, which callers must check before using the position
    // as an index.
    EXPECT_EQ(Helper::MyPosition({Score("a"), Score("b")}), -1);
    EXPECT_EQ(Helper::PositionForUserId(scores, "a"), 0);
    EXPECT_EQ(Helper::ScoreForUserId(scores, "zz"), nullptr);
}

TEST_F(ScoresTest, WithoutACloudUserOnlyAScoreWithAnEmptyIdIsThePlayers) {
    // The score without an id comes first, so position 1 proves that a missing id does not match,
    // even when the player has no id either.
    const Helper::Scores scores = {Score(std::nullopt), Score("")};
    EXPECT_EQ(Helper::MyPosition(scores), 1) << "no account at all";
    SignIn(std::nullopt);
    EXPECT_EQ(Helper::MyPosition(scores), 1) << "an account without a cloud user";
}

TEST_F(ScoresTest, HasProgressed) {
    SignIn("me");
    // Progress goes by list index, where lower is better: 1 to 0 counts, 1 to 1 and 0 to 1 do not.
    // In "same index" the neighbour changes from "a" to "b" to show that others do not matter. A
    // player absent from the old list counts as progressed, even when absent from the new one too.
    const struct {
        const char* name;
        Helper::Scores oldScores, newScores;
        bool progressed;
    } cases[] = {
        {"absent from both lists", {Score("a")}, {Score("a")}, true},
        {"new in the list", {Score("a")}, {Score("a"), Score("me")}, true},
        {"moved up", {Score("a"), Score("me")}, {Score("me"), Score("a")}, true},
        {"same index", {Score("a"), Score("me")}, {Score("b"), Score("me")}, false},
        {"moved down", {Score("me"), Score("a")}, {Score("a"), Score("me")}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Helper::HasProgressed(c.oldScores, c.newScores), c.progressed) << c.name;
        // The overload taking an id must agree with the one that finds the signed-in player
        // itself.
        EXPECT_EQ(Helper::HasProgressed("me", c.oldScores, c.newScores), c.progressed) << c.name << ", by id";
    }
}

class PortraitsTest : public glue_test::GlueRepositoryTest<> {
protected:
    // Members with initialisers are built before the constructor's body runs, so images is already
    // set here although it is declared further down.
    PortraitsTest() { Register<VantrelModules::PuzzleGame::MapStreaming::IUserImagesUpdater>(images); }
    VantrelModules::PuzzleGame::MapStreaming::UserImageWidget* Widget() {
        return engine.CreateGameObject("Portrait")->AddComponent<VantrelModules::PuzzleGame::MapStreaming::UserImageWidget>();
    }

    engine::Engine engine;
    std::shared_ptr<avatar_test::RecordingUserImages> images = std::make_shared<avatar_test::RecordingUserImages>();
};

TEST_F(PortraitsTest, TheCurrentUsersExternalAccountOrElseTheDevicePortrait) {
    auto account = std::make_shared<glue_test::FixedAccount>();
    // The account has a device id but no user yet, so the portrait falls back to "default:" and
    // the device id.
    account->deviceId = "cloud-device-1";
    Register<Fablewick::IAccount>(account);
    auto* widget = Widget();
    Code::Map::UserImageExtensions::SetCurrentUser(*widget);
    EXPECT_EQ(images->shown[widget], "default:cloud-device-1");

    VantrelModules::VantrelCloud::Api::CloudUser user;
    user.CloudId = "c-1";
    user.ExternalId = "ext-9";
    user.AccountType = "facebook";
    // The registered account is changed in place, so the second SetCurrentUser must read it anew.
    // The key is then built from the account type and the external id; the cloud id "c-1" has no
    // part in it.
    account->user = user;
    Code::Map::UserImageExtensions::SetCurrentUser(*widget);
    EXPECT_EQ(images->shown[widget], "facebook:ext-9");
}

TEST_F(PortraitsTest, AWidgetDestroyedBeforeItsPortraitArrivesCancelsIt) {
    auto* widget = Widget();
    Code::Map::UserImageExtensions::SetUser(*widget, "dev-2", std::nullopt, std::nullopt);
    EXPECT_EQ(images->shown[widget], "default:dev-2");
    // The interface pointer is taken while the widget is alive, since converting it after
    // destruction would touch a dead object. Afterwards only its address is compared.
    const VantrelModules::PuzzleGame::MapStreaming::IUserImageWidget* asWidget = widget;
    engine::Object::Destroy(widget->gameObject());
    // Destroy takes effect during the engine's step, so the cancelled portrait is checked only
    // after it.
    engine.Step();
    ASSERT_EQ(images->removed.size(), 1u);
    EXPECT_EQ(images->removed[0], asWidget);
}

class NotificationsTest : public ::testing::Test {
protected:
    // Puts a fake Java class in place of the plug-in: it is defined, an instance is made and
    // registered under the same name, and AndroidNotifications is pointed at that name.
    NotificationsTest() {
        auto& definition = platform::android::JavaRuntime::Current().Define("Tests.Notifications");
        definition.methods["createNotificationChannel"] = [](auto&, const auto&) { return platform::android::JavaValue{}; };
        // The plug-in's return value is the notification id, so 42 must come back unchanged from
        // ScheduleNotification.
        definition.methods["scheduleNotification"] = [](auto&, const auto&) { return platform::android::JavaValue{std::int32_t(42)}; };
        definition.methods["cancelNotification"] = [](auto&, const auto&) { return platform::android::JavaValue{}; };
        definition.methods["updateNotification"] = [](auto&, const auto&) { return platform::android::JavaValue{}; };
        plugin = platform::android::JavaRuntime::Current().Make("Tests.Notifications");
        platform::android::PluginManager::Current().Register("Tests.Notifications", plugin);
        Fablewick::AndroidNotifications::SetPluginClassName("Tests.Notifications");
    }
    // The class name is static state that outlives the fixture, so it is put back for whatever
    // runs next in this process.
    ~NotificationsTest() override { Fablewick::AndroidNotifications::SetPluginClassName(Fablewick::AndroidNotifications::kDefaultPluginClassName); }
    // Each call becomes "method/argument count", such as "scheduleNotification/3", so a test can
    // check order and arity in one comparison. Calls to other Java classes are left out.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const auto& call : platform::android::JavaRuntime::Current().calls())
            if (call.className == "Tests.Notifications") calls.push_back(call.method + "/" + std::to_string(call.args.size()));
        return calls;
    }

    engine::Engine engine;
    platform::android::JavaObjectPtr plugin;
};

TEST_F(NotificationsTest, OnAndroidTheFirstUseMakesTheChannelThenEachCallReachesThePlugin) {
    EXPECT_EQ(Fablewick::AndroidNotifications::ScheduleNotification(60, "Lives are full", "Come back"), 42);
    Fablewick::AndroidNotifications::UpdateNotification(42, 120, "Lives are full", "Come back");
    Fablewick::AndroidNotifications::CancelNotification(42);
    // Three calls were made but the channel appears once, at the front. Updating passes four
    // arguments, the id as well as the three that scheduling takes.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"createNotificationChannel/0", "scheduleNotification/3", "updateNotification/4",
                                                 "cancelNotification/1"}));
}

TEST_F(NotificationsTest, OffAndroidNothingIsCalledAndSchedulingGivesMinusOne) {
    // Set before the first call, because that call would otherwise make the channel.
    engine.application().platform = engine::RuntimePlatform::IPhonePlayer;
    EXPECT_EQ(Fablewick::AndroidNotifications::ScheduleNotification(60, "a", "b"), -1);
    Fablewick::AndroidNotifications::UpdateNotification(1, 60, "a", "b");
    Fablewick::AndroidNotifications::CancelNotification(1);
    // The list must be wholly empty, so not even the channel may be made on another platform.
    EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace views_test
