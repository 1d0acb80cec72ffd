// How far the endless challenge map counts as completed and unlocked, and its gate progress.
#include "game/powers/endless/EndlessChallengeLevelDatabase.h"

#include "game/levels/LevelMetaData.h"
#include "game/levels/MapLevelDatabase.h"

#include <algorithm>

namespace powers {

// The gate is looked for one level up: the parent proxy's metadata decides, and a parent with a
// negative index counts as no gate.
double EndlessChallengeLevelDatabase::GetGateProgress(const levels::LevelProxy& proxy) const {
    const levels::LevelProxy parent = proxy.CreateParentProxy();
    if (parent.Index() < 0) return 0.0;
    return dynamic_cast<const levels::GateMetaData*>(parent.GetLevelMetaData().get()) ? 0.1 : 0.0;
}

// Gives the index before the first level without a positive score, so -1 when the first one
// already fails or no levels exist. GetLevelData() here always returns null, which makes the
// result -1.
int EndlessChallengeLevelDatabase::FarthestCompleteLevelID() {
    const int available = NumberOfAvailableLevels();
    for (int i = 0; i < available; ++i) {
        const auto record = GetLevelData(false, GetLevel(i));
        if (!record || record->Points() <= 0) return i - 1;
    }
    return available - 1;
}

// The cap keeps the index inside the map: -1 completed with one level gives 0, and with no levels
// the result is -1.
int EndlessChallengeLevelDatabase::FarthestUnlockedLevelID() {
    return std::min(FarthestCompleteLevelID() + 1, NumberOfAvailableLevels() - 1);
}

bool IsEndlessChallengeLevel(const levels::LevelProxy& level) {
    const auto root = level.GetRootLevelDatabase();
    return root && levels::IsLevelDatabaseOfClass(*root, EndlessChallengeLevelDatabase::ClassName);
}

void RegisterEndlessChallengeLevelDatabase(levels::LevelDatabaseClassRegistry& registry) {
    registry.Register(std::string(EndlessChallengeLevelDatabase::ClassName),
                      [] { return std::make_shared<EndlessChallengeLevelDatabase>(); });
}

}  // namespace powers
