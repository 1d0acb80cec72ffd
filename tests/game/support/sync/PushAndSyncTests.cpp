// Tests of the support push filter and the unread synchronisation: which pushes announce a new
// answer, and the check-unread that a relevant push and a new-session run start.
#include "game/support/sync/PushNotificationsHandler.h"
#include "core/fibers/FiberCtrl.h"
#include "tests/game/support/requests/SupportOverPeer.h"

namespace support_cloud_test {
namespace push_and_sync_test {

namespace PS = platform::push;
namespace CS = VantrelModules::CloudSynchronization;
namespace N = VantrelModules::Notifications;

class FakePush final : public N::IPushNotification {
public:
    void Receive(PS::AdditionalData data) {
        N::PushNotificationData push;
        push.payload.additionalData = std::move(data);
        received.Invoke(push);
    }
    VantrelModules::Foundation::EventView<const N::PushNotificationData&> PushNotificationReceived() override { return received; }
    VantrelModules::Foundation::EventView<const N::PushNotificationData&> PushNotificationOpened() override { return opened; }
    bool ShouldAskForPermission() override { return false; }
    bool IsRegisteredForNotifications() override { return true; }
    std::string GetPlayerId() override { return "push-player-1"; }
    void RegisterForPush() override {}
    void RegisterTagsProvider(std::shared_ptr<N::IPushTagProvider>) override {}
    void EnableSubscription() override {}
    void DisableSubscription() override {}

private:
    engine::Event<const N::PushNotificationData&> received;
    engine::Event<const N::PushNotificationData&> opened;
};

class RecordingSynchronizer final : public CS::ICloudSynchronizer {
public:
    std::vector<std::pair<std::shared_ptr<CS::ICloudSynchronizable>, std::int32_t>> registered;
    void RegisterCloudSynchronizable(std::shared_ptr<CS::ICloudSynchronizable> s, std::int32_t priority) override {
        registered.emplace_back(std::move(s), priority);
    }
    Fibers::Coroutine Synchronize(Fibers::EnumeratorResult<bool>, bool) override { co_return; }
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool) override {}
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() override { return true; }
};

PS::AdditionalData Data(PS::DataDictionary dictionary) { return std::make_shared<const PS::DataDictionary>(std::move(dictionary)); }

TEST(SupportPushPayloadTest, OnlyAParsedPushThatNamesANewSupportMessageIsRelevant) {
    struct Case {
        const char* what;
        PS::AdditionalData data;
        bool relevant;
        std::int32_t unread;
    };
    const Case cases[] = {
        {"the event alone", Data({{"event", std::string("newSupportMessage")}, {"unreadMessages", std::int64_t{2}}}), true, 2},
        {"inside a longer text", Data({{"event", std::string("user.newSupportMessage.v2")}, {"unreadMessages", std::int64_t{1}}}), true, 1},
        {"a count as text", Data({{"event", std::string("newSupportMessage")}, {"unreadMessages", std::string("3")}}), true, 3},
        {"a count as a real number", Data({{"event", std::string("newSupportMessage")}, {"unreadMessages", 4.0}}), true, 4},
        {"a count that is no number", Data({{"event", std::string("newSupportMessage")}, {"unreadMessages", std::string("three")}}), false, 0},
        {"no count", Data({{"event", std::string("newSupportMessage")}}), false, 0},
        {"no event", Data({{"unreadMessages", std::int64_t{1}}}), false, 0},
        {"a numeric event", Data({{"event", std::int64_t{7}}, {"unreadMessages", std::int64_t{1}}}), false, 0},
        {"another case", Data({{"event", std::string("newsupportmessage")}, {"unreadMessages", std::int64_t{1}}}), false, 0},
        {"an empty event", Data({{"event", std::string()}, {"unreadMessages", std::int64_t{1}}}), false, 0},
        {"no custom data", nullptr, false, 0},
    };
    FakePush push;
    US::PushNotificationsHandler handler(push);
    std::vector<US::PushNotificationPayload> passed;
    engine::Subscription subscription = handler.NotificationReceived().Subscribe([&](const US::PushNotificationPayload& p) { passed.push_back(p); });
    for (const Case& c : cases) {
        passed.clear();
        push.Receive(c.data);
        ASSERT_EQ(passed.size(), c.relevant ? 1u : 0u) << c.what;
        if (c.relevant) {
            EXPECT_EQ(passed[0].UnreadMessages, c.unread) << c.what;
        }
    }
    EXPECT_THROW(US::PushNotificationPayload::DictionaryToPayload(nullptr), US::PushNotificationPayloadParseException);
}

class UserSupportSynchronizerTest : public SupportOverPeerTest {
protected:
    UserSupportSynchronizerTest() {
        synchronizer = std::make_shared<US::UserSupportSynchronizer>(factory, handler, unread, cloud);
        synchronizer->Register();
    }
    FakePush push;
    US::PushNotificationsHandler handler{push};
    std::shared_ptr<RecordingSynchronizer> cloud = std::make_shared<RecordingSynchronizer>();
    std::shared_ptr<US::UserSupportSynchronizer> synchronizer;
};

TEST_F(UserSupportSynchronizerTest, ItJoinsNewSessionRunsAtPriorityZeroAndFillsTheUnreadHolder) {
    ASSERT_EQ(cloud->registered.size(), 1u);
    EXPECT_EQ(cloud->registered[0].first, synchronizer);
    EXPECT_EQ(cloud->registered[0].second, 0);
    EXPECT_EQ(synchronizer->GetSynchronizationFrequency(), CS::SynchronizationFrequency::NewSession);
    EXPECT_EQ(synchronizer->GetAuthenticationMode(), CS::AuthenticationMode::Device);

    service->AddSupportMessage(kInstall, Reply("An answer"));
    Fibers::EnumeratorResult<std::any> result;
    webrequest_test::RunOverPeer(synchronizer->Synchronize(result));
    EXPECT_EQ(unread->GetNumberOfUnreadMessagesAvailableOnServer(), 1);
    EXPECT_FALSE(result.value().has_value()) << "the run gets no data";
    EXPECT_EQ(Paths(), (std::vector<std::string>{"check-unread"}));
}

TEST_F(UserSupportSynchronizerTest, ARelevantPushChecksForUnreadAnswersAndOthersDoNot) {
    service->AddSupportMessage(kInstall, Reply("An answer"));
    push.Receive(Data({{"event", std::string("teamChat")}, {"unreadMessages", std::int64_t{1}}}));
    webrequest_test::PumpPoolUntilIdle();
    EXPECT_TRUE(Paths().empty());

    int raised = 0;
    subscriptions += unread->NewMessagesAvailable().Subscribe([&](const US::MessageList&) { ++raised; });
    push.Receive(Data({{"event", std::string("newSupportMessage")}, {"unreadMessages", std::string("1")}}));
    webrequest_test::PumpPoolUntilIdle();
    EXPECT_EQ(Paths(), (std::vector<std::string>{"check-unread"}));
    EXPECT_EQ(raised, 1);
    ASSERT_EQ(unread->GetNewMessagesAvailableOnServer().size(), 1u);
    EXPECT_EQ(unread->GetNewMessagesAvailableOnServer()[0]->Body, "An answer");
}

}  // namespace push_and_sync_test
}  // namespace support_cloud_test
