/*
 * Turns a session into a result record and answers questions about its stars and added moves.
 * FromSession copies counters into the public fields and goes through SetMovesAddedBySource for
 * the private map, which GetMovesAddedBySource reads later. Shuffles, goal amounts, rewards, level
 * guid and end state keep their defaults here.
 */
#include "game/flow/level/PlayedLevelResult.h"

#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionStats.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

PlayedLevelResult PlayedLevelResult::FromSession(const board::LevelSession& session, std::int32_t stars) {
    PlayedLevelResult result;
    result.score = session.Points;
    result.stars = stars;
    result.movesUsed = session.MovesUsed;
    const board::LevelSessionStats* stats = session.Stats();
    // A session without stats still gives a result: the fields filled in this block stay at 0,
    // false or empty.
    if (stats != nullptr) {
        result.freebiePaid = stats->FreebiePaid;
        result.freebieType = stats->FreebieType.value_or(std::string());
        result.presentsCollected = stats->BonusDropsCollected;
        result.ingameBoostersUsed = stats->GetTimesIngameBoostersWasUsed();
        result.freebieVideoWatched = stats->FreeBeeVideosWatched;
        result.movesLeftBeforeAftermath = stats->MovesLeftBeforeAftermath;
        // Recorded so that the level analytics' added-moves values are not all 0.
        if (stats->MovesAddedByGamePiece != 0)
            result.SetMovesAddedBySource(ExtraMovesSource::GamePiece, stats->MovesAddedByGamePiece);
        // The stats count continues while the map counts moves, so two continues are recorded as
        // 10 * 2 = 20.
        if (stats->BoosterContinue != 0)
            result.SetMovesAddedBySource(ExtraMovesSource::Continue, MovesPerContinue * stats->BoosterContinue);
    }
    result.goalPiecesCollected = session.GoalPiecesCollected();
    result.deadMoves = session.DeadMoves;
    return result;
}

// Stops at the first threshold missed, so thresholds must ascend: 250 points against {100, 200,
// 300} give 2 stars. An empty list gives 0.
std::int32_t PlayedLevelResult::StarsForPoints(std::int32_t points, const std::vector<int>& thresholds) {
    std::int32_t stars = 0;
    for (std::size_t i = 0; i < thresholds.size() && i < 3; ++i)
        if (points >= thresholds[i]) stars = static_cast<std::int32_t>(i) + 1;
        else break;
    return stars;
}

std::int32_t PlayedLevelResult::GetMovesAddedBySource(std::string_view source) const {
    const auto found = movesAddedBySource_.find(source);
    return found == movesAddedBySource_.end() ? 0 : found->second;
}

void PlayedLevelResult::SetMovesAddedBySource(std::string_view source, std::int32_t moves) {
    // The map's transparent comparator looks up the view directly; a std::string is built only for
    // a new entry.
    const auto found = movesAddedBySource_.find(source);
    if (found == movesAddedBySource_.end()) movesAddedBySource_.emplace(std::string(source), moves);
    else found->second += moves;
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
