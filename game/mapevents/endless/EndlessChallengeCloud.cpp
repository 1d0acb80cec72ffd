/*
 * Sends the endless challenge's join, status and score requests to the cloud and copies the
 * answers into a response object the caller owns jointly. Each routine builds a body with the
 * feature id, yields until the request has run and only then touches the response, so callers read
 * it after the routine ends. Join and GetStatus share ReadStatus; SubmitScore reports nothing but
 * a failure code.
 */
#include "game/mapevents/endless/EndlessChallengeCloud.h"

#include <cmath>
#include <stdexcept>

#include "services/web/api/RequestFactory.h"

namespace VantrelModules::PuzzleGames::EndlessChallenge {

namespace Api = VantrelCloud::Api;
namespace JSON = VantrelModules::JSON;
using VantrelRequest::RequestPriority;

namespace {

// An entry's "maxRows"; 0 when the score or the number is missing.
std::int32_t MaxRows(const JSON::HashtablePtr& score) {
    if (!score) return 0;
    const JSON::JsonValue* rows = score->find("maxRows");
    // JSON numbers arrive as doubles, so the value is rounded rather than cut: 11.9999 gives 12. A
    // "maxRows" that is text counts as missing.
    return rows && rows->isNumber() ? static_cast<std::int32_t>(std::nearbyint(rows->asDouble())) : 0;
}

// A template because the list entries and the player's own entry are both converted here; a
// missing id or device becomes an empty string.
template <class EntryDTO>
Data::Entry EntryFromRecord(const EntryDTO& dto) {
    Data::Entry entry;
    entry.UserId = dto.Id.value_or("");
    entry.DeviceId = dto.Device.value_or("");
    entry.Score.MaxRows = MaxRows(dto.Score);
    return entry;
}

// Fills `response` from a finished join or status request. ReturnCode is written only on failure,
// and a failed or empty answer leaves the other fields as the caller set them.
void ReadStatus(const Api::CloudRequestFor<Api::GenericTournamentStatusResult>& request, EndlessChallengeResponse& response) {
    const auto answer = request->GetResponse();
    if (!answer || !answer->WasSuccessful()) {
        // Without any answer there is no code to pass on, so UnexpectedError stands in.
        response.ReturnCode = answer ? answer->GetReturnCode() : RM::ReturnCode::UnexpectedError;
        return;
    }
    const auto& result = answer->GetResult();
    if (!result || !*result) return;
    const Api::GenericTournamentStatusResult& status = **result;
    // Without competitors the response's lists stay untouched; with competitors whose lists are
    // absent they become empty vectors. Null elements are dropped, so three entries with one null
    // give two.
    if (status.Competitors) {
        std::vector<Data::Entry> entries;
        for (const auto& entry : status.Competitors->Entries.value_or(std::vector<std::shared_ptr<Api::GenericTournamentEntryDTO>>{}))
            if (entry) entries.push_back(EntryFromRecord(*entry));
        response.Entries = std::move(entries);
        std::vector<Data::CloudUser> users;
        for (const auto& user : status.Competitors->Users.value_or(std::vector<std::shared_ptr<Api::BasicCloudUserDTO>>{}))
            if (user) users.push_back(Data::CloudUser{user->Id.value_or(""), user->ExternalId, std::nullopt, user->DisplayName});
        response.Users = std::move(users);
    }
    response.FeatureId = status.FeatureId;
    // The player's own entry is set only when the answer has one.
    if (status.Entry) response.Entry = EntryFromRecord(*status.Entry);
}

}  // namespace

EndlessChallengeCloud::EndlessChallengeCloud(std::shared_ptr<Api::IRequestFactory> requestFactory, std::function<std::string()> featureId)
    : requestFactory_(std::move(requestFactory)), featureId_(std::move(featureId)) {
    // Checked once here, as every routine uses the factory without a test.
    if (!requestFactory_) throw std::invalid_argument("requestFactory");
}

Fibers::Coroutine EndlessChallengeCloud::Join(int farthestUnlockedLevelNumber, std::shared_ptr<EndlessChallengeResponse> response) {
    auto body = std::make_shared<Api::GenericTournamentJoinParameters>();
    body->FeatureId = FeatureId();
    // The player's progress travels as a free-form table: level 57 is sent as {"level": 57}.
    body->Joinparams = JSON::Hashtable::Make({{"level", farthestUnlockedLevelNumber}});
    auto request = requestFactory_->CreateGenericTournamentJoinRequest(body, RequestPriority::Interactive);
    co_yield request->Execute();
    // The routine's own shared pointer keeps the response alive across the wait; it must not be
    // null.
    ReadStatus(request, *response);
}

Fibers::Coroutine EndlessChallengeCloud::GetStatus(std::shared_ptr<EndlessChallengeResponse> response) {
    auto body = std::make_shared<Api::GenericTournamentIdParameters>();
    body->FeatureId = FeatureId();
    auto request = requestFactory_->CreateGenericTournamentStatusRequest(body, RequestPriority::Default);
    co_yield request->Execute();
    ReadStatus(request, *response);
}

Fibers::Coroutine EndlessChallengeCloud::SubmitScore(int highestRow, std::shared_ptr<EndlessChallengeResponse> response) {
    auto body = std::make_shared<Api::GenericTournamentSubmitParameters>();
    body->FeatureId = FeatureId();
    body->Score = JSON::Hashtable::Make({{"maxRows", highestRow}});
    auto request = requestFactory_->CreateGenericTournamentSubmitRequest(body, RequestPriority::Default);
    co_yield request->Execute();
    const auto answer = request->GetResponse();
    // Success leaves the response unchanged, so new standings need a GetStatus call.
    if (!answer || !answer->WasSuccessful()) response->ReturnCode = answer ? answer->GetReturnCode() : RM::ReturnCode::UnexpectedError;
}

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
