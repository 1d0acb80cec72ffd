/*
 * Holds one user, filled in by the constructor and not changed by anything after it, so the
 * getters that read it answer alike for the account's whole life. The builder wraps that account
 * in a system, and the registration ties both to the interfaces they are asked for by.
 */
#include "game/accounts/StandInAccount.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"

namespace Fablewick::Accounts {

StandInAccount::StandInAccount(StandInSignIn signIn) {
    // Half a sign-in counts as none: an id without a secret leaves the user empty, and
    // IsAvailable() then answers false.
    if (!signIn.SignedIn()) return;
    user.emplace();
    user->CloudId = std::move(signIn.cloudId);
    user->AuthSecret = std::move(signIn.authSecret);
}

Fibers::Coroutine StandInAccount::DoLogout(Fibers::EnumeratorResult<bool> result, VantrelModules::UserSettings::LogoutOptions) {
    result.Set(false);
    co_return;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> StandInAccountSystemBuilder::Build() {
    auto system = std::make_shared<StandInAccountSystem>();
    // A null sign-in becomes an empty one, so the system gets a signed-out account rather than a
    // null pointer.
    system->account = std::make_shared<StandInAccount>(signIn ? *signIn : StandInSignIn{});
    return system;
}

void RegisterAccountsTypes(core::reflection::Registry& registry) {
    // The builders that take an account take it under these; registration takes the class.
    registry.Class<StandInAccount>().Implements<VantrelModules::UserSettings::IAccount, VantrelModules::UserSettingsProvider::IAccountPlatformLogins>();
    registry.Class<StandInAccountSystem>().Implements<VantrelModules::Foundation::ISystem>().Field("account", &StandInAccountSystem::account);
    VantrelModules::Foundation::RegisterSystemBuilder<StandInAccountSystemBuilder>(registry).Constructor<std::shared_ptr<StandInSignIn>>();
}

}  // namespace Fablewick::Accounts
