// The player as a sender to support: the name shown to support, the reply being typed, and whether
// answers are shown translated, kept signed on the device, one record per external account.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/reflection/fwd.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "services/accounts/api/IAccount.h"

namespace VantrelModules::UserSupport {

// Stored as {"name", "storedMessage", "translation"}.
struct UserDetails {
    static constexpr std::string_view QualifiedName = "VantrelModules.UserSupport.UserDetails";
    static void Describe(core::reflection::Registry& registry);

    std::optional<std::string> Name;
    std::optional<std::string> StoredMessage;
    bool PrefersTranslation = true;
};

using UserStorage = VantrelPrefs::ILocalStorageObject<UserDetails>;

class IUserStorageFactory {
public:
    virtual ~IUserStorageFactory() = default;
    // The same object for the same domain and key.
    virtual std::shared_ptr<UserStorage> GetStorage(const std::string& domain, const std::string& key) = 0;
};

// Signed stored-preference entries named domain + key.
class UserStorageFactory final : public IUserStorageFactory {
public:
    std::shared_ptr<UserStorage> GetStorage(const std::string& domain, const std::string& key) override;

private:
    std::map<std::string, std::shared_ptr<UserStorage>> storages;
};

class IUser {
public:
    virtual ~IUser() = default;
    virtual std::optional<std::string> Name() = 0;
    virtual void SetName(std::optional<std::string> name) = 0;
    virtual std::string Email() = 0;
    virtual void SetEmail(const std::string& email) = 0;
    virtual std::optional<std::string> StoredMessage() = 0;
    virtual void SetStoredMessage(std::optional<std::string> message) = 0;
    // Deletes the stored record; the one in memory stays.
    virtual void Clear() = 0;
    virtual bool PrefersTranslation() = 0;
    virtual void SetPrefersTranslation(bool prefersTranslation) = 0;
};

// Whether the player gave a name: one that is neither missing nor empty.
bool HasName(IUser& user);

// The record is chosen once, at construction, by the external account signed in then: a later
// sign-in or sign-out keeps this one. Lifetime: holds the factory and the account for its own.
class User final : public IUser {
public:
    static constexpr std::string_view PLAYER_PREFS_DOMAIN = "UserSupport";
    static constexpr std::string_view PLAYER_PREFS_USER_KEY = "_User";

    User(std::shared_ptr<IUserStorageFactory> storageFactory, std::shared_ptr<AccountModule::IAccount> account,
         std::int32_t maxUserNameLenght);

    // The cloud user's display name when there is one; otherwise the typed name cut to the limit,
    // counted in UTF-16 units.
    std::optional<std::string> Name() override;
    // Stored whole, at once.
    void SetName(std::optional<std::string> name) override;
    std::string Email() override { return ""; }
    void SetEmail(const std::string&) override {}
    std::optional<std::string> StoredMessage() override { return details.StoredMessage; }
    // Saved at once whenever it changes, so a reply being typed survives a restart.
    void SetStoredMessage(std::optional<std::string> message) override;
    void Clear() override { storage->Delete(); }
    bool PrefersTranslation() override { return details.PrefersTranslation; }
    void SetPrefersTranslation(bool prefersTranslation) override;

private:
    std::shared_ptr<IUserStorageFactory> storageFactory;
    std::shared_ptr<AccountModule::IAccount> account;
    std::int32_t maxUserNameLenght;
    std::shared_ptr<UserStorage> storage;
    UserDetails details;
};

}  // namespace VantrelModules::UserSupport
