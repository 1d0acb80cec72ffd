/*
 * Keeps the modifiers as a list without nulls or duplicates, so IsLevelHard can call each one
 * unchecked; an empty list calls no level hard.
 */
#include "game/levels/LevelDifficultyModifiersRegistry.h"

#include <algorithm>

namespace levels {

void LevelDifficultyModifiersRegistry::Register(std::shared_ptr<ILevelDifficultyModifier> modifier) {
    if (!modifier || std::find(modifiers_.begin(), modifiers_.end(), modifier) != modifiers_.end()) return;
    modifiers_.push_back(std::move(modifier));
}

bool LevelDifficultyModifiersRegistry::IsLevelHard(const LevelProxy& level) const {
    return std::any_of(modifiers_.begin(), modifiers_.end(), [&](const auto& modifier) { return modifier->IsLevelHard(level); });
}

}  // namespace levels
