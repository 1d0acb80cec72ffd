// The endless challenge's leaderboard on the game web service, kept as a generic tournament whose
// id is the activated instance's id: join, status and submit. Each operation fills the caller's
// response and ends normally; a failure is the response's return code. Nothing retries here.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "game/mapevents/endless/EndlessChallengeData.h"
#include "services/web/request/response/ReturnCode.h"

namespace VantrelModules::VantrelCloud::Api {
class IRequestFactory;
}

namespace VantrelModules::PuzzleGames::EndlessChallenge {

namespace RM = VantrelModules::VantrelCloud::RequestManagement;

class EndlessChallengeCloud {
public:
    // One holder may pass through several requests; a success leaves ReturnCode as it was.
    struct EndlessChallengeResponse {
        RM::ReturnCode ReturnCode = RM::ReturnCode(0);
        std::optional<Data::Entry> Entry;
        std::optional<std::vector<Data::Entry>> Entries;
        // Profiles as the service sent them; no account type is copied.
        std::optional<std::vector<Data::CloudUser>> Users;
        std::optional<std::string> FeatureId;
    };

    // `featureId` is asked afresh for every request: the activated instance's id, or empty.
    EndlessChallengeCloud(std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory, std::function<std::string()> featureId);

    // The response is the caller's and outlives the coroutine.
    Fibers::Coroutine Join(int farthestUnlockedLevelNumber, std::shared_ptr<EndlessChallengeResponse> response);
    Fibers::Coroutine GetStatus(std::shared_ptr<EndlessChallengeResponse> response);
    Fibers::Coroutine SubmitScore(int highestRow, std::shared_ptr<EndlessChallengeResponse> response);

    std::string FeatureId() const { return featureId_ ? featureId_() : std::string(); }

private:
    std::shared_ptr<VantrelCloud::Api::IRequestFactory> requestFactory_;
    std::function<std::string()> featureId_;
};

using EndlessChallengeResponse = EndlessChallengeCloud::EndlessChallengeResponse;

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
