// LevelInformation and LevelReward: the facts about a played level that analytics carry, and one
// reward collected in it.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Filled by the game for the level of a flow; copied on assignment.
struct LevelInformation {
    bool IsTutorial = false;
    // The kind of level as the game names it (a boss level, say).
    std::string LevelType;
    std::int32_t TotalGoalPieces = 0;
    // The downloaded bundle that holds the level, if any, and where it comes from.
    std::string AssetBundleName;
    std::string AssetBundleUrl;
    bool IsHard = false;
    std::string LevelCollection;
    std::string LevelDatabaseName;
    std::int32_t LevelDatabaseRevision = 0;
    std::string LevelFilename;
    // Of all level content that shapes the player's experience.
    std::string LevelHash;
    // The human number.
    std::int32_t LevelNumber = 0;

    friend bool operator==(const LevelInformation&, const LevelInformation&) = default;
};

// Fixed at construction.
class LevelReward {
public:
    LevelReward(std::string type, std::int32_t amount) : type_(std::move(type)), amount_(amount) {}
    const std::string& Type() const noexcept { return type_; }
    std::int32_t Amount() const noexcept { return amount_; }

    friend bool operator==(const LevelReward&, const LevelReward&) = default;

private:
    std::string type_;
    std::int32_t amount_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
