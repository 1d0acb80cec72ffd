/*
 * Gives a named player a sign-in that already exists when the run starts. The builder makes an
 * external account holding its user, registers it and, when the secret is known too, writes the
 * matching cloud user and a hash of its user information to the persisted state. The registration
 * has to come before the write, which reads the external user back through the repository.
 * StandInTypesToBoot decides whether the builder is composed at all.
 */
#include "game/accounts/StandInExternalSignIn.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "platform/SignIn.h"
#include "runtime/prefs/SignedPrefString.h"
#include "services/accounts/user/UserRegistrator.h"
#include "services/accounts/user/UserSynchronizationSystem.h"

namespace Fablewick::Accounts {

namespace US = VantrelModules::UserSynchronization;

Fibers::Coroutine StandInExternalAccount::DoLogin(Fibers::EnumeratorResult<bool> result) {
    // Login creates no user: it reports true only while the one given at construction is still
    // held, so after a logout it reports false.
    result.Set(user != nullptr);
    co_return;
}

Fibers::Coroutine StandInExternalAccount::DoLogout(EAS::LogoutOptions, Fibers::EnumeratorResult<bool> result) {
    // This pointer is the whole sign-in state, so dropping it turns HasValidUser() and
    // IsSessionValid() false together. A second logout finds it null and still reports success.
    user.reset();
    result.Set(true);
    co_return;
}

Fibers::Coroutine StandInExternalAccount::DoSilentLogout(EAS::LogoutOptions, Fibers::EnumeratorResult<bool> result) {
    user.reset();
    result.Set(true);
    co_return;
}

void StoreNamedCloudUser(const StandInSignIn& signIn, const std::shared_ptr<EAS::IExternalAccountRepository>& repository,
                         std::shared_ptr<platform::IProtectedStorage> protectedStorage) {
    // Opened with the domain and key constants of the synchronisation system's own builder; with
    // other values the user would be stored under a different entry.
    US::PersistedStateHandler stored(
        std::make_shared<VantrelModules::VantrelPrefs::LocalStorageJSONObject<US::Persistance::PersistedState>>(
            std::make_shared<VantrelModules::VantrelPrefs::SignedPrefString>(US::UserSynchronizationSystemBuilder::STORAGE_DOMAIN,
                                                                             US::UserSynchronizationSystemBuilder::STORAGE_KEY)),
        std::move(protectedStorage));
    const US::CloudUserPtr current = stored.GetCachedUser();
    // Both parts have to match: the same id with a different secret is written again.
    if (current && current->CloudId == signIn.cloudId && current->AuthSecret == signIn.authSecret) return;
    const std::shared_ptr<EAS::ExternalUser> external = repository->GetUser();
    auto user = std::make_shared<US::CloudUser>();
    user->CloudId = signIn.cloudId;
    user->AuthSecret = signIn.authSecret;
    // Without an external user the cloud user is stored with its id and secret only.
    if (external) {
        user->ExternalId = external->Id;
        user->AccountType = external->AccountType;
        user->DisplayName = external->DisplayName;
    }
    // Stored before the hash is worked out, because the info builder below is given this same
    // handler and has to find the new user there.
    stored.SetCachedUser(user);
    // The handler lives on this function's stack, so the shared pointer around it has a deleter
    // that does nothing. It must not be kept beyond this call.
    std::shared_ptr<VantrelModules::VantrelCloud::Api::UserInformationDTO> info =
        US::UserInfoBuilder(repository, std::shared_ptr<US::IPersistedStateHandler>(&stored, [](US::IPersistedStateHandler*) {}))
            .BuildUserInfo();
    stored.SetUserHash(info ? std::optional<std::string>(US::UserInfoHashBuilder().BuildHash(*info)) : std::nullopt);
}

std::shared_ptr<VantrelModules::Foundation::ISystem> StandInExternalSignInSystemBuilder::Build() {
    auto system = std::make_shared<StandInExternalSignInSystem>();
    if (signIn && !signIn->cloudId.empty()) {
        auto user = std::make_shared<EAS::ExternalUser>();
        user->Id = signIn->cloudId;
        user->AccountType = StandInExternalAccount::kAccountType;
        system->account = std::make_shared<StandInExternalAccount>(std::move(user));
        registry->RegisterExternalAccount(system->account);
        // Without the secret the player is registered through the service, as after a platform login.
        if (signIn->SignedIn())
            StoreNamedCloudUser(*signIn, repository, protectedStorage ? protectedStorage : platform::ProtectedStorageBesidePrefs());
    }
    return system;
}

std::vector<const core::reflection::TypeInfo*> StandInTypesToBoot() {
    if (platform::SignIn::Configured().cloudId.empty()) return {};
    return {core::reflection::TypeOf<StandInExternalSignInSystemBuilder>()};
}

void RegisterStandInExternalSignInTypes(core::reflection::Registry& registry) {
    registry.Class<StandInSignIn>().Constructor<>();
    registry.Class<StandInExternalSignInSystem>().Implements<VantrelModules::Foundation::ISystem>();
    VantrelModules::Foundation::RegisterSystemBuilder<StandInExternalSignInSystemBuilder>(registry)
        .Constructor<std::shared_ptr<StandInSignIn>, std::shared_ptr<EAS::IExternalAccountRegistry>,
                     std::shared_ptr<EAS::IExternalAccountRepository>>();
}

}  // namespace Fablewick::Accounts
