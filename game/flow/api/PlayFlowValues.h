// The small values that travel between the play flow, its sessions and attempts, and the game:
// end states and results, continue results, booster choices and the start view's options.
#pragma once

#include "core/reflection/fwd.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace VantrelModules::PuzzleGames::GameCore {

// What the player chose to do once a level visit is over.
enum class PostLevelPlayedAction : std::int32_t { Exit = 0, Retry = 1, NextLevel = 2 };

}  // namespace VantrelModules::PuzzleGames::GameCore

namespace VantrelModules::PuzzleCore::LevelPlaying {

using PuzzleGames::GameCore::PostLevelPlayedAction;

enum class LevelEndState : std::int32_t { Undetermined = 0, Completed = 1, Failed = 2, Abandoned = 3 };

const char* ToString(LevelEndState state) noexcept;
const char* ToString(PostLevelPlayedAction action) noexcept;

// Of playing to an end state. Yielded through an EnumeratorResult, so it has constructors.
struct LevelEndResult {
    LevelEndResult() = default;
    LevelEndResult(LevelEndState s, bool unable) : state(s), unableToContinue(unable) {}
    LevelEndState state = LevelEndState::Undetermined;
    // The failure admits no continue: none may be offered.
    bool unableToContinue = false;
};

// Of a continue offer.
struct KeepPlayingResult {
    KeepPlayingResult() = default;
    KeepPlayingResult(int m, bool keepGoing, std::string type) : moves(m), shouldContinue(keepGoing), continueType(std::move(type)) {}
    std::int32_t moves = 0;
    bool shouldContinue = false;
    // A ContinueType, or another kind the game names; empty when the game named none.
    std::string continueType;
};

// Made by the game for each attempt.
struct LevelAttemptInfo {
    std::int32_t LevelSeed = 0;
};

struct LevelStartViewOptions {
    // The session has prior sessions in its flow.
    bool isRetrying = false;
};

// An item id of the inventory ("Coin", "BoosterShield", ...).
using InventoryItem = std::string;

// A booster the start view offered, and what the player chose of it.
struct BoosterInfo {
    InventoryItem id;
    bool isFree = false;
    bool isUnlimited = false;
    bool isSelected = false;
    bool isPregame = false;
    std::int32_t inventoryAmount = 0;

    friend bool operator==(const BoosterInfo&, const BoosterInfo&) = default;
};

// An amount of one booster; JSON keys "id" and "count".
struct BoosterAmount {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.BoosterAmount";
    static void Describe(core::reflection::Registry& registry);

    BoosterAmount() = default;
    BoosterAmount(InventoryItem id, std::int32_t count) : Id(std::move(id)), Count(count) {}

    // Count first: two shields read "2xBoosterShield".
    std::string ToString() const;

    std::string Id;
    std::int32_t Count = 0;

    friend bool operator==(const BoosterAmount&, const BoosterAmount&) = default;
};

// The continue types that count as paid continues in analytics.
struct ContinueType {
    static constexpr std::string_view Coins = "Coins";
    static constexpr std::string_view Purchase = "Purchase";
};

// The sources under which the statistics count added moves.
struct ExtraMovesSource {
    static constexpr std::string_view Continue = "Continue";
    static constexpr std::string_view GamePiece = "GamePiece";
    static constexpr std::string_view InGameBooster = "InGameBooster";
    static constexpr std::string_view PreGameBooster = "PreGameBooster";
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
