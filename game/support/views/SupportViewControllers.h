// The controllers of the support screens, as the view-controller factory makes them.
#pragma once

#include "game/support/views/UserSupportViewControllerFactory.h"

namespace VantrelModules::UserSupport {

// Stands in as the default maker: the factory creates one when it is given no makers of its own.
// It has no fields, so one instance serves any number of calls and the result depends on the
// arguments alone. Another ISupportViewControllerMakers can replace it without a change to the
// factory.
class SupportViewControllers final : public ISupportViewControllerMakers {
public:
    // Takes the most objects of these functions, nine in all. The factory passes itself as the
    // sixth, so the controller can open further screens.
    ViewControllerPtr MakeConversationViewController(std::shared_ptr<IUser> user, std::shared_ptr<IConversations> conversations,
                                                     std::shared_ptr<IPushNotificationHandler> pushNotificationHandler,
                                                     std::shared_ptr<IConversationsViewMediator> viewMediator,
                                                     std::shared_ptr<IConversationRequests> conversationRequests,
                                                     std::shared_ptr<IUserSupportViewControllerFactory> factory,
                                                     std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory,
                                                     std::shared_ptr<IBackupStatusLogger> backupStatusLogger,
                                                     std::shared_ptr<IUrlsTextParser> urlsTextParser) override;
    // Needs only the user and the mediator, so it also works for a factory that no shared_ptr
    // owns.
    ViewControllerPtr MakeUserInformationInputViewController(std::shared_ptr<IUser> user,
                                                             std::shared_ptr<IConversationsViewMediator> viewMediator) override;
    ViewControllerPtr MakeAvailableMessagesViewController(std::shared_ptr<IUserSupportViewControllerFactory> factory,
                                                          std::shared_ptr<IConversationsViewMediator> viewMediator) override;
    // Restoring, summarising the settings and logging the outcome come in as three separate
    // objects, which the controller calls at different steps of the dialogue.
    ViewControllerPtr MakeBackupDialogueViewController(std::shared_ptr<IConversations> conversations,
                                                       std::shared_ptr<IConversationsViewMediator> viewMediator,
                                                       std::shared_ptr<IConversationRequests> conversationRequests,
                                                       std::shared_ptr<IUserSupportBackupRestorer> backupRestorer,
                                                       std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider,
                                                       std::shared_ptr<IBackupStatusLogger> backupStatusLogger,
                                                       std::shared_ptr<Analytics::IAnalytics> analytics) override;
    // Called by the factory's CreateImageUploadViewController, so the same screen goes by "upload"
    // there and "preview" here.
    ViewControllerPtr MakeImagePreviewViewController(std::shared_ptr<IConversationsViewMediator> viewMediator,
                                                     std::shared_ptr<IImageSelector> imageSelector, std::shared_ptr<IImageUploader> imageUploader,
                                                     std::shared_ptr<IConversationRequests> conversationRequests,
                                                     std::shared_ptr<Fibers::IFiber> messageUploadFiber, std::shared_ptr<IUser> user) override;
    // The spinner is one shared object held by the factory, so controllers made one after another
    // receive the same spinner, while the context belongs to the single call.
    ViewControllerPtr MakeClaimEngagementRewardsViewController(std::shared_ptr<IUnreadMessages> unreadMessages,
                                                               std::shared_ptr<IConversationsViewMediator> viewMediator,
                                                               std::shared_ptr<IAttachmentsListener> attachmentsListener,
                                                               std::shared_ptr<ICloudRequestFactory> requestFactory, SpinnerPtr spinnerViewController,
                                                               const std::string& context) override;
    // Unlike the image preview, no fiber is passed in here.
    ViewControllerPtr MakePopupViewController(std::shared_ptr<IUserSupportViewControllerFactory> factory,
                                              std::shared_ptr<IUnreadMessages> unreadMessages,
                                              std::shared_ptr<IConversationRequests> conversationRequests) override;
    // Takes the list by value: a caller that is done with its links can move them in, and one that
    // still needs them passes a copy.
    ViewControllerPtr MakeUrlsViewController(std::vector<std::string> urls, std::shared_ptr<IConversationsViewMediator> viewMediator,
                                             std::shared_ptr<IUrlService> urlService) override;
};

}  // namespace VantrelModules::UserSupport
