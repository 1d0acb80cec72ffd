// The legacy Facebook identity a device may still hold: an external account of the type
// "facebook" that keeps the identity visible, refuses every sign-in and forgets the identity for
// good on logout. Nothing writes the record; it is only read and deleted.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bootstrap/ISystemComposer.h"
#include "core/logging/ILogCategory.h"
#include "core/reflection/fwd.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "services/accounts/external/ExternalAccount.h"

namespace VantrelModules::DetachedFacebookAccount {

inline const VantrelLogging::NamedLogCategory Category{"DetachedFacebookAccount"};

struct FacebookUser {
    std::optional<std::string> Name;       // "name"
    std::optional<std::string> FirstName;  // "first_name"
    std::optional<std::string> LastName;   // "last_name"
    std::optional<std::string> Username;   // "username"
    std::optional<std::string> Gender;     // "gender"
    std::optional<std::string> Id;         // "id"
    bool Installed = false;                // "installed"
    std::optional<std::string> Email;      // "email"
};

struct PersistableStateContainer {
    std::optional<FacebookUser> UserMe;      // "cachedMe"
    std::vector<FacebookUser> UserFriends;   // "cachedFriends"
    std::vector<std::string> Permissions;    // "cachedPermissions"
};

// Loads the record when made; a missing or unreadable one is an empty container.
class PersistableState {
public:
    explicit PersistableState(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableStateContainer>> storage)
        : storage(std::move(storage)), container(this->storage->Load()) {}
    const std::optional<FacebookUser>& GetCachedMe() const { return container.UserMe; }
    // Deletes the stored entry and loads again, which leaves an empty container.
    void Delete();

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableStateContainer>> storage;
    PersistableStateContainer container;
};

class DetachedFacebookAccount final : public ExternalAccountsSynchronization::IExternalAccount,
                                      public ExternalAccountsSynchronization::IDetachedAccount {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DetachedFacebookAccount.DetachedFacebookAccount";
    static constexpr const char* kLoginRefused = "Login on fake facebook account is not supported";
    explicit DetachedFacebookAccount(std::shared_ptr<PersistableState> state) : state(std::move(state)) {}

    // Never raised: nothing outside the game can end a sign-in that no longer exists.
    engine::EventView<> AccountLoggedOut() override { return accountLoggedOut.View(); }
    std::string AccountType() const override { return ExternalAccountsSynchronization::kFacebookAccountType; }
    bool IsAccountSupportedOnPlatform() override { return true; }
    bool HasValidUser() override { return state->GetCachedMe().has_value(); }
    bool IsInitialized() override { return true; }
    bool IsSessionValid() override { return HasValidUser(); }
    std::shared_ptr<ExternalAccountsSynchronization::ExternalUser> GetUser() override;
    // The kept friends are not used.
    std::vector<ExternalAccountsSynchronization::ExternalUser> GetFriendsUsers() override { return {}; }
    Fibers::Coroutine DoLogin(Fibers::EnumeratorResult<bool> result) override;
    // The options are ignored: the identity is only on this device.
    Fibers::Coroutine DoLogout(ExternalAccountsSynchronization::LogoutOptions options, Fibers::EnumeratorResult<bool> result) override;
    Fibers::Coroutine DoSilentLogout(ExternalAccountsSynchronization::LogoutOptions options,
                                     Fibers::EnumeratorResult<bool> result) override;

private:
    engine::Event<> accountLoggedOut;
    std::shared_ptr<PersistableState> state;
};

// Does all its work in its constructor: reads the kept identity and registers the account.
class DetachedFacebookAccountSystemComposer final : public SystemComposition::ISystemComposer {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.DetachedFacebookAccount.DetachedFacebookAccountSystemComposer";
    static constexpr const char* STORAGE_DOMAIN = "FacebookSyncronization";
    static constexpr const char* STORAGE_KEY = "PersistedStateKey";
    static void Describe(core::reflection::Registry& registry);

    explicit DetachedFacebookAccountSystemComposer(std::shared_ptr<ExternalAccountsSynchronization::IExternalAccountRegistry> registry);
};

}  // namespace VantrelModules::DetachedFacebookAccount

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::DetachedFacebookAccount::PersistableStateContainer> {
    static std::string Encode(const VantrelModules::DetachedFacebookAccount::PersistableStateContainer& data);
    static std::optional<VantrelModules::DetachedFacebookAccount::PersistableStateContainer> Decode(const std::string& text);
};
