// Tests of the support requests and operations against the loopback service: the bodies sent,
// replies turned into messages, sequences that go on past failures and report them once, the
// AdsOff claim that grants only on the service's word, and loads applied in the order they were sent.
#include <algorithm>

#include "core/fibers/FiberCtrl.h"
#include "tests/game/support/requests/SupportOverPeer.h"

namespace support_cloud_test {
namespace conversation_requests_test {

using Service = peers::UserSupportService;

TEST_F(SupportOverPeerTest, AReplyMessageBecomesAMessageByItsKeys) {
    peers::PeerSupportReply reply;
    reply.body = "Sorry, here is a gift.";
    reply.bodyTranslated = "Lo sentimos.";
    reply.attachments = {{"Coin", 100, false}};
    reply.files = {{"https://files.example/a.pdf", "application/pdf", "a.pdf"}};
    reply.backupData = "{\"level\":40}";
    const std::string id = service->AddSupportMessage(kInstall, reply);

    webrequest_test::RunOverPeer(requests->LoadMessages());

    ASSERT_EQ(Loaded().size(), 1u);
    const US::Message& message = *Loaded()[0];
    EXPECT_EQ(message.Id, id);
    EXPECT_EQ(message.Body, "Sorry, here is a gift.");
    EXPECT_EQ(message.BodyTranslated, "Lo sentimos.");
    EXPECT_EQ(message.Sender, "support");
    EXPECT_FALSE(message.IsRead());
    EXPECT_FALSE(message.TicketId.has_value());
    EXPECT_FALSE(message.Subject.has_value());
    ASSERT_EQ(message.Attachments.size(), 1u);
    EXPECT_EQ(US::Attachment::ToItemAmount(*message.Attachments[0]), (game::ItemAmount{"Coin", 100}));
    ASSERT_EQ(message.FileAttachments.size(), 1u);
    EXPECT_EQ(message.FileAttachments[0]->Url, "https://files.example/a.pdf");
    EXPECT_EQ(message.FileAttachments[0]->Type, "application/pdf");
    ASSERT_TRUE(message.Backup);
    EXPECT_EQ(message.Backup->State, "pending");
    EXPECT_EQ(message.Backup->Data, "{\"level\":40}");
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(failures.empty());
}

TEST_F(SupportOverPeerTest, ASubmitSendsTheMessageItsFilesAndMetadataThenLoads) {
    struct Case {
        const char* what;
        std::function<Fibers::Coroutine()> submit;
        bool hasContext;
        std::size_t files;
    };
    US::SubmitMessageData withFiles;
    withFiles.Message = "See the picture";
    withFiles.Name = "Ann";
    withFiles.Context = "bug";
    withFiles.Files = {US::UploadedFile{"https://store/a.png", "image/png", "a.png"}, US::UploadedFile{"https://store/b.png", "image/png", "b.png"}};
    const Case cases[] = {
        {"text alone", [this] { return requests->SubmitMessage(std::string("Help me")); }, false, 0},
        {"data with context and files", [&] { return requests->SubmitMessage(withFiles); }, true, 2},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        webrequest_test::RunOverPeer(c.submit());
        const auto bodies = Received(Service::kSubmitPath);
        ASSERT_EQ(bodies.size(), ++sent) << c.what;
        const JSON::HashtablePtr message = bodies.back()->getHashtable("message");
        ASSERT_TRUE(message) << c.what;
        const JSON::JsonValue* context = message->find("context");
        EXPECT_EQ(context && !context->isNull(), c.hasContext) << c.what;
        const JSON::ArrayListPtr files = message->getArrayList("fileAttachments");
        ASSERT_TRUE(files) << c.what << ": an empty list, not a missing one";
        EXPECT_EQ(files->size(), c.files) << c.what;
        ASSERT_TRUE(message->getHashtable("meta")) << c.what;
        EXPECT_EQ(message->getHashtable("meta")->getString("level"), "12") << c.what;
    }
    const JSON::HashtablePtr first = Received(Service::kSubmitPath)[0]->getHashtable("message");
    EXPECT_EQ(first->getString("body"), "Help me");
    EXPECT_EQ(first->getString("senderName"), "Ann");
    EXPECT_EQ(first->getString("senderEmail"), "ann@example.com");
    const JSON::ArrayListPtr files = Received(Service::kSubmitPath)[1]->getHashtable("message")->getArrayList("fileAttachments");
    EXPECT_EQ((*files)[1].tryHashtable()->getString("fileName"), "b.png");
    EXPECT_EQ((*files)[1].tryHashtable()->getString("url"), "https://store/b.png");
    EXPECT_EQ(Paths(), (std::vector<std::string>{"submit", "get-all", "submit", "get-all"}));
    EXPECT_EQ(Loaded().size(), 2u) << "each get-all brings the player's own messages back";
}

TEST_F(SupportOverPeerTest, ASequenceGoesOnPastFailuresAndTheOperationReportsThemOnce) {
    peer.Script(Service::kSubmitPath, Http500());
    peer.Script(Service::kGetAllPath, Http500());
    auto sequence = std::make_shared<US::CloudRequestsSequence>(std::vector<std::shared_ptr<US::ICloudRequest>>{
        factory->Create<US::SubmitCloudRequest>(), factory->Create<US::GetAllCloudRequest>()});
    int failed = 0, succeeded = 0, completed = 0;
    subscriptions += sequence->RequestFailed().Subscribe([&](const std::shared_ptr<US::ICloudRequest>&, const US::CloudResponse&) { ++failed; });
    subscriptions += sequence->RequestSuccess().Subscribe([&](const std::shared_ptr<US::ICloudRequest>&, const US::CloudResponse&) { ++succeeded; });
    subscriptions += sequence->Complete().Subscribe([&] { ++completed; });
    webrequest_test::RunOverPeer(sequence->Execute());
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(succeeded, 0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(sequence->InvalidRequests().size(), 2u);
    webrequest_test::RunOverPeer(sequence->Execute());
    EXPECT_EQ(completed, 2) << "a consumed sequence only completes";
    EXPECT_EQ(failed, 2);

    webrequest_test::RunOverPeer(requests->SubmitMessage(std::string("Hello?")));
    ASSERT_EQ(failures.size(), 1u);
    ASSERT_EQ(failures[0]->InvalidRequests().size(), 2u);
    EXPECT_FALSE(failures[0]->InvalidRequests()[0].Response.WasSuccessful());
    EXPECT_TRUE(std::dynamic_pointer_cast<US::GetAllCloudRequest>(failures[0]->InvalidRequests()[1].Request));
    EXPECT_EQ(Paths(), (std::vector<std::string>{"submit", "get-all", "submit", "get-all"})) << "a failed submit is still followed by get-all";
    EXPECT_EQ(loads, 0);

    peer.ClearScript(Service::kGetAllPath);
    webrequest_test::RunOverPeer(requests->SubmitMessage(std::string("Hello?")));
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[1]->InvalidRequests().size(), 1u);
    webrequest_test::RunOverPeer(requests->LoadMessages());
    EXPECT_EQ(failures.size(), 2u) << "nothing is raised on success";
}

TEST_F(SupportOverPeerTest, AnEmptyLoadLeavesOneEmptyConversationAndAnnouncesIt) {
    webrequest_test::RunOverPeer(requests->LoadMessages());
    ASSERT_EQ(store->GetEntries().size(), 1u);
    EXPECT_TRUE(store->GetEntries()[0]->Messages().empty());
    EXPECT_EQ(loads, 1);
}

TEST_F(SupportOverPeerTest, MarkingReadRefillsTheUnreadHolderUnlessTheCheckFails) {
    service->AddSupportMessage(kInstall, Reply("First answer"));
    auto check = factory->Create<US::CheckUnreadCloudRequest>();
    check->UnreadMessages = unread;
    webrequest_test::RunOverPeer(check->Execute());
    ASSERT_EQ(unread->GetNumberOfUnreadMessagesAvailableOnServer(), 1);

    peer.Script(Service::kCheckUnreadPath, Http500());
    webrequest_test::RunOverPeer(requests->SetRead());
    EXPECT_EQ(unread->GetNumberOfUnreadMessagesAvailableOnServer(), 1) << "a failed check leaves the holder as it was";
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(Received(Service::kSetReadPath).back()->get("read"), JSON::JsonValue(true));

    peer.ClearScript(Service::kCheckUnreadPath);
    webrequest_test::RunOverPeer(requests->SetRead());
    EXPECT_EQ(unread->GetNumberOfUnreadMessagesAvailableOnServer(), 0);
}

TEST_F(SupportOverPeerTest, ClaimAllGrantsOnlyClaimedCatalogueItemsAndStillCallsTheGame) {
    struct Case {
        const char* what;
        const char* claimed;
        std::vector<game::ItemAmount> granted;
    };
    const Case cases[] = {
        {"AdsOff, an unknown name and an unclaimed entry",
         R"([{"name":"AdsOff","amount":1,"claimed":true},{"name":"Gem","amount":5,"claimed":true},{"name":"Coin","amount":9,"claimed":false}])",
         {}},
        {"a claimed coin among them", R"([{"name":"AdsOff","amount":1,"claimed":true},{"name":"Coin","amount":9,"claimed":true}])", {{"Coin", 9}}},
    };
    for (const Case& c : cases) {
        listener->claims.clear();
        peer.Script(Service::kClaimAllPath, RawAnswer(std::string(R"({"returnCode":0,"time":1700000000,"claimedAttachments":)") + c.claimed + "}"));
        webrequest_test::RunOverPeer(requests->Claim());
        ASSERT_EQ(listener->claims.size(), 1u) << c.what;
        EXPECT_EQ(listener->claims[0], c.granted) << c.what;
    }
    EXPECT_EQ(listener->adsOffClaims, 0);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"claim-all-attachments", "get-all", "claim-all-attachments", "get-all"}));
}

TEST_F(SupportOverPeerTest, AdsOffMakesThePlayerPayingOnlyWhenTheServiceConfirmsTheClaim) {
    service->AddSupportMessage(kInstall, Reply("No more ads", {{"AdsOff", 1, false}}));
    peer.Script(Service::kClaimPath, Http500());
    webrequest_test::RunOverPeer(requests->LoadMessages());
    webrequest_test::PumpPoolUntilIdle();
    EXPECT_EQ(listener->adsOffClaims, 0) << "a refused claim grants nothing";
    ASSERT_EQ(Received(Service::kClaimPath).size(), 1u);
    const JSON::HashtablePtr claim = Received(Service::kClaimPath)[0];
    EXPECT_EQ(claim->getString("messageId"), Loaded()[0]->Id.value_or(""));
    EXPECT_EQ(claim->getArrayList("attachmentNames")->size(), 1u);
    EXPECT_EQ(*(*claim->getArrayList("attachmentNames"))[0].tryString(), "AdsOff");

    peer.ClearScript(Service::kClaimPath);
    for (int load = 0; load < 3; ++load) {
        webrequest_test::RunOverPeer(requests->LoadMessages());
        webrequest_test::PumpPoolUntilIdle();
    }
    EXPECT_EQ(listener->adsOffClaims, 1) << "tried again at the next load, then granted once";
    EXPECT_EQ(Received(Service::kClaimPath).size(), 2u) << "a claimed AdsOff is not claimed again";
}

TEST_F(SupportOverPeerTest, AnOlderLoadAnsweredLastDoesNotUndoANewerOne) {
    held->hold = true;
    Fibers::Fiber older(requests->LoadMessages(), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 20000 && held->jobs.empty(); ++i) {
        older.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(held->jobs.size(), 1u) << "the first load's reply waits in its conversion";

    service->AddSupportMessage(kInstall, Reply("A newer answer"));
    Fibers::Fiber newer(requests->LoadMessages(), Fibers::FiberBucket::Manual);
    for (int i = 0; i < 20000 && held->jobs.size() < 2; ++i) {
        newer.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(held->jobs.size(), 2u);
    held->hold = false;
    std::function<void()> olderJob = std::move(held->jobs.front());
    held->jobs.pop_front();
    held->RunNext();
    for (int i = 0; i < 100 && !newer.IsTerminated(); ++i) newer.Step();
    ASSERT_TRUE(newer.IsTerminated());
    ASSERT_EQ(Loaded().size(), 1u);

    olderJob();
    for (int i = 0; i < 100 && !older.IsTerminated(); ++i) older.Step();
    ASSERT_TRUE(older.IsTerminated());
    EXPECT_EQ(Loaded().size(), 1u) << "the older, empty reply is dropped";
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(failures.empty()) << "a dropped reply is no failure";
}

}  // namespace conversation_requests_test
}  // namespace support_cloud_test
