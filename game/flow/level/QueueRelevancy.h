// Queue relevancy: which balls of the queue are of use on the board, and the queue recoloured
// with random relevant colours when the next ball is not. The rules here are pure; the colours
// relevant on the board come from the caller.
#pragma once

#include "game/board/pieces/PieceId.h"
#include "game/board/setup/LevelImprovementConfig.h"

#include <array>
#include <vector>

namespace VantrelModules::Random {
class IRandom;
}

namespace VantrelModules::PuzzleCore::LevelPlaying {

using ColourList = std::vector<board::MatchFlag>;

// The queue's three balls: the next to shoot, the queued one and the second queued one.
struct QueuePieces {
    board::PieceId NextPieceToShoot;
    board::PieceId QueuedPiece;
    board::PieceId SecondQueuedPiece;
    std::array<board::PieceId, 3> ToArray() const { return {NextPieceToShoot, QueuedPiece, SecondQueuedPiece}; }
};

// Empty, a beehive, or colourless: such a ball is always relevant.
bool IsSpecialPiece(const board::PieceId& piece);
// Special, or no colour is relevant, or its colour is.
bool IsPieceRelevant(const board::PieceId& piece, const ColourList& colours);

// The randomizer's rules for one calculation: `useRandomizer` is false on a tutorial level or
// with the randomizer off, and then no colour is ever removed for doubles.
struct RelevancyRules {
    bool useRandomizer = false;
    board::QueueRandomizerSettings settings;
};

// Each removal happens only while more than one colour is left, so the list never empties.
void AdjustRelevantColorsAfterNextPiece(ColourList& colours, const board::PieceId& next, const RelevancyRules& rules);
void AdjustRelevantColorsAfterQueuedPiece(ColourList& colours, const board::PieceId& next, const board::PieceId& queued,
                                          const RelevancyRules& rules);

// The piece itself when relevant, else its kind in a colour drawn uniformly from the list.
board::PieceId GetRelevantPiece(const board::PieceId& previous, const ColourList& colours, Random::IRandom& random);

// The queue unchanged when its next ball is relevant; else the three balls recoloured in turn.
// The random draws come from `random` (the session's logic stream, so a seed replays).
QueuePieces CalculateRelevantPieces(const QueuePieces& queue, ColourList colours, const RelevancyRules& rules, Random::IRandom& random);

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
