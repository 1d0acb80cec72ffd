/*
 * Holds the support module's shared objects and, for each screen, picks those its controller needs
 * and passes them to the makers, which do the building. Create packs its long argument list into
 * Dependencies and returns a factory owned by a shared_ptr. That ownership matters for the
 * conversation, new-messages and popup screens, because they receive the factory itself through
 * Self. The objects are passed as copies of the shared pointers, so controllers work on the same
 * user, conversations and mediator as the factory and as one another.
 */
#include "game/support/views/UserSupportViewControllerFactory.h"

#include "core/fibers/Fiber.h"
#include "game/support/views/SupportViewControllers.h"

#include <stdexcept>
#include <utility>

namespace VantrelModules::UserSupport {

std::shared_ptr<UserSupportViewControllerFactory> UserSupportViewControllerFactory::Create(
    std::shared_ptr<IUser> user, std::shared_ptr<IConversations> conversations, std::shared_ptr<IPushNotificationHandler> pushNotificationHandler,
    std::shared_ptr<IConversationRequests> conversationRequests, std::shared_ptr<IConversationsViewMediator> viewMediator,
    std::shared_ptr<IUserSupportBackupRestorer> backupRestorer, std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider,
    std::shared_ptr<IBackupStatusLogger> backupStatusLogger, std::shared_ptr<IImageSelector> imageSelector,
    std::shared_ptr<IImageUploader> imageUploader, std::shared_ptr<UrlCaching::IUrlCacherFactory> urlCacherFactory,
    std::shared_ptr<IAttachmentsListener> attachmentsListener, std::shared_ptr<ICloudRequestFactory> requestFactory,
    std::shared_ptr<IUnreadMessages> unreadMessages, std::shared_ptr<Analytics::IAnalytics> analytics, SpinnerPtr spinnerViewController,
    std::shared_ptr<IUrlsTextParser> urlsTextParser, std::shared_ptr<IUrlService> urlService, std::shared_ptr<ISupportViewControllerMakers> makers) {
    // An aggregate is filled by position, so this list has to follow the field order of
    // Dependencies exactly. A field added at the end of the struct but not here would still
    // compile and stay a null pointer.
    Dependencies objects{std::move(user),
                         std::move(conversations),
                         std::move(pushNotificationHandler),
                         std::move(conversationRequests),
                         std::move(viewMediator),
                         std::move(backupRestorer),
                         std::move(userSettingsDetailsProvider),
                         std::move(backupStatusLogger),
                         std::move(imageSelector),
                         std::move(imageUploader),
                         std::move(urlCacherFactory),
                         std::move(attachmentsListener),
                         std::move(requestFactory),
                         std::move(unreadMessages),
                         std::move(analytics),
                         std::move(spinnerViewController),
                         std::move(urlsTextParser),
                         std::move(urlService)};
    // make_shared is what sets up the weak reference that Self locks later.
    return std::make_shared<UserSupportViewControllerFactory>(std::move(objects), std::move(makers));
}

// Inside the initialisers `makers` means the parameter, which hides the field of the same name.
// The field is therefore never null after construction: a null argument is replaced by a new
// SupportViewControllers.
UserSupportViewControllerFactory::UserSupportViewControllerFactory(Dependencies dependencies, std::shared_ptr<ISupportViewControllerMakers> makers)
    : objects(std::move(dependencies)), makers(makers ? std::move(makers) : std::make_shared<SupportViewControllers>()) {}

std::shared_ptr<IUserSupportViewControllerFactory> UserSupportViewControllerFactory::Self() {
    // The lock gives an empty pointer when no shared_ptr owns the factory, and also while its
    // constructor or destructor runs. Testing it allows an error that names the cause, where
    // shared_from_this would throw a plain std::bad_weak_ptr.
    std::shared_ptr<UserSupportViewControllerFactory> self = weak_from_this().lock();
    if (!self) throw std::logic_error("The support view-controller factory must be owned by a shared_ptr to open further screens");
    return self;
}

ViewControllerPtr UserSupportViewControllerFactory::CreateConversationViewController() {
    // Self is evaluated with the other arguments, so if it throws, the maker has not been called
    // and no half-built controller is left.
    return makers->MakeConversationViewController(objects.user, objects.conversations, objects.pushNotificationHandler, objects.viewMediator,
                                                  objects.conversationRequests, Self(), objects.urlCacherFactory, objects.backupStatusLogger,
                                                  objects.urlsTextParser);
}

ViewControllerPtr UserSupportViewControllerFactory::CreateUserInformationInputViewController() {
    return makers->MakeUserInformationInputViewController(objects.user, objects.viewMediator);
}

ViewControllerPtr UserSupportViewControllerFactory::CreateNewMessagesPopupViewController() {
    // The new-messages popup is the available-messages controller; CreatePopupViewController makes
    // a different one.
    return makers->MakeAvailableMessagesViewController(Self(), objects.viewMediator);
}

ViewControllerPtr UserSupportViewControllerFactory::CreateBackupDialogueViewController() {
    return makers->MakeBackupDialogueViewController(objects.conversations, objects.viewMediator, objects.conversationRequests,
                                                    objects.backupRestorer, objects.userSettingsDetailsProvider, objects.backupStatusLogger,
                                                    objects.analytics);
}

ViewControllerPtr UserSupportViewControllerFactory::CreateImageUploadViewController() {
    // Made on each call rather than kept in Dependencies, so two upload screens never share a
    // fiber. The bucket chosen here is fixed for the controller, which only sees the IFiber
    // interface.
    auto messageUploadFiber = std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update);
    return makers->MakeImagePreviewViewController(objects.viewMediator, objects.imageSelector, objects.imageUploader, objects.conversationRequests,
                                                  std::move(messageUploadFiber), objects.user);
}

ViewControllerPtr UserSupportViewControllerFactory::CreateClaimEngagementRewardsViewController(const std::string& context) {
    // Everything but the context comes from the stored objects; the caller's string goes through
    // unchanged.
    return makers->MakeClaimEngagementRewardsViewController(objects.unreadMessages, objects.viewMediator, objects.attachmentsListener,
                                                            objects.requestFactory, objects.spinnerViewController, context);
}

ViewControllerPtr UserSupportViewControllerFactory::CreatePopupViewController() {
    return makers->MakePopupViewController(Self(), objects.unreadMessages, objects.conversationRequests);
}

ViewControllerPtr UserSupportViewControllerFactory::CreateUrlsViewController(std::vector<std::string> urls) {
    // The list was taken by value and is moved on, so nothing of it remains in the factory after
    // the call.
    return makers->MakeUrlsViewController(std::move(urls), objects.viewMediator, objects.urlService);
}

}  // namespace VantrelModules::UserSupport
