/*
 * Registers the set-up asset and its nested bonus info with the reflection registry, then converts
 * the loaded infos for the endless board. The asset keeps each bonus type as a plain integer, so
 * BonusInfos is where a number is checked before it becomes the enum.
 */
#include "game/mapevents/endless/EndlessChallengeSetup.h"

#include "core/reflection/Registry.h"
#include "runtime/json/JsonAttributes.h"

namespace VantrelModules::PuzzleGames::EndlessChallenge {

void EndlessChallengeSetup::Describe(core::reflection::Registry& registry) {
    using I = EndlessChallengeBonusInfo;
    registry.Class<I>()
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(I, type)
        .BUBBLES_JSON_PROPERTY(I, logicTemplate)
        .BUBBLES_JSON_PROPERTY(I, checkpointSprite)
        .BUBBLES_JSON_PROPERTY(I, variableExtraMoves);
    registry.Class<EndlessChallengeSetup>()
        .Attribute(runtime::util::SingletonAssetPath{AssetPath})
        .Constructor<>()
        .BUBBLES_JSON_PROPERTY(EndlessChallengeSetup, endlessCheckpoint)
        .BUBBLES_JSON_PROPERTY(EndlessChallengeSetup, endlessChallengeBonusInfos);
}

// Order and duplicates are kept as in the asset. The result is a new list on each call, so
// changing it leaves the asset alone.
std::vector<powers::EndlessChallengeBonusInfo> EndlessChallengeSetup::BonusInfos() const {
    std::vector<powers::EndlessChallengeBonusInfo> infos;
    for (const EndlessChallengeBonusInfo& info : endlessChallengeBonusInfos) {
        // The range test must come before the cast below. Its bounds are the two named
        // enumerators, so a type numbered outside them is dropped until the bounds are widened.
        if (info.type < static_cast<int>(powers::EndlessChallengeBonusType::VariableExtraMoves) ||
            info.type > static_cast<int>(powers::EndlessChallengeBonusType::PindleJarFillUp))
            continue;
        infos.push_back({static_cast<powers::EndlessChallengeBonusType>(info.type), info.logicTemplate, info.checkpointSprite, info.variableExtraMoves});
    }
    return infos;
}

}  // namespace VantrelModules::PuzzleGames::EndlessChallenge
