/*
 * Assembles the user support module from services handed in by the game and registers its types
 * for reflection. The main builder checks the services it cannot do without, then creates the
 * request, backup, upload and view parts around one shared conversation store, one user and one
 * unread holder, and returns them as a UserSupportSystem. It also leaves the system and its
 * synchronizer in a process-wide holder, which keeps both alive until it is reset or filled again.
 * A second builder takes a view-controller factory and registers a runnable that shows the support
 * popup and waits until it closes.
 */
#include "game/support/UserSupportSystem.h"

#include <stdexcept>
#include <utility>

#include "core/fibers/Fiber.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "core/reflection/Registry.h"
#include "game/screens/placements/RunnableRegistry.h"
#include "game/support/backup/BackupStatusLogger.h"
#include "game/support/model/BackupRestoring.h"
#include "game/support/model/Conversations.h"
#include "game/support/model/MessageMetaData.h"
#include "game/support/model/SupportUser.h"
#include "game/support/model/UnreadMessages.h"
#include "game/support/model/UrlExtraction.h"
#include "game/support/requests/ConversationRequests.h"
#include "game/support/sync/PushNotificationsHandler.h"
#include "game/support/upload/ImageUpload.h"
#include "game/support/views/AssetModel.h"
#include "game/support/views/ConversationsViewMediator.h"
#include "game/support/views/UserSupportViewControllerFactory.h"
#include "platform/images/ImagePicker.h"
#include "runtime/config/identity/InstallId.h"
#include "services/accounts/api/IAccount.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/content/urlcache/UrlCaching.h"
#include "services/device/info/SystemInfo.h"
#include "services/notifications/push/PushNotification.h"
#include "services/sync/cloud/synchronizer/CloudSynchronizer.h"
#include "services/web/api/RequestFactory.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/SharedViewControllers.h"

namespace VantrelModules::UserSupport {

namespace {

constexpr std::string_view kUrlCachingDomain = "UserSupportUrlCaching";

// Both pointers own what they point to, so the system and the synchronizer outlive the game's own
// references until Reset() or the next SetUserSupportSystem.
struct ConsoleHolder {
    std::shared_ptr<UserSupportSystem> system;
    std::shared_ptr<UserSupportSynchronizer> synchronizer;
};

// A function-local static is created on the first call, so the holder is ready whatever order
// other static objects are set up in.
ConsoleHolder& Console() {
    static ConsoleHolder holder;
    return holder;
}

// What the module's parts hold by reference: the push handler, and the image selector's picker.
struct KeptParts {
    // Members are released in reverse order of declaration: the synchronizer, which was given a
    // reference to the handler, lets go first, then the handler, then the push notifications the
    // handler was built on. Keep this order when adding a part, with each user below what it
    // refers to.
    std::shared_ptr<Notifications::IPushNotification> pushNotification;
    std::shared_ptr<PushNotificationsHandler> pushHandler;
    std::shared_ptr<UserSupportSynchronizer> synchronizer;
};

// The name becomes the end of the message: a null pushNotification passed with "the push
// notifications" throws "The user support module needs the push notifications".
template <class T>
void Require(const std::shared_ptr<T>& dependency, const char* name) {
    if (!dependency) throw std::invalid_argument(std::string("The user support module needs ") + name);
}

}  // namespace

// Only stores the services; a null is accepted here and judged in Build(). The parameters carry
// the members' names and are moved from, so code added to the body would see the emptied
// parameters unless it writes this->.
UserSupportSystemBuilder::UserSupportSystemBuilder(
    std::shared_ptr<IAttachmentsListener> attachmentsListener, std::shared_ptr<IClientMessageMetaDataProvider> messageMessageMetaDataProvider,
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, std::shared_ptr<ISupportedAttachments> clientSupportedAttachments,
    std::shared_ptr<IUserSupportBackupRestorer> backupRestorer, std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider,
    std::shared_ptr<Analytics::IAnalytics> analytics, std::shared_ptr<VantrelCloud::Api::IRequestFactory> vantrelCloudRequestFactory,
    std::shared_ptr<AccountModule::IAccount> account, std::shared_ptr<Foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer, std::shared_ptr<Notifications::IPushNotification> pushNotification,
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController,
    std::shared_ptr<InstallIdentification::IInstallId> installId)
    : attachmentsListener(std::move(attachmentsListener)),
      messageMessageMetaDataProvider(std::move(messageMessageMetaDataProvider)),
      viewManager(std::move(viewManager)),
      clientSupportedAttachments(std::move(clientSupportedAttachments)),
      backupRestorer(std::move(backupRestorer)),
      userSettingsDetailsProvider(std::move(userSettingsDetailsProvider)),
      analytics(std::move(analytics)),
      vantrelCloudRequestFactory(std::move(vantrelCloudRequestFactory)),
      account(std::move(account)),
      applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)),
      cloudSynchronizer(std::move(cloudSynchronizer)),
      pushNotification(std::move(pushNotification)),
      spinnerViewController(std::move(spinnerViewController)),
      installId(std::move(installId)) {}

// The members are copied from, not moved, so the builder keeps its services. Each call creates a
// new set of parts, registers another synchronizer and replaces what the console holder had.
std::shared_ptr<Foundation::ISystem> UserSupportSystemBuilder::Build() {
    // The checks come before anything is created or registered, so a failed one leaves nothing
    // half built. Three of the six services are dereferenced below: the supported attachments, the
    // life-cycle events and the push notifications. The other eight constructor arguments are
    // passed on as given, null included.
    Require(attachmentsListener, "the attachments listener");
    Require(clientSupportedAttachments, "the game's supported attachments");
    Require(vantrelCloudRequestFactory, "the web request factory");
    Require(applicationLifeCycleEvents, "the application life-cycle events");
    Require(cloudSynchronizer, "the cloud synchronizer");
    Require(pushNotification, "the push notifications");

    auto assetModelFactory = std::make_shared<AssetModelFactory>();
    auto userStorageFactory = std::make_shared<UserStorageFactory>();
    auto user = std::make_shared<User>(userStorageFactory, account, MAX_USER_NAME_LENGTH);
    auto supportedAttachments = std::make_shared<DefaultSupportedAttachments>(*clientSupportedAttachments);
    auto conversations = std::make_shared<Conversations>(attachmentsListener, supportedAttachments);
    auto unreadMessages = std::make_shared<UnreadMessages>();
    auto pushHandler = std::make_shared<PushNotificationsHandler>(*pushNotification);
    // This factory works over the real conversation store. The conversation and backup requests,
    // the image uploader and the view controllers share it.
    auto cloudRequestFactory = std::make_shared<CloudRequestFactory>(conversations, vantrelCloudRequestFactory);
    // A check for unread answers neither reads nor writes the store, so the synchronizer's requests
    // are made over the store's null object: a run still waiting on the service when the game's run
    // ends then holds no more than the unread holder, not the store and the game's claimers behind it.
    auto checkRequestFactory = std::make_shared<CloudRequestFactory>(std::make_shared<NullConversations>(), vantrelCloudRequestFactory);
    // The synchronizer gets the same unread holder as the conversation requests, the view
    // controllers and the system; a separate one would cut its checks off from what they read. It
    // takes the handler by reference, which is why KeptParts holds both.
    auto synchronizer = std::make_shared<UserSupportSynchronizer>(checkRequestFactory, *pushHandler, unreadMessages, cloudSynchronizer);
    synchronizer->Register();
    // The device facts a submitted message carries are the engine's, read through a system info of its own.
    auto metaData = std::make_shared<MessageMetaData>(messageMessageMetaDataProvider, account, installId,
                                                      std::make_shared<SystemInfoHelperModule::SystemInfo>());
    auto conversationRequests =
        std::make_shared<ConversationRequests>(cloudRequestFactory, conversations, user, unreadMessages, metaData, attachmentsListener);
    auto viewMediator = std::make_shared<ConversationsViewMediator>(viewManager, assetModelFactory);
    auto backupRequests = std::make_shared<BackupRequests>(cloudRequestFactory);
    auto backupStatusLogger = std::make_shared<BackupStatusLogger>(MakeBackupStatusStorage(), backupRequests, analytics, *applicationLifeCycleEvents);
    auto imageSelector = ImageSelectorFactory(std::make_shared<platform::images::ImagePicker>(), std::make_shared<platform::images::ImageUtility>())
                             .Create();
    auto uploadRequestFactory = std::make_shared<AmazonImageUploadRequestFactory>();
    auto uploadFiber = std::make_shared<Fibers::Fiber>(Fibers::FiberBucket::Update);
    auto imageUploader = std::make_shared<ImageUploader>(cloudRequestFactory, uploadRequestFactory, uploadFiber);
    // A string_view does not convert to std::string implicitly, hence the explicit string.
    auto urlCacherFactory = std::make_shared<UrlCaching::UrlCacherFactory>(analytics, std::string(kUrlCachingDomain));
    auto urlsTextParser = std::make_shared<RegexUrlsTextParser>();
    auto urlService = std::make_shared<EngineUrlService>();
    // The views must receive the same user, conversations and unread holder that the requests were
    // built with, or they would work on a different state. The request factory passed here is the
    // one over the real store, not the one for unread checks.
    auto controllerFactory = UserSupportViewControllerFactory::Create(
        user, conversations, pushHandler, conversationRequests, viewMediator, backupRestorer, userSettingsDetailsProvider, backupStatusLogger,
        imageSelector, imageUploader, urlCacherFactory, attachmentsListener, cloudRequestFactory, unreadMessages, analytics, spinnerViewController,
        urlsTextParser, urlService);

    // The fields are filled after construction. Describe() registers five of them by name, so a
    // new field that should be reachable through the registry has to be added there as well.
    auto system = std::make_shared<UserSupportSystem>();
    system->controllerFactory = controllerFactory;
    system->conversations = conversations;
    system->requestFactory = cloudRequestFactory;
    system->user = user;
    system->unreadMessages = unreadMessages;
    // KeptParts is local to this file, so the header cannot name it. The shared pointer made here
    // remembers how to destroy it, whatever pointer type the field has.
    system->keptAlive = std::make_shared<KeptParts>(KeptParts{pushNotification, pushHandler, synchronizer});
    UserSupportConsoleCommandData::SetUserSupportSystem(system, synchronizer);
    return system;
}

// Both pointers are replaced in one call, so the facade and the synchronizer come from the same
// build. The earlier pair is released and is destroyed only if nobody else still holds it.
void UserSupportConsoleCommandData::SetUserSupportSystem(std::shared_ptr<UserSupportSystem> system,
                                                         std::shared_ptr<UserSupportSynchronizer> synchronizer) {
    Console().system = std::move(system);
    Console().synchronizer = std::move(synchronizer);
}
// Returns a shared copy, null before the first build and after Reset(). A caller that keeps it
// prolongs the system's life beyond the reset.
std::shared_ptr<UserSupportSystem> UserSupportConsoleCommandData::SystemFacade() { return Console().system; }
std::shared_ptr<UserSupportSynchronizer> UserSupportConsoleCommandData::Synchronizer() { return Console().synchronizer; }
// Assigns an empty holder rather than destroying it, so a later build can fill it again.
void UserSupportConsoleCommandData::Reset() { Console() = {}; }

UserSupportNewMessagesPlacementRunnable::UserSupportNewMessagesPlacementRunnable(std::shared_ptr<IUserSupportViewControllerFactory> factory)
    : factory(std::move(factory)) {}

// The placement's view mediator is ignored, since the popup is shown by its own controller. This
// method is not a coroutine itself; it passes on the one ShowPopup creates.
Fibers::Coroutine UserSupportNewMessagesPlacementRunnable::Run(std::shared_ptr<placements::IPlacementViewMediator>) { return ShowPopup(factory); }

// The factory is taken by value on purpose of lifetime: a coroutine copies its parameters into its
// frame, whereas a reference could dangle once the coroutine is suspended and the caller has
// returned. The parameter also hides the member of the same name, so the body does not read the
// runnable's field.
Fibers::Coroutine UserSupportNewMessagesPlacementRunnable::ShowPopup(std::shared_ptr<IUserSupportViewControllerFactory> factory) {
    // The popup pointer lives in the coroutine frame, so the controller is held for the whole
    // wait.
    ViewControllerPtr popup = factory->CreatePopupViewController();
    // Showing must come before the wait, because the loop ends at the first check that finds the
    // popup not showing. If three checks find it open and the fourth finds it closed, the
    // coroutine yields three times and then finishes.
    popup->ShowView();
    while (popup->IsShowing()) co_yield nullptr;
}

UserSupportForPlacementsSystemBuilder::UserSupportForPlacementsSystemBuilder(
    std::shared_ptr<IUserSupportViewControllerFactory> factory, std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry)
    : factory(std::move(factory)), placementRunnableRegistry(std::move(placementRunnableRegistry)) {}

// The lasting effect is the registration; the returned system is given neither the factory nor the
// registry. The runnable shares ownership of the factory, so the factory lives at least as long as
// the runnable does. With a missing dependency the registry is left untouched.
std::shared_ptr<Foundation::ISystem> UserSupportForPlacementsSystemBuilder::Build() {
    Require(factory, "the view-controller factory");
    Require(placementRunnableRegistry, "the placement runnable registry");
    placementRunnableRegistry->RegisterRunnable(std::make_shared<UserSupportNewMessagesPlacementRunnable>(factory));
    return std::make_shared<UserSupportForPlacementsSystem>();
}

// The strings are the names the fields are registered under and do not follow a renamed member.
// The keptAlive field is left out, as it only holds lifetimes.
void UserSupportSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<UserSupportSystem>()
        .Implements<Foundation::ISystem>()
        .Field("controllerFactory", &UserSupportSystem::controllerFactory)
        .Field("conversations", &UserSupportSystem::conversations)
        .Field("requestFactory", &UserSupportSystem::requestFactory)
        .Field("user", &UserSupportSystem::user)
        .Field("unreadMessages", &UserSupportSystem::unreadMessages);
    // The types list the builder's fourteen constructor parameters in the same order. A parameter
    // added, removed or moved in the constructor has to change here too.
    Foundation::RegisterSystemBuilder<UserSupportSystemBuilder>(registry)
        .Constructor<std::shared_ptr<IAttachmentsListener>, std::shared_ptr<IClientMessageMetaDataProvider>, std::shared_ptr<OmbrelUI::IUIViewManager>,
                     std::shared_ptr<ISupportedAttachments>, std::shared_ptr<IUserSupportBackupRestorer>,
                     std::shared_ptr<IUserSupportBackupDetailsProvider>, std::shared_ptr<Analytics::IAnalytics>,
                     std::shared_ptr<VantrelCloud::Api::IRequestFactory>, std::shared_ptr<AccountModule::IAccount>,
                     std::shared_ptr<Foundation::IApplicationLifeCycleEvents>, std::shared_ptr<CloudSynchronization::ICloudSynchronizer>,
                     std::shared_ptr<Notifications::IPushNotification>, std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController>,
                     std::shared_ptr<InstallIdentification::IInstallId>>();
}

// The placements system is registered without fields. The two constructor types follow the
// builder's parameters, the factory first and then the runnable registry.
void UserSupportForPlacementsSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<UserSupportForPlacementsSystem>().Implements<Foundation::ISystem>();
    Foundation::RegisterSystemBuilder<UserSupportForPlacementsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<IUserSupportViewControllerFactory>, std::shared_ptr<placements::IPlacementRunnableRegistry>>();
}

// The one call that covers the whole module: the interfaces come first, then the classes that name
// them in Implements, and last both builders with their systems. A new implementation belongs
// after its interface, in the same pattern.
void RegisterUserSupportTypes(core::reflection::Registry& registry) {
    registry.Interface<IUserSupportViewControllerFactory>();
    registry.Interface<IConversations>("VantrelModules.UserSupport.IConversations");
    registry.Interface<ICloudRequestFactory>("VantrelModules.UserSupport.ICloudRequestFactory");
    registry.Interface<IUser>("VantrelModules.UserSupport.IUser");
    registry.Interface<IUnreadMessages>("VantrelModules.UserSupport.IUnreadMessages");
    registry.Class<UserSupportViewControllerFactory>("VantrelModules.UserSupport.UserSupportViewControllerFactory")
        .Implements<IUserSupportViewControllerFactory>();
    registry.Class<Conversations>("VantrelModules.UserSupport.Conversations").Implements<IConversations>();
    registry.Class<CloudRequestFactory>("VantrelModules.UserSupport.CloudRequestFactory").Implements<ICloudRequestFactory>();
    registry.Class<User>("VantrelModules.UserSupport.User").Implements<IUser>();
    registry.Class<UnreadMessages>("VantrelModules.UserSupport.UnreadMessages").Implements<IUnreadMessages>();
    UserSupportSystemBuilder::Describe(registry);
    UserSupportForPlacementsSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::UserSupport
