/*
 * Connects the inbox view with the conversation store, the requests and the pushes. Create
 * subscribes to the module and starts the load, and ShowView must follow it, as it renders the
 * conversation taken in Start. Requests run as routines on the fiber pool and hand nothing back to
 * the view directly: new content arrives through the store's Loaded event, and failures through
 * RequestsFailed. A reply travels through the user record, where it is stored before sending and
 * removed once its submit has not failed.
 */
#include "game/support/views/inbox/ConversationViewController.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberCtrl.h"
#include "game/support/model/Conversations.h"
#include "game/support/model/SupportUser.h"
#include "game/support/model/UrlExtraction.h"
#include "game/support/requests/ConversationRequests.h"
#include "game/support/sync/PushNotificationsHandler.h"
#include "game/support/views/ConversationView.h"
#include "game/support/views/ConversationsViewMediator.h"
#include "game/support/views/MessageRenderers.h"
#include "game/support/views/SupportScreenViews.h"
#include "game/support/views/UserSupportViewControllerFactory.h"
#include "services/localisation/L.h"
#include "ui/toolkit/widgets/input/InputFieldAccessorBase.h"

#include <algorithm>

namespace VantrelModules::UserSupport {

using Localization::L;

namespace {

// Looks for a submit by the request's dynamic type, so a sequence in which only other requests
// failed gives false and the reply counts as sent. A log entry with a null request does not match
// either, as casting a null pointer gives null.
bool SubmitFailedIn(const CloudRequestsSequence& sequence) {
    const std::vector<RequestLog>& failed = sequence.InvalidRequests();
    return std::any_of(failed.begin(), failed.end(),
                       [](const RequestLog& log) { return std::dynamic_pointer_cast<SubmitCloudRequest>(log.Request) != nullptr; });
}

}  // namespace

// Construction and start are separate steps because weak_from_this and shared_from_this work only
// once a shared pointer owns the object. In the constructor the weak pointer would be empty and
// each module event would be dropped without a trace, and Load would throw.
std::shared_ptr<ConversationViewController> ConversationViewController::Create(
    std::shared_ptr<IUser> user, std::shared_ptr<IConversations> conversations, std::shared_ptr<IPushNotificationHandler> pushNotificationHandler,
    std::shared_ptr<IConversationsViewMediator> viewMediator, std::shared_ptr<IConversationRequests> conversationRequests,
    std::shared_ptr<IUserSupportViewControllerFactory> factory, std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory,
    std::shared_ptr<IBackupStatusLogger> backupStatusLogger, std::shared_ptr<IUrlsTextParser> urlsTextParser) {
    auto controller = std::make_shared<ConversationViewController>(
        std::move(user), std::move(conversations), std::move(pushNotificationHandler), std::move(viewMediator), std::move(conversationRequests),
        std::move(factory), std::move(urlCacherFactory), std::move(backupStatusLogger), std::move(urlsTextParser));
    controller->Start();
    return controller;
}

ConversationViewController::ConversationViewController(std::shared_ptr<IUser> user, std::shared_ptr<IConversations> conversations,
                                                       std::shared_ptr<IPushNotificationHandler> pushNotificationHandler,
                                                       std::shared_ptr<IConversationsViewMediator> viewMediator,
                                                       std::shared_ptr<IConversationRequests> conversationRequests,
                                                       std::shared_ptr<IUserSupportViewControllerFactory> factory,
                                                       std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory,
                                                       std::shared_ptr<IBackupStatusLogger> backupStatusLogger,
                                                       std::shared_ptr<IUrlsTextParser> urlsTextParser)
    : user(std::move(user)),
      conversations(std::move(conversations)),
      pushNotificationHandler(std::move(pushNotificationHandler)),
      viewMediator(std::move(viewMediator)),
      conversationRequests(std::move(conversationRequests)),
      factory(std::move(factory)),
      urlCacherFactory(std::move(urlCacherFactory)),
      backupStatusLogger(std::move(backupStatusLogger)),
      urlsTextParser(std::move(urlsTextParser)) {}

void ConversationViewController::Start() {
    conversation = conversations->GetConversation();
    // The module's events reach the controller only while something holds it: the shown view's
    // events do until the screen closes or goes. Holding it from here as well would make a ring
    // with the module's objects, which the controller holds, and keep it for ever once its view
    // went without closing.
    std::weak_ptr<ConversationViewController> weak = weak_from_this();
    // Any failed sequence raises the alert, whatever request it held; Submit listens to the same
    // event on its own to learn about its reply.
    moduleEvents += conversationRequests->RequestsFailed().Subscribe([weak](const std::shared_ptr<CloudRequestsSequence>&) {
        if (auto keep = weak.lock()) keep->ShowErrorAlert();
    });
    moduleEvents += pushNotificationHandler->NotificationReceived().Subscribe([weak](const PushNotificationPayload&) {
        if (auto keep = weak.lock()) keep->OnPush();
    });
    moduleEvents += conversations->Loaded().Subscribe([weak] {
        if (auto keep = weak.lock()) keep->OnConversationUpdated();
    });
    // Comes after the subscriptions, so that the outcome of this first load finds its handlers in
    // place.
    Load();
}

void ConversationViewController::ShowView() {
    IConversationView& shown = viewMediator->ShowConversationView();
    view = HeldView<IConversationView>(shown);
    shown.Init();
    shown.SetupUrlCaching(urlCacherFactory);
    shown.SetUser(user);
    std::shared_ptr<ConversationViewController> self = shared_from_this();
    // Each handler copies the captured pointer to its stack first. OnClosed clears viewEvents and
    // with it the running handler and its capture, so without the copy the controller could be
    // destroyed in the middle of its own method.
    viewEvents += shown.Closed().Subscribe([self] {
        auto keep = self;
        keep->OnClosed();
    });
    viewEvents += shown.SubmitMessage().Subscribe([self](const std::string& input) {
        auto keep = self;
        keep->OnSubmitMessage(input);
    });
    // The tapped message is ignored: the claim covers whatever the conversation still has
    // unclaimed.
    viewEvents += shown.AttachmentClicked().Subscribe([self](const MessagePtr&) {
        auto keep = self;
        keep->CheckAttachments();
    });
    viewEvents += shown.ImageSelectorClicked().Subscribe([self] {
        auto keep = self;
        keep->OnImageSelectorClicked();
    });
    viewEvents += shown.FileClicked().Subscribe([self](const std::shared_ptr<FileAttachment>& file) {
        auto keep = self;
        keep->OnFileClicked(file);
    });
    viewEvents += shown.BackupClicked().Subscribe([self](const std::shared_ptr<Backup>&) {
        auto keep = self;
        keep->OnBackupClicked();
    });
    viewEvents += shown.MessageClicked().Subscribe([self](IConversationEntry* entry) {
        auto keep = self;
        keep->OnMessageClicked(entry);
    });
    // Draws what the store holds already instead of waiting for the load begun in Create;
    // OnConversationUpdated draws again when that load arrives.
    shown.RenderMessages(conversation->Messages());
    SetRead();
}

void ConversationViewController::SetRead() { RunWithProgress(conversationRequests->SetRead()); }

void ConversationViewController::Load() { RunWithProgress(conversationRequests->LoadMessages()); }

// The routine receives a shared pointer, so the controller lives at least until the request has
// ended, even if the screen closes meanwhile. The controller must therefore be owned by a shared
// pointer when this is called.
void ConversationViewController::RunWithProgress(Fibers::Coroutine request) {
    Fibers::FiberCtrl::Pool().Run(Progress(shared_from_this(), std::move(request)));
}

// Static with the controller as a by-value parameter, because the coroutine's frame then owns a
// reference; a member coroutine would keep only a bare this. The view is asked for anew at each
// use, as it may go while the request runs.
Fibers::Coroutine ConversationViewController::Progress(std::shared_ptr<ConversationViewController> self, Fibers::Coroutine request) {
    if (IConversationView* shown = self->view.Get()) shown->ShowLoadingIndicator();
    // Also when the fiber is terminated.
    Fibers::OnExitHandler hide = [self] {
        if (IConversationView* shown = self->view.Get()) shown->HideLoadingIndicator();
    };
    // Registered before the request is yielded; registered afterwards, a fiber ended during the
    // request would leave the indicator on.
    co_yield Fibers::OnExit(std::move(hide));
    co_yield std::move(request);
}

// Takes the text by value, as the routine runs on after SubmitText has returned and its caller's
// string may be gone.
Fibers::Coroutine ConversationViewController::Submit(std::shared_ptr<ConversationViewController> self, std::string text) {
    // The request reports failure only through the event, so the handler leaves its finding in a
    // flag shared with this routine. The flag only ever goes from false to true: a failed submit
    // followed by a failed sequence without one still counts as failed.
    auto failed = std::make_shared<bool>(false);
    // Watched for this routine only: the screen may close while the reply is on its way.
    engine::Subscription watch = self->conversationRequests->RequestsFailed().Subscribe(
        [failed](const std::shared_ptr<CloudRequestsSequence>& sequence) { *failed = *failed || (sequence && SubmitFailedIn(*sequence)); });
    Fibers::Coroutine submit = self->conversationRequests->SubmitMessage(text);
    Fibers::Coroutine progress = Progress(self, std::move(submit));
    co_yield std::move(progress);
    // Leaves before both clean-ups, so after a failure the player finds the text in the view and
    // the user record still has it.
    if (*failed) co_return;
    self->user->SetStoredMessage(std::nullopt);
    if (IConversationView* shown = self->view.Get()) shown->ClearUnsentReply();
}

void ConversationViewController::OnPush() {
    // Before ShowView and after OnClosed there is no view, and marking messages read then would
    // claim the player saw them.
    if (!view) return;
    Load();
    SetRead();
}

void ConversationViewController::OnConversationUpdated() {
    // Fetched again rather than reused, so that the attachment check and the drawing below work on
    // the conversation the store holds now.
    conversation = conversations->GetConversation();
    CheckAttachments();
    if (IConversationView* shown = view.Get()) shown->RenderMessages(conversation->Messages());
}

// Opens a claim dialogue when something is unclaimed and gives it a handler set of its own, so
// closing one dialogue leaves the handlers of another alone. With nothing unclaimed it does
// nothing, which lets each update and each attachment tap call it freely.
void ConversationViewController::CheckAttachments() {
    if (conversation->GetUnclaimedAttachments().empty()) return;
    IClaimView& claimDialogue = viewMediator->ShowClaimView();
    auto handlers = std::make_shared<engine::Subscriptions>();
    claimDialogues.push_back(handlers);
    std::shared_ptr<ConversationViewController> self = shared_from_this();
    // Weak because the Closed handler is stored inside this very set; a strong pointer there would
    // make the set own itself and never be released.
    std::weak_ptr<engine::Subscriptions> mine = handlers;
    *handlers += claimDialogue.Closed().Subscribe([self, mine] {
        auto keep = self;
        std::shared_ptr<engine::Subscriptions> own = mine.lock();
        if (!own) return;
        // Removing the entry gives up the list's ownership, and the local pointer carries the set
        // through Clear, which drops the handler now running.
        std::erase(keep->claimDialogues, own);
        own->Clear();
    });
    *handlers += claimDialogue.Claimed().Subscribe([self] {
        auto keep = self;
        keep->RunWithProgress(keep->conversationRequests->Claim());
    });
    claimDialogue.Show();
}

void ConversationViewController::OnSubmitMessage(const std::string& input) {
    // A reply of only white space is no reply.
    const std::string trimmed(OmbrelUI::InputFieldAccessorBase::Trim(input));
    // Three spaces trim to an empty text, so nothing is stored, nothing is sent and no name is
    // asked for.
    if (trimmed.empty()) return;
    // Kept in the user record until it went through, also when the player has a name.
    user->SetStoredMessage(input);
    // With a name known, input of "hi" between spaces is stored as typed and sent as "hi".
    if (HasName(*user)) {
        SubmitText(trimmed);
        return;
    }
    if (IConversationView* shown = view.Get()) shown->HideKeyboard();
    std::shared_ptr<IUIViewController> nameForm = factory->CreateUserInformationInputViewController();
    std::shared_ptr<ConversationViewController> self = shared_from_this();
    // Subscribed before the form is shown, and held in a member because the form closes long after
    // this method has returned.
    nameFormClosed = nameForm->ViewClosed().Subscribe([self] {
        auto keep = self;
        keep->OnNameFormClosed();
    });
    nameForm->ShowView();
}

// The form reports a submitted name and a dismissal by the same event, so the user record decides
// which it was.
void ConversationViewController::OnNameFormClosed() {
    // Without a name nothing is sent, and the reply stays stored.
    if (!HasName(*user)) return;
    // The event carries no text, so the reply is read back from where OnSubmitMessage put it; an
    // absent or empty one sends nothing.
    const std::optional<std::string> stored = user->StoredMessage();
    if (stored && !stored->empty()) SubmitText(*stored);
}

void ConversationViewController::SubmitText(const std::string& text) { Fibers::FiberCtrl::Pool().Run(Submit(shared_from_this(), text)); }

void ConversationViewController::OnImageSelectorClicked() {
    // The member keeps the upload controller alive after this method, until the next tap replaces
    // it or this controller goes.
    uploadView = factory->CreateImageUploadViewController();
    uploadView->ShowView();
}

void ConversationViewController::OnFileClicked(const std::shared_ptr<FileAttachment>& file) {
    if (file) viewMediator->ShowFileAttachmentView(*file);
}

// The dialogue works on the store's pending backup, not on the tapped one.
void ConversationViewController::OnBackupClicked() { factory->CreateBackupDialogueViewController()->ShowView(); }

void ConversationViewController::OnMessageClicked(IConversationEntry* entry) {
    if (!entry) return;
    const MessagePtr message = entry->GetMessage();
    // An entry may stand for no message, and a message may have no body; neither has text to
    // search for links.
    if (!message || !message->Body) return;
    std::vector<std::string> urls;
    try {
        urls = urlsTextParser->ParseFrom(*message->Body).Urls();
    } catch (const InvalidUrlException&) {
        // A text whose links do not validate offers none.
        return;
    }
    if (urls.empty()) return;
    factory->CreateUrlsViewController(std::move(urls))->ShowView();
}

// Routines already running go on; their late results no longer reach this screen.
void ConversationViewController::OnClosed() {
    if (IConversationView* shown = view.Get()) shown->Close(0);
    moduleEvents.Clear();
    // Drops the view handlers' hold on the controller, which may be the last one besides the
    // calling handler's stack copy. That copy carries it through to viewClosed.
    viewEvents.Clear();
    view.Reset();
    viewClosed();
}

void ConversationViewController::ShowErrorAlert() {
    // Three sequences failing while an alert is open give one alert; the next failure after it is
    // closed shows a new one.
    if (isShowingAlert) return;
    IAlertView& alert = viewMediator->ShowAlertView();
    std::weak_ptr<ConversationViewController> weak = weak_from_this();
    // The alert goes with its view; its handler must not keep the screen alive.
    engine::Subscription closed = alert.Closed().Subscribe([weak] {
        if (auto self = weak.lock()) self->isShowingAlert = false;
    });
    // Without this the subscription would end with this method, the flag would stay set after the
    // alert closed, and no later failure would be shown.
    closed.Detach();
    isShowingAlert = true;
    alert.Show(L::Get(std::string(RequestFailedText)));
}

}  // namespace VantrelModules::UserSupport
