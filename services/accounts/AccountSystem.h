// The account facade's place in the start-up composition: the facade, its command factory and the
// five monitors, and the logout notice record.
#pragma once

#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/fwd.h"
#include "services/accounts/AccountCommands.h"
#include "services/accounts/AccountMonitors.h"

namespace VantrelModules::AccountModule {

// What the builder returns: the facade for other modules, plus the monitors that must go on
// running. The monitors' subscriptions refer back to them by raw pointer, and this object is their
// owner, so it has to be kept for as long as the events should be handled.
class AccountSystem final : public Foundation::ISystem {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AccountModule.AccountSystem";
    static void Describe(core::reflection::Registry& registry);
    // The full facade, which the command-driven monitors also use to log the player out.
    std::shared_ptr<IAccountFacade> account;
    // The least interface, for the modules below the accounts: the same facade.
    std::shared_ptr<IAccount> accountApi;

    // Kept for the run; not build results.
    std::shared_ptr<NativeLogoutMonitor> nativeLogoutMonitor;
    // Holds the facade and logs out through it, unlike the native monitor above, which clears the
    // user state directly.
    std::shared_ptr<UserExpirationMonitor> userExpirationMonitor;
    // Owns the fibers of the logouts it has started, so releasing this pointer would also destroy
    // those still running.
    std::shared_ptr<QrvAuthenticationFailedMonitor> qrvAuthenticationFailedMonitor;
    // Only reports; it changes neither the account nor the stored identity.
    std::shared_ptr<PartialDetachedAccountLoginMonitor> partialDetachedAccountLoginMonitor;
    // Has its first effect during BuildSystem, not at the first login, because its Register checks
    // the repository at once.
    std::shared_ptr<DetachedAccountMonitor> detachedAccountMonitor;
};

// Collects the services by constructor and assembles the system from them in BuildSystem. Building
// copies the pointers and does not use the builder up, so a second call would make a second facade
// and a second set of monitors subscribed to the same events, and each event would be handled
// twice.
class AccountSystemBuilder final : public Foundation::SystemBuilderFor<AccountSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AccountModule.AccountSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    // The parameter order is repeated in DescribeAccountSystemInputs. An input added, removed or
    // moved here needs the same change in that list, and in any builder that forwards these
    // inputs.
    AccountSystemBuilder(std::shared_ptr<EAS::IExternalAccountRepository> repository,
                         std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController,
                         std::shared_ptr<US::IUserRegistrator> userRegistrator, std::shared_ptr<US::UserClearing::IUserState> userState,
                         std::shared_ptr<US::UserInformation::IUserCache> userCache, std::shared_ptr<US::IUserEvents> userEvents,
                         std::shared_ptr<DeviceSynchronization::IDeviceCache> deviceCache,
                         std::shared_ptr<DeviceSynchronization::IDeviceState> deviceState,
                         std::shared_ptr<DeviceSynchronization::IDeviceRegistrator> deviceRegistrator,
                         std::shared_ptr<Vantrel::IFriendsCache> friendsCache,
                         std::shared_ptr<FriendsSynchronization::IFriendsEvents> friendsEvents,
                         std::shared_ptr<FriendsSynchronization::IFriendsDataDownloader> friendsDownloader,
                         std::shared_ptr<PS::IProfileAccess> profileAccess, std::shared_ptr<US::UserDeletion::IUserDeletion> userDeletion,
                         std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics,
                         std::shared_ptr<PS::ILogoutNotification> logoutNotification,
                         std::shared_ptr<VantrelCloud::RequestManagement::ICloudRequestRunner> cloudRequestRunner,
                         std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycle,
                         std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer,
                         // The session handler of a test; the Android one when none is given.
                         std::shared_ptr<ISessionHandler> sessionHandler = nullptr)
        : repository(std::move(repository)), spinnerViewController(std::move(spinnerViewController)),
          userRegistrator(std::move(userRegistrator)), userState(std::move(userState)), userCache(std::move(userCache)),
          userEvents(std::move(userEvents)), deviceCache(std::move(deviceCache)), deviceState(std::move(deviceState)),
          deviceRegistrator(std::move(deviceRegistrator)), friendsCache(std::move(friendsCache)), friendsEvents(std::move(friendsEvents)),
          friendsDownloader(std::move(friendsDownloader)), profileAccess(std::move(profileAccess)), userDeletion(std::move(userDeletion)),
          analytics(std::move(analytics)), logoutNotification(std::move(logoutNotification)),
          cloudRequestRunner(std::move(cloudRequestRunner)), lifeCycle(std::move(lifeCycle)), cloudSynchronizer(std::move(cloudSynchronizer)),
          sessionHandler(std::move(sessionHandler)) {}

    // Gives the same result under the general ISystem type; callers that need the facade fields
    // use BuildSystem.
    std::shared_ptr<Foundation::ISystem> Build() override { return BuildSystem(); }
    std::shared_ptr<AccountSystem> BuildSystem();

private:
    // Shared by the commands, the facade and three of the monitors, which therefore agree on which
    // external account is logged in.
    std::shared_ptr<EAS::IExternalAccountRepository> repository;
    // Goes to the facade alone; the commands and monitors show no spinner.
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController;
    std::shared_ptr<US::IUserRegistrator> userRegistrator;
    // Cleared from two sides: by the logout and deletion commands, and directly by the native
    // logout monitor.
    std::shared_ptr<US::UserClearing::IUserState> userState;
    std::shared_ptr<US::UserInformation::IUserCache> userCache;
    // Feeds both the facade and the expiration monitor.
    std::shared_ptr<US::IUserEvents> userEvents;
    // The device cache and device state go to the facade, while the commands receive only the
    // registrator.
    std::shared_ptr<DeviceSynchronization::IDeviceCache> deviceCache;
    std::shared_ptr<DeviceSynchronization::IDeviceState> deviceState;
    std::shared_ptr<DeviceSynchronization::IDeviceRegistrator> deviceRegistrator;
    std::shared_ptr<Vantrel::IFriendsCache> friendsCache;
    std::shared_ptr<FriendsSynchronization::IFriendsEvents> friendsEvents;
    // Used by the commands to refresh or reset friend data; the facade gets the friends cache and
    // events instead.
    std::shared_ptr<FriendsSynchronization::IFriendsDataDownloader> friendsDownloader;
    std::shared_ptr<PS::IProfileAccess> profileAccess;
    std::shared_ptr<US::UserDeletion::IUserDeletion> userDeletion;
    // Used twice: wrapped in the reporter for the deletion events, and given as it is to the
    // monitor that reports a detached identity.
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    // The one notice record behind the native, expired and refused logouts.
    std::shared_ptr<PS::ILogoutNotification> logoutNotification;
    std::shared_ptr<VantrelCloud::RequestManagement::ICloudRequestRunner> cloudRequestRunner;
    std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycle;
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer;
    // Null is a valid value: BuildSystem then creates an AndroidSessionHandler for the commands
    // and leaves this field as it is.
    std::shared_ptr<ISessionHandler> sessionHandler;
};

// The builder's inputs as composition finds them, for AccountSystemBuilder and for a builder that
// forwards the same inputs to it.
template <class TBuilder> void DescribeAccountSystemInputs(core::reflection::ClassBuilder<TBuilder> builder) {
    // Lists the nineteen required inputs in constructor order and leaves out the optional session
    // handler, so composition neither looks for one nor fails without it, and the default null
    // applies. Taking the builder type as a template parameter keeps this list in one place for
    // each builder that accepts the same inputs.
    builder.template Constructor<
        std::shared_ptr<EAS::IExternalAccountRepository>, std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController>,
        std::shared_ptr<US::IUserRegistrator>, std::shared_ptr<US::UserClearing::IUserState>, std::shared_ptr<US::UserInformation::IUserCache>,
        std::shared_ptr<US::IUserEvents>, std::shared_ptr<DeviceSynchronization::IDeviceCache>, std::shared_ptr<DeviceSynchronization::IDeviceState>,
        std::shared_ptr<DeviceSynchronization::IDeviceRegistrator>, std::shared_ptr<Vantrel::IFriendsCache>,
        std::shared_ptr<FriendsSynchronization::IFriendsEvents>, std::shared_ptr<FriendsSynchronization::IFriendsDataDownloader>,
        std::shared_ptr<PS::IProfileAccess>, std::shared_ptr<US::UserDeletion::IUserDeletion>, std::shared_ptr<VantrelModules::Analytics::IAnalytics>,
        std::shared_ptr<PS::ILogoutNotification>, std::shared_ptr<VantrelCloud::RequestManagement::ICloudRequestRunner>,
        std::shared_ptr<Foundation::IApplicationLifeCycleEvents>, std::shared_ptr<CloudSynchronization::ICloudSynchronizer>>();
}

void RegisterAccountsTypes(core::reflection::Registry& registry);

}  // namespace VantrelModules::AccountModule
