// The release cap: how far the live release lets the player go, clamped between the levels a new
// build always offers and the highest level it can play.
#pragma once

#include <string_view>

namespace VantrelModules::PuzzleGame::MainLevels {

// Port: filled by the level release's MainProgressionLevelAmountProvider
// (game/progression/liveops/levelrelease); stand-in: DefaultLevelAmountProvider below, where no
// release is known.
class ILevelAmountProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.MainLevels.ILevelAmountProvider";
    virtual ~ILevelAmountProvider() = default;
    // The human number up to which the live release allows play.
    virtual int GetMaxAvailableHumanNumber() = 0;
};

// No release known: 0, which makes the cap fall back to the week-one level.
class DefaultLevelAmountProvider : public ILevelAmountProvider {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.MainLevels.DefaultLevelAmountProvider";
    int GetMaxAvailableHumanNumber() override { return 0; }
};

class SafeMaxAvailableHumanNumber {
public:
    // `liveFeatureAvailableLevels` when it lies between the bounds; the week-one level when below
    // it (that bound wins even above `maxSupportedLevels`); `maxSupportedLevels` when above it.
    int Get(int weekOneAvailableLevels, int maxSupportedLevels, int liveFeatureAvailableLevels) const {
        if (liveFeatureAvailableLevels < weekOneAvailableLevels) return weekOneAvailableLevels;
        if (liveFeatureAvailableLevels > maxSupportedLevels) return maxSupportedLevels;
        return liveFeatureAvailableLevels;
    }
};

}  // namespace VantrelModules::PuzzleGame::MainLevels
