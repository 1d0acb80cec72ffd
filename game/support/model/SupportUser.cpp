/*
 * Keeps the player's support profile in memory and writes it through to a signed preference
 * record. The constructor derives the record's key from the external account, gets the storage
 * object from the factory and loads the details once; after that, getters read the copy in memory,
 * and each setter here changes that copy before saving the whole record. The name is the
 * exception: a display name from the account takes precedence over the stored one.
 */
#include "game/support/model/SupportUser.h"

#include <utility>

#include "core/reflection/ClassBuilder.h"
#include "runtime/json/JsonAttributes.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/util/text/Utf16.h"

namespace VantrelModules::UserSupport {

// The quoted names are the keys of the stored JSON, so changing one orphans values already saved
// on devices; PrefersTranslation is kept under "translation".
void UserDetails::Describe(core::reflection::Registry& registry) {
    registry.Class<UserDetails>()
        .Constructor<>()
        .Property("Name", &UserDetails::Name, JsonSerializable("name"))
        .Property("StoredMessage", &UserDetails::StoredMessage, JsonSerializable("storedMessage"))
        .Property("PrefersTranslation", &UserDetails::PrefersTranslation, JsonSerializable("translation"));
}

std::shared_ptr<UserStorage> UserStorageFactory::GetStorage(const std::string& domain, const std::string& key) {
    // The reference matters: operator[] inserts a null pointer for a new name, and the assignment
    // below fills that same map slot. Later calls then find it.
    std::shared_ptr<UserStorage>& storage = storages[domain + key];
    if (!storage) {
        storage = std::make_shared<VantrelPrefs::LocalStorageJSONObject<UserDetails>>(
            std::make_shared<VantrelPrefs::SignedPrefString>(domain, key));
    }
    return storage;
}

namespace {

std::string ExternalAccountId(AccountModule::IAccount* account) {
    // With no account, external user or id the result is empty, so such players share the key
    // "_User"; an id of "42" gives "42_User".
    if (!account) return "";
    const std::optional<AccountModule::ExternalUser> user = account->GetExternalUser();
    return user && user->Id ? *user->Id : "";
}

}  // namespace

User::User(std::shared_ptr<IUserStorageFactory> storageFactory, std::shared_ptr<AccountModule::IAccount> account,
           std::int32_t maxUserNameLenght)
    : storageFactory(std::move(storageFactory)), account(std::move(account)), maxUserNameLenght(maxUserNameLenght) {
    // The parameters of the same names were moved from in the initializer list, so this-> is
    // needed to reach the members.
    storage = this->storageFactory->GetStorage(std::string(PLAYER_PREFS_DOMAIN),
                                               ExternalAccountId(this->account.get()) + std::string(PLAYER_PREFS_USER_KEY));
    // A record that fails its signature or does not decode reads as a fresh one; it is written
    // only when the player changes something.
    details = storage->Load();
}

std::optional<std::string> User::Name() {
    if (account) {
        const AccountModule::Text displayName = account->GetDisplayName();
        if (displayName && !displayName->empty()) return displayName;
    }
    if (!details.Name) return std::nullopt;
    // A negative limit cast straight to size_t would become enormous; it is treated as 0, which
    // cuts the typed name to nothing.
    const std::size_t limit = maxUserNameLenght > 0 ? static_cast<std::size_t>(maxUserNameLenght) : 0;
    return std::string(runtime::util::Utf16::Prefix(*details.Name, limit));
}

void User::SetName(std::optional<std::string> name) {
    details.Name = std::move(name);
    storage->Save(details);
}

void User::SetStoredMessage(std::optional<std::string> message) {
    if (message == details.StoredMessage) return;
    details.StoredMessage = std::move(message);
    storage->Save(details);
}

void User::SetPrefersTranslation(bool prefersTranslation) {
    details.PrefersTranslation = prefersTranslation;
    storage->Save(details);
}

bool HasName(IUser& user) {
    const std::optional<std::string> name = user.Name();
    return name && !name->empty();
}

}  // namespace VantrelModules::UserSupport
