// The live-ops section that tunes the special continue.
#pragma once

#include "core/reflection/fwd.h"

#include <string_view>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// What the service leaves out reads 0, and a probability of 0 switches the special continue off.
struct SpecialContinueOfferConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.SpecialContinueOfferConfig";
    static constexpr std::string_view SectionName = "SpecialContinueOfferConfig";
    static void Describe(core::reflection::Registry& registry);

    // Failed attempts in a row at the level before the special continue may be offered.
    int NeedToFailXTimes = 0;
    // Percent chance, 0 to 100, of offering it after the first time.
    int Probability = 0;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
