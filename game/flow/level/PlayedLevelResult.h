// PlayedLevelResult: the statistics of one attempt as the game hands them to the play flow, a
// snapshot of the session taken at the moment it is asked for.
#pragma once

#include "game/flow/api/ILevelSessionStats.h"
#include "game/powers/endless/EndlessChallengeSessionStats.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace board {
class LevelSession;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

// A plain record: nothing in it follows the session after it was made.
class PlayedLevelResult : public ILevelSessionStats {
public:
    // Each regular continue adds this many moves through the extra-moves booster.
    static constexpr std::int32_t MovesPerContinue = 10;

    // A new snapshot of the session, with the stars the level gives for its points.
    static PlayedLevelResult FromSession(const board::LevelSession& session, std::int32_t stars);
    // Stars as a level proxy counts them: 1, 2 and 3 from the first, second and third threshold;
    // a threshold the level does not give is out of reach.
    static std::int32_t StarsForPoints(std::int32_t points, const std::vector<int>& thresholds);

    std::string LevelGuid() const override { return levelGuid; }
    void SetLevelGuid(std::string guid) override { levelGuid = std::move(guid); }
    std::int32_t Score() const override { return score; }
    std::int32_t Stars() const override { return stars; }
    std::int32_t IngameBoostersUsed() const override { return ingameBoostersUsed; }
    std::int32_t PresentsCollected() const override { return presentsCollected; }
    bool FreebiePaid() const override { return freebiePaid; }
    bool FreebieVideoWatched() const override { return freebieVideoWatched; }
    std::string FreebieType() const override { return freebieType; }
    std::int32_t MovesLeftBeforeAftermath() const override { return movesLeftBeforeAftermath; }
    std::int32_t MovesUsed() const override { return movesUsed; }
    std::int32_t GoalPiecesCollected() const override { return goalPiecesCollected; }
    std::int32_t Shuffles() const override { return shuffles; }
    std::int32_t DeadMoves() const override { return deadMoves; }
    std::map<std::string, std::int32_t>& GoalAmountsLeft() override { return goalAmountsLeft; }
    const std::vector<LevelReward>& RewardsCollected() const override { return rewardsCollected; }
    LevelEndState EndState() const override { return endState; }
    void SetEndState(LevelEndState state) override { endState = state; }
    // 0 for a source without an entry.
    std::int32_t GetMovesAddedBySource(std::string_view source) const override;
    // Adds to the source's entry, making it when missing.
    void SetMovesAddedBySource(std::string_view source, std::int32_t moves);

    std::string levelGuid;
    std::int32_t score = 0;
    std::int32_t stars = 0;
    std::int32_t ingameBoostersUsed = 0;
    std::int32_t presentsCollected = 0;
    bool freebiePaid = false;
    bool freebieVideoWatched = false;
    std::string freebieType;
    std::int32_t movesLeftBeforeAftermath = 0;
    std::int32_t movesUsed = 0;
    std::int32_t goalPiecesCollected = 0;
    std::int32_t shuffles = 0;
    std::int32_t deadMoves = 0;
    std::map<std::string, std::int32_t> goalAmountsLeft;
    std::vector<LevelReward> rewardsCollected;
    LevelEndState endState = LevelEndState::Undetermined;

private:
    std::map<std::string, std::int32_t, std::less<>> movesAddedBySource_;
};

// An attempt of the endless level: the snapshot with the rows the player cleared and the endless
// board's own counts, which the endless play flow reads.
class EndlessPlayedLevelResult final : public PlayedLevelResult, public powers::IEndlessChallengeAttemptStats {
public:
    int NumberOfRowsClearedByPlayer() const override { return rowsClearedByPlayer; }
    const powers::EndlessChallengeSessionStats& EndlessChallengeStats() const override { return endlessStats; }
    int GoodMoves() const override { return goodMoves; }

    int rowsClearedByPlayer = 0;
    int goodMoves = 0;
    powers::EndlessChallengeSessionStats endlessStats;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
