// Tests of the push manager over the push SDK stand-in: the registered state at start and after
// the permission prompt, what it keeps on the device, the "registeredForPush" event, permission
// changes, notifications handed to the game, the tray, tags, and one manager per run.
#include <gtest/gtest.h>

#include "platform/push/PushSdk.h"
#include "runtime/prefs/VantrelPrefStore.h"
#include "services/analytics/events/RecordingAnalytics.h"
#include "services/notifications/push/OneSignalManager.h"
#include "tests/runtime/config/TestSupport.h"

namespace push_manager_test {

namespace N = VantrelModules::Notifications;
using platform::push::Permission;
using platform::push::PushSdk;
using platform::push::SubscriptionState;
using VantrelModules::Analytics::RecordingAnalytics;

// The tests delete and read these two stored keys directly, so they must match the manager's
// spelling exactly.
constexpr const char* kAsked = "OneSignalManagerHasAskedForNotificationsPermission";
constexpr const char* kPlayerId = "OneSignalManagerPlayerId";

class FixedTags final : public N::IPushTagProvider {
public:
    std::map<std::string, std::string> GetTags() override { return {{"segment", "whales"}}; }
};

class PushManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        device.Start();
        log = device.RecordLog();
        // Trace lets the most detailed lines reach the recorder. At a coarser level, a check that
        // some text is absent could pass merely because its line was filtered out.
        VantrelModules::VantrelLogging::Log::SharedLogger().SetLogLevel(VantrelModules::VantrelLogging::Level::Trace);
    }
    void TearDown() override { manager.reset(); }
    // Looked up on each use instead of being kept, because the looping tests start a new run for
    // each case and expect that run's own counts.
    PushSdk& sdk() { return PushSdk::ForRun(); }
    N::OneSignalManager& Create() {
        // The new manager is constructed before the assignment releases the old one, so calling
        // this while a manager is alive breaks the one-per-run rule and throws. Tests reset the
        // manager first.
        manager = std::make_unique<N::OneSignalManager>("app-id-1", lifeCycle, analytics);
        return *manager;
    }
    // Lets the SDK's asynchronous answers arrive.
    void Frames(int n = 2) { device.running->StepFrames(n); }

    config_test::Device device;
    std::shared_ptr<config_test::RecordingTransport> log;
    std::shared_ptr<config_test::FakeLifeCycle> lifeCycle = std::make_shared<config_test::FakeLifeCycle>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::unique_ptr<N::OneSignalManager> manager;
};

TEST_F(PushManagerTest, AtStartOnlyAnAuthorisedPermissionWithATokenCountsAsRegistered) {
    struct Case {
        const char* what;
        Permission permission;
        std::optional<SubscriptionState> subscription;
        bool registered;
        // The id follows another rule than registration: an authorised device with an empty token
        // still yields player-7, while denied and provisional ones yield nothing although their
        // subscription carries the id.
        std::string playerId;
    };
    const Case cases[] = {
        {"authorised with a token", Permission::Authorized, SubscriptionState{"player-7", true, "token-7", false}, true, "player-7"},
        {"authorised, no subscription yet", Permission::Authorized, std::nullopt, false, ""},
        {"authorised, empty token", Permission::Authorized, SubscriptionState{"player-7", false, "", false}, false, "player-7"},
        {"denied with an old token", Permission::Denied, SubscriptionState{"player-7", false, "token-7", false}, false, ""},
        {"provisional", Permission::Provisional, SubscriptionState{"player-7", true, "token-7", false}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: the new run comes first, then the script of that run's SDK, then the
        // manager. The checks follow without stepping a frame, so the state must be settled by the
        // constructor.
        device.Start();
        // The first case stores both keys, and the later cases would otherwise start from a device
        // that had already registered.
        VantrelPrefStore::DeleteKey(kAsked);
        VantrelPrefStore::DeleteKey(kPlayerId);
        sdk().script.permission = c.permission;
        sdk().script.subscription = c.subscription;
        N::OneSignalManager& push = Create();
        EXPECT_EQ(push.IsRegisteredForNotifications(), c.registered);
        // The two are opposites here because no prompt has been shown yet. After a declined prompt
        // both are false, as the next test expects.
        EXPECT_EQ(push.ShouldAskForPermission(), !c.registered);
        // A device found registered at start is marked as asked although no prompt appeared, and
        // the others stay unmarked.
        EXPECT_EQ(VantrelPrefStore::GetBool(kAsked, false), c.registered);
        EXPECT_EQ(push.GetPlayerId(), c.playerId);
        EXPECT_EQ(sdk().initializedAppId(), "app-id-1");
        EXPECT_TRUE(sdk().consentRequired() && sdk().consentGiven());
        manager.reset();
    }
}

TEST_F(PushManagerTest, ThePromptIsShownOnceAndOnlyAnAuthorisedAnswerWithATokenRegistersAndIsLogged) {
    struct Case {
        const char* what;
        Permission answer;
        std::string token;
        bool registered;
    };
    const Case cases[] = {
        {"denied", Permission::Denied, "token-1", false},
        {"not determined", Permission::NotDetermined, "token-1", false},
        {"authorised, empty token", Permission::Authorized, "", false},
        {"authorised with a token", Permission::Authorized, "token-1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        device.Start();
        VantrelPrefStore::DeleteKey(kAsked);
        VantrelPrefStore::DeleteKey(kPlayerId);
        // The recorder belongs to the fixture and outlives each case, so an event of an earlier
        // case would be counted again.
        analytics->events.clear();
        sdk().script.promptAnswer = c.answer;
        sdk().script.tokenOnAuthorize = c.token;
        N::OneSignalManager& push = Create();
        // The first two calls come before any answer has arrived and the third comes after it, so
        // both a pending and an answered prompt must hold back another one.
        push.RegisterForPush();
        push.RegisterForPush();
        Frames();
        push.RegisterForPush();
        Frames();
        EXPECT_EQ(sdk().prompts(), 1);
        // The mark is expected in all four cases, including the declined ones, so a refusal also
        // ends the asking.
        EXPECT_TRUE(VantrelPrefStore::GetBool(kAsked, false));
        EXPECT_FALSE(push.ShouldAskForPermission());
        EXPECT_EQ(push.IsRegisteredForNotifications(), c.registered);
        if (c.registered) {
            // The whole list of names is compared, so three calls to RegisterForPush must still
            // leave exactly one event.
            ASSERT_EQ(analytics->Names(), (std::vector<std::string>{"registeredForPush"}));
            EXPECT_EQ(analytics->events[0].Category, "OneSignal");
            EXPECT_EQ(analytics->events[0].Param("AndroidRegistrationId"), "token-1");
            // The token travels under the Android parameter alone; the other one must be absent,
            // not merely empty.
            EXPECT_FALSE(analytics->events[0].Param("PushNotificationToken").has_value());
            EXPECT_EQ(push.GetPlayerId(), "push-player-1");
        } else {
            EXPECT_TRUE(analytics->events.empty());
        }
        manager.reset();
    }
}

TEST_F(PushManagerTest, AWithdrawnPermissionUnregistersAtTheCallbackAndAGrantedOneRegistersAgain) {
    N::OneSignalManager& push = Create();
    sdk().ChangePermission(Permission::Authorized);
    EXPECT_FALSE(push.IsRegisteredForNotifications()) << "never asked: a permission change alone does not register";

    push.RegisterForPush();
    Frames();
    ASSERT_TRUE(push.IsRegisteredForNotifications());
    sdk().ChangePermission(Permission::Denied);
    EXPECT_FALSE(push.IsRegisteredForNotifications());
    // Having asked once makes the difference from the first change above: the same callback now
    // registers, without another RegisterForPush and without waiting for a frame.
    sdk().ChangePermission(Permission::Authorized);
    EXPECT_TRUE(push.IsRegisteredForNotifications());
}

TEST_F(PushManagerTest, ForegroundAndOpenedNotificationsReachTheGameWithTheDeliveredData) {
    N::OneSignalManager& push = Create();
    std::vector<N::PushNotificationData> received, opened;
    // Declared after the two vectors, which the handlers capture by reference, so that it is
    // destroyed before them.
    engine::Subscriptions subscriptions;
    subscriptions += push.PushNotificationReceived().Subscribe([&](const N::PushNotificationData& d) { received.push_back(d); });
    subscriptions += push.PushNotificationOpened().Subscribe([&](const N::PushNotificationData& d) { opened.push_back(d); });

    auto data = std::make_shared<const platform::push::DataDictionary>(platform::push::DataDictionary{{"conversation", std::string("c-9")}});
    const platform::push::Notification notification{"n-1", "Title", "Body", "scheme://x", data};
    EXPECT_TRUE(sdk().ReceiveInForeground(notification)) << "still shown by the SDK";
    sdk().Open({notification, "reply", "button"});

    ASSERT_EQ(received.size(), 1u);
    // Comparing shared pointers compares addresses, so a copy with equal entries would fail here.
    EXPECT_EQ(received[0].payload.additionalData, data) << "the very dictionary the SDK delivered";
    EXPECT_EQ(received[0].payload.title, "Title");
    EXPECT_EQ(received[0].payload.body, "Body");
    EXPECT_EQ(received[0].payload.launchURL, "scheme://x");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].payload.additionalData, data);
    // The opaque dictionary is written to the log as readable text, in the form AdditionalDataText
    // gives.
    EXPECT_TRUE(log->Contains("additionalData=[conversation=c-9]"));
}

TEST_F(PushManagerTest, TheTrayIsClearedAtStartAndOnEachReturnAndTagsGoOutOnlyAfterBootWithAProvider) {
    N::OneSignalManager& push = Create();
    EXPECT_EQ(sdk().trayClears(), 1);
    lifeCycle->EnterForeground();
    lifeCycle->BootWasCompleted();
    // One clear at construction and one for the return make 2, so boot completion must not clear
    // the tray itself.
    EXPECT_EQ(sdk().trayClears(), 2);
    EXPECT_TRUE(sdk().sentTags().empty()) << "no provider is registered";

    push.RegisterTagsProvider(std::make_shared<FixedTags>());
    lifeCycle->EnterForeground();
    EXPECT_EQ(sdk().trayClears(), 3);
    // Registering the provider and the return to the foreground together give one send; if
    // registering also sent, there would be 2.
    ASSERT_EQ(sdk().sentTags().size(), 1u);
    EXPECT_EQ(platform::push::ToString(sdk().sentTags()[0].at("segment")), "whales");
}

TEST_F(PushManagerTest, TagsWaitForBootCompletion) {
    N::OneSignalManager& push = Create();
    push.RegisterTagsProvider(std::make_shared<FixedTags>());
    lifeCycle->EnterForeground();
    EXPECT_TRUE(sdk().sentTags().empty());
    // Boot completion sends the tags by itself, so a return that came too early is made up for
    // without a second one.
    lifeCycle->BootWasCompleted();
    EXPECT_EQ(sdk().sentTags().size(), 1u);
}

TEST_F(PushManagerTest, TheSubscriptionFollowsEnableAndDisable) {
    N::OneSignalManager& push = Create();
    push.DisableSubscription();
    push.EnableSubscription();
    // The calls are compared in order, so the disabling one must reach the SDK first and neither
    // may be merged or dropped.
    EXPECT_EQ(sdk().pushEnabledCalls(), (std::vector<bool>{false, true}));
}

TEST_F(PushManagerTest, ASecondManagerInOneRunRaisesUntilTheFirstIsGone) {
    Create();
    // The fixture's manager is still alive while this temporary is constructed. The failed attempt
    // must not take the slot either, or the Create after the reset would throw too.
    EXPECT_THROW(N::OneSignalManager("app-id-2", lifeCycle, analytics), runtime::util::SingleInstanceAlreadyInitialized);
    manager.reset();
    EXPECT_NO_THROW(Create());
}

TEST_F(PushManagerTest, AnAnswerArrivingAfterTheManagerIsGoneIsDropped) {
    Create().RegisterForPush();
    manager.reset();
    Frames();
    // The mark is written when the answer arrives, not when the prompt is requested, so a manager
    // destroyed in between leaves the device unmarked.
    EXPECT_FALSE(VantrelPrefStore::GetBool(kAsked, false));
}

TEST_F(PushManagerTest, TokensAndIdsNeverReachTheLog) {
    sdk().script.permission = Permission::Authorized;
    // Both the id and the token contain the same word, so a single search of the log covers the
    // two.
    sdk().script.subscription = SubscriptionState{"secret-player", true, "secret-token", false};
    N::OneSignalManager& push = Create();
    lifeCycle->EnterForeground();
    // The start, the return and this permission callback each give the manager an occasion to log
    // while it holds the token.
    sdk().ChangePermission(Permission::Authorized);
    ASSERT_TRUE(push.IsRegisteredForNotifications());
    // An empty log would make the absence check below pass without meaning.
    ASSERT_FALSE(log->lines.empty());
    EXPECT_FALSE(log->Contains("secret"));
    EXPECT_TRUE(log->Contains("hasToken=True"));
}

TEST(AdditionalDataTextTest, ListsTheEntriesOrSaysNull) {
    // A missing dictionary and an empty one must read differently, so that the log tells a
    // notification without data from one with no entries.
    EXPECT_EQ(N::AdditionalDataText(nullptr), "null");
    EXPECT_EQ(N::AdditionalDataText(std::make_shared<const platform::push::DataDictionary>()), "[]");
    auto data = std::make_shared<const platform::push::DataDictionary>(
        platform::push::DataDictionary{{"a", std::int64_t(1)}, {"b", std::string("x")}, {"c", true}});
    // The values are of three types: the integer prints as digits, the string without quotes, and
    // the boolean as True with a capital.
    EXPECT_EQ(N::AdditionalDataText(data), "[a=1, b=x, c=True]");
}

}  // namespace push_manager_test
