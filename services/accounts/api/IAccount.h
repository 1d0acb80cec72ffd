// What the game asks of the player's accounts: the external sign-in (Google, Apple), the device and
// user the game web service registered, the cloud user's display name and the player's profile.
// Port: filled by the accounts subsystem's account facade (services/accounts/Account.h);
// stand-in: RecordingAccount.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "services/accounts/external/ExternalAccount.h"

namespace VantrelModules::AccountModule {

using Text = std::optional<std::string>;

// One person signed in at an external platform; any field may be missing. The external accounts'
// own record, so that the facade hands it on unchanged.
using ExternalUser = ExternalAccountsSynchronization::ExternalUser;

struct CloudDevice {
    std::string CloudId;
    // The country the game web service saw the device register from; none when it gave none.
    Text CountryCode;
};

struct CloudUser {
    std::string CloudId;
};

class IProfile {
public:
    virtual ~IProfile() = default;
    virtual Text Name() = 0;
    virtual Text Country() = 0;
};

class IAccount {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AccountModule.IAccount";
    virtual ~IAccount() = default;

    virtual engine::EventView<> LoggedIn() = 0;
    virtual engine::EventView<> LoggedOut() = 0;
    virtual engine::EventView<> ProfileSynced() = 0;

    // The cloud user's display name; none without a cloud user.
    virtual Text GetDisplayName() = 0;
    // The signed-in external account's user; none while nobody is signed in externally.
    virtual std::optional<ExternalUser> GetExternalUser() = 0;
    // None until a profile was synchronised.
    virtual std::shared_ptr<IProfile> GetProfile() = 0;
    virtual bool HasValidCloudDevice() = 0;
    // Read only when HasValidCloudDevice() is true.
    virtual CloudDevice GetCloudDevice() = 0;
    virtual bool HasValidCloudUser() = 0;
    // Read only when HasValidCloudUser() is true.
    virtual CloudUser GetCloudUser() = 0;
    // A valid external session and a valid cloud user.
    virtual bool IsUserLoggedIn() = 0;
};

}  // namespace VantrelModules::AccountModule
