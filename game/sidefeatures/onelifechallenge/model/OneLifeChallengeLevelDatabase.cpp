/*
 * Serves the challenge's levels and their completion from the manager's state, as it stores no
 * progress itself.
 */
#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengeLevelDatabase.h"

#include <vector>

#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengeManager.h"

namespace Fablewick {

// The index is not checked against the chain's length, so index 5 of chain 0 gives the proxy [0,
// 5] even if the chain has five levels.
levels::LevelProxy OneLifeChallengeLevelDatabase::GetLevel(int levelIndex) {
    const auto manager = manager_.lock();
    const int chains = NumberOfAvailableLevels();
    // Without a manager the first chain is used, or -1 if there is none.
    const int chain = manager ? manager->ChosenChain(chains) : (chains > 0 ? 0 : -1);
    if (chain < 0) return levels::LevelProxy::Invalid();
    return levels::LevelProxy(GetMapAndLevelsIdentifier(), std::vector<int>{chain, levelIndex});
}

const levels::MapIdentifier& OneLifeChallengeLevelDatabase::GetMapAndLevelsIdentifier() const {
    static const levels::MapIdentifier map{std::string(kOneLifeChallengeMapId)};
    return map;
}

int OneLifeChallengeLevelDatabase::GetHumanNumber(const levels::LevelProxy& proxy) const {
    const auto collection = proxy.LevelCollection();
    return collection ? collection->GetHumanNumber(proxy) : -1;
}

std::shared_ptr<levels::ILevelAccomplishment> OneLifeChallengeLevelDatabase::GetLevelData(bool, const levels::LevelProxy& proxy) {
    auto result = std::make_shared<levels::LevelAccomplishment>();
    const auto manager = manager_.lock();
    // With index 2 as the farthest completed level, indices 0 to 2 get a point and 3 gets none. At
    // -1 no level counts as completed.
    if (manager && proxy.Index() <= manager->FarthestCompletedLevel()) result->SetPoints(1);
    return result;
}

void OneLifeChallengeLevelDatabase::Save() {
    // The progress sits in the user settings, so saving goes through the manager and does nothing
    // without one.
    if (const auto manager = manager_.lock()) manager->Save();
}

void RegisterOneLifeChallengeLevelDatabase(levels::LevelDatabaseClassRegistry& registry) {
    registry.Register(std::string(OneLifeChallengeLevelDatabase::ClassName), [] { return std::make_shared<OneLifeChallengeLevelDatabase>(); });
}

}  // namespace Fablewick
