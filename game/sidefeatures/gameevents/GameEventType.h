// The ids of the game's gameplay milestones: one 32-bit number, named once in the table below.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace VantrelModules::GameEvents {

// Every id the game knows, in one table: the name and the number. Only these numbers are assigned;
// an achievement may count any of them, also those that no code emits.
#define BUBBLES_GAME_EVENT_IDS(X)   \
    X(SwappedQueue, 1)              \
    X(PieceCleared, 2)              \
    X(BoosterSelected, 3)           \
    X(BoosterUsed, 4)               \
    X(MainLevelCompletedFirstTime, 5) \
    X(DailyQuestLevelCompleted, 6)  \
    X(BoardReadyForNextMove, 7)     \
    X(ShotFired, 8)                 \
    X(GotPoints, 9)                 \
    X(SentGateKey, 10)              \
    X(SentLife, 11)                 \
    X(SentTournamentLife, 12)       \
    X(ActivatePower, 13)            \
    X(ActivateRedPower, 14)         \
    X(ActivateGreenPower, 15)       \
    X(ActivateBluePower, 16)        \
    X(ActivateYellowPower, 17)      \
    X(FailedLevelInRow, 18)         \
    X(MovesLeftAfterLevel30, 19)    \
    X(TournamentCompleted, 20)      \
    X(TotalStarsEarned, 21)         \
    X(GotFirstPlaceOnHighscore, 22) \
    X(DeveloperCheated, 23)         \
    X(LevelStarted, 24)             \
    X(LevelEnded, 25)               \
    X(PowerComboUsed, 26)           \
    X(WatchedAdForReward, 31)       \
    X(FreeBeeUsed, 41)              \
    X(FreePowerClaimed, 51)         \
    X(BeehiveClicked, 52)           \
    X(BossNewStage, 62)             \
    X(MapViewWillAppear, 70)        \
    X(TournamentEnded, 1000)        \
    X(TutorialStarted, 2000)

// What happened, as a plain number: it converts to and from int without a cast, so ids from
// content (an achievement's objective) and the named ids compare alike.
struct GameEventType {
#define BUBBLES_GAME_EVENT_ID(name, id) static constexpr std::int32_t name = id;
    BUBBLES_GAME_EVENT_IDS(BUBBLES_GAME_EVENT_ID)
#undef BUBBLES_GAME_EVENT_ID
    // The first ids of the ranges other modules number their events from.
    static constexpr std::int32_t TOURNAMENT_BASE = TournamentEnded;
    static constexpr std::int32_t TUTORIAL_BASE = TutorialStarted;

    struct Named {
        std::string_view name;
        std::int32_t id;
    };
    // The table above, in its order.
    static std::span<const Named> All();
    // The name of a known id; empty for any other number.
    static std::string_view NameOf(std::int32_t id);

    constexpr GameEventType() noexcept = default;
    constexpr GameEventType(std::int32_t id) noexcept : value(id) {}
    constexpr operator std::int32_t() const noexcept { return value; }
    // The bare decimal number.
    std::string ToString() const { return std::to_string(value); }

    std::int32_t value = 0;
};

}  // namespace VantrelModules::GameEvents
