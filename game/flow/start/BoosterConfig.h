// The configuration section "BoosterConfig": the free amounts a booster gives when it unlocks, the
// paintbrush rows, the super aim's form and the booster suggester's rules. JSON keys equal the
// property names; every value is zero, false or none when absent.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace core::reflection {
class Registry;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

struct UnlockAmount {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.UnlockAmount";
    virtual ~UnlockAmount() = default;
    std::string BoosterId;
    int Amount = 0;
};

// The limited-availability paintbrush.
struct CustomLimitedBoosterConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.CustomLimitedBoosterConfig";
    virtual ~CustomLimitedBoosterConfig() = default;
    int PaintbrushRows = 0;  // how many rows the paintbrush is applied to
};

struct BoosterConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.BoosterConfig";
    static void Describe(core::reflection::Registry& registry);

    virtual ~BoosterConfig() = default;
    std::vector<UnlockAmount> UnlockAmounts;  // free amount given when a booster unlocks
    bool UseSuperAimMonocular = false;
    int PaintbrushRows = 0;  // how many rows the paintbrush is applied to
    bool ShowSuggestionOnFail = false;
    int SuggestionNeedToFailXTimes = 0;
    std::shared_ptr<LevelPlaying::CustomLimitedBoosterConfig> CustomLimitedBoosterConfig;  // none when absent

    // The Amount of the first entry with that id; 0 without one.
    int GetUnlockAmount(const std::string& boosterId) const;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
