/*
 * Talks to the generic tournament web service on behalf of the star tournament. The factory
 * creates a request, Execute runs the Send of its concrete class, and Send builds a body, waits
 * for the web request and puts a response into a slot that Execute then keeps for GetResponse. The
 * helpers at the top turn the service's optional and nullable fields into plain values and turn a
 * failure into a return code, so callers get a response in both cases. Execute also reports an
 * unknown instance to analytics for the requests that ask for it.
 */
#include "game/tournaments/star/cloud/StarTournamentCloudRequests.h"

#include <cmath>
#include <stdexcept>

#include "core/fibers/StackTrace.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/tournaments/star/feature/Activation.h"
#include "services/analytics/events/ClientErrorEvent.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/web/api/RequestFactory.h"

namespace VantrelModules::StarTournament {

namespace Api = VantrelCloud::Api;
namespace JSON = VantrelModules::JSON;

namespace {

// Despite its wording this goes out for join, submit and status requests too, since they share the
// logging in Execute.
constexpr const char* kUnknownInstanceError = "StarTournamentPresentWithInvalidId";

// A score member as a whole number; 0 when it is missing or no number.
std::int32_t WholeNumber(const JSON::HashtablePtr& score, const char* key) {
    if (!score) return 0;
    const JSON::JsonValue value = score->get(key);
    // Rounds to the nearest whole number instead of cutting off: 2.6 gives 3. In the default
    // rounding mode a half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    return value.isNumber() ? static_cast<std::int32_t>(std::nearbyint(value.asDouble())) : 0;
}

template <class EntryDTO>
Entry EntryOf(const EntryDTO& dto) {
    // A missing id or device becomes an empty string, so an entry is kept even when the service
    // leaves them out.
    return Entry{dto.Id.value_or(""), dto.Device.value_or(""), StarTournamentScore{WholeNumber(dto.Score, "stars"), WholeNumber(dto.Score, "maxLevel")}};
}

// The group of an answer; a missing list is an empty one.
void FillGroup(StarTournamentResponse& response, const Api::Nested<Api::GenericTournamentCompetitorsDTO>& competitors) {
    if (!competitors) return;
    // Null elements are skipped, so the response can hold fewer entries than the service listed;
    // the order of the rest is kept.
    for (const auto& entry : competitors->Entries.value_or(std::vector<std::shared_ptr<Api::GenericTournamentEntryDTO>>{}))
        if (entry) response.Entries.push_back(EntryOf(*entry));
    for (const auto& user : competitors->Users.value_or(std::vector<std::shared_ptr<Api::BasicCloudUserDTO>>{})) {
        if (!user) continue;
        // The group lists basic users while the response holds full ones, so the three fields set
        // here are carried over and the rest of the copy keeps its defaults.
        Api::CloudUserDTO copy;
        copy.ExternalId = user->ExternalId;
        copy.Id = user->Id;
        copy.DisplayName = user->DisplayName;
        response.Users.push_back(std::move(copy));
    }
}

// The answer's result record; null for a failed request, whose return code goes to `failure`.
template <class R>
const R* ResultOf(const Api::CloudRequestFor<R>& request, std::shared_ptr<StarTournamentResponse>& failure) {
    const auto answer = request->GetResponse();
    if (answer && answer->WasSuccessful()) {
        const auto& result = answer->GetResult();
        // Stands in for a successful answer without a body. Callers take null to mean failure, so
        // success must yield a real pointer; the empty record then reads as no group and no id.
        // The pointer is not owned, and callers use it while they still hold the request.
        static const R empty;
        return result && *result ? result->get() : &empty;
    }
    // No answer at all counts as UnexpectedError. On success the return code is not touched, so
    // IsSuccessful() then sees the value the response was created with.
    failure->ReturnCode = answer ? answer->GetReturnCode() : RM::ReturnCode::UnexpectedError;
    return nullptr;
}

std::shared_ptr<StarTournamentResponse> StatusResponse(const Api::CloudRequestFor<Api::GenericTournamentStatusResult>& request) {
    auto response = std::make_shared<StarTournamentResponse>();
    const Api::GenericTournamentStatusResult* result = ResultOf(request, response);
    if (!result) return response;
    FillGroup(*response, result->Competitors);
    // OwnEntry is set only when the service sent one; on success without an entry it keeps its
    // initial value.
    if (result->Entry) response->OwnEntry = EntryOf(*result->Entry);
    response->FeatureId = result->FeatureId.value_or("");
    return response;
}

}  // namespace

Fibers::Coroutine StarTournamentCloudRequest::Execute() {
    ResponseSlot slot;
    // Send receives a copy of the slot and the result is read from this one, so the copies have to
    // share their value. The yield hands control to Send until it has finished; reading the slot
    // earlier would find nothing set.
    co_yield Send(slot);
    response = slot.value();
    // Only NotFound is reported; other failures are visible to the caller through the return code
    // alone.
    if (logsUnknownInstance && response && response->ReturnCode == RM::ReturnCode::NotFound) LogUnknownInstance();
}

void StarTournamentCloudRequest::LogUnknownInstance() {
    // Analytics is the one service the factory does not insist on; without it the report is
    // dropped and the response stays as it is.
    if (!services.analytics) return;
    // The data field for the instance id stays empty: a failed answer carries none.
    services.analytics->LogEvent(Analytics::ClientErrorEvent(kUnknownInstanceError, Fibers::StackTrace::Capture().ToString()), -1, std::nullopt);
}

Fibers::Coroutine JoinRequest::Send(ResponseSlot slot) {
    auto body = std::make_shared<Api::GenericTournamentJoinParameters>();
    body->FeatureId = featureId;
    // Read once so that both members carry the same number: at level 57 the body has level 57 in
    // the join parameters and maxLevel 57 with 0 stars in the score.
    const int level = services.mainProgression->GetFarthestUnlockedLevelHumanNumber();
    body->Joinparams = JSON::Hashtable::Make({{"level", level}});
    body->Score = JSON::Hashtable::Make({{"maxLevel", level}, {"stars", 0}});
    auto request = services.requestFactory->CreateGenericTournamentJoinRequest(body, RequestPriority::Default);
    co_yield request->Execute();
    slot.Set(StatusResponse(request));
}

Fibers::Coroutine SubmitStarsRequest::Send(ResponseSlot slot) {
    auto body = std::make_shared<Api::GenericTournamentSubmitParameters>();
    body->FeatureId = featureId;
    // The stars and the instance id were fixed when the request was created, but the level is read
    // now, so a level unlocked in between is already counted.
    body->Score = JSON::Hashtable::Make({{"stars", stars}, {"maxLevel", services.mainProgression->GetFarthestUnlockedLevelHumanNumber()}});
    auto request = services.requestFactory->CreateGenericTournamentSubmitRequest(body, priority);
    co_yield request->Execute();
    auto response = std::make_shared<StarTournamentResponse>();
    // Nothing in the service's record is used; the call only tells success from failure and stores
    // the return code. A failed submit leaves FeatureId unset.
    if (ResultOf(request, response)) response->FeatureId = featureId;
    slot.Set(response);
}

Fibers::Coroutine UpdateResultsRequest::Send(ResponseSlot slot) {
    auto body = std::make_shared<Api::GenericTournamentIdParameters>();
    body->FeatureId = featureId;
    auto request = services.requestFactory->CreateGenericTournamentStatusRequest(body, RequestPriority::Interactive);
    co_yield request->Execute();
    slot.Set(StatusResponse(request));
}

Fibers::Coroutine PresentRequest::Send(ResponseSlot slot) {
    auto body = std::make_shared<Api::GenericTournamentIdParameters>();
    body->FeatureId = featureId;
    auto request = services.requestFactory->CreateGenericTournamentPresentRequest(body, priority);
    co_yield request->Execute();
    auto response = std::make_shared<StarTournamentPresentResponse>();
    // ResultOf needs a pointer variable of the base type. This one shares the object with
    // response, so a failure code written through it ends up in the response that is returned.
    std::shared_ptr<StarTournamentResponse> base = response;
    if (const Api::GenericTournamentPresentResult* result = ResultOf(request, base)) {
        FillGroup(*response, result->Competitors);
        response->PresentResult = static_cast<enum PresentResult>(result->PresentResult);
        // The id comes from the request and not from the answer, and like the group and the
        // present result it is filled in only on success.
        response->FeatureId = featureId;
    }
    // Stored as the base type, but it must really be a StarTournamentPresentResponse, because
    // GetPresentResponse() casts it back dynamically and would otherwise return null.
    slot.Set(response);
}

Fibers::Coroutine GetUnclaimedInstanceRequest::Send(ResponseSlot slot) {
    auto body = std::make_shared<Api::GenericTournamentGetPastUnclaimedParameters>();
    // Asks by kind because the caller does not know the instance yet; finding its id is the
    // purpose of the request.
    body->Kind = "star-tournament";
    auto request = services.requestFactory->CreateGenericTournamentGetPastUnclaimedRequest(body, priority);
    co_yield request->Execute();
    auto response = std::make_shared<StarTournamentResponse>();
    // A success without an id gives an empty FeatureId, so callers must look at the id as well as
    // at IsSuccessful(). NotFound is not logged for this request, as its constructor switches that
    // off.
    if (const Api::GenericTournamentStatusResult* result = ResultOf(request, response)) response->FeatureId = result->FeatureId.value_or("");
    slot.Set(response);
}

StarTournamentCloudRequestFactory::StarTournamentCloudRequestFactory(std::shared_ptr<Api::IRequestFactory> requestFactory,
                                                                     std::shared_ptr<IActivation> activation,
                                                                     std::shared_ptr<MainProgression> mainProgression,
                                                                     std::shared_ptr<Analytics::IAnalytics> analytics)
    : services{std::move(requestFactory), std::move(analytics), std::move(mainProgression)}, activation(std::move(activation)) {
    // The checks read the members because the parameters have been moved from. The initializer
    // above is positional and follows the field order of CloudRequestServices.
    if (!services.requestFactory) throw std::invalid_argument("requestFactory");
    if (!this->activation) throw std::invalid_argument("activation");
    if (!services.mainProgression) throw std::invalid_argument("mainProgression");
}

std::shared_ptr<IStarTournamentCloudRequest> StarTournamentCloudRequestFactory::CreateJoinRequest() {
    // The id is taken now, not when the request runs: if the active instance changes in between,
    // the join still goes to the earlier one.
    return std::make_shared<JoinRequest>(services, activation->GetFeatureInstanceId());
}

std::shared_ptr<IStarTournamentCloudRequest> StarTournamentCloudRequestFactory::CreateSubmitStarsRequest(int stars, RequestPriority requestPriority) {
    return std::make_shared<SubmitStarsRequest>(services, activation->GetFeatureInstanceId(), stars, requestPriority);
}

std::shared_ptr<IStarTournamentPresentRequest> StarTournamentCloudRequestFactory::CreatePresentRequest(const std::string& featureId,
                                                                                                       RequestPriority requestPriority) {
    // The caller names the instance here and in CreateUpdateResultsRequest, so these requests can
    // address one that is not the activation's current instance.
    return std::make_shared<PresentRequest>(services, featureId, requestPriority);
}

std::shared_ptr<IStarTournamentCloudRequest> StarTournamentCloudRequestFactory::CreateUpdateResultsRequest(const std::string& featureId) {
    return std::make_shared<UpdateResultsRequest>(services, featureId);
}

std::shared_ptr<IStarTournamentCloudRequest> StarTournamentCloudRequestFactory::CreateGetUnclaimedInstancesRequest(RequestPriority requestPriority) {
    return std::make_shared<GetUnclaimedInstanceRequest>(services, requestPriority);
}

}  // namespace VantrelModules::StarTournament
