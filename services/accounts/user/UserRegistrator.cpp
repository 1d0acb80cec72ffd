/*
 * Registers the signed-in external user with the service and turns the answer into the stored
 * cloud user. Synchronize, which skips needless requests, and CreateOrUpdateUser, which does not,
 * both go through RunRequest: it sends the request, waits for the answer and packs user data, hash
 * and state into one outcome. OnNewData writes a successful outcome into the state handler and
 * raises an event. The hash stored there is what the next Synchronize compares with. The last two
 * classes read the stored user to supply the secret and the id that requests carry.
 */
#include "services/accounts/user/UserRegistrator.h"

#include "core/logging/Log.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "engine/encoding/Hashes.h"

namespace VantrelModules::UserSynchronization {

using VantrelCloud::RequestManagement::ReturnCode;
using VantrelLogging::Log;
using namespace UserRegistration;

namespace {

CloudUserPtr UserFrom(const Api::CloudUserDTO& dto) {
    auto user = std::make_shared<CloudUser>();
    user->CloudId = dto.Id;
    user->ExternalId = dto.ExternalId;
    user->AccountType = dto.AccountType;
    user->DisplayName = dto.DisplayName;
    user->AuthSecret = dto.AuthSecret;
    user->PushEnabled = dto.PushEnabled;
    return user;
}

// A migration conflict keeps its own state, so a caller can tell it from an ordinary failure; a
// code not listed here, a refused token among them, becomes Failed.
ResultState StateOf(ReturnCode code) {
    switch (code) {
        case ReturnCode::NoError: return ResultState::Success;
        case ReturnCode::NoErrorAlreadyLatestVersion: return ResultState::AlreadyUpToDate;
        case ReturnCode::ExternalIDMigrationConflict: return ResultState::MigrationBlocked;
        default: return ResultState::Failed;
    }
}

std::shared_ptr<SynchronizationResult> Failed() {
    auto outcome = std::make_shared<SynchronizationResult>();
    outcome->ResultState = ResultState::Failed;
    return outcome;
}

}  // namespace

std::shared_ptr<Api::UserInformationDTO> UserInfoBuilder::BuildUserInfo() {
    // A null return means "nobody to register": Synchronize then ends quietly, while RunRequest
    // logs an error and reports Failed.
    if (!repository->IsSessionValid() || !repository->HasValidUser()) return nullptr;
    const std::shared_ptr<ExternalAccountsSynchronization::ExternalUser> user = repository->GetUser();
    if (!user) return nullptr;
    auto info = std::make_shared<Api::UserInformationDTO>();
    info->AccessToken = user->AccessToken;
    info->ExternalId = user->Id;
    std::vector<std::string> friendIds;
    for (const ExternalAccountsSynchronization::ExternalUser& friendUser : repository->GetFriendsUsers()) {
        // Friends without an id are skipped. With no friends left the list is present but empty,
        // not absent.
        if (friendUser.Id) friendIds.push_back(*friendUser.Id);
    }
    info->FriendIds = std::move(friendIds);
    info->DisplayName = user->DisplayName;
    info->AccountType = user->AccountType;
    return info;
}

// Absent fields count as empty text. Friend ids go in as listed, so the same friends in another
// order give another hash and a new registration. MigrateFromExternalId is left out, so a
// migrating request and a later plain one for the same user data hash alike.
std::string UserInfoHashBuilder::BuildHash(const Api::UserInformationDTO& info) {
    std::string text = info.ExternalId.value_or("") + info.AccessToken.value_or("");
    if (info.FriendIds) {
        for (const std::string& id : *info.FriendIds) text += id;
    }
    text += info.DisplayName.value_or("");
    return engine::Hashes::Sha1Hex(text);
}

void UserRegistrator::Describe(core::reflection::Registry& registry) {
    registry.Class<UserRegistrator>().Implements<IUserRegistrator>().Implements<IUserEvents>();
}

Fibers::Coroutine UserRegistrator::Synchronize(Fibers::EnumeratorResult<std::shared_ptr<SynchronizationResult>> result) {
    const std::shared_ptr<CloudSynchronization::ICloudSynchronizer> synchronizer = cloudSynchronizer.lock();
    // The pointer is weak: if the synchronizer is already gone, this check is passed over and the
    // registration goes on.
    if (synchronizer && !synchronizer->IsSynchronizationEnabledForUserAuthenticatedSynchronisers()) co_return;
    const std::shared_ptr<Api::UserInformationDTO> info = userInfoBuilder->BuildUserInfo();
    if (!info) co_return;
    // A matching hash alone is not enough. Without a cached user there is nothing to keep, so the
    // request is sent even if the hash is unchanged.
    if (stateHandler->GetCachedUser() && stateHandler->GetUserHash() == hashBuilder->BuildHash(*info)) co_return;
    Fibers::EnumeratorResult<std::shared_ptr<SynchronizationResult>> outcome;
    co_yield RunRequest(false, outcome);
    // Nothing is stored here; the outcome carries the user data and hash that OnNewData needs.
    if (outcome.value() && outcome.value()->ResultState == ResultState::Success) result.Set(outcome.value());
}

Fibers::Coroutine UserRegistrator::CreateOrUpdateUser(CreateOrUpdateUserOptions options,
                                                      Fibers::EnumeratorResult<std::shared_ptr<SynchronizeResult>> result) {
    Fibers::EnumeratorResult<std::shared_ptr<SynchronizationResult>> outcome;
    co_yield RunRequest(options.DoMigrate, outcome);
    // A missing outcome is reported as Failed, so the caller gets a state in either case.
    const ResultState state = outcome.value() ? outcome.value()->ResultState : ResultState::Failed;
    result.Set(std::make_shared<SynchronizeResult>(SynchronizeResult{state}));
    if (state == ResultState::Success) OnNewData(outcome.value());
}

Fibers::Coroutine UserRegistrator::RunRequest(bool doMigrate, Fibers::EnumeratorResult<std::shared_ptr<SynchronizationResult>> result) {
    const std::shared_ptr<Api::UserInformationDTO> info = userInfoBuilder->BuildUserInfo();
    if (!info) {
        // Callers register only with a signed-in external user; with none there is nobody to send.
        Log::Error(LogCategory, [] { return std::string("Can not create or update the cloud user without a signed-in external user"); });
        result.Set(Failed());
        co_return;
    }
    if (doMigrate) {
        const CloudUserPtr stored = stateHandler->GetCachedUser();
        // The first migration remembers the stored user's external id; later attempts keep it
        // until a success replaces it in OnNewData. Example: with "a" stored and "b" now signed
        // in, the request carries ExternalId "b" and MigrateFromExternalId "a", and a retry after
        // a failure still names "a".
        if (!stateHandler->GetPreviousExternalId() && stored) stateHandler->SetPreviousExternalId(stored->ExternalId);
        info->MigrateFromExternalId = stateHandler->GetPreviousExternalId();
    }
    auto parameters = std::make_shared<Api::CreateOrUpdateUserParameters>();
    parameters->User = info;
    Api::CloudRequestFor<Api::CreateOrUpdateUserResult> request =
        requestFactory->CreateCreateOrUpdateUserRequest(parameters, VantrelCloud::RequestManagement::RequestPriority::Default);
    co_yield request->Execute();
    const auto response = request->GetResponse();
    if (!response) {
        result.Set(Failed());
        co_return;
    }
    if (!response->WasSuccessful()) {
        // The event may carry null when no user is stored. The flow then goes on, and StateOf
        // turns this code into Failed.
        if (response->GetReturnCode() == ReturnCode::InvalidFacebookAccessToken) userExpired(stateHandler->GetCachedUser());
        Log::Error(LogCategory, [&] { return response->GetErrorInfo(); });
    }
    auto outcome = std::make_shared<SynchronizationResult>();
    outcome->UserData = response->GetResult() ? *response->GetResult() : nullptr;
    // Hashes the same object that was sent, not a newly built one, so the stored hash describes
    // what the service received even if the external account changed during the wait.
    outcome->UserHash = hashBuilder->BuildHash(*info);
    outcome->ResultState = StateOf(response->GetReturnCode());
    // A success without a user id would store a signed-in user whose requests the service can never
    // accept: it counts as a failure and nothing is stored.
    if (outcome->ResultState == ResultState::Success) {
        const bool hasId = outcome->UserData && outcome->UserData->User && outcome->UserData->User->Id &&
                           !outcome->UserData->User->Id->empty();
        if (!hasId) {
            Log::Error(LogCategory, [] { return std::string("The service registered the cloud user without an id"); });
            outcome->ResultState = ResultState::Failed;
        }
    }
    result.Set(outcome);
}

void UserRegistrator::OnNewData(std::shared_ptr<SynchronizationResult> data) {
    if (!data || data->ResultState != ResultState::Success || !data->UserData || !data->UserData->User) return;
    const Api::CloudUserDTO& answered = *data->UserData->User;
    // Must be read before SetCachedUser replaces it, or the comparison of ids below would find the
    // new user equal to itself.
    const CloudUserPtr previous = stateHandler->GetCachedUser();
    stateHandler->SetCachedUser(UserFrom(answered));
    stateHandler->SetUserHash(data->UserHash);
    stateHandler->SetPreviousExternalId(answered.ExternalId);
    // Raised after all three values are stored, so a handler that reads the state sees the new
    // user. Example: stored id "1" and answered id "1" raise userUpdated; answered id "2", or no
    // stored user, raises userChanged.
    if (!previous || previous->CloudId != answered.Id) userChanged(UserFrom(answered));
    else userUpdated(UserFrom(answered));
}

// A stored user with an absent or empty secret counts as unavailable, which matches GetSecretPart
// returning an empty string in those cases.
bool UserAuthenticationProvider::IsAvailable() {
    const CloudUserPtr user = userCache->GetUser();
    return user && user->AuthSecret && !user->AuthSecret->empty();
}

std::string UserAuthenticationProvider::GetSecretPart() {
    const CloudUserPtr user = userCache->GetUser();
    return user ? user->AuthSecret.value_or(std::string()) : std::string();
}

std::string ContextUserIdDecorator::GetKey() { return userCache->HasValidUser() ? kKey : std::string(); }

std::string ContextUserIdDecorator::GetValue() {
    const CloudUserPtr user = userCache->GetUser();
    return user ? user->CloudId.value_or(std::string()) : std::string();
}

}  // namespace VantrelModules::UserSynchronization
