// The game's side of the external sign-ins until the platform sign-ins are asked by a screen: the
// player the program names is signed in at an external account of its own for the whole run (and
// stored as the device's cloud user, as a device that registered on an earlier run is), or nobody
// is; the notice of a logout from an unsupported account type is the placement-driven popup of the
// account screens (logged only where no placements are composed).
// Composed at the position of the external accounts' client composer, before the cloud user's
// module, which takes the notice and reads the stored user.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/accounts/StandInAccount.h"
#include "platform/ProtectedStorage.h"
#include "services/accounts/external/ExternalAccount.h"
#include "services/accounts/user/UserNotification.h"
#include "ui/viewframework/IViewPresentation.h"

namespace core::reflection {
class Registry;
}
namespace placements {
class IPlacementRunnableRegistry;
}

namespace Fablewick::Accounts {

namespace EAS = VantrelModules::ExternalAccountsSynchronization;

// Signed in from the start when it has a user; a login signs in nobody new, a logout ends the
// sign-in for the rest of the run.
class StandInExternalAccount final : public EAS::IExternalAccount {
public:
    static constexpr const char* kAccountType = "standin";
    // Signed out without a user.
    explicit StandInExternalAccount(std::shared_ptr<EAS::ExternalUser> user) : user(std::move(user)) {}

    engine::EventView<> AccountLoggedOut() override { return accountLoggedOut; }
    std::string AccountType() const override { return kAccountType; }
    bool IsAccountSupportedOnPlatform() override { return true; }
    bool HasValidUser() override { return user != nullptr; }
    bool IsInitialized() override { return true; }
    bool IsSessionValid() override { return user != nullptr; }
    std::shared_ptr<EAS::ExternalUser> GetUser() override { return user; }
    std::vector<EAS::ExternalUser> GetFriendsUsers() override { return {}; }
    Fibers::Coroutine DoLogin(Fibers::EnumeratorResult<bool> result) override;
    Fibers::Coroutine DoLogout(EAS::LogoutOptions options, Fibers::EnumeratorResult<bool> result) override;
    Fibers::Coroutine DoSilentLogout(EAS::LogoutOptions options, Fibers::EnumeratorResult<bool> result) override;

private:
    std::shared_ptr<EAS::ExternalUser> user;
    engine::Event<> accountLoggedOut;
};

// Logs the notice and counts it, where no placement can show it.
class LoggedUserNotification final : public EAS::IUserNotification {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Accounts.LoggedUserNotification";
    Fibers::Coroutine NotifyUserLogoutFromUnsupportedAccountType() override;
    int Notices() const { return notices; }

private:
    int notices = 0;
};

struct StandInExternalSignInSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.Accounts.StandInExternalSignInSystem";
    std::shared_ptr<EAS::IUserNotification> userNotification;
    // Null when the program names nobody.
    std::shared_ptr<StandInExternalAccount> account;
};

class StandInExternalSignInSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<StandInExternalSignInSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Accounts.StandInExternalSignInSystemBuilder";
    StandInExternalSignInSystemBuilder(std::shared_ptr<StandInSignIn> signIn, std::shared_ptr<EAS::IExternalAccountRegistry> registry,
                                       std::shared_ptr<EAS::IExternalAccountRepository> repository,
                                       // Where the user's secret is kept; the store beside the stored preferences when none is given.
                                       std::shared_ptr<platform::IProtectedStorage> protectedStorage = nullptr)
        : signIn(std::move(signIn)), registry(std::move(registry)), repository(std::move(repository)),
          protectedStorage(std::move(protectedStorage)) {}
    // The composition's form: the notice is shown at the placements that list it.
    StandInExternalSignInSystemBuilder(std::shared_ptr<StandInSignIn> signIn, std::shared_ptr<EAS::IExternalAccountRegistry> registry,
                                       std::shared_ptr<EAS::IExternalAccountRepository> repository,
                                       std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation,
                                       std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry)
        : signIn(std::move(signIn)), registry(std::move(registry)), repository(std::move(repository)),
          viewPresentation(std::move(viewPresentation)), placementRunnableRegistry(std::move(placementRunnableRegistry)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<StandInSignIn> signIn;
    std::shared_ptr<EAS::IExternalAccountRegistry> registry;
    std::shared_ptr<EAS::IExternalAccountRepository> repository;
    std::shared_ptr<platform::IProtectedStorage> protectedStorage;
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation;
    std::shared_ptr<placements::IPlacementRunnableRegistry> placementRunnableRegistry;
};

// Stores the named player as the device's cloud user, with the hash of what the registration
// would send for the current external sign-in, so that the first synchronisation registers
// nobody anew; a stored user that is already that player with that secret is left as it is.
void StoreNamedCloudUser(const StandInSignIn& signIn, const std::shared_ptr<EAS::IExternalAccountRepository>& repository,
                         std::shared_ptr<platform::IProtectedStorage> protectedStorage);

void RegisterStandInExternalSignInTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::Accounts
