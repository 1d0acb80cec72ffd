// The level-difficulty modifiers of the features (hard levels and their kin), asked in the order
// they were registered: the first that calls a level hard wins.
#pragma once

#include "game/levels/LevelDatabase.h"

#include <memory>
#include <string_view>
#include <vector>

namespace levels {

class ILevelDifficultyModifiersRegistry {
public:
    static constexpr std::string_view QualifiedName = "Levels.ILevelDifficultyModifiersRegistry";
    virtual ~ILevelDifficultyModifiersRegistry() = default;
    virtual void Register(std::shared_ptr<ILevelDifficultyModifier> modifier) = 0;
};

class LevelDifficultyModifiersRegistry : public ILevelDifficultyModifiersRegistry, public ILevelDifficultyModifier {
public:
    // A modifier registered twice is kept once, at its first place.
    void Register(std::shared_ptr<ILevelDifficultyModifier> modifier) override;
    bool IsLevelHard(const LevelProxy& level) const override;

private:
    std::vector<std::shared_ptr<ILevelDifficultyModifier>> modifiers_;
};

}  // namespace levels
