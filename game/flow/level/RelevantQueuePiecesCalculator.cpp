/*
 * Gathers the colours that matter on the board and hands them, with the session's queue, to
 * CalculateRelevantPieces. With the randomizer on, colours come from the groups found at the
 * bottom pieces; otherwise, or when none qualify, they come from the board's own colour list. The
 * new pieces are returned, not written back to the queue. Session() is the common entry and throws
 * when no level is being played.
 */
#include "game/flow/level/RelevantQueuePiecesCalculator.h"

#include "game/board/pieces/Piece.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/Clusters.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// The shared_ptr here ends on return, so the session must stay owned elsewhere while the caller
// uses the reference.
board::LevelSession& RelevantQueuePiecesCalculator::Session() const {
    const std::shared_ptr<ILevelSessionGetter> sessions = sessions_.lock();
    const std::shared_ptr<board::LevelSession> session = sessions ? sessions->GetCurrentLevelSession() : nullptr;
    if (!session || !session->Board()) throw std::logic_error("queue relevancy asked without a played level");
    return *session;
}

bool RelevantQueuePiecesCalculator::ShouldUseQueueRandomizer() const {
    const board::LevelSession& session = Session();
    return !session.IsTutorial() && session.GetLevelImprovementConfig().QueueRandomizerSettings.QueueRandomizerEnabled;
}

ColourList RelevantQueuePiecesCalculator::GetRandomizerColors() const {
    board::LevelSession& session = Session();
    board::GameBoard& board = *session.Board();
    const int threshold = session.GetLevelImprovementConfig().QueueRandomizerSettings.QueueRandomizerColorRelevancyThreshold;

    // Each tile once, at its first appearance: a group touched by several bottom pieces counts once.
    std::vector<int> tiles;
    std::unordered_set<int> seen;
    // Tiles of groups without a rainbow piece: such a group is the same from any of its tiles, so
    // a later bottom tile inside it would add nothing and is not searched again.
    std::unordered_set<int> closed;
    for (board::Piece* piece : board.GetBottomPieces()) {
        const bool rainbow = dynamic_cast<board::RainbowPiece*>(piece) != nullptr;
        // A rainbow piece is searched even when its tile is already in a closed group, since its
        // own search may reach other tiles.
        if (!rainbow && closed.count(piece->TileIndex()) != 0) continue;
        const std::vector<board::ClusterHit> group = board::Clusters::FindClusterFromTile(piece->tile());
        // A lone ordinary piece adds no colour, while a lone rainbow piece still counts its tile.
        if (group.size() < 2 && !rainbow) continue;
        bool groupHasRainbow = false;
        for (const board::ClusterHit& hit : group) {
            // The set filters repeats and the vector keeps the order of first appearance. That
            // order carries through the counts into the colour list, where a random index picks,
            // so changing it would change what a seed replays.
            if (seen.insert(hit.tileIndex).second) tiles.push_back(hit.tileIndex);
            if (dynamic_cast<board::RainbowPiece*>(board.GetPieceFromTile(hit.tileIndex))) groupHasRainbow = true;
        }
        // A group with a rainbow piece stays open, because a search from another of its tiles may
        // give a different group; `seen` still prevents double counting.
        if (!groupHasRainbow)
            for (const board::ClusterHit& hit : group) closed.insert(hit.tileIndex);
    }

    std::vector<std::pair<board::MatchFlag, int>> counts;
    for (const int tile : tiles) {
        const board::Piece* piece = board.GetPieceFromTile(tile);
        if (!piece) continue;
        const board::MatchFlag colour = piece->MatchFlag();
        const auto found = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == colour; });
        if (found == counts.end()) counts.emplace_back(colour, 1);
        else ++found->second;
    }
    ColourList colours;
    // Counts add up over separate groups: two groups of two in one colour make 4 and pass a
    // threshold of 3, while a single pair does not.
    for (const auto& [colour, count] : counts)
        if (count >= threshold) colours.push_back(colour);
    return colours;
}

ColourList RelevantQueuePiecesCalculator::GetRelevantColors() const {
    if (ShouldUseQueueRandomizer()) {
        ColourList colours = GetRandomizerColors();
        // Returning an empty list would make every ball relevant and leave the queue unchanged, so
        // the board's colours are used instead.
        if (!colours.empty()) return colours;
    }
    return Session().Board()->GetColorsAmongPieces(false);
}

std::array<board::PieceId, 3> RelevantQueuePiecesCalculator::GetRelevantPieces() {
    board::LevelSession& session = Session();
    const board::GameBallQueue* queue = session.BallQueue();
    if (!queue) throw std::logic_error("queue relevancy asked without a ball queue");
    const QueuePieces current{queue->NextPieceToShoot, queue->QueuedPiece, queue->SecondQueuedPiece};
    RelevancyRules rules;
    rules.useRandomizer = ShouldUseQueueRandomizer();
    // Copied even when the randomizer is off; the rules test useRandomizer before they read any
    // setting.
    rules.settings = session.GetLevelImprovementConfig().QueueRandomizerSettings;
    return CalculateRelevantPieces(current, GetRelevantColors(), rules, session.LogicRandom()).ToArray();
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
