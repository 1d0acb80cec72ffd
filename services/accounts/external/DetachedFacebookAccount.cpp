#include "services/accounts/external/DetachedFacebookAccount.h"

#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "runtime/json/OptionalText.h"
#include "runtime/prefs/JsonTableCodec.h"
#include "runtime/prefs/SignedPrefString.h"

namespace VantrelModules::DetachedFacebookAccount {

namespace EAS = ExternalAccountsSynchronization;

void PersistableState::Delete() {
    storage->Delete();
    container = storage->Load();
}

std::shared_ptr<EAS::ExternalUser> DetachedFacebookAccount::GetUser() {
    const std::optional<FacebookUser>& me = state->GetCachedMe();
    if (!me) return nullptr;
    auto user = std::make_shared<EAS::ExternalUser>();
    user->DisplayName = me->Name;
    user->FirstName = me->FirstName;
    user->LastName = me->LastName;
    user->Id = me->Id;
    user->Email = me->Email;
    user->AccountType = EAS::kFacebookAccountType;
    return user;
}

Fibers::Coroutine DetachedFacebookAccount::DoLogin(Fibers::EnumeratorResult<bool> result) {
    VantrelLogging::Log::Error(Category, [] { return std::string(kLoginRefused); });
    result.Set(false);
    co_return;
}

Fibers::Coroutine DetachedFacebookAccount::DoLogout(EAS::LogoutOptions options, Fibers::EnumeratorResult<bool> result) {
    co_yield DoSilentLogout(std::move(options), result);
}

Fibers::Coroutine DetachedFacebookAccount::DoSilentLogout(EAS::LogoutOptions, Fibers::EnumeratorResult<bool> result) {
    state->Delete();
    result.Set(true);
    co_return;
}

DetachedFacebookAccountSystemComposer::DetachedFacebookAccountSystemComposer(std::shared_ptr<EAS::IExternalAccountRegistry> registry) {
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(STORAGE_DOMAIN, STORAGE_KEY);
    auto state = std::make_shared<PersistableState>(
        std::make_shared<VantrelPrefs::LocalStorageJSONObject<PersistableStateContainer>>(std::move(text)));
    registry->RegisterExternalAccount(std::make_shared<DetachedFacebookAccount>(std::move(state)));
}

void DetachedFacebookAccountSystemComposer::Describe(core::reflection::Registry& registry) {
    registry.Class<DetachedFacebookAccountSystemComposer>()
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<EAS::IExternalAccountRegistry>>();
}

}  // namespace VantrelModules::DetachedFacebookAccount

using VantrelModules::DetachedFacebookAccount::FacebookUser;
using VantrelModules::DetachedFacebookAccount::PersistableStateContainer;
namespace JSON = VantrelModules::JSON;

namespace {

JSON::HashtablePtr UserTable(const FacebookUser& user) {
    auto table = JSON::Hashtable::Make();
    JSON::SetOptionalText(*table, "name", user.Name);
    JSON::SetOptionalText(*table, "first_name", user.FirstName);
    JSON::SetOptionalText(*table, "last_name", user.LastName);
    JSON::SetOptionalText(*table, "username", user.Username);
    JSON::SetOptionalText(*table, "gender", user.Gender);
    JSON::SetOptionalText(*table, "id", user.Id);
    table->set("installed", user.Installed);
    JSON::SetOptionalText(*table, "email", user.Email);
    return table;
}

FacebookUser UserFrom(const JSON::Hashtable& table) {
    FacebookUser user;
    user.Name = JSON::OptionalText(table, "name");
    user.FirstName = JSON::OptionalText(table, "first_name");
    user.LastName = JSON::OptionalText(table, "last_name");
    user.Username = JSON::OptionalText(table, "username");
    user.Gender = JSON::OptionalText(table, "gender");
    user.Id = JSON::OptionalText(table, "id");
    user.Installed = table.getBool("installed");
    user.Email = JSON::OptionalText(table, "email");
    return user;
}

}  // namespace

std::string VantrelModules::VantrelPrefs::JsonObjectCodec<PersistableStateContainer>::Encode(const PersistableStateContainer& data) {
    auto table = JSON::Hashtable::Make();
    table->set("cachedMe", data.UserMe ? JSON::JsonValue(UserTable(*data.UserMe)) : JSON::JsonValue());
    auto friends = JSON::ArrayList::Make();
    for (const FacebookUser& user : data.UserFriends) friends->push_back(UserTable(user));
    table->set("cachedFriends", friends);
    auto permissions = JSON::ArrayList::Make();
    for (const std::string& permission : data.Permissions) permissions->push_back(permission);
    table->set("cachedPermissions", permissions);
    return JsonObjectCodec<JSON::HashtablePtr>::Encode(table);
}

std::optional<PersistableStateContainer> VantrelModules::VantrelPrefs::JsonObjectCodec<PersistableStateContainer>::Decode(
    const std::string& text) {
    const std::optional<JSON::HashtablePtr> decoded = JsonObjectCodec<JSON::HashtablePtr>::Decode(text);
    const JSON::HashtablePtr table = decoded ? *decoded : nullptr;
    if (!table) return std::nullopt;
    PersistableStateContainer container;
    if (const JSON::HashtablePtr me = table->getHashtable("cachedMe")) container.UserMe = UserFrom(*me);
    if (const JSON::ArrayListPtr friends = table->getArrayList("cachedFriends")) {
        for (const JSON::JsonValue& entry : *friends) {
            if (const JSON::HashtablePtr user = entry.tryHashtable()) container.UserFriends.push_back(UserFrom(*user));
        }
    }
    if (const JSON::ArrayListPtr permissions = table->getArrayList("cachedPermissions")) {
        for (const JSON::JsonValue& entry : *permissions) {
            if (const std::string* permission = entry.tryString()) container.Permissions.push_back(*permission);
        }
    }
    return container;
}
