/*
 * Turns a request for a support screen into a newly built controller and returns it as a
 * ViewControllerPtr. The caller works through IUIViewController alone and needs none of the
 * screens' headers, which are included here on its behalf. Shared objects arrive by value and are
 * moved on into the controller, so these functions keep no reference of their own. No state is
 * held between calls, and calling ShowView is left to whoever receives the controller.
 */
#include "game/support/views/SupportViewControllers.h"

#include "game/support/views/backup/BackupDialogueViewController.h"
#include "game/support/views/forms/UserInformationInputViewController.h"
#include "game/support/views/inbox/ConversationViewController.h"
#include "game/support/views/inbox/LinkList.h"
#include "game/support/views/popup/ClaimEngagementRewardsViewController.h"
#include "game/support/views/popup/PopupViewController.h"
#include "game/support/views/preview/ImagePreviewViewController.h"

namespace VantrelModules::UserSupport {

ViewControllerPtr SupportViewControllers::MakeConversationViewController(
    std::shared_ptr<IUser> user, std::shared_ptr<IConversations> conversations, std::shared_ptr<IPushNotificationHandler> pushNotificationHandler,
    std::shared_ptr<IConversationsViewMediator> viewMediator, std::shared_ptr<IConversationRequests> conversationRequests,
    std::shared_ptr<IUserSupportViewControllerFactory> factory, std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory,
    std::shared_ptr<IBackupStatusLogger> backupStatusLogger, std::shared_ptr<IUrlsTextParser> urlsTextParser) {
    // Built by the class's own static Create, while the other functions here use make_shared. A
    // change to how this controller is set up therefore belongs in that Create.
    return ConversationViewController::Create(std::move(user), std::move(conversations), std::move(pushNotificationHandler),
                                              std::move(viewMediator), std::move(conversationRequests), std::move(factory),
                                              std::move(urlCacherFactory), std::move(backupStatusLogger), std::move(urlsTextParser));
}

ViewControllerPtr SupportViewControllers::MakeUserInformationInputViewController(std::shared_ptr<IUser> user,
                                                                                 std::shared_ptr<IConversationsViewMediator> viewMediator) {
    // Arguments follow the constructor's order, the user first and the mediator second. Neither is
    // tested for null here, so an empty pointer would reach the controller as it is.
    return std::make_shared<UserInformationInputViewController>(std::move(user), std::move(viewMediator));
}

// Serves the factory's CreateNewMessagesPopupViewController, despite the different name. It is not
// the popup that MakePopupViewController builds.
ViewControllerPtr SupportViewControllers::MakeAvailableMessagesViewController(std::shared_ptr<IUserSupportViewControllerFactory> factory,
                                                                              std::shared_ptr<IConversationsViewMediator> viewMediator) {
    return std::make_shared<AvailableMessagesViewController>(std::move(factory), std::move(viewMediator));
}

ViewControllerPtr SupportViewControllers::MakeBackupDialogueViewController(
    std::shared_ptr<IConversations> conversations, std::shared_ptr<IConversationsViewMediator> viewMediator,
    std::shared_ptr<IConversationRequests> conversationRequests, std::shared_ptr<IUserSupportBackupRestorer> backupRestorer,
    std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider, std::shared_ptr<IBackupStatusLogger> backupStatusLogger,
    std::shared_ptr<Analytics::IAnalytics> analytics) {
    // Ownership by a shared_ptr is a requirement here: ShowView calls shared_from_this, which
    // throws std::bad_weak_ptr on an object that no shared_ptr owns. A controller built on the
    // stack or held by unique_ptr would fail as soon as it subscribed to its view.
    return std::make_shared<BackupDialogueViewController>(std::move(conversations), std::move(viewMediator), std::move(conversationRequests),
                                                          std::move(backupRestorer), std::move(userSettingsDetailsProvider),
                                                          std::move(backupStatusLogger), std::move(analytics));
}

ViewControllerPtr SupportViewControllers::MakeImagePreviewViewController(std::shared_ptr<IConversationsViewMediator> viewMediator,
                                                                         std::shared_ptr<IImageSelector> imageSelector,
                                                                         std::shared_ptr<IImageUploader> imageUploader,
                                                                         std::shared_ptr<IConversationRequests> conversationRequests,
                                                                         std::shared_ptr<Fibers::IFiber> messageUploadFiber,
                                                                         std::shared_ptr<IUser> user) {
    // The factory moves the fiber into this call and the call moves it on, so neither keeps a
    // reference and the controller alone decides how long the fiber lives.
    return std::make_shared<ImagePreviewViewController>(std::move(viewMediator), std::move(imageSelector), std::move(imageUploader),
                                                        std::move(conversationRequests), std::move(messageUploadFiber), std::move(user));
}

ViewControllerPtr SupportViewControllers::MakeClaimEngagementRewardsViewController(std::shared_ptr<IUnreadMessages> unreadMessages,
                                                                                   std::shared_ptr<IConversationsViewMediator> viewMediator,
                                                                                   std::shared_ptr<IAttachmentsListener> attachmentsListener,
                                                                                   std::shared_ptr<ICloudRequestFactory> requestFactory,
                                                                                   SpinnerPtr spinnerViewController, const std::string& context) {
    // The string is a const reference, so it is passed as it stands; std::move on it could not
    // take over its buffer. The pointers before it are by-value parameters and can be moved.
    return std::make_shared<ClaimEngagementRewardsViewController>(std::move(unreadMessages), std::move(viewMediator), std::move(attachmentsListener),
                                                                  std::move(requestFactory), std::move(spinnerViewController), context);
}

// The only controller here that gets no view mediator. It receives the factory instead, next to
// the unread messages and the requests.
ViewControllerPtr SupportViewControllers::MakePopupViewController(std::shared_ptr<IUserSupportViewControllerFactory> factory,
                                                                  std::shared_ptr<IUnreadMessages> unreadMessages,
                                                                  std::shared_ptr<IConversationRequests> conversationRequests) {
    return std::make_shared<PopupViewController>(std::move(factory), std::move(unreadMessages), std::move(conversationRequests));
}

ViewControllerPtr SupportViewControllers::MakeUrlsViewController(std::vector<std::string> urls,
                                                                 std::shared_ptr<IConversationsViewMediator> viewMediator,
                                                                 std::shared_ptr<IUrlService> urlService) {
    // Moving offers the constructor the vector itself, so a list of three links need not be copied
    // string by string. An empty list is passed on too, as nothing here checks the count.
    return std::make_shared<UrlsViewController>(std::move(urls), std::move(viewMediator), std::move(urlService));
}

}  // namespace VantrelModules::UserSupport
