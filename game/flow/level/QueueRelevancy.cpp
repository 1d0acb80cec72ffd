/*
 * Decides whether the next ball is of use and, if not, goes through the queue again ball by ball.
 * CalculateRelevantPieces leads: GetRelevantPiece keeps or redraws a ball, and the two Adjust
 * functions narrow the colour list before the following one. The order of these steps matters,
 * since each draw depends on the colours left by the one before.
 */
#include "game/flow/level/QueueRelevancy.h"

#include "runtime/util/random/IRandom.h"

#include <algorithm>

namespace VantrelModules::PuzzleCore::LevelPlaying {

namespace {
void RemoveWhileMoreThanOne(ColourList& colours, const board::MatchFlag& colour) {
    if (colours.size() <= 1) return;
    colours.erase(std::remove(colours.begin(), colours.end(), colour), colours.end());
}
}  // namespace

bool IsSpecialPiece(const board::PieceId& piece) {
    return piece.IsEmpty() || piece.TypeName() == "BeehivePiece" || piece.MatchFlag().IsEmpty();
}

// An empty list makes every ball relevant, which also keeps GetRelevantPiece from drawing an index
// out of no colours.
bool IsPieceRelevant(const board::PieceId& piece, const ColourList& colours) {
    return IsSpecialPiece(piece) || colours.empty() || std::find(colours.begin(), colours.end(), piece.MatchFlag()) != colours.end();
}

void AdjustRelevantColorsAfterNextPiece(ColourList& colours, const board::PieceId& next, const RelevancyRules& rules) {
    if (rules.useRandomizer && rules.settings.QueueRandomizerDontAllowDoubles && rules.settings.QueueRandomizerUndoubleAtSecond)
        RemoveWhileMoreThanOne(colours, next.MatchFlag());
}

// With QueueRandomizerUndoubleAtSecond off, the next ball's colour leaves the list only here, so
// the queued ball may still repeat it. From {A, B, C} with next A and queued B, the second queued
// ball is left with C.
void AdjustRelevantColorsAfterQueuedPiece(ColourList& colours, const board::PieceId& next, const board::PieceId& queued,
                                          const RelevancyRules& rules) {
    if (!rules.useRandomizer) return;
    if (!rules.settings.QueueRandomizerUndoubleAtSecond) RemoveWhileMoreThanOne(colours, next.MatchFlag());
    RemoveWhileMoreThanOne(colours, queued.MatchFlag());
}

board::PieceId GetRelevantPiece(const board::PieceId& previous, const ColourList& colours, Random::IRandom& random) {
    if (IsPieceRelevant(previous, colours)) return previous;
    const int pick = random.Range(0, static_cast<int>(colours.size()));
    return board::PieceId(previous.TypeName(), colours[static_cast<std::size_t>(pick)]);
}

QueuePieces CalculateRelevantPieces(const QueuePieces& queue, ColourList colours, const RelevancyRules& rules, Random::IRandom& random) {
    // Only the next ball is tested: a queued ball of an irrelevant colour stays as it is, and no
    // random number is drawn.
    if (IsPieceRelevant(queue.NextPieceToShoot, colours)) return queue;
    QueuePieces result;
    result.NextPieceToShoot = GetRelevantPiece(queue.NextPieceToShoot, colours, random);
    AdjustRelevantColorsAfterNextPiece(colours, result.NextPieceToShoot, rules);
    // A queued ball can change although its colour is on the board: with {A, B} and doubles
    // removed at the second ball, a next ball redrawn as A leaves {B}, so a queued A becomes B.
    result.QueuedPiece = GetRelevantPiece(queue.QueuedPiece, colours, random);
    AdjustRelevantColorsAfterQueuedPiece(colours, result.NextPieceToShoot, result.QueuedPiece, rules);
    result.SecondQueuedPiece = GetRelevantPiece(queue.SecondQueuedPiece, colours, random);
    return result;
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
