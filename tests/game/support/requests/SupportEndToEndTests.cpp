// The support inbox end to end over the loopback peers: a message with its metadata reaches the
// service, the agent's answer comes back through the push SDK stand-in and a check-unread, and a
// picture uploaded to the object store is served back at the URL the upload returned.
#include <mutex>

#include "game/support/sync/PushNotificationsHandler.h"
#include "game/support/upload/ImageUpload.h"
#include "peers/ObjectStorePeer.h"
#include "platform/push/PushSdk.h"
#include "services/notifications/push/OneSignalManager.h"
#include "tests/game/support/requests/SupportOverPeer.h"

namespace support_cloud_test {
namespace support_end_to_end_test {

using Service = peers::UserSupportService;

TEST_F(SupportOverPeerTest, AMessageAnAnswerByPushAndAPictureTravelThroughThePeers) {
    auto push = std::make_shared<VantrelModules::Notifications::OneSignalManager>("support-app", nullptr, nullptr);
    US::PushNotificationsHandler pushHandler(*push);
    auto synchronizer = std::make_shared<US::UserSupportSynchronizer>(factory, pushHandler, unread,
                                                                      std::weak_ptr<VantrelModules::CloudSynchronization::ICloudSynchronizer>());
    // The agent answers on the service's thread; the push reaches the device on the main thread.
    std::mutex answeredMutex;
    std::vector<std::string> answered;
    service->SetReplyHook([&](const std::string&, const std::string& messageId) {
        std::lock_guard lock(answeredMutex);
        answered.push_back(messageId);
    });
    service->ScriptReply(Reply("Thanks, we are looking into it."));

    webrequest_test::RunOverPeer(requests->SubmitMessage(std::string("My level does not load")));
    const auto submitted = Received(Service::kSubmitPath);
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0]->getHashtable("message")->getHashtable("meta")->getString("platform"), "Android");
    ASSERT_EQ(answered.size(), 1u) << "the agent answered at the load after the submit";
    EXPECT_TRUE(unread->GetNewMessagesAvailableOnServer().empty());

    platform::push::Notification notification;
    notification.notificationId = "support-push-1";
    notification.additionalData = std::make_shared<const platform::push::DataDictionary>(
        platform::push::DataDictionary{{"event", std::string("newSupportMessage")}, {"unreadMessages", std::string("1")}});
    platform::push::PushSdk::ForRun().ReceiveInForeground(notification);
    webrequest_test::PumpPoolUntilIdle();

    const US::MessageList news = unread->GetNewMessagesAvailableOnServer();
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0]->Id, answered[0]);
    EXPECT_EQ(news[0]->Body, "Thanks, we are looking into it.");

    peers::ObjectStorePeer store;
    store.Start(0);
    service->SetUploadTarget(store.PostUrl(), "support/");
    auto fiber = std::make_shared<Fibers::Fiber>();
    US::ImageUploader uploader(factory, std::make_shared<US::AmazonImageUploadRequestFactory>(), fiber);
    std::vector<std::string> urls;
    uploader.Upload(std::make_shared<engine::Texture2D>(6, 4), [&](const std::string& url) { urls.push_back(url); },
                    [](const std::string& error) { ADD_FAILURE() << error; });
    StepFramesUntil([&] { return fiber->IsTerminated(); });
    ASSERT_EQ(urls.size(), 1u);
    const auto get = GetOverPeer(urls[0]);
    EXPECT_EQ(get->responseCode(), 200);
    EXPECT_EQ(get->text().substr(1, 3), "PNG");
    store.Stop();
}

}  // namespace support_end_to_end_test
}  // namespace support_cloud_test
