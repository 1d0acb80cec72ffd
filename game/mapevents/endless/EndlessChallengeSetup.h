// The endless challenge's set-up asset (resource "EndlessChallenge/EndlessChallengeSetup"): the
// checkpoint row's template and one bonus info per in-level bonus type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/fwd.h"
#include "game/powers/endless/EndlessChallengePorts.h"
#include "runtime/util/assets/SingletonAsset.h"

namespace VantrelModules::PuzzleGames::EndlessChallenge {

class EndlessChallengeSetup : public runtime::util::SingletonAsset<EndlessChallengeSetup> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.EndlessChallenge.EndlessChallengeSetup";
    static constexpr const char* AssetPath = "Assets/Resources/EndlessChallenge/EndlessChallengeSetup.asset";
    static void Describe(core::reflection::Registry& registry);

    struct EndlessChallengeBonusInfo {
        static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGames.EndlessChallenge.EndlessChallengeSetup+EndlessChallengeBonusInfo";
        std::int32_t type = 0;           // powers::EndlessChallengeBonusType as its integer
        std::string logicTemplate;       // the booster logic's template
        std::string checkpointSprite;
        std::int32_t variableExtraMoves = 0;
    };

    std::string endlessCheckpoint;  // the checkpoint row's template
    std::vector<EndlessChallengeBonusInfo> endlessChallengeBonusInfos;

    // The infos as the endless board takes them; an unknown type is left out.
    std::vector<powers::EndlessChallengeBonusInfo> BonusInfos() const;
};

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
