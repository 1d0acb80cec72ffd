// The device's one cloud user as it is kept between runs: the signed stored-preference entry
// "UserAccounts" + "GeneralPersistedState" holds the user, the hash of what was last registered and
// the external id a migration starts from; the user's secret is kept in protected storage only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/logging/ILogCategory.h"
#include "platform/ProtectedStorage.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "services/web/records/CloudUser.h"

namespace VantrelModules::UserSynchronization {

inline const VantrelLogging::NamedLogCategory LogCategory{"UserSynchronization"};

using CloudUser = VantrelCloud::Api::CloudUser;
// A user handed out is a copy: changing it changes nothing stored.
using CloudUserPtr = std::shared_ptr<const CloudUser>;

namespace Persistance {

// Written as {"cloudUser": {...} | null, "cloudUserHash"?, "previousExternalId"?}; the user's
// "authSecret" is not written (an entry of an older build that has it is still read).
struct PersistedState {
    std::optional<::VantrelModules::UserSynchronization::CloudUser> CloudUser;
    std::optional<std::string> CloudUserHash;
    std::optional<std::string> PreviousExternalId;
};

}  // namespace Persistance

namespace UserInformation {

class IUserCache {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSynchronization.UserInformation.IUserCache";
    virtual ~IUserCache() = default;
    virtual bool HasValidUser() = 0;
    // None while nobody is registered.
    virtual CloudUserPtr GetUser() = 0;
};

}  // namespace UserInformation

class IPersistedStateHandler {
public:
    virtual ~IPersistedStateHandler() = default;
    // Every setter saves at once.
    virtual void SetCachedUser(CloudUserPtr user) = 0;
    virtual CloudUserPtr GetCachedUser() = 0;
    virtual void SetUserHash(std::optional<std::string> hash) = 0;
    virtual std::optional<std::string> GetUserHash() = 0;
    virtual void SetPreviousExternalId(std::optional<std::string> id) = 0;
    virtual std::optional<std::string> GetPreviousExternalId() = 0;
};

// Loads once, when made: a missing, tampered or unreadable entry reads as no user.
class PersistedStateHandler final : public IPersistedStateHandler, public UserInformation::IUserCache {
public:
    // The protected-storage key of the stored user's secret.
    static constexpr const char* kAuthSecretKey = "UserAccounts.GeneralPersistedState.authSecret";

    PersistedStateHandler(std::shared_ptr<VantrelPrefs::ILocalStorageObject<Persistance::PersistedState>> localStorageObject,
                          std::shared_ptr<platform::IProtectedStorage> protectedStorage);

    void SetCachedUser(CloudUserPtr user) override;
    CloudUserPtr GetCachedUser() override;
    void SetUserHash(std::optional<std::string> hash) override;
    std::optional<std::string> GetUserHash() override { return state.CloudUserHash; }
    void SetPreviousExternalId(std::optional<std::string> id) override;
    std::optional<std::string> GetPreviousExternalId() override { return state.PreviousExternalId; }

    bool HasValidUser() override { return state.CloudUser.has_value(); }
    CloudUserPtr GetUser() override { return GetCachedUser(); }

private:
    // The secret first, so that an entry is never left naming a user whose secret is lost.
    void Save();

    std::shared_ptr<VantrelPrefs::ILocalStorageObject<Persistance::PersistedState>> localStorageObject;
    std::shared_ptr<platform::IProtectedStorage> protectedStorage;
    Persistance::PersistedState state;
};

}  // namespace VantrelModules::UserSynchronization

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::UserSynchronization::Persistance::PersistedState> {
    static std::string Encode(const VantrelModules::UserSynchronization::Persistance::PersistedState& data);
    static std::optional<VantrelModules::UserSynchronization::Persistance::PersistedState> Decode(const std::string& text);
};
