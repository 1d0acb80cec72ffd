// Tests of the notification prompt's rule: at which farthest levels it is considered and shown,
// what it keeps on the device, and the acceptance that asks the push manager for the permission.
#include <gtest/gtest.h>

#include "runtime/prefs/VantrelPrefStore.h"
#include "services/notifications/prompt/AskForNotifications.h"
#include "tests/runtime/config/TestSupport.h"

namespace prompt_rule_test {

namespace N = VantrelModules::Notifications;

// Each Get returns the same section object, so a rule sees the two numbers given here however
// often it reads its configuration.
class FixedConfig final : public VantrelModules::PuzzleGames::Configuration::IConfigGetter<N::AskForNotificationConfig> {
public:
    FixedConfig(int levelRequired, int repeatStep) {
        section->LevelRequired = levelRequired;
        section->RepeatStep = repeatStep;
    }
    std::shared_ptr<N::AskForNotificationConfig> Get() override { return section; }
    // The initializer runs before the constructor body, which is why the body can write through
    // this pointer.
    std::shared_ptr<N::AskForNotificationConfig> section = std::make_shared<N::AskForNotificationConfig>();
};

// Registered as told; notes whether the acceptance was stored when the permission was asked for.
class RecordingPush final : public N::IPushNotification {
public:
    VantrelModules::Foundation::EventView<const N::PushNotificationData&> PushNotificationReceived() override { return received; }
    VantrelModules::Foundation::EventView<const N::PushNotificationData&> PushNotificationOpened() override { return received; }
    bool ShouldAskForPermission() override { return true; }
    bool IsRegisteredForNotifications() override { return registered; }
    std::string GetPlayerId() override { return {}; }
    void RegisterForPush() override {
        ++registerCalls;
        // The flag is read at the moment of the call with false as the default, so true here means
        // the acceptance was already written when registration was requested.
        acceptedStoredFirst = VantrelPrefStore::GetBool(N::PersistedNotificationData::kAcceptedKey, false);
    }
    void RegisterTagsProvider(std::shared_ptr<N::IPushTagProvider>) override {}
    void EnableSubscription() override {}
    void DisableSubscription() override {}

    bool registered = false;
    int registerCalls = 0;
    bool acceptedStoredFirst = false;
    engine::Event<const N::PushNotificationData&> received;
};

class PromptRuleTest : public ::testing::Test {
protected:
    void SetUp() override { device.Start(); }
    // Each call builds a new rule with its own PersistedNotificationData, while the push fake is
    // shared. What one rule leaves for the next therefore has to pass through the preference
    // store, which lets two calls stand for two app sessions.
    N::AskForNotifications Rule(int levelRequired, int repeatStep) {
        return N::AskForNotifications(std::make_shared<FixedConfig>(levelRequired, repeatStep), std::make_shared<N::PersistedNotificationData>(),
                                      push);
    }

    config_test::Device device;
    std::shared_ptr<RecordingPush> push = std::make_shared<RecordingPush>();
};

TEST_F(PromptRuleTest, EachFarthestLevelIsConsideredOnceAndShowsOnTheStepsFromTheRequiredLevel) {
    struct Case {
        const char* what;
        int levelRequired;
        // Zero and negative steps are covered because both must show nothing, even at the required
        // level itself, where the distance is 0.
        int repeatStep;
        std::vector<int> farthestLevels;
        std::vector<int> shownAt;
    };
    // With 10/5 a level shows when its distance from 10 is a multiple of 5: 15 - 10 = 5 shows, 12
    // - 10 = 2 does not, and 9 is below the start. The repeated 10 and 15 stay out of the result
    // because those levels were considered already.
    const Case cases[] = {
        {"10/5", 10, 5, {9, 10, 10, 11, 12, 15, 15, 16, 20}, {10, 15, 20}},
        {"10/1: every new level", 10, 1, {10, 10, 11, 12, 12, 13}, {10, 11, 12, 13}},
        {"10/5 at 12 only", 10, 5, {12, 12}, {}},
        {"step 0", 10, 0, {10, 15, 20}, {}},
        {"negative step", 10, -5, {10, 15}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The last considered level is stored and would carry over: the first case ends at 20, so
        // the next one would find its 10 already passed.
        VantrelPrefStore::DeleteKey(N::PersistedNotificationData::kLastLevelKey);
        N::AskForNotifications rule = Rule(c.levelRequired, c.repeatStep);
        std::vector<int> shown;
        for (int level : c.farthestLevels)
            if (rule.ShouldShow(level)) shown.push_back(level);
        EXPECT_EQ(shown, c.shownAt);
    }
}

TEST_F(PromptRuleTest, ALevelConsideredWithoutShowingIsStoredAndNotConsideredAgainAfterARestart) {
    EXPECT_FALSE(Rule(10, 5).ShouldShow(12));
    // The key is spelled out rather than taken from the constant, so renaming the constant's
    // value, which would lose what devices have stored, fails here.
    EXPECT_EQ(VantrelPrefStore::GetInt("AskForNotifications|LastLevelUsedForNotification", 0), 12);
    device.Start();
    // Changing the rule to show at 12 shows nothing for the level already considered.
    EXPECT_FALSE(Rule(12, 1).ShouldShow(12));
    // Level 13 is new and one step past 12, which shows that the refusal above came from the
    // stored level and not from the changed rule.
    EXPECT_TRUE(Rule(12, 1).ShouldShow(13));
}

TEST_F(PromptRuleTest, AcceptingStoresTheFlagBeforeAskingAndNeverShowsAgain) {
    N::AskForNotifications rule = Rule(10, 1);
    ASSERT_TRUE(rule.ShouldShow(10));
    rule.UserNotificationAcceptance();
    EXPECT_EQ(push->registerCalls, 1);
    EXPECT_TRUE(push->acceptedStoredFirst);
    EXPECT_TRUE(VantrelPrefStore::GetBool("AskForNotificationManager|AcceptedNotification", false));
    // The platform prompt declined afterwards changes nothing here.
    device.Start();
    // Level 11 is new and lies on a step of 10/1, and the push fake still reports unregistered, so
    // the stored acceptance is what holds the prompt back.
    EXPECT_FALSE(Rule(10, 1).ShouldShow(11));
}

TEST_F(PromptRuleTest, ARegisteredDeviceNeverSeesIt) {
    push->registered = true;
    EXPECT_FALSE(Rule(10, 1).ShouldShow(10));
    // Registration is tested before the level is stored; otherwise this would read 10 and that
    // level would be used up without a prompt.
    EXPECT_EQ(VantrelPrefStore::GetInt(N::PersistedNotificationData::kLastLevelKey, 0), 0) << "not even considered";
}

}  // namespace prompt_rule_test
