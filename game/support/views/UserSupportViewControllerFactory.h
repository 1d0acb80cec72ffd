// Every support screen is opened through this factory: each operation makes a new controller with
// the objects that controller needs, in its constructor's order; nothing is cached.
#pragma once

#include "game/support/model/fwd.h"
#include "game/support/views/SupportViewContracts.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Fibers {
// Only shared pointers to these classes appear below, and a shared_ptr may name an incomplete
// type, so declarations are enough. Code that calls into one of the objects has to include its
// full header.
class IFiber;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace VantrelModules::OmbrelUi::SharedViewControllers {
class ISpinnerViewController;
}
namespace VantrelModules::UrlCaching {
class IUrlCacherFactory;
}

namespace VantrelModules::UserSupport {

// The support interfaces used below but absent from this list, such as IUser and IUnreadMessages,
// are declared through fwd.h.
class IBackupStatusLogger;
class ICloudRequestFactory;
class IConversationRequests;
class IConversationsViewMediator;
class IImageSelector;
class IImageUploader;
class IPushNotificationHandler;
class IUserSupportBackupDetailsProvider;
class IUserSupportBackupRestorer;

using ViewControllerPtr = std::shared_ptr<IUIViewController>;
using SpinnerPtr = std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController>;

// Controllers that open further screens receive this interface, not the concrete factory, so they
// depend neither on the stored objects nor on the makers. The caller gets a controller that has
// not been asked to show itself, and owns it through the returned pointer.
class IUserSupportViewControllerFactory {
public:
    // Spells out the namespace and the interface name with dots. It is a plain literal, so
    // renaming the class or moving it to another namespace does not update it.
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.IUserSupportViewControllerFactory";
    virtual ~IUserSupportViewControllerFactory() = default;
    virtual ViewControllerPtr CreateConversationViewController() = 0;
    virtual ViewControllerPtr CreateUserInformationInputViewController() = 0;
    // Not to be confused with CreatePopupViewController: this one leads to the available-messages
    // controller, which gets the view mediator, while the other gets the unread messages and the
    // requests.
    virtual ViewControllerPtr CreateNewMessagesPopupViewController() = 0;
    // Takes no message: the controller asks the conversations for the pending backup when it is
    // shown, so that has to be set beforehand, or a failure notice appears instead of the
    // dialogue.
    virtual ViewControllerPtr CreateBackupDialogueViewController() = 0;
    virtual ViewControllerPtr CreateImageUploadViewController() = 0;
    // One of two operations that take data from the caller; the others work from the factory's
    // stored objects alone.
    virtual ViewControllerPtr CreateClaimEngagementRewardsViewController(const std::string& context) = 0;
    virtual ViewControllerPtr CreatePopupViewController() = 0;
    // By value, so that the list can be moved all the way to the controller.
    virtual ViewControllerPtr CreateUrlsViewController(std::vector<std::string> urls) = 0;
};

// Builds the controllers themselves: each call is one controller's constructor, its parameters in
// that constructor's order. The screens' own library fills it in.
class ISupportViewControllerMakers {
public:
    // Virtual because implementations are held and may be destroyed through this interface.
    virtual ~ISupportViewControllerMakers() = default;
    // The mediator comes before the requests here, while Dependencies and Create have them the
    // other way round. Arguments are therefore best matched by name and not copied in field order.
    virtual ViewControllerPtr MakeConversationViewController(
        std::shared_ptr<IUser> user, std::shared_ptr<IConversations> conversations, std::shared_ptr<IPushNotificationHandler> pushNotificationHandler,
        std::shared_ptr<IConversationsViewMediator> viewMediator, std::shared_ptr<IConversationRequests> conversationRequests,
        std::shared_ptr<IUserSupportViewControllerFactory> factory, std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory,
        std::shared_ptr<IBackupStatusLogger> backupStatusLogger, std::shared_ptr<IUrlsTextParser> urlsTextParser) = 0;
    virtual ViewControllerPtr MakeUserInformationInputViewController(std::shared_ptr<IUser> user,
                                                                     std::shared_ptr<IConversationsViewMediator> viewMediator) = 0;
    // The factory comes first and is the caller itself, so the implementation receives an owning
    // pointer to the object that is calling it.
    virtual ViewControllerPtr MakeAvailableMessagesViewController(std::shared_ptr<IUserSupportViewControllerFactory> factory,
                                                                  std::shared_ptr<IConversationsViewMediator> viewMediator) = 0;
    // The same objects serve the whole dialogue: the conversations supply the pending backup, the
    // details provider summarises both sets of settings, the restorer applies the data, and the
    // logger stores the outcome.
    virtual ViewControllerPtr MakeBackupDialogueViewController(
        std::shared_ptr<IConversations> conversations, std::shared_ptr<IConversationsViewMediator> viewMediator,
        std::shared_ptr<IConversationRequests> conversationRequests, std::shared_ptr<IUserSupportBackupRestorer> backupRestorer,
        std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider, std::shared_ptr<IBackupStatusLogger> backupStatusLogger,
        std::shared_ptr<Analytics::IAnalytics> analytics) = 0;
    // `messageUploadFiber` is new for each controller.
    virtual ViewControllerPtr MakeImagePreviewViewController(std::shared_ptr<IConversationsViewMediator> viewMediator,
                                                             std::shared_ptr<IImageSelector> imageSelector,
                                                             std::shared_ptr<IImageUploader> imageUploader,
                                                             std::shared_ptr<IConversationRequests> conversationRequests,
                                                             std::shared_ptr<Fibers::IFiber> messageUploadFiber, std::shared_ptr<IUser> user) = 0;
    // The context is only borrowed for the call, so an implementation that needs it later has to
    // copy the string.
    virtual ViewControllerPtr MakeClaimEngagementRewardsViewController(
        std::shared_ptr<IUnreadMessages> unreadMessages, std::shared_ptr<IConversationsViewMediator> viewMediator,
        std::shared_ptr<IAttachmentsListener> attachmentsListener, std::shared_ptr<ICloudRequestFactory> requestFactory,
        SpinnerPtr spinnerViewController, const std::string& context) = 0;
    // The popup's controller makes its own fiber.
    virtual ViewControllerPtr MakePopupViewController(std::shared_ptr<IUserSupportViewControllerFactory> factory,
                                                      std::shared_ptr<IUnreadMessages> unreadMessages,
                                                      std::shared_ptr<IConversationRequests> conversationRequests) = 0;
    // The list is the implementation's own copy, free to be moved from or changed.
    virtual ViewControllerPtr MakeUrlsViewController(std::vector<std::string> urls, std::shared_ptr<IConversationsViewMediator> viewMediator,
                                                     std::shared_ptr<IUrlService> urlService) = 0;
};

// Hands itself to the controllers that open further screens, so it must be owned by a shared_ptr
// (Create makes it so).
class UserSupportViewControllerFactory final : public IUserSupportViewControllerFactory,
                                               public std::enable_shared_from_this<UserSupportViewControllerFactory> {
public:
    // One bundle of what the screens share, so that the constructor takes two arguments instead of
    // nineteen. It is filled by position in Create, which makes the field order part of the
    // contract: a field inserted in the middle needs its value at the same place there.
    struct Dependencies {
        std::shared_ptr<IUser> user;
        std::shared_ptr<IConversations> conversations;
        std::shared_ptr<IPushNotificationHandler> pushNotificationHandler;
        std::shared_ptr<IConversationRequests> conversationRequests;
        // Used by each screen except the one from CreatePopupViewController.
        std::shared_ptr<IConversationsViewMediator> viewMediator;
        std::shared_ptr<IUserSupportBackupRestorer> backupRestorer;
        std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider;
        // Shared by the conversation screen and the backup dialogue, so both log through the same
        // object.
        std::shared_ptr<IBackupStatusLogger> backupStatusLogger;
        std::shared_ptr<IImageSelector> imageSelector;
        std::shared_ptr<IImageUploader> imageUploader;
        std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory;
        std::shared_ptr<IAttachmentsListener> attachmentsListener;
        std::shared_ptr<ICloudRequestFactory> requestFactory;
        // Goes to the rewards screen and the popup, which thus look at the same unread messages.
        std::shared_ptr<IUnreadMessages> unreadMessages;
        std::shared_ptr<Analytics::IAnalytics> analytics;
        // A single spinner for the factory's whole life, used for the rewards screen only.
        SpinnerPtr spinnerViewController;
        std::shared_ptr<IUrlsTextParser> urlsTextParser;
        std::shared_ptr<IUrlService> urlService;
    };

    // The objects in the order the module's composition hands them over; without `makers` the
    // screens are the support views' own controllers.
    static std::shared_ptr<UserSupportViewControllerFactory> Create(
        std::shared_ptr<IUser> user, std::shared_ptr<IConversations> conversations, std::shared_ptr<IPushNotificationHandler> pushNotificationHandler,
        std::shared_ptr<IConversationRequests> conversationRequests, std::shared_ptr<IConversationsViewMediator> viewMediator,
        std::shared_ptr<IUserSupportBackupRestorer> backupRestorer, std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider,
        std::shared_ptr<IBackupStatusLogger> backupStatusLogger, std::shared_ptr<IImageSelector> imageSelector,
        std::shared_ptr<IImageUploader> imageUploader, std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory,
        std::shared_ptr<IAttachmentsListener> attachmentsListener, std::shared_ptr<ICloudRequestFactory> requestFactory,
        std::shared_ptr<IUnreadMessages> unreadMessages, std::shared_ptr<Analytics::IAnalytics> analytics, SpinnerPtr spinnerViewController,
        std::shared_ptr<IUrlsTextParser> urlsTextParser, std::shared_ptr<IUrlService> urlService,
        std::shared_ptr<ISupportViewControllerMakers> makers = nullptr);

    // Public because make_shared has to reach it. An object built directly, without a shared_ptr,
    // can still make the screens that do not need the factory, such as the backup dialogue, but
    // the conversation, new-messages and popup screens throw std::logic_error.
    UserSupportViewControllerFactory(Dependencies dependencies, std::shared_ptr<ISupportViewControllerMakers> makers);

    ViewControllerPtr CreateConversationViewController() override;
    ViewControllerPtr CreateUserInformationInputViewController() override;
    ViewControllerPtr CreateNewMessagesPopupViewController() override;
    ViewControllerPtr CreateBackupDialogueViewController() override;
    // The one operation that creates a helper object of its own, the upload fiber, besides the
    // controller.
    ViewControllerPtr CreateImageUploadViewController() override;
    ViewControllerPtr CreateClaimEngagementRewardsViewController(const std::string& context) override;
    ViewControllerPtr CreatePopupViewController() override;
    ViewControllerPtr CreateUrlsViewController(std::vector<std::string> urls) override;

    // The reference is valid only as long as the factory lives. It is const for the pointers, not
    // for what they point to, so a caller can still change the shared objects through it.
    const Dependencies& Objects() const { return objects; }

private:
    // Returns an owning pointer, so a controller that keeps it also keeps the factory alive; if
    // the factory in turn kept that controller, neither would be freed.
    std::shared_ptr<IUserSupportViewControllerFactory> Self();

    // Set once by the constructor and only read afterwards, so every controller is made from the
    // same set.
    Dependencies objects;
    std::shared_ptr<ISupportViewControllerMakers> makers;
};

}  // namespace VantrelModules::UserSupport
