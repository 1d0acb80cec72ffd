// The inbox as the player meets it, headless, over the loopback game web service and its support
// agent: a reply with the name asked first, the agent's answer with coins and a push, the reload,
// the claim reaching the game; and a reply whose submit fails, which is kept for another try.
#include "tests/game/support/views/ControllerTestSupport.h"

#include "engine/device/TouchScreenKeyboard.h"
#include "game/support/views/MessageRenderers.h"
#include "tests/game/support/requests/SupportOverPeer.h"
#include "ui/toolkit/widgets/input/InputField.h"

namespace support_views_test {
namespace {

namespace parts = widgets::template_parts;
namespace Api = VantrelModules::VantrelCloud::Api;
using namespace VantrelModules::UserSupport;
using engine::TouchScreenKeyboard;
using peers::UserSupportService;

// Runs the real request stack against a peer on this machine: overPeer sends through cloudFactory,
// which sends through core to the peer's address. A test moves the game on with engine.Step() and
// waits with FramesUntil, since no answer is there in the frame that asked for it.
class InboxOverPeerTest : public ControllersTest {
protected:
    InboxOverPeerTest() {
        ::JsonSerializer::Reset();
        types->UseAssembly("com.vantrel.usersupport");
        US::RegisterSupportModelTypes(types.Get());
        Api::RegisterWebRecordsTypes(types.Get());
        engine.SetHttpTransport(std::make_shared<engine::CurlTransport>());
        service->ServeOn(peer);
        // The peer is started before MakeCoreOverPeer reads its address, so the core is built with
        // the address of a running peer.
        peer.Start(0);
        // The same id is passed to service->Messages and AddSupportMessage, so the tests and the
        // core mean the same conversation.
        fakes.installId->Set(kInstall);
        core = webrequest_test::MakeCoreOverPeer(peer.BaseUrl(), fakes);
        // This enumerator runs each job at once on the calling thread instead of handing it to
        // another.
        auto enumerator = std::make_shared<VantrelModules::RuntimeTools::ThreadEnumerator>([](std::function<void()> job) { job(); });
        cloudFactory = std::make_shared<US::CloudRequestFactory>(store, std::make_shared<Api::RequestFactory>(core), enumerator);
        overPeer = std::make_shared<US::ConversationRequests>(cloudFactory, store, user, std::make_shared<US::UnreadMessages>(),
                                                              std::make_shared<support_cloud_test::FixedMetaData>(), listener);
    }
    ~InboxOverPeerTest() override {
        // A destructor's body runs before its members go, so the peer stops while the service and
        // the fakes still exist.
        peer.Stop();
        ::JsonSerializer::Reset();
    }

    // Frames, with the pool, until `done`; the peer answers on its own threads meanwhile.
    bool FramesUntil(const std::function<bool()>& done) {
        // Each round steps a frame before it asks done, so the condition sees what that frame
        // changed.
        return support_cloud_test::StepFramesUntil([&] {
            engine.Step();
            return done();
        });
    }
    // Paths of the support requests in the order the peer lists them, with the service prefix cut
    // off: prefix + "submit" becomes "submit". rfind from position 0 is a starts-with test, so
    // requests to other services are left out.
    std::vector<std::string> Paths() const {
        std::vector<std::string> paths;
        const std::string prefix = UserSupportService::kPrefix;
        for (const peers::ReceivedRequest& r : peer.Requests())
            if (r.path.rfind(prefix, 0) == 0) paths.push_back(r.path.substr(prefix.size()));
        return paths;
    }
    // Matches the whole remaining path and counts since the peer started, so a failed submit and
    // its retry give 2.
    int Count(const std::string& path) const {
        const std::vector<std::string> paths = Paths();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
    // One entry for each submit, in order. A body that does not parse, or has no message, still
    // adds "(no body)", so the size of the list is the number of submits.
    std::vector<std::string> Submitted() const {
        std::vector<std::string> bodies;
        for (const peers::ReceivedRequest& r : peer.Requests()) {
            if (r.path != UserSupportService::kSubmitPath) continue;
            auto decoded = VantrelModules::JSON::MiniJSON::jsonDecodeStrict(r.body);
            auto message = decoded && decoded->tryHashtable() ? decoded->tryHashtable()->getHashtable("message") : nullptr;
            bodies.push_back(message ? message->getString("body") : "(no body)");
        }
        return bodies;
    }
    // Opens the inbox and waits for its load and set-read.
    void Open() {
        // The counts are taken before the view shows, so a second Open waits for its own requests:
        // with one get-all behind it, it waits for the total to reach 2.
        const int loads = Count("get-all");
        const int checks = Count("check-unread");
        controller = MakeFactory(overPeer)->CreateConversationViewController();
        controller->ShowView();
        view = shows->Last<ConversationView>("Conversation");
        ASSERT_TRUE(FramesUntil([&] { return Count("get-all") == loads + 1 && Count("check-unread") == checks + 1; }));
    }
    // Needs an open inbox, and a ReplyButton that brings up the keyboard, because current is used
    // right after the click. The last Step gives the game a frame to act on the finished text.
    void Reply(const std::string& text) {
        Click(view, "ReplyButton");
        TouchScreenKeyboard::State().current->Type(text);
        TouchScreenKeyboard::State().current->PressDone();
        engine.Step();
    }

    static constexpr const char* kInstall = "install-1";
    // Members go in reverse order, so the fixture lets go of overPeer, cloudFactory and core
    // before the peer and the type registry they were set up with.
    core::reflection::ScopedRegistry types;
    peers::GameWebServicePeer peer{webrequest_test::kSharedSecret};
    std::shared_ptr<UserSupportService> service = std::make_shared<UserSupportService>();
    webrequest_test::CoreOverPeerFakes fakes;
    std::shared_ptr<VantrelModules::VantrelCloud::RequestManagement::RequestInterception::CloudRequestRunnerInterceptor> core;
    std::shared_ptr<US::CloudRequestFactory> cloudFactory;
    std::shared_ptr<US::ConversationRequests> overPeer;
    ViewControllerPtr controller;
    ConversationView* view = nullptr;
};

TEST_F(InboxOverPeerTest, ThePlayerRepliesGivesANameAndClaimsTheAgentsCoins) {
    // Scripted now but held until ReleaseReplies, so the reload that follows the submit does not
    // yet bring the coins.
    service->ScriptReply(support_cloud_test::Reply("Sorry about that, here are some coins", {{"Coin", 100}}));
    Open();
    ASSERT_NE(view, nullptr);

    Reply("My game froze");
    auto* form = shows->Last<UserInformationInputView>("NameForm");
    ASSERT_NE(form, nullptr) << "no name yet";
    // The reply waits for the name: nothing is sent while the form is open.
    EXPECT_EQ(Count("submit"), 0);
    engine.Step();
    parts::ChildComponent<OmbrelUI::InputField>(*form, "Form/Name")->SetText("Ann");
    // The second get-all is the reload after the submit; the first was Open's.
    Click(form, "SubmitButton");
    // Once sent, the reply is no longer kept.
    ASSERT_TRUE(FramesUntil([&] { return Count("get-all") == 2 && user->storedMessage == std::nullopt; }));
    EXPECT_EQ(Submitted(), std::vector<std::string>{"My game froze"});

    // The agent's answer joins the conversation and its push arrives.
    service->ReleaseReplies();
    // The test asks for no load itself, so the claim can show only if the push leads to one.
    push->Push();
    ASSERT_TRUE(FramesUntil([&] { return shows->Count("Claim") >= 1; })) << "the reload offers the coins";
    EXPECT_EQ(store->GetConversation()->Messages().back()->Body, "Sorry about that, here are some coins");

    Click(shows->Last<OmbrelUI::UIView>("Claim"), "ClaimButton");
    ASSERT_TRUE(FramesUntil([&] { return !listener->claims.empty(); }));
    // One call with one item, the 100 coins of the scripted answer, neither split nor repeated.
    ASSERT_EQ(listener->claims.size(), 1u);
    ASSERT_EQ(listener->claims[0].size(), 1u);
    EXPECT_EQ(listener->claims[0][0].ItemId, "Coin");
    EXPECT_EQ(listener->claims[0][0].Amount, 100);
    EXPECT_EQ(shows->Count("Alert"), 0) << "nothing failed";
}

TEST_F(InboxOverPeerTest, AReplyWhoseSubmitFailsIsKeptUntilItGoesThrough) {
    // With a name already known no form comes up, and the reply goes straight to its submit.
    user->name = "Ann";
    Open();
    // Scripted after Open and for the submit path alone, so loading the inbox is not affected.
    peer.Script(UserSupportService::kSubmitPath, support_cloud_test::Http500());
    Reply("My game froze");
    ASSERT_TRUE(FramesUntil([&] { return shows->Count("Alert") == 1; }));
    EXPECT_EQ(user->storedMessage, "My game froze") << "kept in the user record";
    EXPECT_EQ(view->KeyboardText(), "My game froze") << "and on the keyboard";
    Click(shows->Last<OmbrelUI::UIView>("Alert"), "DismissButton");

    // The player leaves and comes back: the user record brings the reply back to the keyboard.
    peer.ClearScript(UserSupportService::kSubmitPath);
    Click(view, "DismissButton");
    engine.Step();
    // Open makes a new controller and view, so the text checked below does not come from the old
    // view.
    Open();
    Click(view, "ReplyButton");
    EXPECT_EQ(TouchScreenKeyboard::State().openings.back().text, "My game froze");
    // Nothing is typed this time: the kept text is sent just as the keyboard opened with it.
    TouchScreenKeyboard::State().current->PressDone();
    engine.Step();
    // The total includes the failed try, so 2 means one failure and one retry.
    ASSERT_TRUE(FramesUntil([&] { return Count("submit") == 2 && user->storedMessage == std::nullopt; }));
    EXPECT_EQ(Submitted(), (std::vector<std::string>{"My game froze", "My game froze"}));
    EXPECT_EQ(view->KeyboardText(), "");
    // Two submits but one message: the first was answered by the scripted error and never joined
    // the conversation.
    EXPECT_EQ(service->Messages(kInstall).size(), 1u) << "the service holds the reply once";
}

// A backup offered without data cannot be applied: the service hears it dismissed, and the reload
// brings the state it then holds.
TEST_F(InboxOverPeerTest, ABackupWithoutDataIsReportedDismissedAndTheReloadShowsIt) {
    peers::PeerSupportReply offer = support_cloud_test::Reply("Here is your backup");
    offer.backupData = std::string();
    // Added before Open, so the first load already brings the offer.
    service->AddSupportMessage(kInstall, offer);
    Open();
    ASSERT_TRUE(store->HasPendingBackup());
    engine::GameObject* entry = nullptr;
    for (engine::GameObject* each : view->Entries())
        if (each->name().rfind("Backup", 0) == 0) entry = each;
    ASSERT_NE(entry, nullptr);
    entry->GetComponent<OmbrelUI::UIButton>()->OnClick();
    Click(shows->Last<OmbrelUI::UIView>("Backup"), "ApplyButton");
    // Checked without stepping a frame, so the failure screen has to come up within the tap
    // itself.
    EXPECT_EQ(shows->Count("BackupFailed"), 1);
    // Both conditions are needed: the peer lists the request before the reload has replaced the
    // stored conversation, and the next check reads that conversation.
    ASSERT_TRUE(FramesUntil([&] { return Count("dismiss-backup") == 1 && !store->HasPendingBackup(); }));
    EXPECT_EQ(store->GetConversation()->Messages().back()->Backup->State, "dismissed");
    EXPECT_EQ(Count("apply-backup"), 0);
    EXPECT_FALSE(engine.quitRequested());
}

}  // namespace
}  // namespace support_views_test
