// The inbox controller over the real conversation view: the load and the set-read behind the
// loading indicator, replies with and without a name, pushes, the claim dialogue, the single error
// alert, and the screens the entries open.
#include "tests/game/support/views/ControllerTestSupport.h"

#include "engine/device/TouchScreenKeyboard.h"
#include "game/support/views/MessageRenderers.h"
#include "game/support/views/inbox/LinkList.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/input/InputField.h"

namespace support_views_test {
namespace {

namespace parts = widgets::template_parts;
using namespace VantrelModules::UserSupport;
using engine::TouchScreenKeyboard;

// Adds the reward to the message passed in and returns that same pointer. A test that keeps the
// message can therefore change the reward afterwards, as the claim test does.
US::MessagePtr WithReward(US::MessagePtr message, bool claimed = false) {
    auto reward = std::make_shared<US::Attachment>();
    reward->Name = std::string("Coin");
    reward->Amount = 100;
    reward->Claimed = claimed;
    message->Attachments.push_back(reward);
    return message;
}

// Drives the controller through the real view. Taps and typing act at once or at an engine step,
// while requests to the service wait for StepPool, so tests choose the moment at which they run.
class ConversationControllerTest : public ControllersTest {
protected:
    // Leaves the opening's requests queued, because the pool is not stepped here. Tests that look
    // at later requests step the pool and clear the list first.
    void Open() {
        factory = MakeFactory();
        controller = factory->CreateConversationViewController();
        subscription = controller->ViewClosed().Subscribe([this] { ++closed; });
        controller->ShowView();
        view = shows->Last<ConversationView>("Conversation");
        engine.Step();
    }
    // The player types a reply on the keyboard and presses done.
    void Reply(const std::string& text) {
        Click(view, "ReplyButton");
        TouchScreenKeyboard::State().current->Type(text);
        TouchScreenKeyboard::State().current->PressDone();
        engine.Step();
    }
    // Finds the first entry whose name begins with "SupportMessage": rfind with position 0 can
    // match only at the start. Returns null if there is none.
    MessageRenderer* SupportEntry() const {
        for (engine::GameObject* entry : view->Entries())
            if (entry->name().rfind("SupportMessage", 0) == 0) return entry->GetComponent<MessageRenderer>();
        return nullptr;
    }
    // The same prefix match for any kind of entry, so "File" also finds a name that continues
    // after it.
    engine::GameObject* Entry(const std::string& name) const {
        for (engine::GameObject* entry : view->Entries())
            if (entry->name().rfind(name, 0) == 0) return entry;
        return nullptr;
    }
    // Without an alert the text says so, which makes a failed comparison readable.
    std::string AlertText() const {
        auto* alert = shows->Last<OmbrelUI::UIView>("Alert");
        return alert ? parts::ChildComponent<OmbrelUI::UILabel>(*alert, "Message")->Text() : "(no alert)";
    }

    std::shared_ptr<UserSupportViewControllerFactory> factory;
    ViewControllerPtr controller;
    engine::Subscription subscription;
    int closed = 0;
    ConversationView* view = nullptr;
};

TEST_F(ConversationControllerTest, OpeningRendersTheStoreAtOnceThenLoadsAndMarksReadAtThePoolsNextStep) {
    user->name = "Ann";
    Loaded({SupportSays("m1", "Hello from support")});
    // Open is not used here, because the checks fall between building the controller, showing it
    // and stepping the pool.
    factory = MakeFactory();
    controller = factory->CreateConversationViewController();
    EXPECT_TRUE(requests->stepped.empty()) << "the load waits for the pool";
    controller->ShowView();
    view = shows->Last<ConversationView>("Conversation");
    ASSERT_NE(view, nullptr);
    EXPECT_NE(SupportEntry(), nullptr) << "what the store holds shows before any request";
    EXPECT_TRUE(requests->stepped.empty());
    // Set before the step so that the requests start but do not finish, which is the only time the
    // indicator can be seen.
    requests->hold = true;
    StepPool();
    EXPECT_EQ(requests->stepped, (std::vector<std::string>{"LoadMessages", "SetRead"}));
    EXPECT_TRUE(parts::Child(*view, "Loading")->activeSelf()) << "shown while the requests run";
    // Lets the held requests end at the next step.
    requests->hold = false;
    StepPool();
    EXPECT_FALSE(parts::Child(*view, "Loading")->activeSelf()) << "hidden when the routines ended";
}

TEST_F(ConversationControllerTest, APushReloadsOnlyOnceTheScreenShows) {
    factory = MakeFactory();
    controller = factory->CreateConversationViewController();
    // Comes before ShowView, so the controller exists but has no screen yet.
    push->Push();
    StepPool();
    // One load and no SetRead: the load belongs to building the controller, while marking as read
    // waits until the messages are on screen.
    EXPECT_EQ(requests->stepped, std::vector<std::string>{"LoadMessages"}) << "the early push is ignored";
    controller->ShowView();
    StepPool();
    // Drops what the opening sent, so the list below holds only what the second push caused.
    requests->stepped.clear();
    push->Push();
    StepPool();
    EXPECT_EQ(requests->stepped, (std::vector<std::string>{"LoadMessages", "SetRead"}));
}

TEST_F(ConversationControllerTest, ANamedPlayersReplyIsSentTrimmedAndOnlySpacesSendNothing) {
    user->name = "Ann";
    Open();
    StepPool();
    requests->stepped.clear();
    Reply("   ");
    StepPool();
    EXPECT_TRUE(requests->stepped.empty()) << "a reply of spaces is no reply";
    // The player has a name, so not even a rejected reply may ask for one.
    EXPECT_EQ(shows->Count("NameForm"), 0);
    Reply("  My game froze  ");
    StepPool();
    // Sent directly, the reply loses its outer spaces: "  My game froze  " becomes "My game
    // froze".
    EXPECT_EQ(requests->stepped, std::vector<std::string>{"Submit:My game froze"});
    EXPECT_EQ(user->storedMessage, std::nullopt) << "dropped once sent";
}

TEST_F(ConversationControllerTest, APlayerWithoutANameIsAskedAndTheStoredReplyGoesExactlyAsTyped) {
    Open();
    StepPool();
    requests->stepped.clear();
    // Without a name nothing can be sent yet. The reply is stored on the user and the name form
    // opens in its place.
    Reply("  Help me  ");
    auto* form = shows->Last<UserInformationInputView>("NameForm");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(user->storedMessage, "  Help me  ");
    // Either no keyboard at all or an inactive one passes, so the pointer is tested before it is
    // used.
    EXPECT_FALSE(TouchScreenKeyboard::State().current && TouchScreenKeyboard::State().current->active()) << "the keyboard is hidden";
    engine.Step();
    parts::ChildComponent<OmbrelUI::InputField>(*form, "Form/Name")->SetText("Ann");
    Click(form, "SubmitButton");
    StepPool();
    // The stored reply keeps its spaces, unlike one typed by a player who already has a name.
    EXPECT_EQ(requests->stepped, std::vector<std::string>{"Submit:  Help me  "});
}

TEST_F(ConversationControllerTest, DismissingTheNameFormSendsNothingAndKeepsTheReply) {
    Open();
    StepPool();
    requests->stepped.clear();
    Reply("Help me");
    // Closing the form without a name must not be taken as permission to send, although the close
    // event is raised just as after a valid entry.
    Click(shows->Last<OmbrelUI::UIView>("NameForm"), "DismissButton");
    StepPool();
    EXPECT_TRUE(requests->stepped.empty());
    EXPECT_EQ(user->storedMessage, "Help me");
    EXPECT_EQ(view->KeyboardText(), "Help me") << "still on the keyboard for another try";
}

TEST_F(ConversationControllerTest, TheRewardIconOpensTheClaimDialogueOnlyWithSomethingToClaim) {
    user->name = "Ann";
    US::MessagePtr gift = WithReward(SupportSays("m1", "A gift"));
    Loaded({gift});
    Open();
    ASSERT_NE(SupportEntry(), nullptr);
    ASSERT_NE(SupportEntry()->Attachments(), nullptr);
    EXPECT_EQ(shows->Count("Claim"), 0) << "opening offers nothing by itself";
    SupportEntry()->Attachments()->button->OnClick();
    // Asserted because the later counts build on this first dialogue.
    ASSERT_EQ(shows->Count("Claim"), 1);
    // Claimed meanwhile, with the icon still on screen: the check reads the conversation.
    gift->Attachments[0]->Claimed = true;
    SupportEntry()->Attachments()->button->OnClick();
    EXPECT_EQ(shows->Count("Claim"), 1);
    // The reward is made claimable again before the flow goes on.
    gift->Attachments[0]->Claimed = false;

    StepPool();
    requests->stepped.clear();
    Click(shows->Last<OmbrelUI::UIView>("Claim"), "DismissButton");
    StepPool();
    EXPECT_TRUE(requests->stepped.empty()) << "dismissing claims nothing";
    Loaded({WithReward(SupportSays("m1", "A gift"))});
    // The dialogue from the previous load is still open, and this load offers another one all the
    // same. With the one opened from the icon that makes three.
    Loaded({WithReward(SupportSays("m1", "A gift"))});
    EXPECT_EQ(shows->Count("Claim"), 3) << "every load with something to claim offers it";
    Click(shows->Last<OmbrelUI::UIView>("Claim"), "ClaimButton");
    StepPool();
    // Only the button in the dialogue sends the claim, and it does so once.
    EXPECT_EQ(requests->stepped, std::vector<std::string>{"Claim"});
    // The same message with its reward claimed: the load is handled, but the count stays at three.
    Loaded({WithReward(SupportSays("m1", "A gift"), true)});
    EXPECT_EQ(shows->Count("Claim"), 3) << "nothing left to claim";
}

TEST_F(ConversationControllerTest, FailuresWhileTheAlertShowsGiveOneAlert) {
    Open();
    requests->Fail();
    // The first alert is still open, so this failure adds none.
    requests->Fail();
    EXPECT_EQ(shows->Count("Alert"), 1);
    EXPECT_EQ(AlertText(),
              "<It was not possible to complete the request at this time, please check your internet connection or try again later.>");
    // The dismissal is what allows the next alert. If the controller did not notice it, the
    // following failure would stay silent.
    Click(shows->Last<OmbrelUI::UIView>("Alert"), "DismissButton");
    requests->Fail();
    EXPECT_EQ(shows->Count("Alert"), 2) << "a new failure after the dismissal shows again";
}

TEST_F(ConversationControllerTest, EntriesOpenTheirScreens) {
    user->name = "Ann";
    auto linked = SupportSays("m1", "See https://help.org/a and www.help.org/b");
    auto file = std::make_shared<US::FileAttachment>();
    file->Url = std::string("https://files.example/guide.pdf");
    file->Type = std::string("application/pdf");
    linked->FileAttachments.push_back(file);
    Loaded({linked, OfferingBackup(SupportSays("m2", "Your backup"), "{\"le\":3}")});
    Open();

    SupportEntry()->OnClick();
    ASSERT_EQ(shows->Count("Urls"), 1);
    std::vector<std::string> labels;
    for (auto* button : shows->Last<UrlsView>("Urls")->GetComponentsInChildren<UrlButton>())
        labels.push_back(parts::ChildComponent<OmbrelUI::UILabel>(*button, "Label")->Text());
    // The labels keep the order in which the links appear in the text.
    EXPECT_EQ(labels, (std::vector<std::string>{"help.org/a", "help.org/b"}));

    ASSERT_NE(Entry("File"), nullptr);
    Entry("File")->GetComponent<OmbrelUI::UIButton>()->OnClick();
    // The attachment is opened by its own address, with no dialogue between.
    EXPECT_EQ(shows->files, std::vector<std::string>{"https://files.example/guide.pdf"});

    ASSERT_NE(Entry("Backup"), nullptr);
    Entry("Backup")->GetComponent<OmbrelUI::UIButton>()->OnClick();
    EXPECT_EQ(shows->Count("Backup"), 1);

    // This button belongs to the view itself and not to an entry, and it opens the picture
    // preview.
    Click(view, "ImageSelectorButton");
    EXPECT_EQ(shows->Count("Preview"), 1);
}

TEST_F(ConversationControllerTest, AMessageWithoutLinksOpensNothing) {
    Loaded({SupportSays("m1", "No links here")});
    Open();
    // The entry can still be tapped, but an empty list of links must not open an empty screen.
    SupportEntry()->OnClick();
    EXPECT_EQ(shows->Count("Urls"), 0);
}

TEST_F(ConversationControllerTest, ClosingRaisesViewClosedAndLaterLoadsNoLongerReachTheScreen) {
    Open();
    Click(view, "DismissButton");
    EXPECT_EQ(closed, 1);
    ASSERT_TRUE(view->IsClosing());
    // Dismissing closes with an int of 0. The cast throws if the result holds any other type.
    EXPECT_EQ(std::any_cast<int>(view->ClosingResult()), 0);
    // A load with a reward, a push and a failure each had a visible effect while the screen was
    // open. After the close none may open a dialogue or start a request.
    Loaded({WithReward(SupportSays("m1", "A gift"))});
    push->Push();
    requests->Fail();
    StepPool();
    EXPECT_EQ(shows->Count("Claim"), 0);
    EXPECT_EQ(shows->Count("Alert"), 0);
    // These two were queued by the opening and had not run when the screen closed. Closing does
    // not cancel them, and the push adds no second pair.
    EXPECT_EQ(requests->stepped, (std::vector<std::string>{"LoadMessages", "SetRead"})) << "only what the opening started";
}

}  // namespace
}  // namespace support_views_test
