// Find the difference's stored data: the "FindTheDifferenceConfig" section (the kill switch and
// the local run), a run's metadata (level requirement, rewards, the puzzle sequence), the flag kept
// per instance that the whole sequence was won ("pc") and the flag kept per type that the local run
// was started ("clf").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/ItemAmount.h"
#include "core/reflection/fwd.h"
#include "services/liveops/features/data/FeatureCustomData.h"

namespace VantrelModules::PuzzleGame::FindTheDifference::Data {

namespace FM = VantrelModules::FeatureManager;
using ItemAmount = game::ItemAmount;

inline constexpr std::string_view kFeatureType = "find-the-difference";

struct FindTheDifferencePuzzleData {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.FindTheDifference.Data.FindTheDifferencePuzzleData";
    static void Describe(core::reflection::Registry& registry);
    std::string PuzzleID;           // the id of the puzzle's template
    float TimeLimitSeconds = 0.0f;  // the clock of the puzzle
};

// Version 2: "RequiredLevel" was added.
class FindTheDifferenceMetaData final : public FM::FeatureMetaData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.FindTheDifference.Data.FindTheDifferenceMetaData";
    static void Describe(core::reflection::Registry& registry);
    std::int32_t RequiredLevel = 0;  // human number the farthest unlocked main level must reach
    std::vector<ItemAmount> Rewards;  // granted once the whole sequence is won
    std::vector<FindTheDifferencePuzzleData> Puzzles;  // played in list order
};

struct FindTheDifferenceConfig {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.FindTheDifference.Data.FindTheDifferenceConfig";
    static constexpr std::string_view SectionName = "FindTheDifferenceConfig";
    static void Describe(core::reflection::Registry& registry);

    bool FeatureEnabled = false;               // "Enabled": the kill switch
    std::int32_t LevelRequiredLocal = 0;       // read by nothing: the local run uses its metadata's level
    std::int32_t MaxPlayTimeDurationLocal = 0;  // "MaxPlayTimeDuration": the local run's seconds
    FindTheDifferenceMetaData LocalGameConfig;  // the local run's metadata
};

class FindTheDifferenceInstanceCustomData final : public FM::FeatureInstanceCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.FindTheDifference.Data.FindTheDifferenceInstanceCustomData";
    static void Describe(core::reflection::Registry& registry);
    bool PuzzlesCompleted = false;  // "pc"
};

class FindTheDifferenceCustomData final : public FM::FeatureTypeCustomData {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleGame.FindTheDifference.Data.FindTheDifferenceCustomData";
    static void Describe(core::reflection::Registry& registry);
    bool HasEverStartedLocalFeature = false;  // "clf"
};

void DescribeFindTheDifferenceData(core::reflection::Registry& registry);

}  // namespace VantrelModules::PuzzleGame::FindTheDifference::Data
