// The smaller tuning assets of a level: power visuals, map visuals, experience speeds, fortune-cat texts, view curves and victory songs.
#pragma once

#include "engine/math/AnimationCurve.h"
#include "runtime/util/random/Lottery.h"

#include <optional>
#include <string>
#include <vector>

namespace VantrelModules::Random {
class IRandom;
}

namespace board {

struct PowerVisualSettings {
    static constexpr const char* ResourcePath = "PowerVisualSettings";
    engine::AnimationCurve pieceGrowCurve, pieceMoveCurve, flashScreenCurve, notesExpandCurve, bluebubbleExpandCurve,
        frogHitEffectScaleCurve;
    std::string rainbowHitEffectMaterial;
};

struct MapVisualSettings {
    static constexpr const char* ResourcePath = "MapVisualSettings";
    engine::AnimationCurve avatarMoveCurve;
};

// The experience section of the configuration (level thresholds of the game's speeds).
struct ExperienceConfig {
    int MediumSpeedAtLevel = 15;
    int HighSpeedAtLevel = 100;
    bool FixedFirstFreebies = false;
};

struct ExperienceSettings {
    static constexpr const char* ResourcePath = "ExperienceSettings";
    struct Timings {
        float kittenFlyToHudDuration = 1.0f;
    };
    Timings slow, medium, fast;

    // fast above HighSpeedAtLevel, medium above MediumSpeedAtLevel, else slow.
    const Timings& GetActive(int farthestUnlockedLevelIndex, const ExperienceConfig& config) const;
};

struct FortuneCatSettings {
    static constexpr const char* ResourcePath = "FortuneCatSettings";
    std::vector<std::string> messages;
    std::vector<std::string> currentPool;

    // Every message once, in shuffled order, before any repeats; "" when there are no messages.
    std::string GetRandomMessage(VantrelModules::Random::IRandom& random);
};

struct ViewAnimatorCurves {
    static constexpr const char* ResourcePath = "ViewAnimatorCurves";
    struct NamedCurves {
        std::string name;
        engine::AnimationCurve In, Out, InScale, OutScale;
    };
    std::vector<NamedCurves> curves;

    // The first record of that name, or none.
    const NamedCurves* GetCurve(const std::string& name) const;
};

struct MultiTrackDatabase {
    static constexpr const char* ResourcePath = "MultiTrackDatabase";
    struct VictoryTrack {
        std::string track;  // multi-track song, by resource name
        float probability = 1.0f;
    };
    int lowBand = 2;
    int highBand = 12;
    std::string title;
    std::vector<VictoryTrack> victoryMultiTracks;
    VantrelModules::Random::Lottery<std::string> victorySongPool;

    // Draws by weight and removes the song, refilling the pool when it is empty, so every song
    // plays once before any repeats; "" with no songs.
    std::string GetRandomVictorySong(VantrelModules::Random::IRandom& random);
};

}  // namespace board
