// The support inbox's controller: loads the conversation and marks it read behind the view's
// loading indicator, sends replies (asking for a name first), reloads on a support push, offers
// reward attachments through the claim dialogue, and opens the other support screens. A failed
// request sequence shows one alert at a time.
#pragma once

#include "core/fibers/Coroutine.h"
#include "game/support/model/fwd.h"
#include "game/support/views/HeldView.h"
#include "game/support/views/SupportViewContracts.h"

#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::UrlCaching {
class IUrlCacherFactory;
}

namespace VantrelModules::UserSupport {

class IBackupStatusLogger;
class IConversationEntry;
class IConversationRequests;
class IConversationView;
class IConversationsViewMediator;
class IPushNotificationHandler;
class IUrlsTextParser;
class IUserSupportViewControllerFactory;

class ConversationViewController : public IUIViewController, public std::enable_shared_from_this<ConversationViewController> {
public:
    static constexpr std::string_view RequestFailedText =
        "It was not possible to complete the request at this time, please check your internet connection or try again later.";

    // Listens to the requests, the pushes and the store, and starts the load on the fiber pool
    // (first stepped at the pool's next step).
    static std::shared_ptr<ConversationViewController> Create(
        std::shared_ptr<IUser> user, std::shared_ptr<IConversations> conversations, std::shared_ptr<IPushNotificationHandler> pushNotificationHandler,
        std::shared_ptr<IConversationsViewMediator> viewMediator, std::shared_ptr<IConversationRequests> conversationRequests,
        std::shared_ptr<IUserSupportViewControllerFactory> factory, std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory,
        std::shared_ptr<IBackupStatusLogger> backupStatusLogger, std::shared_ptr<IUrlsTextParser> urlsTextParser);

    ConversationViewController(std::shared_ptr<IUser> user, std::shared_ptr<IConversations> conversations,
                               std::shared_ptr<IPushNotificationHandler> pushNotificationHandler,
                               std::shared_ptr<IConversationsViewMediator> viewMediator,
                               std::shared_ptr<IConversationRequests> conversationRequests,
                               std::shared_ptr<IUserSupportViewControllerFactory> factory,
                               std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory,
                               std::shared_ptr<IBackupStatusLogger> backupStatusLogger, std::shared_ptr<IUrlsTextParser> urlsTextParser);

    engine::EventView<> ViewClosed() override { return viewClosed; }
    void ShowView() override;
    // The caller waits on ViewClosed.
    bool IsShowing() const override { return false; }

protected:
    virtual void SetRead();

private:
    void Start();
    void RunWithProgress(Fibers::Coroutine request);
    static Fibers::Coroutine Progress(std::shared_ptr<ConversationViewController> self, Fibers::Coroutine request);
    // The reply stays in the view and in the user record until its submit went through.
    static Fibers::Coroutine Submit(std::shared_ptr<ConversationViewController> self, std::string text);
    void Load();
    void OnPush();
    void OnConversationUpdated();
    void CheckAttachments();
    void OnSubmitMessage(const std::string& input);
    void SubmitText(const std::string& text);
    void OnNameFormClosed();
    void OnImageSelectorClicked();
    void OnFileClicked(const std::shared_ptr<FileAttachment>& file);
    void OnBackupClicked();
    void OnMessageClicked(IConversationEntry* entry);
    void OnClosed();
    void ShowErrorAlert();

    std::shared_ptr<IUser> user;
    std::shared_ptr<IConversations> conversations;
    std::shared_ptr<IPushNotificationHandler> pushNotificationHandler;
    std::shared_ptr<IConversationsViewMediator> viewMediator;
    std::shared_ptr<IConversationRequests> conversationRequests;
    std::shared_ptr<IUserSupportViewControllerFactory> factory;
    std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory;
    std::shared_ptr<IBackupStatusLogger> backupStatusLogger;
    std::shared_ptr<IUrlsTextParser> urlsTextParser;

    std::shared_ptr<IConversation> conversation;
    HeldView<IConversationView> view;
    std::shared_ptr<IUIViewController> uploadView;
    bool isShowingAlert = false;
    engine::Event<> viewClosed;
    engine::Subscriptions moduleEvents;
    engine::Subscriptions viewEvents;
    engine::Subscription nameFormClosed;
    // One pair of handlers per claim dialogue on screen.
    std::vector<std::shared_ptr<engine::Subscriptions>> claimDialogues;
};

}  // namespace VantrelModules::UserSupport
