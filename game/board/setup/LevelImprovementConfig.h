// The live-ops section that switches level features: power-cat feeding and charge, tap-to-skip, the queue randomizer.
#pragma once

#include <string>
#include <string_view>

#include "core/reflection/fwd.h"

namespace VantrelModules::JSON {
class JsonValue;
}

namespace board {

struct TapToSkip {
    static constexpr std::string_view QualifiedName = "Game.TapToSkip";
    static void Describe(core::reflection::Registry& registry);
    bool ShowTapToSkip = false;
    bool SkipToMap = false;
};

struct QueueRandomizerSettings {
    static constexpr std::string_view QualifiedName = "Game.QueueRandomizerSettings";
    static void Describe(core::reflection::Registry& registry);
    bool QueueRandomizerEnabled = false;
    int QueueRandomizerColorRelevancyThreshold = 0;
    int QueueRandomizerBottomHeight = 0;
    bool QueueRandomizerDontAllowDoubles = false;
    bool QueueRandomizerUndoubleAtSecond = false;
};

// The section sets no values of its own: what the service leaves out reads 0 or false.
struct LevelImprovementConfig {
    static constexpr std::string_view QualifiedName = "Game.LevelImprovementConfig";
    static constexpr std::string_view SectionName = "LevelImprovementConfig";
    // The section and its two nested tables (TapToSkip, QueueRandomizerSettings first).
    static void Describe(core::reflection::Registry& registry);

    static constexpr int DEFAULT_CHARGE = 20;

    bool Leaderboard = false;
    bool DontFadeOnResultsView = false;
    bool PowerCatsNewFeeding = false;
    // A percentage of the food a power cat needs. Read through ChargeMultiplierPercent: a
    // missing or broken value (0 or less) would otherwise leave every cat charged from the start.
    int PowerCatsChargeMultiplier = 0;
    board::TapToSkip TapToSkip;
    board::QueueRandomizerSettings QueueRandomizerSettings;

    // The multiplier as a percentage; 0 or less counts as 100 (unchanged).
    int ChargeMultiplierPercent() const { return PowerCatsChargeMultiplier > 0 ? PowerCatsChargeMultiplier : 100; }
    // amount × percentage / 100 in single precision, truncated towards zero: the food a power cat
    // needs (ScaleCharge(DEFAULT_CHARGE)) and a level's scaled charge override alike.
    int ScaleCharge(int amount) const;
};

// Keys equal the field names; missing or mistyped entries keep their zero values.
LevelImprovementConfig LevelImprovementConfigFromJson(const VantrelModules::JSON::JsonValue& section);

}  // namespace board
