// Five watchers that keep the accounts consistent when something outside the account screens
// changes them: the platform ends a sign-in, the service reports the token expired or refuses the
// player, a legacy identity is found without a cloud user at start, or detached mode is entered.
#pragma once

#include <memory>
#include <vector>

#include "core/fibers/Fiber.h"
#include "core/lifecycle/IApplicationLifeCycleEvents.h"
#include "services/accounts/Account.h"
#include "services/accounts/LogoutNotification.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/web/request/runner/CloudRequestRunner.h"

namespace VantrelModules::AccountModule {

// Clears the cloud user when the account the platform logged out is still the logged-in one. An
// account that ends its session before raising the event is no longer current: nothing happens,
// and the checker clears the user with the next synchronisation.
class NativeLogoutMonitor final {
public:
    NativeLogoutMonitor(std::shared_ptr<EAS::IExternalAccountRepository> repository, std::shared_ptr<US::UserClearing::IUserState> userState,
                        std::shared_ptr<PS::IProfileAccess> profileAccess, std::shared_ptr<PS::ILogoutNotification> notification)
        : repository(std::move(repository)), userState(std::move(userState)), profileAccess(std::move(profileAccess)),
          notification(std::move(notification)) {}
    void Register();

private:
    Fibers::Coroutine Handle(std::string accountType);
    std::shared_ptr<EAS::IExternalAccountRepository> repository;
    std::shared_ptr<US::UserClearing::IUserState> userState;
    std::shared_ptr<PS::IProfileAccess> profileAccess;
    std::shared_ptr<PS::ILogoutNotification> notification;
    Fibers::Fiber fiber;
    engine::Subscription subscription;
};

// The service refused the external token: a silent logout, and a notice when it went through.
class UserExpirationMonitor final {
public:
    UserExpirationMonitor(std::shared_ptr<US::IUserEvents> userEvents, std::shared_ptr<PS::ILogoutNotification> notification,
                          std::shared_ptr<IAccountFacade> account)
        : userEvents(std::move(userEvents)), notification(std::move(notification)), account(std::move(account)) {}
    void Register();

private:
    Fibers::Coroutine Handle(US::CloudUserPtr cloudUser);
    std::shared_ptr<US::IUserEvents> userEvents;
    std::shared_ptr<PS::ILogoutNotification> notification;
    std::shared_ptr<IAccountFacade> account;
    Fibers::Fiber refreshUserFiber;
    engine::Subscription subscription;
};

// A -10 answer while a user is stored: a forced silent logout and a notice, whatever it reported.
class QrvAuthenticationFailedMonitor final {
public:
    QrvAuthenticationFailedMonitor(std::shared_ptr<VantrelCloud::RequestManagement::ICloudRequestRunner> runner,
                                   std::shared_ptr<IAccountFacade> account, std::shared_ptr<PS::ILogoutNotification> notification)
        : runner(std::move(runner)), account(std::move(account)), notification(std::move(notification)) {}
    void Register();

private:
    Fibers::Coroutine Handle(std::string accountType);
    std::shared_ptr<VantrelCloud::RequestManagement::ICloudRequestRunner> runner;
    std::shared_ptr<IAccountFacade> account;
    std::shared_ptr<PS::ILogoutNotification> notification;
    // One per failing answer; finished ones are let go when the next one starts.
    std::vector<std::unique_ptr<Fibers::Fiber>> fibers;
    engine::Subscription subscription;
};

// At boot completed: a detached identity without a cloud user is reported. The identity itself
// is kept: it is the only link to the player's legacy progress.
class PartialDetachedAccountLoginMonitor final {
public:
    static constexpr const char* kErrorName = "PartialDetachedAccountLogin";
    PartialDetachedAccountLoginMonitor(std::shared_ptr<IAccountFacade> account, std::shared_ptr<EAS::IExternalAccountRepository> repository,
                                       std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycle,
                                       std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
        : account(std::move(account)), repository(std::move(repository)), lifeCycle(std::move(lifeCycle)), analytics(std::move(analytics)) {}
    void Register();

private:
    void OnBootCompleted();
    std::shared_ptr<IAccountFacade> account;
    std::shared_ptr<EAS::IExternalAccountRepository> repository;
    std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycle;
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics;
    engine::Subscription subscription;
};

// User-authenticated synchronisation is off exactly while the account is detached; checked at
// composition and after every login or switch.
class DetachedAccountMonitor final {
public:
    DetachedAccountMonitor(std::shared_ptr<EAS::IExternalAccountRepository> repository,
                           std::shared_ptr<CloudSynchronization::ICloudSynchronizer> synchronizer, std::shared_ptr<IAccountFacade> account)
        : repository(std::move(repository)), synchronizer(std::move(synchronizer)), account(std::move(account)) {}
    void Register();

private:
    void Refresh();
    std::shared_ptr<EAS::IExternalAccountRepository> repository;
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> synchronizer;
    std::shared_ptr<IAccountFacade> account;
    engine::Subscription subscription;
};

}  // namespace VantrelModules::AccountModule
