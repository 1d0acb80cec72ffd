// The platform's sign-in stand-in on the game's side, for the commands that name a player (map,
// level, buy): that player is signed in at an external account of its own for the whole run and
// stored as the device's cloud user, as a device that registered on an earlier run is. The boot
// composes it before the external accounts' client composer, so before the cloud user's module,
// which reads the stored user.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/accounts/StandInAccount.h"
#include "platform/ProtectedStorage.h"
#include "services/accounts/external/ExternalAccount.h"
#include "core/reflection/Registry.h"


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

struct StandInExternalSignInSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.Accounts.StandInExternalSignInSystem";
    // Null when the program names nobody.
    std::shared_ptr<StandInExternalAccount> account;
};

// Composed beside the composer list, only where the platform's sign-in stand-in names a player
// (StandInTypesToBoot).
class StandInExternalSignInSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<StandInExternalSignInSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Accounts.StandInExternalSignInSystemBuilder";
    StandInExternalSignInSystemBuilder(std::shared_ptr<StandInSignIn> signIn, std::shared_ptr<EAS::IExternalAccountRegistry> registry,
                                       std::shared_ptr<EAS::IExternalAccountRepository> repository,
                                       // Where the user's secret is kept; the store beside the stored preferences when none is given.
                                       std::shared_ptr<platform::IProtectedStorage> protectedStorage = nullptr)
        : signIn(std::move(signIn)), registry(std::move(registry)), repository(std::move(repository)),
          protectedStorage(std::move(protectedStorage)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<StandInSignIn> signIn;
    std::shared_ptr<EAS::IExternalAccountRegistry> registry;
    std::shared_ptr<EAS::IExternalAccountRepository> repository;
    std::shared_ptr<platform::IProtectedStorage> protectedStorage;
};

// What the boot composes after its list for the platform's sign-in stand-in: the builder above
// when the stand-in names a player, nothing otherwise.
std::vector<const core::reflection::TypeInfo*> StandInTypesToBoot();

// Stores the named player as the device's cloud user, with the hash of what the registration
// would send for the current external sign-in, so that the first synchronisation registers
// nobody anew; a stored user that is already that player with that secret is left as it is.
void StoreNamedCloudUser(const StandInSignIn& signIn, const std::shared_ptr<EAS::IExternalAccountRepository>& repository,
                         std::shared_ptr<platform::IProtectedStorage> protectedStorage);

void RegisterStandInExternalSignInTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::Accounts
