/*
 * Holds the stored user as one state in memory: it is loaded at construction, the getters answer
 * from it, and every setter changes one field and then saves the whole. The secret takes a
 * separate path: Save puts it in protected storage, Encode leaves it out of the JSON text, and the
 * constructor joins it to the loaded user again. A secret that Decode finds in the text is used
 * before the protected one.
 */
#include "services/accounts/user/CloudUserState.h"

#include "runtime/json/OptionalText.h"
#include "runtime/prefs/JsonTableCodec.h"

namespace VantrelModules::UserSynchronization {

// The state is loaded through the member because the parameter of the same name is already moved
// from; this also needs localStorageObject to be declared before state in the class.
PersistedStateHandler::PersistedStateHandler(
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<Persistance::PersistedState>> localStorageObject,
    std::shared_ptr<platform::IProtectedStorage> protectedStorage)
    : localStorageObject(std::move(localStorageObject)), protectedStorage(std::move(protectedStorage)),
      state(this->localStorageObject->Load()) {
    // An entry of an older build carries the secret itself; it moves out at the next save.
    if (state.CloudUser && !state.CloudUser->AuthSecret) state.CloudUser->AuthSecret = this->protectedStorage->Get(kAuthSecretKey);
}

CloudUserPtr PersistedStateHandler::GetCachedUser() {
    return state.CloudUser ? std::make_shared<const CloudUser>(*state.CloudUser) : nullptr;
}

// Null forgets the user, and Save then deletes the secret too. The hash and the previous external
// id stay, so forgetting everything takes all three setters, as UserState::ClearUser does.
void PersistedStateHandler::SetCachedUser(CloudUserPtr user) {
    state.CloudUser = user ? std::optional<CloudUser>(*user) : std::nullopt;
    Save();
}

void PersistedStateHandler::SetUserHash(std::optional<std::string> hash) {
    state.CloudUserHash = std::move(hash);
    Save();
}

void PersistedStateHandler::SetPreviousExternalId(std::optional<std::string> id) {
    state.PreviousExternalId = std::move(id);
    Save();
}

void PersistedStateHandler::Save() {
    // Runs for every setter: while the user in memory has no AuthSecret, even a change of the hash
    // deletes the protected copy.
    if (state.CloudUser && state.CloudUser->AuthSecret) protectedStorage->Set(kAuthSecretKey, *state.CloudUser->AuthSecret);
    else protectedStorage->Delete(kAuthSecretKey);
    localStorageObject->Save(state);
}

}  // namespace VantrelModules::UserSynchronization

using VantrelModules::UserSynchronization::CloudUser;
using VantrelModules::UserSynchronization::Persistance::PersistedState;
namespace JSON = VantrelModules::JSON;

std::string VantrelModules::VantrelPrefs::JsonObjectCodec<PersistedState>::Encode(const PersistedState& data) {
    auto table = JSON::Hashtable::Make();
    if (data.CloudUser) {
        auto user = JSON::Hashtable::Make();
        JSON::SetOptionalText(*user, "_id", data.CloudUser->CloudId);
        JSON::SetOptionalText(*user, "externalId", data.CloudUser->ExternalId);
        JSON::SetOptionalText(*user, "accountType", data.CloudUser->AccountType);
        JSON::SetOptionalText(*user, "displayName", data.CloudUser->DisplayName);
        user->set("pushEnabled", data.CloudUser->PushEnabled);
        table->set("cloudUser", user);
    } else {
        table->set("cloudUser", JSON::JsonValue());
    }
    JSON::SetOptionalText(*table, "cloudUserHash", data.CloudUserHash);
    JSON::SetOptionalText(*table, "previousExternalId", data.PreviousExternalId);
    return JsonObjectCodec<JSON::HashtablePtr>::Encode(table);
}

std::optional<PersistedState> VantrelModules::VantrelPrefs::JsonObjectCodec<PersistedState>::Decode(const std::string& text) {
    const std::optional<JSON::HashtablePtr> decoded = JsonObjectCodec<JSON::HashtablePtr>::Decode(text);
    const JSON::HashtablePtr table = decoded ? *decoded : nullptr;
    // Text that does not decode and text that gives a null table both end here; a table without a
    // user still yields a state.
    if (!table) return std::nullopt;
    PersistedState state;
    if (const JSON::HashtablePtr user = table->getHashtable("cloudUser")) {
        CloudUser stored;
        stored.CloudId = JSON::OptionalText(*user, "_id");
        stored.ExternalId = JSON::OptionalText(*user, "externalId");
        stored.AccountType = JSON::OptionalText(*user, "accountType");
        stored.DisplayName = JSON::OptionalText(*user, "displayName");
        // With "authSecret" = "s1" in the entry, the constructor skips protected storage; the next
        // SetUserHash stores s1 there and rewrites the entry without it.
        stored.AuthSecret = JSON::OptionalText(*user, "authSecret");
        stored.PushEnabled = user->getBool("pushEnabled");
        state.CloudUser = stored;
    }
    state.CloudUserHash = JSON::OptionalText(*table, "cloudUserHash");
    state.PreviousExternalId = JSON::OptionalText(*table, "previousExternalId");
    return state;
}
