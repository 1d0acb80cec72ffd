/*
 * Wires the account module together: one set of collaborators feeds the command factory, the
 * factory feeds the facade, and the monitors watch events on top of both. The builder's inputs are
 * shared between these objects, so a logout begun by a monitor acts on the same user state as one
 * begun by the player. The rest describes the module's types to the reflection registry.
 */
#include "services/accounts/AccountSystem.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

namespace VantrelModules::AccountModule {

// The monitors are deliberately absent from the described fields, so only the two views of the
// facade are published.
void AccountSystem::Describe(core::reflection::Registry& registry) {
    registry.Class<AccountSystem>()
        .Implements<Foundation::ISystem>()
        .Field("account", &AccountSystem::account)
        .Field("accountApi", &AccountSystem::accountApi);
}

void AccountSystemBuilder::Describe(core::reflection::Registry& registry) {
    DescribeAccountSystemInputs(Foundation::RegisterSystemBuilder<AccountSystemBuilder>(registry));
}

std::shared_ptr<AccountSystem> AccountSystemBuilder::BuildSystem() {
    auto reporter = std::make_shared<Analytics::AccountsAnalyticsReporter>(analytics);
    // Positional initialisation: the order here must follow the members of Commands::Collaborators
    // exactly.
    Commands::Collaborators collaborators{deviceRegistrator, userRegistrator, profileAccess, friendsDownloader, userState, repository,
                                          userDeletion, userCache, reporter,
                                          sessionHandler ? sessionHandler : std::make_shared<AndroidSessionHandler>()};
    auto commands = std::make_shared<Commands::CommandFactory>(std::move(collaborators));
    auto account = std::make_shared<Account>(userCache, userState, userEvents, deviceCache, deviceState, friendsCache, friendsEvents,
                                             profileAccess, commands, repository, spinnerViewController);
    auto system = std::make_shared<AccountSystem>();
    system->nativeLogoutMonitor = std::make_shared<NativeLogoutMonitor>(repository, userState, profileAccess, logoutNotification);
    system->userExpirationMonitor = std::make_shared<UserExpirationMonitor>(userEvents, logoutNotification, account);
    system->qrvAuthenticationFailedMonitor = std::make_shared<QrvAuthenticationFailedMonitor>(cloudRequestRunner, account, logoutNotification);
    system->partialDetachedAccountLoginMonitor = std::make_shared<PartialDetachedAccountLoginMonitor>(account, repository, lifeCycle, analytics);
    system->detachedAccountMonitor = std::make_shared<DetachedAccountMonitor>(repository, cloudSynchronizer, account);
    // Registration starts only after every monitor exists and the facade is complete, since a
    // subscription may call back into the facade. The detached monitor also acts during its own
    // Register, so the synchroniser is already switched when this method returns.
    system->nativeLogoutMonitor->Register();
    system->userExpirationMonitor->Register();
    system->qrvAuthenticationFailedMonitor->Register();
    system->partialDetachedAccountLoginMonitor->Register();
    system->detachedAccountMonitor->Register();
    // Both fields point to the one Account object, so state seen through either is the same.
    system->account = account;
    system->accountApi = account;
    return system;
}

// Covers the logout notice system and its builder as well as the account types, so one call
// registers both systems.
void RegisterAccountsTypes(core::reflection::Registry& registry) {
    registry.Interface<IAccount>(IAccount::QualifiedName);
    registry.Interface<IAccountFacade>(IAccountFacade::QualifiedName);
    registry.Interface<PS::ILogoutNotification>(PS::ILogoutNotification::QualifiedName);
    registry.Interface<Code::Account::ILogoutNotificationPendingState>(Code::Account::ILogoutNotificationPendingState::QualifiedName);
    Analytics::DeleteAccountFailedAnalyticEvent::Describe(registry);
    Analytics::DeleteAccountSucceedAnalyticEvent::Describe(registry);
    AccountSystem::Describe(registry);
    AccountSystemBuilder::Describe(registry);
    Code::Account::LogoutNotificationSystem::Describe(registry);
    Code::Account::LogoutNotificationSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::AccountModule
