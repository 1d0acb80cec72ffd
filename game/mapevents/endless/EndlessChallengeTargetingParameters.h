// The endless challenge's targeting parameter: how many main levels are left to unlock, so the
// service can offer the challenge to players near the end of the main progression.
#pragma once

#include <functional>

#include "services/web/request/setup/TargetingParameters.h"

namespace VantrelModules::PuzzleGames::EndlessChallenge {

class EndlessChallengeTargetingParameters final : public VantrelCloud::TargetingParameters::ITargetingParametersProvider {
public:
    // The main progression's last available level and farthest unlocked level, as human numbers.
    EndlessChallengeTargetingParameters(std::function<int()> maxAvailableLevelHumanNumber, std::function<int()> farthestUnlockedLevelHumanNumber)
        : maxAvailable_(std::move(maxAvailableLevelHumanNumber)), farthestUnlocked_(std::move(farthestUnlockedLevelHumanNumber)) {}

    // {"levelsLeftInMainProgression": n}.
    JSON::HashtablePtr GetAdditionalTargetingParameters() override {
        return JSON::Hashtable::Make({{"levelsLeftInMainProgression", maxAvailable_() - farthestUnlocked_()}});
    }

private:
    std::function<int()> maxAvailable_;
    std::function<int()> farthestUnlocked_;
};

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
