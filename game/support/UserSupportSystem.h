// The support module composed once: the system builder that wires every part of the inbox in a
// fixed order and returns the five objects the game and other modules use, the builder that puts
// the new-messages flow on the placements, and the holder the developer console reaches it by.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/screens/placements/IPlacementRunnable.h"
#include "game/support/model/fwd.h"

namespace core::reflection {
class Registry;
}
namespace OmbrelUI {
class IUIViewManager;
}
namespace placements {
class IPlacementRunnableRegistry;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace VantrelModules::VantrelCloud::Api {
class IRequestFactory;
}
namespace VantrelModules::AccountModule {
class IAccount;
}
namespace VantrelModules::Foundation {
class IApplicationLifeCycleEvents;
}
namespace VantrelModules::CloudSynchronization {
class ICloudSynchronizer;
}
namespace VantrelModules::Notifications {
class IPushNotification;
}
namespace VantrelModules::OmbrelUi::SharedViewControllers {
class ISpinnerViewController;
}
namespace VantrelModules::InstallIdentification {
class IInstallId;
}

namespace VantrelModules::UserSupport {

class ICloudRequestFactory;
class IUserSupportBackupDetailsProvider;
class IUserSupportBackupRestorer;
class IUserSupportViewControllerFactory;
class UserSupportSynchronizer;

// The five objects every user of the module shares; the composition offers each under its type.
struct UserSupportSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.UserSupportSystem";
    std::shared_ptr<IUserSupportViewControllerFactory> controllerFactory;
    std::shared_ptr<IConversations> conversations;
    std::shared_ptr<ICloudRequestFactory> requestFactory;
    std::shared_ptr<IUser> user;
    std::shared_ptr<IUnreadMessages> unreadMessages;
    // Not offered: what the module's parts reach by reference (the push handler and what it
    // listens to) lives as long as the system.
    std::shared_ptr<void> keptAlive;
};

class UserSupportSystemBuilder : public Foundation::SystemBuilderFor<UserSupportSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.UserSupportSystemBuilder";
    // The longest name the support user keeps.
    static constexpr std::int32_t MAX_USER_NAME_LENGTH = 50;
    static void Describe(core::reflection::Registry& registry);

    UserSupportSystemBuilder(std::shared_ptr<IAttachmentsListener> attachmentsListener,
                             std::shared_ptr<IClientMessageMetaDataProvider> messageMessageMetaDataProvider,
                             std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, std::shared_ptr<ISupportedAttachments> clientSupportedAttachments,
                             std::shared_ptr<IUserSupportBackupRestorer> backupRestorer,
                             std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider,
                             std::shared_ptr<Analytics::IAnalytics> analytics,
                             std::shared_ptr<VantrelCloud::Api::IRequestFactory> vantrelCloudRequestFactory,
                             std::shared_ptr<AccountModule::IAccount> account,
                             std::shared_ptr<Foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                             std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer,
                             std::shared_ptr<Notifications::IPushNotification> pushNotification,
                             std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController,
                             std::shared_ptr<InstallIdentification::IInstallId> installId);

    // Every part is made once and shared; the synchronizer joins the cloud synchronizer's runs here.
    // std::invalid_argument naming the first dependency missing.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<IAttachmentsListener> attachmentsListener;
    std::shared_ptr<IClientMessageMetaDataProvider> messageMessageMetaDataProvider;
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    std::shared_ptr<ISupportedAttachments> clientSupportedAttachments;
    std::shared_ptr<IUserSupportBackupRestorer> backupRestorer;
    std::shared_ptr<IUserSupportBackupDetailsProvider> userSettingsDetailsProvider;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> vantrelCloudRequestFactory;
    std::shared_ptr<AccountModule::IAccount> account;
    std::shared_ptr<Foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer;
    std::shared_ptr<Notifications::IPushNotification> pushNotification;
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController;
    std::shared_ptr<InstallIdentification::IInstallId> installId;
};

// Where developer console commands would reach the module; this build's console has none that do.
// One holder per run: Reset clears it for the next.
class UserSupportConsoleCommandData {
public:
    static void SetUserSupportSystem(std::shared_ptr<UserSupportSystem> system, std::shared_ptr<UserSupportSynchronizer> synchronizer);
    static std::shared_ptr<UserSupportSystem> SystemFacade();
    static std::shared_ptr<UserSupportSynchronizer> Synchronizer();
    static void Reset();
};

// Shows the new-messages flow and waits, a frame at a time, until it is over; with nothing to show
// it ends in its first step.
class UserSupportNewMessagesPlacementRunnable final : public placements::IPlacementRunnableNoBreak {
public:
    static constexpr std::string_view RunnableId = "UserSupportNewMessages";
    explicit UserSupportNewMessagesPlacementRunnable(std::shared_ptr<IUserSupportViewControllerFactory> factory);
    std::string ID() const override { return std::string(RunnableId); }
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator) override;

private:
    static Fibers::Coroutine ShowPopup(std::shared_ptr<IUserSupportViewControllerFactory> factory);
    std::shared_ptr<IUserSupportViewControllerFactory> factory;
};

struct UserSupportForPlacementsSystem : Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.UserSupportForPlacementsSystem";
};

// Registers the runnable once; which placements run it comes from the placement configuration.
class UserSupportForPlacementsSystemBuilder : public Foundation::SystemBuilderFor<UserSupportForPlacementsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.UserSupportForPlacementsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    UserSupportForPlacementsSystemBuilder(std::shared_ptr<IUserSupportViewControllerFactory> factory,
                                          std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry);
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<IUserSupportViewControllerFactory> factory;
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry;
};

// The module's interfaces under their names, its classes under theirs, the systems and builders.
void RegisterUserSupportTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::UserSupport
