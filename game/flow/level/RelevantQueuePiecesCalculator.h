// The queue-relevancy services over the current session: the colours relevant on its board and
// the queue's balls recoloured with them, as the session's ball queue asks after every shot.
#pragma once

#include "game/board/session/LevelSessionPorts.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/level/QueueRelevancy.h"

#include <memory>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// Needs a current session with a board whenever it is asked; the queue asks only while its level
// is played. The configuration is the session's, read afresh on every call.
class RelevantQueuePiecesCalculator final : public board::IRelevantQueuePieces, public board::IQueueRelevancyChecker {
public:
    // The holder is kept weakly: it keeps the session, which keeps this calculator, so a strong
    // reference would keep all three for ever. The composition keeps the holder for the run.
    explicit RelevantQueuePiecesCalculator(const std::shared_ptr<ILevelSessionGetter>& sessions) : sessions_(sessions) {}

    std::array<board::PieceId, 3> GetRelevantPieces() override;
    // Off on a tutorial level or with the randomizer off.
    bool ShouldUseQueueRandomizer() const;
    // The randomizer's colours near the bottom when it is on and any reach the threshold, else
    // every colour on the board.
    ColourList GetRelevantColors() const;
    // The colours of the groups at the bottom that reach the threshold, in first-counted order.
    ColourList GetRandomizerColors() const;

private:
    board::LevelSession& Session() const;

    std::weak_ptr<ILevelSessionGetter> sessions_;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
