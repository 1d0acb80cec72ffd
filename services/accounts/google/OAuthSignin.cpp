/*
 * Signs in to Google through an Android OAuth plug-in and keeps the resulting authorization state
 * across runs. Calls go from the sign-in to the service and on to the bridge; the plug-in answers
 * by setting a shared flag that a coroutine polls once per step. The state exists twice, in the
 * plug-in and in the storage here: it is pushed to the plug-in at start and pulled back after each
 * step. The tests for success and error read the stored copy, so a pull has to come before them.
 * Protected storage holds the state, while the signed entry is written as an empty table.
 */
#include "services/accounts/google/OAuthSignin.h"

#include <cmath>
#include <vector>

#include "core/logging/Log.h"
#include "platform/android/JavaRunnable.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/json/OptionalText.h"
#include "runtime/prefs/JsonTableCodec.h"
#include "runtime/prefs/SignedPrefString.h"
#include "runtime/util/time/DeviceClock.h"
#include "services/device/bridges/AndroidPluginManager.h"

namespace VantrelModules::GoogleSignin {

namespace GS = GoogleSynchronization;
using VantrelLogging::Log;

namespace {

void Info(std::string message) {
    Log::Info(LogCategory, [message = std::move(message)] { return message; });
}

// ---- the keys of the plug-in's state, one table per record ----

enum class Kind { Text, Int32, Int64, Texts, Record, Empty };
// The record pointer is needed for Kind::Record, where KeepValue dereferences it without a test;
// the other kinds leave it null.
struct Member {
    const char* key;
    Kind kind;
    const std::vector<Member>* record = nullptr;
};
using Record = std::vector<Member>;

// These tables are the whitelist for the plug-in's JSON. A key has to match the plug-in's spelling
// exactly, since a member that is not found is dropped without a word. Each nested table is
// declared ahead of the one that takes its address.
const Record kDiscoveryDoc{
    {"issuer", Kind::Text}, {"authorization_endpoint", Kind::Text}, {"device_authorization_endpoint", Kind::Text},
    {"token_endpoint", Kind::Text}, {"userinfo_endpoint", Kind::Text}, {"revocation_endpoint", Kind::Text}, {"jwks_uri", Kind::Text},
    {"response_types_supported", Kind::Texts}, {"subject_types_supported", Kind::Texts},
    {"id_token_signing_alg_values_supported", Kind::Texts}, {"scopes_supported", Kind::Texts},
    {"token_endpoint_auth_methods_supported", Kind::Texts}, {"claims_supported", Kind::Texts},
    {"code_challenge_methods_supported", Kind::Texts}, {"grant_types_supported", Kind::Texts},
};
const Record kConfiguration{
    {"authorizationEndpoint", Kind::Text}, {"tokenEndpoint", Kind::Text}, {"discoveryDoc", Kind::Record, &kDiscoveryDoc}};
// One table serves the request inside both the authorization response and the token response; a
// key that one of them does not carry is simply skipped.
const Record kRequest{
    {"configuration", Kind::Record, &kConfiguration}, {"clientId", Kind::Text}, {"responseType", Kind::Text}, {"redirectUri", Kind::Text},
    {"scope", Kind::Text}, {"state", Kind::Text}, {"nonce", Kind::Text}, {"codeVerifier", Kind::Text},
    {"codeVerifierChallenge", Kind::Text}, {"codeVerifierChallengeMethod", Kind::Text}, {"additionalParameters", Kind::Empty},
    {"grantType", Kind::Text}, {"authorizationCode", Kind::Text}, {"refreshToken", Kind::Text},
};
const Record kAuthorizationResponse{
    {"request", Kind::Record, &kRequest}, {"state", Kind::Text}, {"code", Kind::Text}, {"scope", Kind::Text},
    {"additional_parameters", Kind::Empty}};
// The spelling "additionalParameters" here and "additional_parameters" in the table above are two
// different keys and must not be unified. Of either, only an empty table is kept.
const Record kTokenResponse{
    {"request", Kind::Record, &kRequest}, {"token_type", Kind::Text}, {"access_token", Kind::Text}, {"expires_at", Kind::Int64},
    {"id_token", Kind::Text}, {"refresh_token", Kind::Text}, {"scope", Kind::Text}, {"additionalParameters", Kind::Empty}};
// "code" and "error" are read back by AuthorizationErrorCode and AuthorizationError; the other
// members just travel with the state.
const Record kAuthorizationException{
    {"type", Kind::Int32}, {"code", Kind::Int32}, {"error", Kind::Text}, {"errorDescription", Kind::Text}, {"errorUri", Kind::Text}};
// The top level of the state. Whatever is not listed from here down is lost on Decode, and so from
// protected storage and from what PushToNative returns to the plug-in. A further key that must
// survive a restart needs its entry here.
const Record kAuthenticationState{
    {"refreshToken", Kind::Text},
    {"scope", Kind::Text},
    {"mAuthorizationException", Kind::Record, &kAuthorizationException},
    {"lastAuthorizationResponse", Kind::Record, &kAuthorizationResponse},
    {"mLastTokenResponse", Kind::Record, &kTokenResponse},
    {"config", Kind::Record, &kConfiguration},
};

// Declared ahead because KeepValue and Keep call each other, one level deeper for each nested
// record.
JSON::HashtablePtr Keep(const JSON::Hashtable& source, const Record& record);

// The value as the member's kind, or nothing (a member of another kind reads as absent).
std::optional<JSON::JsonValue> KeepValue(const JSON::JsonValue& value, const Member& member) {
    switch (member.kind) {
        case Kind::Text:
            if (const std::string* text = value.tryString()) return JSON::JsonValue(*text);
            return std::nullopt;
        case Kind::Int32:
        case Kind::Int64: {
            const std::optional<double> number = value.tryDouble();
            // The double serves only to turn away fractions and NaN: 3.0 passes, 3.5 reads as
            // absent. The kept value comes from tryInt64.
            if (!number || std::floor(*number) != *number) return std::nullopt;
            if (const std::optional<std::int64_t> whole = value.tryInt64())
                return member.kind == Kind::Int32 ? JSON::JsonValue(static_cast<std::int32_t>(*whole)) : JSON::JsonValue(*whole);
            return std::nullopt;
        }
        // Entries that are not text are left out one by one, so ["code", 5, "token"] becomes
        // ["code", "token"]. A list with nothing left stays as an empty list rather than
        // vanishing.
        case Kind::Texts: {
            const JSON::ArrayListPtr list = value.tryArrayList();
            if (!list) return std::nullopt;
            auto kept = JSON::ArrayList::Make();
            for (const JSON::JsonValue& entry : *list)
                if (const std::string* text = entry.tryString()) kept->push_back(*text);
            return JSON::JsonValue(kept);
        }
        // A nested table with no known key is still kept, as an empty table; only a value that is
        // no table at all reads as absent.
        case Kind::Record: {
            const JSON::HashtablePtr table = value.tryHashtable();
            if (!table) return std::nullopt;
            return JSON::JsonValue(Keep(*table, *member.record));
        }
        // The presence of the table is kept but its contents are discarded.
        case Kind::Empty:
            if (!value.tryHashtable()) return std::nullopt;
            return JSON::JsonValue(JSON::Hashtable::Make());
    }
    // Each case above returns, so this is reached only by a kind outside the enumeration.
    return std::nullopt;
}

// The loop runs over the record and not over the source, which is why unknown keys never get
// through. The result is a new table and never null, even when nothing matched.
JSON::HashtablePtr Keep(const JSON::Hashtable& source, const Record& record) {
    auto kept = JSON::Hashtable::Make();
    for (const Member& member : record) {
        const JSON::JsonValue* value = source.find(member.key);
        if (!value) continue;
        if (std::optional<JSON::JsonValue> typed = KeepValue(*value, member)) kept->set(member.key, std::move(*typed));
    }
    return kept;
}

}  // namespace

// Reverses the dotted parts of the client id and appends the path: "a.b.c" gives
// "c.b.a:/oauth2redirect". An id without a dot stays as it is, and an empty one gives
// ":/oauth2redirect".
std::string RedirectUrlFor(std::string_view webClientId) {
    std::vector<std::string_view> parts;
    std::string_view::size_type start = 0;
    while (true) {
        const std::string_view::size_type dot = webClientId.find('.', start);
        // The last part has no dot behind it and runs to the end of the id. A trailing dot yields
        // one more, empty part.
        parts.push_back(webClientId.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    std::string redirect;
    for (auto part = parts.rbegin(); part != parts.rend(); ++part) {
        // The second condition matters when the last part is empty: "a.b." still gets its leading
        // dot and becomes ".b.a", though nothing had been written when "b" was reached.
        if (!redirect.empty() || part != parts.rbegin()) redirect += '.';
        redirect += *part;
    }
    return redirect + ":/oauth2redirect";
}

// ---- the state ----

std::optional<AuthenticationState> AuthenticationState::Decode(std::string_view text) {
    // Malformed text and JSON other than an object give no state, while an object without known
    // keys gives an empty one. The table of a state made here is therefore not null, which the
    // accessors below rely on.
    const std::optional<JSON::JsonValue> decoded = JSON::MiniJSON::jsonDecodeStrict(text);
    const JSON::HashtablePtr table = decoded ? decoded->tryHashtable() : nullptr;
    if (!table) return std::nullopt;
    return AuthenticationState(Keep(*table, kAuthenticationState));
}

// The output holds the tokens in plain text, so it belongs in protected storage or in the plug-in,
// not in the signed entry or a log.
std::string AuthenticationState::Encode() const { return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table)); }

// The answer is -1 both when the state holds no exception and when the exception has no code.
int AuthenticationState::AuthorizationErrorCode() const {
    const JSON::HashtablePtr exception = table->getHashtable("mAuthorizationException");
    return exception ? exception->getInt("code", -1) : -1;
}

std::optional<std::string> AuthenticationState::AuthorizationError() const {
    const JSON::HashtablePtr exception = table->getHashtable("mAuthorizationException");
    return exception ? JSON::OptionalText(*exception, "error") : std::nullopt;
}

// A state found in the signed entry wins over the one in protected storage, which is asked only
// when the entry has none. The initialiser reads this->storage because the parameter of that name
// has been moved from, so the member storage must be declared before record.
AuthenticationStorage::AuthenticationStorage(std::shared_ptr<VantrelPrefs::ILocalStorageObject<AuthenticationStorageDTO>> storage,
                                             std::shared_ptr<platform::IProtectedStorage> protectedStorage)
    : storage(std::move(storage)), protectedStorage(std::move(protectedStorage)), record(this->storage->Load()) {
    if (!record.AuthenticationState) {
        if (const std::optional<std::string> kept = this->protectedStorage->Get(kProtectedKey))
            record.AuthenticationState = AuthenticationState::Decode(*kept);
    }
}

// Passing no state signs out here: the protected copy is deleted as well. The protected copy is
// written before the entry, because saving the entry strips any state it still held; in the
// reverse order a stop between the two could leave the state nowhere.
void AuthenticationStorage::SetAuthenticationObject(std::optional<AuthenticationState> state) {
    record.AuthenticationState = std::move(state);
    if (record.AuthenticationState) protectedStorage->Set(kProtectedKey, record.AuthenticationState->Encode());
    else protectedStorage->Delete(kProtectedKey);
    storage->Save(record);
}

// ---- the bridge ----

OAuthPluginBridge::OAuthPluginBridge() : plugin(DeviceUtils::AndroidPluginManager::GetPlugin(PLUGIN_CLASS_NAME)) {}

// An empty optional means that there is no plug-in or that the Java method threw; the exception is
// logged and goes no further. A value means only that the call returned, not that the step it
// started has succeeded.
template <class... A>
std::optional<platform::android::JavaValue> OAuthPluginBridge::Call(const char* method, A&&... args) {
    if (!plugin) return std::nullopt;
    try {
        return plugin->Call<platform::android::JavaValue>(method, std::forward<A>(args)...);
    } catch (const platform::android::JavaException& error) {
        Log::Warning(LogCategory, [method, what = std::string(error.what())] { return std::string(method) + " failed: " + what; });
        return std::nullopt;
    }
}

namespace {

// The lambda holds its own share of the flag, so a callback that arrives after the wait was given
// up still writes to a living object.
platform::android::JavaObjectPtr Runnable(const OAuthPluginBridge::Done& done) {
    return platform::android::MakeRunnable([done] { done->store(true); });
}

// A failed call and an answer of another type both read as no text.
std::optional<std::string> TextOf(const std::optional<platform::android::JavaValue>& value) {
    const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

}  // namespace

// True says that the plug-in took the call; the flag tells later that it answered, and
// IsInitialized whether it worked.
bool OAuthPluginBridge::InitializeSDK(const OAuthConfiguration& c, const Done& done) {
    return Call("InitializeSDK", c.OpenIdUrl, c.WebClientId, c.RedirectUrl, c.Scopes, Runnable(done)).has_value();
}

// A failed call or an answer that is not a boolean counts as not initialised.
bool OAuthPluginBridge::IsInitialized() {
    const std::optional<platform::android::JavaValue> answer = Call("IsInitialized");
    const bool* initialized = answer ? std::get_if<bool>(&*answer) : nullptr;
    return initialized && *initialized;
}

// These three hand over nothing but the callback: the plug-in works on the state it holds itself,
// and the outcome has to be fetched with GetAuthorizationObject afterwards.
bool OAuthPluginBridge::PerformAuthentication(const Done& done) { return Call("PerformAuthentication", Runnable(done)).has_value(); }
bool OAuthPluginBridge::PerformTokenExchange(const Done& done) { return Call("PerformTokenExchange", Runnable(done)).has_value(); }
bool OAuthPluginBridge::PerformTokenRefresh(const Done& done) { return Call("PerformTokenRefresh", Runnable(done)).has_value(); }
std::optional<std::string> OAuthPluginBridge::GetAuthorizationObject() { return TextOf(Call("GetAuthorizationObject")); }
std::optional<std::string> OAuthPluginBridge::GetUserInformation() { return TextOf(Call("GetUserInformation")); }

// No state is sent as an explicit null instead of skipping the call, so that a deletion reaches
// the plug-in too. Text and null have different types, hence the two calls.
void OAuthPluginBridge::SetAuthorizationObject(const std::optional<std::string>& json) {
    if (json) Call("SetAuthorizationObject", *json);
    else Call("SetAuthorizationObject", nullptr);
}

// ---- the service ----

Fibers::Coroutine OAuthService::WaitFor(OAuthPluginBridge::Done done, bool called, bool limited) {
    // Reset at each wait, so that LastStepTimedOut speaks of the latest step alone. A call that
    // never reached the plug-in ends at once and does not count as a time-out.
    timedOut = false;
    if (!called) co_return;
    const std::int64_t deadline =
        runtime::util::DeviceClock::Current().UtcNowTicks() + static_cast<std::int64_t>(kCallbackTimeoutSeconds * engine::kTicksPerSecond);
    // The plug-in answers on a thread of its own: its answer is looked for from the next step on,
    // so the sign-in takes the same frames however fast that thread runs.
    while (true) {
        co_yield nullptr;
        // The answer is looked at before the clock, so one that has arrived by the step in which
        // the deadline passes still counts.
        if (done->load()) co_return;
        if (limited && runtime::util::DeviceClock::Current().UtcNowTicks() >= deadline) {
            timedOut = true;
            co_return;
        }
    }
}

// The configuration is taken by value, so the coroutine has its own copy while it is suspended.
// The end of the wait does not mean success; callers ask IsInitialized.
Fibers::Coroutine OAuthService::Initialize(OAuthConfiguration configuration) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    const bool called = bridge->InitializeSDK(configuration, done);
    co_yield WaitFor(done, called, true);
}

// The only step without a time limit: it waits on the person, who may take any time. If the call
// went through, it ends only with the plug-in's callback.
Fibers::Coroutine OAuthService::Authenticate() {
    auto done = std::make_shared<std::atomic<bool>>(false);
    const bool called = bridge->PerformAuthentication(done);
    co_yield WaitFor(done, called, false);
}

// The wait is limited, so LastStepTimedOut has to be asked before the stored state is judged; the
// same holds for RefreshToken.
Fibers::Coroutine OAuthService::ExchangeToken() {
    auto done = std::make_shared<std::atomic<bool>>(false);
    const bool called = bridge->PerformTokenExchange(done);
    co_yield WaitFor(done, called, true);
}

Fibers::Coroutine OAuthService::RefreshToken() {
    auto done = std::make_shared<std::atomic<bool>>(false);
    const bool called = bridge->PerformTokenRefresh(done);
    co_yield WaitFor(done, called, true);
}

// Like the queries below, this reads the stored copy and sees a step's outcome only after
// UpdateFromNative.
bool OAuthService::IsAuthenticationSuccessful() {
    const auto& state = storage->GetAuthenticationObject();
    return state && state->HasAuthorizationResponse();
}

std::optional<std::string> OAuthService::GetAuthenticationError() {
    const auto& state = storage->GetAuthenticationObject();
    return state ? state->AuthorizationError() : std::nullopt;
}

// A token response from an earlier step or an earlier run counts as well. RefreshLogin uses this
// to learn whether there is anything to refresh; TokenExchangeResult has to look at the error code
// besides.
bool OAuthService::IsTokenExchangeSuccessful() {
    const auto& state = storage->GetAuthenticationObject();
    return state && state->HasTokenResponse();
}

// As long as a token response is held no error is given, even if the state carries one;
// GetAuthenticationError gives it regardless.
std::optional<std::string> OAuthService::GetTokenExchangeError() {
    const auto& state = storage->GetAuthenticationObject();
    if (!state || state->HasTokenResponse()) return std::nullopt;
    return state->AuthorizationError();
}

int OAuthService::GetAuthorizationErrorCode() {
    const auto& state = storage->GetAuthenticationObject();
    return state ? state->AuthorizationErrorCode() : -1;
}

// Without a stored state the plug-in keeps what it has; clearing it is left to Delete.
void OAuthService::PushToNative() {
    const auto& state = storage->GetAuthenticationObject();
    if (state) bridge->SetAuthorizationObject(state->Encode());
}

// The plug-in's answer replaces the stored state as a whole and is saved at once. No text, or text
// that does not decode, removes the stored state.
void OAuthService::UpdateFromNative() {
    const std::optional<std::string> text = bridge->GetAuthorizationObject();
    storage->SetAuthenticationObject(text ? AuthenticationState::Decode(*text) : std::nullopt);
}

// Both copies must go: if the plug-in kept its state, the next UpdateFromNative would bring the
// deleted sign-in back.
void OAuthService::Delete() {
    storage->SetAuthenticationObject(std::nullopt);
    bridge->SetAuthorizationObject(std::nullopt);
}

// Null means that the plug-in gave no readable JSON object. A user with missing fields is still a
// user, so callers test the pointer and not the fields. The id token lands in AccessToken, and
// PictureUrl is left unset.
GoogleUserPtr OAuthService::GetUserInformation() {
    const std::optional<std::string> text = bridge->GetUserInformation();
    const JSON::HashtablePtr information = text ? JSON::MiniJsonExtensions::hashtableFromJson(*text) : nullptr;
    if (!information) return nullptr;
    auto user = std::make_shared<GoogleUser>();
    user->Id = JSON::OptionalText(*information, "subject");
    user->Email = JSON::OptionalText(*information, "email");
    user->AccessToken = JSON::OptionalText(*information, "id_token");
    user->DisplayName = JSON::OptionalText(*information, "name");
    user->FirstName = JSON::OptionalText(*information, "given_name");
    user->LastName = JSON::OptionalText(*information, "family_name");
    return user;
}

// ---- the sign-in ----

void OAuthSignin::Initialize() {
    // The push has to come before the fiber starts, because EnsureInitialized ends by overwriting
    // the stored state with the plug-in's; without it, the sign-in of the previous run could be
    // lost there.
    if (oAuthService->HasOAuthData()) oAuthService->PushToNative();
    initializeFiber->Start(EnsureInitialized());
}

// Run at start and again by each Login and RefreshLogin, so an initialisation that failed is tried
// anew when the sign-in is next needed. It reports nothing itself; callers ask IsInitialized
// afterwards.
Fibers::Coroutine OAuthSignin::EnsureInitialized() {
    if (oAuthService->IsInitialized()) co_return;
    Info("Initializing SDK...");
    // Named before the yield: g++ 12 destroys a temporary argument of a yielded coroutine twice.
    const OAuthConfiguration configuration{data.OpenIdUrl, data.WebClientId, RedirectUrlFor(data.WebClientId), data.Scopes};
    co_yield oAuthService->Initialize(configuration);
    if (oAuthService->IsInitialized()) {
        Info("Sdk initialization completed");
        // Pulled only after success, so a failed initialisation leaves the stored state as it was.
        oAuthService->UpdateFromNative();
    } else {
        Info("Sdk initialization failed");
    }
}

// Judges the step that has just been pulled, for login and refresh alike. The order is time-out,
// revoked grant, other error, success. A time-out or another error leaves RefreshState at Unknown,
// so a lost connection does not read as a revoked grant.
std::shared_ptr<GS::RefreshResult> OAuthSignin::TokenExchangeResult(const char* timeoutError) {
    auto result = std::make_shared<GS::RefreshResult>();
    result->GoogleUser = oAuthService->GetUserInformation();
    // After a time-out the state still describes an earlier step, so neither its error code nor
    // its token response is consulted.
    if (oAuthService->LastStepTimedOut()) {
        result->Error = timeoutError;
        return result;
    }
    const int code = oAuthService->GetAuthorizationErrorCode();
    // Held may be true through an older token response. If a refresh then fails with a code other
    // than the invalid grant, Success is first set to true here and taken back below.
    const bool held = oAuthService->IsTokenExchangeSuccessful();
    result->Success = held;
    result->Error = oAuthService->GetTokenExchangeError();
    if (code == static_cast<int>(AuthorizationErrorCode::TOKEN_INVALID_GRANT)) {
        result->RefreshState = GS::RefreshResult::State::Revoked;
    } else if (code != static_cast<int>(AuthorizationErrorCode::NONE)) {
        // A step that failed is judged by its own error, not by a token response an earlier one left.
        result->Success = false;
        result->Error = oAuthService->GetAuthenticationError();
    } else if (held) {
        result->RefreshState = GS::RefreshResult::State::Refreshed;
    }
    return result;
}

// Runs initialisation, authentication and token exchange in that order and stops at the first that
// fails. Each of the latter two is followed by a pull, without which the tests would judge the
// state from before the step.
Fibers::Coroutine OAuthSignin::Login(Fibers::EnumeratorResult<std::shared_ptr<GS::LoginResult>> result) {
    co_yield EnsureInitialized();
    if (!oAuthService->IsInitialized()) {
        auto failed = std::make_shared<GS::LoginResult>();
        failed->Error = "Failed initializing SDK";
        result.Set(failed);
        co_return;
    }
    Info("Starting Authentication...");
    co_yield oAuthService->Authenticate();
    oAuthService->UpdateFromNative();
    const bool authenticated = oAuthService->IsAuthenticationSuccessful();
    const std::optional<std::string> authenticationError = oAuthService->GetAuthenticationError();
    if (authenticated) Info("Authentication success");
    else Info("Authentication failed: " + authenticationError.value_or("Google User is null"));
    // Without an authorization response there is no code to exchange. The error may be empty here;
    // the substitute text above goes to the log alone.
    if (!authenticated) {
        auto failed = std::make_shared<GS::LoginResult>();
        failed->Error = authenticationError;
        result.Set(failed);
        co_return;
    }
    Info("Starting Token Exchange...");
    co_yield oAuthService->ExchangeToken();
    oAuthService->UpdateFromNative();
    std::shared_ptr<GS::RefreshResult> exchanged = TokenExchangeResult("Token exchange timed out");
    if (exchanged->Success && !exchanged->GoogleUser) {
        // The token exchange alone does not sign anybody in.
        exchanged->Success = false;
        exchanged->Error = "Google User is null";
    }
    if (exchanged->Success) Info("Token exchange success");
    else Info("Token exchange failed: " + exchanged->Error.value_or(""));
    // The refresh result is handed on as the login result it derives from, so its RefreshState is
    // not visible through the holder's type.
    result.Set(exchanged);
}

// The options make no difference here: both copies of the state are deleted and success is
// reported, without waiting for the plug-in.
Fibers::Coroutine OAuthSignin::Logout(ExternalAccountsSynchronization::LogoutOptions,
                                      Fibers::EnumeratorResult<std::shared_ptr<GS::LogoutResult>> result) {
    oAuthService->Delete();
    auto done = std::make_shared<GS::LogoutResult>();
    done->Success = true;
    result.Set(done);
    co_return;
}

Fibers::Coroutine OAuthSignin::RefreshLogin(Fibers::EnumeratorResult<std::shared_ptr<GS::RefreshResult>> result) {
    co_yield EnsureInitialized();
    // Without a held token response there is nothing to refresh. The state stays Unknown, so the
    // account is not told that its grant is gone.
    if (!oAuthService->IsInitialized() || !oAuthService->IsTokenExchangeSuccessful()) {
        auto unknown = std::make_shared<GS::RefreshResult>();
        unknown->Error = "No refresh token";
        result.Set(unknown);
        co_return;
    }
    Info("Starting Token Refresh...");
    co_yield oAuthService->RefreshToken();
    oAuthService->UpdateFromNative();
    std::shared_ptr<GS::RefreshResult> refreshed = TokenExchangeResult("Token refresh timed out");
    if (refreshed->Success) Info("Token refresh success");
    else Info("Token refresh failed: " + refreshed->Error.value_or(""));
    result.Set(refreshed);
}

// Builds the chain from the bridge up to the sign-in. A caller may pass its own protected storage;
// with none, the store beside the preferences is used.
std::shared_ptr<OAuthSignin> OAuthSigninFactory::Create(const GoogleSigninSetupData& setupData,
                                                        std::shared_ptr<platform::IProtectedStorage> protectedStorage) {
    auto bridge = std::make_shared<OAuthPluginBridge>();
    auto text = std::make_shared<VantrelPrefs::SignedPrefString>(AuthenticationStorage::DOMAIN_NAMESPACE, AuthenticationStorage::AUTHENTICATION_STORAGE);
    auto storage = std::make_shared<AuthenticationStorage>(
        std::make_shared<VantrelPrefs::LocalStorageJSONObject<AuthenticationStorageDTO>>(std::move(text)),
        protectedStorage ? std::move(protectedStorage) : platform::ProtectedStorageBesidePrefs());
    auto signin = std::make_shared<OAuthSignin>(setupData, std::make_shared<OAuthService>(std::move(bridge), std::move(storage)),
                                                std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update));
    // A kept state is pushed to the plug-in before Create returns, while the initialisation goes
    // on in the fiber. A caller need not wait for it, since Login and RefreshLogin check it
    // themselves.
    signin->Initialize();
    return signin;
}

}  // namespace VantrelModules::GoogleSignin

using VantrelModules::GoogleSignin::AuthenticationState;
using VantrelModules::GoogleSignin::AuthenticationStorageDTO;
namespace JSON = VantrelModules::JSON;

// The argument is ignored on purpose, so each save also clears a state that the entry still held.
// On the next load the entry then decodes without a state, which sends AuthenticationStorage to
// the protected copy.
std::string VantrelModules::VantrelPrefs::JsonObjectCodec<AuthenticationStorageDTO>::Encode(const AuthenticationStorageDTO&) {
    // The state itself lives in protected storage.
    return JsonObjectCodec<JSON::HashtablePtr>::Encode(JSON::Hashtable::Make());
}

// An unreadable entry gives nothing, while a readable one without "authenticationState" gives a
// record whose state is empty.
std::optional<AuthenticationStorageDTO> VantrelModules::VantrelPrefs::JsonObjectCodec<AuthenticationStorageDTO>::Decode(const std::string& text) {
    const std::optional<JSON::HashtablePtr> decoded = JsonObjectCodec<JSON::HashtablePtr>::Decode(text);
    const JSON::HashtablePtr table = decoded ? *decoded : nullptr;
    if (!table) return std::nullopt;
    AuthenticationStorageDTO record;
    // A state found inside the entry is encoded again and sent through
    // AuthenticationState::Decode, so that it passes the same whitelist as text from the plug-in.
    if (const JSON::HashtablePtr kept = table->getHashtable("authenticationState"))
        record.AuthenticationState = AuthenticationState::Decode(JSON::MiniJSON::jsonEncode(JSON::JsonValue(kept)));
    return record;
}
