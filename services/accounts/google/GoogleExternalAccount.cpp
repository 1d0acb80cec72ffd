/*
 * Signs the player in and out with Google and keeps the signed-in user on the device.
 * GoogleExternalAccount runs the sign-in calls as coroutines and writes their outcome to
 * GoogleSigninStorage, which holds the user and a session flag in memory and saves after each
 * change. The id token goes to protected storage and the rest to a signed JSON entry. A refresh
 * runs after boot, on return to the foreground and during cloud synchronization, and it can update
 * the user, end the sign-in or change nothing. The system builder creates these objects and
 * registers the account.
 */
#include "services/accounts/google/GoogleExternalAccount.h"

#include <algorithm>
#include <stdexcept>

#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/encoding/Encoding.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/json/OptionalText.h"
#include "runtime/prefs/JsonTableCodec.h"
#include "runtime/prefs/SignedPrefString.h"

namespace VantrelModules::GoogleSynchronization {

namespace EAS = ExternalAccountsSynchronization;
using VantrelLogging::Log;

namespace {

// Absent, empty and all-whitespace text count as blank. The lambda takes unsigned char because
// std::isspace is undefined for most negative values, which a plain char can hold in UTF-8 text.
bool IsBlank(const std::optional<std::string>& text) {
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); });
}

// A blank incoming value counts as not supplied and does not erase a stored one: a stored "Ann"
// survives an incoming " ".
void TakeUnlessBlank(std::optional<std::string>& stored, const std::optional<std::string>& incoming) {
    if (!IsBlank(incoming)) stored = incoming;
}

}  // namespace

// ---- the stored user ----

GoogleSigninStorage::GoogleSigninStorage(std::shared_ptr<VantrelPrefs::ILocalStorageObject<StorageObject>> storage,
                                         std::shared_ptr<platform::IProtectedStorage> protectedStorage)
    : storage(std::move(storage)), protectedStorage(std::move(protectedStorage)), record(this->storage->Load()) {
    // An entry of an older build carries the token itself; it moves out at the next save.
    if (record.CurrentUser && !record.CurrentUser->AccessToken) record.CurrentUser->AccessToken = this->protectedStorage->Get(kIdTokenKey);
}

// Replaces the whole user, so fields missing from the new one are lost, unlike in UpdateUser. Null
// clears the user but leaves the session flag as it was.
void GoogleSigninStorage::SetUser(const GoogleUserPtr& user) {
    record.CurrentUser = user ? std::optional<GoogleUser>(*user) : std::nullopt;
    Save();
}

// Merges field by field and creates no user when none is stored, so a late refresh cannot bring
// back a player who has signed out.
void GoogleSigninStorage::UpdateUser(const GoogleUserPtr& user) {
    if (record.CurrentUser && user) {
        GoogleUser& stored = *record.CurrentUser;
        TakeUnlessBlank(stored.Email, user->Email);
        TakeUnlessBlank(stored.Id, user->Id);
        TakeUnlessBlank(stored.AccessToken, user->AccessToken);
        TakeUnlessBlank(stored.DisplayName, user->DisplayName);
        TakeUnlessBlank(stored.FirstName, user->FirstName);
        TakeUnlessBlank(stored.LastName, user->LastName);
        TakeUnlessBlank(stored.PictureUrl, user->PictureUrl);
    }
    Save();
}

// Hands out a copy, so changes to it reach the record only through SetUser or UpdateUser.
GoogleUserPtr GoogleSigninStorage::GetUser() {
    return record.CurrentUser ? std::make_shared<GoogleUser>(*record.CurrentUser) : nullptr;
}

void GoogleSigninStorage::ResetUser() {
    record.CurrentUser.reset();
    record.SessionValidity = false;
    Save();
}

void GoogleSigninStorage::SetSessionValidity(bool valid) {
    record.SessionValidity = valid;
    Save();
}

void GoogleSigninStorage::Save() {
    // The token is written first because Encode leaves it out of the entry: with an older entry,
    // the other order could lose the token if the process stopped in between. Without a user or
    // token the protected copy is deleted, so a sign-out leaves none behind.
    if (record.CurrentUser && record.CurrentUser->AccessToken) protectedStorage->Set(kIdTokenKey, *record.CurrentUser->AccessToken);
    else protectedStorage->Delete(kIdTokenKey);
    storage->Save(record);
}

// ---- the id token ----

std::optional<std::string> IdToken::Base64UrlDecode(std::string text) {
    // Base64url replaces two characters of the standard alphabet and may drop the padding, so both
    // are restored before decoding. A length of 6 leaves 2 and gets "==", 7 leaves 3 and gets "=",
    // 8 needs nothing, and 5 leaves 1, which no valid text can have, so it throws.
    std::replace(text.begin(), text.end(), '-', '+');
    std::replace(text.begin(), text.end(), '_', '/');
    switch (text.size() % 4) {
        case 2: text += "=="; break;
        case 3: text += "="; break;
        case 1: throw std::invalid_argument("Illegal base64url string!");
        default: break;
    }
    const std::optional<engine::Bytes> bytes = engine::Encoding::Base64Decode(text);
    if (!bytes) return std::nullopt;
    return engine::Encoding::ToString(*bytes);
}

// A missing or malformed token yields an empty table, not null, so GetImageUrl can dereference the
// result unchecked.
JSON::HashtablePtr IdToken::ToHashtable() const {
    if (!Value) return JSON::Hashtable::Make();
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    // Splits at each dot and keeps empty parts: "a.b.c" gives three, "a.b" gives two and is
    // refused below, and "a..c" gives three with a blank payload, which is refused as well.
    while (true) {
        const std::string::size_type dot = Value->find('.', start);
        parts.push_back(Value->substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (parts.size() != 3 || IsBlank(parts[1])) return JSON::Hashtable::Make();
    try {
        const std::optional<std::string> payload = Base64UrlDecode(parts[1]);
        if (!payload) return JSON::Hashtable::Make();
        const JSON::HashtablePtr claims = JSON::MiniJsonExtensions::hashtableFromJson(*payload);
        return claims ? claims : JSON::Hashtable::Make();
    } catch (const std::invalid_argument&) {
        return JSON::Hashtable::Make();
    }
}

std::optional<std::string> IdToken::GetImageUrl() const { return JSON::OptionalText(*ToHashtable(), "picture"); }

// ---- the account ----

GoogleExternalAccount::GoogleExternalAccount(std::shared_ptr<GoogleSignin::IGoogleSignin> googleSignin,
                                             std::shared_ptr<IGoogleSigninStorage> googleSigninStorage,
                                             std::shared_ptr<ApplicationLifeCycle::IApplicationLifeCycleEvents> lifeCycle,
                                             std::unique_ptr<Fibers::Fiber> loginRefreshFiber)
    : googleSignin(std::move(googleSignin)), googleSigninStorage(std::move(googleSigninStorage)), lifeCycle(std::move(lifeCycle)),
      loginRefreshFiber(std::move(loginRefreshFiber)) {
    // The handlers capture this, so the subscriptions must not outlive the account. The member
    // lifeCycle is reached through this because the parameter of the same name has already been
    // moved from.
    lifeCycleSubscriptions += this->lifeCycle->BootCompleted().Subscribe([this] { RefreshLoginState(); });
    lifeCycleSubscriptions += this->lifeCycle->ApplicationWillEnterForeground().Subscribe([this] { RefreshLoginState(); });
}

std::shared_ptr<EAS::ExternalUser> GoogleExternalAccount::GetUser() {
    const GoogleUserPtr stored = googleSigninStorage->GetUser();
    if (!stored) return nullptr;
    auto user = std::make_shared<EAS::ExternalUser>();
    user->Id = stored->Id;
    user->Email = stored->Email;
    user->AccessToken = stored->AccessToken;
    user->DisplayName = stored->DisplayName;
    user->FirstName = stored->FirstName;
    user->LastName = stored->LastName;
    // The account type is not part of the saved entry, so it is set here; the analytics events
    // take theirs from this field.
    user->AccountType = EAS::kGoogleAccountType;
    return user;
}

// Reads the picture from the user's token, so the token must be in place first and the call must
// come before the user is stored.
void GoogleExternalAccount::ExtractPictureUrl(GoogleUser& user) { user.PictureUrl = IdToken(user.AccessToken).GetImageUrl(); }

Fibers::Coroutine GoogleExternalAccount::DoLogin(Fibers::EnumeratorResult<bool> result) {
    // A stored user whose session has lapsed signs in again, so that no stale token is registered.
    if (IsSessionValid()) {
        result.Set(true);
        co_return;
    }
    Fibers::EnumeratorResult<std::shared_ptr<LoginResult>> login;
    co_yield googleSignin->Login(login);
    const std::shared_ptr<LoginResult> outcome = login.value();
    // Success alone is not enough: an answer without a user counts as a failed login, is logged as
    // "Google User is null" and leaves the storage untouched.
    const bool success = outcome && outcome->Success && outcome->GoogleUser;
    result.Set(success);
    if (!success) {
        const std::string error = outcome && outcome->Error ? *outcome->Error : std::string(outcome ? "Google User is null" : "no result");
        Log::Error(LogCategory, [error] { return "Login failed: " + error; });
        co_return;
    }
    ExtractPictureUrl(*outcome->GoogleUser);
    googleSigninStorage->SetUser(outcome->GoogleUser);
    googleSigninStorage->SetSessionValidity(true);
}

Fibers::Coroutine GoogleExternalAccount::DoLogout(EAS::LogoutOptions options, Fibers::EnumeratorResult<bool> result) {
    // Signing out with nobody signed in reports failure without calling the sign-in service.
    if (!HasValidUser()) {
        result.Set(false);
        co_return;
    }
    Fibers::EnumeratorResult<std::shared_ptr<LogoutResult>> logout;
    co_yield googleSignin->Logout(std::move(options), logout);
    const std::shared_ptr<LogoutResult> outcome = logout.value();
    // A failed sign-out keeps the stored user and the session, so the sign-out can be tried again.
    const bool success = outcome && outcome->Success;
    result.Set(success);
    if (!success) {
        const std::string error = outcome && outcome->Error ? *outcome->Error : std::string();
        Log::Error(LogCategory, [error] { return "Logout failed: " + error; });
        co_return;
    }
    googleSigninStorage->ResetUser();
    googleSigninStorage->SetSessionValidity(false);
}

Fibers::Coroutine GoogleExternalAccount::DoSilentLogout(EAS::LogoutOptions options, Fibers::EnumeratorResult<bool> result) {
    // Takes the same path as DoLogout, including the failure for a missing user; neither of them
    // raises accountLoggedOut.
    co_yield DoLogout(std::move(options), result);
}

Fibers::Coroutine GoogleExternalAccount::Refresh() {
    Fibers::EnumeratorResult<std::shared_ptr<RefreshResult>> refresh;
    co_yield googleSignin->RefreshLogin(refresh);
    const std::shared_ptr<RefreshResult> outcome = refresh.value();
    // No answer is treated as Unknown, which falls to the last branch and changes nothing, so a
    // refresh without a result does not sign the player out.
    const RefreshResult::State state = outcome ? outcome->RefreshState : RefreshResult::State::Unknown;
    if (state == RefreshResult::State::Revoked) {
        // Asked again after the wait, because the user may have signed out while the refresh was
        // pending; the event below would then announce a sign-out that had already happened.
        if (!HasValidUser()) co_return;
        Fibers::EnumeratorResult<std::shared_ptr<LogoutResult>> logout;
        // The result is not consulted: the stored user is cleared whatever this call reports. The
        // event comes after the clearing, so a subscriber that asks this account for its user gets
        // null.
        co_yield googleSignin->Logout(EAS::LogoutOptions::Default, logout);
        googleSigninStorage->ResetUser();
        googleSigninStorage->SetSessionValidity(false);
        Log::Info(LogCategory, [] { return std::string("Login session invalid, logging out..."); });
        accountLoggedOut.Invoke();
    } else if (state == RefreshResult::State::Refreshed) {
        Log::Info(LogCategory, [] { return std::string("Login session refreshed, updating user"); });
        // The picture has to be set before the merge. If it comes out blank, UpdateUser keeps the
        // stored one.
        if (outcome->GoogleUser) ExtractPictureUrl(*outcome->GoogleUser);
        googleSigninStorage->UpdateUser(outcome->GoogleUser);
        googleSigninStorage->SetSessionValidity(true);
    } else {
        Log::Info(LogCategory, [] { return std::string("Login session refresh failed, do nothing"); });
    }
}

void GoogleExternalAccount::RefreshLoginState() {
    // One fiber serves the event-driven refreshes. If boot and a return to the foreground come
    // close together, the second request is dropped while the first is still running.
    if (!HasValidUser() || !loginRefreshFiber->IsTerminated()) return;
    loginRefreshFiber->Start(Refresh());
}

// Runs the refresh inside the caller's coroutine, so cloud synchronization waits for it to end;
// loginRefreshFiber is not involved.
Fibers::Coroutine GoogleExternalAccount::TryUpdate() {
    if (!HasValidUser()) co_return;
    co_yield Refresh();
}

Fibers::Coroutine GoogleRefreshCloudSynchronizable::Synchronize(Fibers::EnumeratorResult<bool>) { co_yield updater->TryUpdate(); }

// ---- composition ----

GoogleSynchronizationSystemBuilder::GoogleSynchronizationSystemBuilder(
    std::shared_ptr<EAS::IExternalAccountRegistry> registry, std::shared_ptr<GoogleSignin::IGoogleSignin> googleSignin,
    std::shared_ptr<CloudSynchronization::ICloudSynchronizer> cloudSynchronizer,
    std::shared_ptr<Foundation::IApplicationLifeCycleEvents> lifeCycle, std::shared_ptr<platform::IProtectedStorage> protectedStorage) {
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(STORAGE_DOMAIN, STORAGE_KEY);
    // The account and the facade share this one storage and so see the same user and session. When
    // no protected storage is passed in, the one beside the preferences takes its place.
    auto storage = std::make_shared<GoogleSigninStorage>(std::make_shared<VantrelPrefs::LocalStorageJSONObject<StorageObject>>(std::move(text)),
                                                         protectedStorage ? std::move(protectedStorage) : platform::ProtectedStorageBesidePrefs());
    account = std::make_shared<GoogleExternalAccount>(std::move(googleSignin), storage, std::move(lifeCycle),
                                                      std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update));
    cloudSynchronizer->RegisterCloudSynchronizable(std::make_shared<GoogleRefreshCloudSynchronizable>(account), 0);
    registry->RegisterExternalAccount(account);
    googleSynchronizationFacade = std::make_shared<GoogleSynchronizationFacade>(storage);
}

void GoogleSynchronizationSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<IGoogleSynchronizationFacade>(IGoogleSynchronizationFacade::QualifiedName);
    registry.Class<GoogleSynchronizationSystemBuilder>()
        .Implements<SystemComposition::ISystemComposer>()
        .Constructor<std::shared_ptr<EAS::IExternalAccountRegistry>, std::shared_ptr<GoogleSignin::IGoogleSignin>,
                     std::shared_ptr<CloudSynchronization::ICloudSynchronizer>,
                     std::shared_ptr<Foundation::IApplicationLifeCycleEvents>>()
        .Field("googleSynchronizationFacade", &GoogleSynchronizationSystemBuilder::googleSynchronizationFacade);
}

}  // namespace VantrelModules::GoogleSynchronization

using VantrelModules::GoogleSignin::GoogleUser;
using VantrelModules::GoogleSynchronization::StorageObject;
namespace JSON = VantrelModules::JSON;

// No AccessToken is written, as GoogleSigninStorage::Save puts it in protected storage. Any other
// field added to the user must be handled both here and in Decode, or it is lost at the next load.
std::string VantrelModules::VantrelPrefs::JsonObjectCodec<StorageObject>::Encode(const StorageObject& data) {
    auto table = JSON::Hashtable::Make();
    if (data.CurrentUser) {
        auto user = JSON::Hashtable::Make();
        JSON::SetOptionalText(*user, "DisplayName", data.CurrentUser->DisplayName);
        JSON::SetOptionalText(*user, "FirstName", data.CurrentUser->FirstName);
        JSON::SetOptionalText(*user, "LastName", data.CurrentUser->LastName);
        JSON::SetOptionalText(*user, "Id", data.CurrentUser->Id);
        JSON::SetOptionalText(*user, "Email", data.CurrentUser->Email);
        JSON::SetOptionalText(*user, "PictureUrl", data.CurrentUser->PictureUrl);
        table->set("CurrentUser", user);
    } else {
        table->set("CurrentUser", JSON::JsonValue());
    }
    table->set("SessionValidity", data.SessionValidity);
    return JsonObjectCodec<JSON::HashtablePtr>::Encode(table);
}

// Text that gives no table yields nullopt, while a table without a user is still a record and
// keeps its session flag.
std::optional<StorageObject> VantrelModules::VantrelPrefs::JsonObjectCodec<StorageObject>::Decode(const std::string& text) {
    const std::optional<JSON::HashtablePtr> decoded = JsonObjectCodec<JSON::HashtablePtr>::Decode(text);
    const JSON::HashtablePtr table = decoded ? *decoded : nullptr;
    if (!table) return std::nullopt;
    StorageObject record;
    if (const JSON::HashtablePtr user = table->getHashtable("CurrentUser")) {
        GoogleUser stored;
        stored.DisplayName = JSON::OptionalText(*user, "DisplayName");
        stored.FirstName = JSON::OptionalText(*user, "FirstName");
        stored.LastName = JSON::OptionalText(*user, "LastName");
        stored.Id = JSON::OptionalText(*user, "Id");
        stored.Email = JSON::OptionalText(*user, "Email");
        // Encode does not write this key, so it turns up only in an older entry. Otherwise the
        // token stays unset here and the GoogleSigninStorage constructor fetches it from protected
        // storage.
        stored.AccessToken = JSON::OptionalText(*user, "AccessToken");
        stored.PictureUrl = JSON::OptionalText(*user, "PictureUrl");
        record.CurrentUser = stored;
    }
    record.SessionValidity = table->getBool("SessionValidity");
    return record;
}
