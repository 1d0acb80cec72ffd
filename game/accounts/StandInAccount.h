// A fixed account for tests that compose the settings modules without the account facade: signed
// in as the player the test names, for the whole run, or signed out when it names nobody. Nobody
// signs in or out while it lives. It answers for the player's authentication and names the player
// in every request's context. The game composes the facade (AccountPortsSystem.h) instead.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "game/sync/UserSettingsProviderPorts.h"
#include "services/sync/usersettings/UserSettingsPorts.h"
#include "services/web/request/auth/AuthenticationProviderRepository.h"
#include "services/web/request/envelope/RequestBuilder.h"

namespace core::reflection {
class Registry;
}

namespace Fablewick::Accounts {

// Who is signed in at the start of the run: the cloud user the game web service knows and the
// secret it issued.
struct StandInSignIn {
    static constexpr std::string_view QualifiedName = "Fablewick.Accounts.StandInSignIn";
    std::string cloudId;
    std::string authSecret;
    bool SignedIn() const { return !cloudId.empty() && !authSecret.empty(); }
};

class StandInAccount final : public VantrelModules::UserSettings::IAccount,
                             public VantrelModules::UserSettingsProvider::IAccountPlatformLogins,
                             public VantrelModules::VantrelCloud::AuthenticationProviding::IAuthenticationProvider,
                             public VantrelModules::VantrelCloud::RequestManagement::IContextDecorationProvider {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Accounts.StandInAccount";

    // Signed out without a complete sign-in.
    explicit StandInAccount(StandInSignIn signIn = {});

    engine::EventView<> LoggedIn() override { return loggedIn; }
    engine::EventView<> LoggedOut() override { return loggedOut; }
    engine::EventView<const VantrelModules::UserSettings::CloudUser&> UserChanged() override { return userChanged; }
    std::optional<VantrelModules::UserSettings::CloudUser> GetCloudUser() override { return user; }
    // Nobody logs out: reports failure.
    Fibers::Coroutine DoLogout(Fibers::EnumeratorResult<bool> result, VantrelModules::UserSettings::LogoutOptions logoutOptions) override;
    bool IsLoggedInToPlatform(const std::string&) override { return false; }

    // The player's requests are signed with the issued secret; while signed out they are skipped.
    VantrelModules::VantrelCloud::RequestManagement::AuthenticationMode GetAuthorizationMode() override {
        return VantrelModules::VantrelCloud::RequestManagement::AuthenticationMode::User;
    }
    bool IsAvailable() override { return user.has_value(); }
    std::string GetSecretPart() override { return user ? user->AuthSecret.value_or("") : std::string(); }

    // "userId" in the context of every request; nothing while signed out.
    std::string GetKey() override { return "userId"; }
    std::string GetValue() override { return user ? user->CloudId.value_or("") : std::string(); }

private:
    std::optional<VantrelModules::UserSettings::CloudUser> user;
    engine::Event<> loggedIn;
    engine::Event<> loggedOut;
    engine::Event<const VantrelModules::UserSettings::CloudUser&> userChanged;
};

struct StandInAccountSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.Accounts.StandInAccountSystem";
    // Offered under every port the account implements.
    std::shared_ptr<StandInAccount> account;
};

class StandInAccountSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<StandInAccountSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.Accounts.StandInAccountSystemBuilder";
    explicit StandInAccountSystemBuilder(std::shared_ptr<StandInSignIn> signIn) : signIn(std::move(signIn)) {}
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<StandInSignIn> signIn;
};

void RegisterAccountsTypes(core::reflection::Registry& registry);

}  // namespace Fablewick::Accounts
