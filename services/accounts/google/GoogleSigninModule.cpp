/*
 * Builds the game's Google sign-in for composition: the system builder reads the client id, joins
 * it with fixed scopes and issuer, and offers the OAuth sign-in as a field of its system. Beside
 * that stand two other implementations of the same contract. One translates the outcomes of a
 * sign-in service into the account system's results and keeps a revoked grant apart from failures
 * that say nothing about the grant. The other fails every call with a fixed text. Each operation
 * is a coroutine that puts its result in the given holder before it ends.
 */
#include "services/accounts/google/GoogleSigninModule.h"

#include <stdexcept>

#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/storage/Resources.h"
#include "runtime/json/MiniJSON.h"
#include "services/accounts/google/OAuthSignin.h"

namespace VantrelModules::GoogleSignin {

namespace GS = GoogleSynchronization;
using VantrelLogging::Log;

// The same name serves twice, as the resource to load and as the key inside its JSON object. Text
// that yields no table, a missing key and a value that is not text all end in the second
// exception; an empty text passes as an id.
std::string WebClientId::Get() {
    const std::optional<engine::TextAsset> asset = engine::Resources::LoadText(WEB_CLIENT_ID_RESOURCE_NAME);
    if (!asset) throw std::runtime_error(std::string("Missing the text resource ") + WEB_CLIENT_ID_RESOURCE_NAME);
    const JSON::HashtablePtr table = JSON::MiniJsonExtensions::hashtableFromJson(asset->text);
    const JSON::JsonValue* entry = table ? table->find(WEB_CLIENT_ID_RESOURCE_NAME) : nullptr;
    const std::string* id = entry ? entry->tryString() : nullptr;
    if (!id) throw std::runtime_error(std::string("The text resource ") + WEB_CLIENT_ID_RESOURCE_NAME + " holds no client id");
    return *id;
}

namespace Services {

// The names are shifted by one because the codes start at -1: code 4 reads names[5],
// "InvalidAccount". A code outside -1 to 9 comes back as its digits, so 12 gives "12".
std::string StatusName(int code) {
    static const char* const names[] = {"SuccessCache", "Success", "ApiNotConnected", "Canceled", "Interrupted", "InvalidAccount",
                                        "Timeout", "DeveloperError", "InternalError", "NetworkError", "Error"};
    // Eleven names for the codes -1 to 9, hence the value of Error plus two; adding or dropping a
    // name without moving Error stops the build.
    static_assert(std::size(names) == static_cast<int>(StatusCode::Error) + 2);
    return code >= -1 && code <= static_cast<int>(StatusCode::Error) ? names[code + 1] : std::to_string(code);
}

}  // namespace Services

namespace {

// The id token goes into AccessToken, where the account looks for it. PictureUrl stays unset,
// because the service's user has no such field.
GoogleUserPtr Convert(const Services::GoogleSignInUser& user) {
    auto converted = std::make_shared<GoogleUser>();
    converted->Id = user.UserId;
    converted->Email = user.Email;
    converted->AccessToken = user.IdToken;
    converted->DisplayName = user.DisplayName;
    converted->FirstName = user.GivenName;
    converted->LastName = user.FamilyName;
    return converted;
}

void ModuleInfo(std::string message) {
    Log::Info(LogCategory, [message = std::move(message)] { return message; });
}

}  // namespace

GoogleSignin::GoogleSignin(const GoogleSigninSetupData& data, std::shared_ptr<Services::IGoogleSigninService> service)
    : googleSigninService(std::move(service)) {
    // The three flags ask for the email, the id token and the profile, in that order; Convert
    // later copies what they bring.
    googleSigninService->SetConfiguration(Services::GoogleSignInConfiguration{data.WebClientId, true, true, true});
}

Fibers::Coroutine GoogleSignin::Login(Fibers::EnumeratorResult<std::shared_ptr<GS::LoginResult>> result) {
    ModuleInfo("Login started...");
    Fibers::EnumeratorResult<Services::LoginResult> login;
    co_yield googleSigninService->Login(login);
    const Services::LoginResult& outcome = login.value();
    auto converted = std::make_shared<GS::LoginResult>();
    // Cancelled is tested before Faulted, so an outcome with both set is reported as "cancelled".
    if (outcome.Cancelled) {
        converted->Error = "cancelled";
        ModuleInfo("Login Cancelled by user");
    } else if (outcome.Faulted) {
        if (outcome.ErrorStatus == "Unknown") ModuleInfo("Login Error - Got Unexpected Exception:" + outcome.ErrorMessage);
        else ModuleInfo("Login Error - StatusCode: \"" + outcome.ErrorStatus + "\" Message:\"" + outcome.ErrorMessage + "\"");
        converted->Error = outcome.ErrorMessage;
    } else {
        ModuleInfo("Login succeeded");
        // An outcome that is neither cancelled nor faulted may still hold no user: Success then
        // stays false and Error stays empty.
        converted->Success = outcome.Result != nullptr;
        if (outcome.Result) converted->GoogleUser = Convert(*outcome.Result);
    }
    result.Set(converted);
}

Fibers::Coroutine GoogleSignin::Logout(ExternalAccountsSynchronization::LogoutOptions options,
                                       Fibers::EnumeratorResult<std::shared_ptr<GS::LogoutResult>> result) {
    // Disconnect comes on top of the ordinary logout, when the options ask for it. Neither call
    // returns anything, so the logout reports success once both have returned.
    if (options.LogoutEverywhere) googleSigninService->Disconnect();
    googleSigninService->Logout();
    auto done = std::make_shared<GS::LogoutResult>();
    done->Success = true;
    result.Set(done);
    // With no co_yield in the body, this statement is what makes the function a coroutine; the
    // null sign-in's methods need theirs for the same reason.
    co_return;
}

Fibers::Coroutine GoogleSignin::RefreshLogin(Fibers::EnumeratorResult<std::shared_ptr<GS::RefreshResult>> result) {
    Fibers::EnumeratorResult<Services::RefreshResult> refresh;
    co_yield googleSigninService->Refresh(refresh);
    const Services::RefreshResult& outcome = refresh.value();
    auto converted = std::make_shared<GS::RefreshResult>();
    if (!outcome.Faulted) {
        // A silent sign-in that ends with nobody tells nothing.
        converted->Success = outcome.Result != nullptr;
        if (outcome.Result) {
            converted->GoogleUser = Convert(*outcome.Result);
            converted->RefreshState = GS::RefreshResult::State::Refreshed;
        }
        result.Set(converted);
        co_return;
    }
    // Code 8 with the message "offline" gives "NetworkError offline"; without a code the message
    // stands alone.
    const std::string statusAndMessage =
        outcome.ErrorStatus ? Services::StatusName(*outcome.ErrorStatus) + " " + outcome.ErrorMessage : outcome.ErrorMessage;
    using Services::StatusCode;
    // The missing code is tested first because the branches below dereference it.
    if (!outcome.ErrorStatus) {
        ModuleInfo("Login Error - Got Unexpected Exception:" + outcome.ErrorMessage);
        converted->Error = outcome.ErrorMessage;
    } else if (*outcome.ErrorStatus == static_cast<int>(StatusCode::InvalidAccount)) {
        ModuleInfo("Login Error - Invalid Account");
        converted->Error = "invalid_grant";
        // Only this failure says that the grant is gone. The others leave the state Unknown, on
        // which the account is to change nothing.
        converted->RefreshState = GS::RefreshResult::State::Revoked;
    } else if (*outcome.ErrorStatus == static_cast<int>(StatusCode::Timeout) ||
               *outcome.ErrorStatus == static_cast<int>(StatusCode::NetworkError)) {
        ModuleInfo("Login Error - Network error");
        converted->Error = statusAndMessage;
    } else if (*outcome.ErrorStatus == static_cast<int>(StatusCode::Error)) {
        ModuleInfo("Login Error - StatusCode: \"" + Services::StatusName(*outcome.ErrorStatus) + "\" Message:\"" + outcome.ErrorMessage + "\"");
        converted->Error = statusAndMessage;
    }
    result.Set(converted);
}

Fibers::Coroutine NullSignin::Login(Fibers::EnumeratorResult<std::shared_ptr<GS::LoginResult>> result) {
    auto failed = std::make_shared<GS::LoginResult>();
    failed->Error = kNotSupported;
    result.Set(failed);
    co_return;
}

Fibers::Coroutine NullSignin::Logout(ExternalAccountsSynchronization::LogoutOptions,
                                     Fibers::EnumeratorResult<std::shared_ptr<GS::LogoutResult>> result) {
    auto failed = std::make_shared<GS::LogoutResult>();
    failed->Error = kNotSupported;
    result.Set(failed);
    co_return;
}

// RefreshState keeps its default Unknown, so a platform without a sign-in does not read as one
// whose grant was revoked.
Fibers::Coroutine NullSignin::RefreshLogin(Fibers::EnumeratorResult<std::shared_ptr<GS::RefreshResult>> result) {
    auto failed = std::make_shared<GS::RefreshResult>();
    failed->Error = kNotSupported;
    result.Set(failed);
    co_return;
}

std::shared_ptr<IGoogleSignin> GoogleSigninFactory::Create(const GoogleSigninSetupData& setupData) {
    return OAuthSigninFactory::Create(setupData);
}

// The service comes from the caller, and the sign-in shares its ownership; its configuration is
// set during construction, before a login can be asked for.
std::shared_ptr<IGoogleSignin> GoogleSigninSdkFactory::Create(const GoogleSigninSetupData& setupData,
                                                              std::shared_ptr<Services::IGoogleSigninService> service) {
    return std::make_shared<GoogleSignin>(setupData, std::move(service));
}

GoogleSigninSetupData GoogleSigninSystemBuilder::SetupData() { return GoogleSigninSetupData{WebClientId::Get(), SCOPES, GOOGLE_OPENID}; }

// The client id is read before the factory runs, so its exception leaves here with no sign-in
// built. Each call makes a new sign-in, which has already begun its initialisation when the system
// is returned.
std::shared_ptr<Foundation::ISystem> GoogleSigninSystemBuilder::Build() {
    auto system = std::make_shared<GoogleSigninSystem>();
    system->googleSignin = GoogleSigninFactory::Create(SetupData());
    return system;
}

// The sign-in is registered by its interface, which is also the type the account's builder asks
// for, so the concrete class can change without touching that builder.
void GoogleSigninSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Interface<IGoogleSignin>(IGoogleSignin::QualifiedName);
    registry.Class<GoogleSigninSystem>().Implements<Foundation::ISystem>().Field("googleSignin", &GoogleSigninSystem::googleSignin);
    Foundation::RegisterSystemBuilder<GoogleSigninSystemBuilder>(registry).Constructor<>();
}

}  // namespace VantrelModules::GoogleSignin

#include "services/accounts/google/GoogleExternalAccount.h"

namespace VantrelModules::GoogleSynchronization {

void RegisterAccountsGoogleTypes(core::reflection::Registry& registry) {
    GoogleSignin::GoogleSigninSystemBuilder::Describe(registry);
    GoogleSynchronizationSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::GoogleSynchronization
