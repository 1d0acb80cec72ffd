// The five generic-tournament requests of the star tournament, one shape for all: build the body,
// run the web-service request to its end, turn the answer into a StarTournamentResponse. A request
// is made for one use: created, run once, its response read afterwards. None retries by itself.
#pragma once

#include <memory>
#include <string>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "game/tournaments/star/cloud/StarTournamentResponse.h"
#include "services/web/request/runner/RequestQueue.h"

namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace VantrelModules::VantrelCloud::Api {
class IRequestFactory;
}
namespace VantrelModules::PuzzleGame::MainLevels {
class IMainProgression;
}

namespace VantrelModules::StarTournament {

class IActivation;
using RequestPriority = VantrelRequest::RequestPriority;
using MainProgression = PuzzleGame::MainLevels::IMainProgression;

class IStarTournamentCloudRequest {
public:
    virtual ~IStarTournamentCloudRequest() = default;
    // Null before the request has run.
    virtual std::shared_ptr<const StarTournamentResponse> GetResponse() const = 0;
    // The caller keeps the request until the coroutine ends.
    [[nodiscard]] virtual Fibers::Coroutine Execute() = 0;
    // A response exists and its return code is 0.
    virtual bool IsSuccessful() const = 0;
};

class IStarTournamentPresentRequest : public virtual IStarTournamentCloudRequest {
public:
    virtual std::shared_ptr<const StarTournamentPresentResponse> GetPresentResponse() const = 0;
};

// What every request uses.
struct CloudRequestServices {
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<MainProgression> mainProgression;
};

class StarTournamentCloudRequest : public virtual IStarTournamentCloudRequest {
public:
    std::shared_ptr<const StarTournamentResponse> GetResponse() const override { return response; }
    Fibers::Coroutine Execute() override;
    bool IsSuccessful() const override { return response && response->ReturnCode == RM::ReturnCode::NoError; }

protected:
    using ResponseSlot = Fibers::EnumeratorResult<std::shared_ptr<StarTournamentResponse>>;
    StarTournamentCloudRequest(CloudRequestServices services, bool logsUnknownInstance)
        : services(std::move(services)), logsUnknownInstance(logsUnknownInstance) {}
    // Sends the web-service request and sets the response made from its answer.
    [[nodiscard]] virtual Fibers::Coroutine Send(ResponseSlot response) = 0;

    CloudRequestServices services;

private:
    void LogUnknownInstance();
    bool logsUnknownInstance;
    std::shared_ptr<StarTournamentResponse> response;
};

// Joins with 0 stars and the farthest unlocked level, as "level" and as "maxLevel".
class JoinRequest final : public StarTournamentCloudRequest {
public:
    JoinRequest(CloudRequestServices services, std::string featureId) : StarTournamentCloudRequest(std::move(services), true), featureId(std::move(featureId)) {}

private:
    Fibers::Coroutine Send(ResponseSlot response) override;
    std::string featureId;
};

// Answered with only the request's own id.
class SubmitStarsRequest final : public StarTournamentCloudRequest {
public:
    SubmitStarsRequest(CloudRequestServices services, std::string featureId, int stars, RequestPriority priority)
        : StarTournamentCloudRequest(std::move(services), true), featureId(std::move(featureId)), stars(stars), priority(priority) {}

private:
    Fibers::Coroutine Send(ResponseSlot response) override;
    std::string featureId;
    int stars;
    RequestPriority priority;
};

// The group's status, always at the interactive priority.
class UpdateResultsRequest final : public StarTournamentCloudRequest {
public:
    UpdateResultsRequest(CloudRequestServices services, std::string featureId)
        : StarTournamentCloudRequest(std::move(services), true), featureId(std::move(featureId)) {}

private:
    Fibers::Coroutine Send(ResponseSlot response) override;
    std::string featureId;
};

// The group and the present result, under the request's own id; a failure reads Unknown.
class PresentRequest final : public StarTournamentCloudRequest, public IStarTournamentPresentRequest {
public:
    PresentRequest(CloudRequestServices services, std::string featureId, RequestPriority priority)
        : StarTournamentCloudRequest(std::move(services), true), featureId(std::move(featureId)), priority(priority) {}
    std::shared_ptr<const StarTournamentPresentResponse> GetPresentResponse() const override {
        return std::dynamic_pointer_cast<const StarTournamentPresentResponse>(GetResponse());
    }

private:
    Fibers::Coroutine Send(ResponseSlot response) override;
    std::string featureId;
    RequestPriority priority;
};

// Only the id of the newest ended, unpresented instance; never entries.
class GetUnclaimedInstanceRequest final : public StarTournamentCloudRequest {
public:
    GetUnclaimedInstanceRequest(CloudRequestServices services, RequestPriority priority)
        : StarTournamentCloudRequest(std::move(services), false), priority(priority) {}

private:
    Fibers::Coroutine Send(ResponseSlot response) override;
    RequestPriority priority;
};

class IStarTournamentCloudRequestFactory {
public:
    virtual ~IStarTournamentCloudRequestFactory() = default;
    // For the instance id of the moment of creation.
    virtual std::shared_ptr<IStarTournamentCloudRequest> CreateJoinRequest() = 0;
    // For the instance id of the moment of creation.
    virtual std::shared_ptr<IStarTournamentCloudRequest> CreateSubmitStarsRequest(int stars, RequestPriority requestPriority) = 0;
    virtual std::shared_ptr<IStarTournamentPresentRequest> CreatePresentRequest(const std::string& featureId, RequestPriority requestPriority) = 0;
    virtual std::shared_ptr<IStarTournamentCloudRequest> CreateUpdateResultsRequest(const std::string& featureId) = 0;
    virtual std::shared_ptr<IStarTournamentCloudRequest> CreateGetUnclaimedInstancesRequest(RequestPriority requestPriority) = 0;
};

class StarTournamentCloudRequestFactory final : public IStarTournamentCloudRequestFactory {
public:
    StarTournamentCloudRequestFactory(std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory, std::shared_ptr<IActivation> activation,
                                      std::shared_ptr<MainProgression> mainProgression, std::shared_ptr<Analytics::IAnalytics> analytics);

    std::shared_ptr<IStarTournamentCloudRequest> CreateJoinRequest() override;
    std::shared_ptr<IStarTournamentCloudRequest> CreateSubmitStarsRequest(int stars, RequestPriority requestPriority) override;
    std::shared_ptr<IStarTournamentPresentRequest> CreatePresentRequest(const std::string& featureId, RequestPriority requestPriority) override;
    std::shared_ptr<IStarTournamentCloudRequest> CreateUpdateResultsRequest(const std::string& featureId) override;
    std::shared_ptr<IStarTournamentCloudRequest> CreateGetUnclaimedInstancesRequest(RequestPriority requestPriority) override;

private:
    CloudRequestServices services;
    std::shared_ptr<IActivation> activation;
};

}  // namespace VantrelModules::StarTournament
