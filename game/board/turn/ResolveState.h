// The hit engine of one turn: hits marked on tiles, applied round by round, then carried out with removals and points.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/scene/Event.h"
#include "game/board/grid/Tile.h"
#include "game/board/pieces/PieceId.h"
#include "game/board/turn/HitMark.h"
#include "game/board/turn/IHitResolver.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace board {

class Board;
class FWPiece;
class Piece;

// Lifetime: the board outlives the state, and the state outlives every coroutine it hands out
// (ApplyAllHits, UpdateExecutors). One application at a time. Lists handed to the events are
// only valid during the call: a handler that keeps one copies it.
class ResolveState {
public:
    static constexpr int MAX_ROUNDS = 100;

    class PieceResolver;

    explicit ResolveState(board::Board& board);
    ~ResolveState();
    ResolveState(const ResolveState&) = delete;
    ResolveState& operator=(const ResolveState&) = delete;

    // The state raises its events; others subscribe.
    engine::EventView<FWPiece*, int, const HitMark&> PieceRemoved() { return pieceRemoved_; }
    engine::EventView<const std::vector<HitMark>&> AllHitsApplied() { return allHitsApplied_; }
    engine::EventView<const std::vector<TileHitMark>&> AllMarkedByPowerTilesApplied() { return allMarkedByPowerTilesApplied_; }
    // Run after the rounds and before execution; its owners clear it themselves.
    std::function<Fibers::Coroutine()> PreExecute;
    // The pieces that landed this turn, in landing order; never cleared.
    std::vector<std::pair<Tile, Piece*>> newPiecePerTile;

    board::Board& Board() const { return board_; }
    const HitMark& currentHit() const { return currentHit_; }
    const std::vector<HitMark>& currentMarkedHits() const { return currentMarkedHits_; }
    const std::vector<TileHitMark>& currentMarkedByPowerTiles() const { return currentMarkedByPowerTiles_; }

    // Empties the marks, the power tiles and the resolvers; keeps the landed pieces, PreExecute and handlers.
    void Reset();
    bool IsPieceMarkedForRemoval(const Piece* p) const;
    // A fresh resolver for p, in place of any earlier one (removals from outside a hit).
    IHitResolver& CreatePieceResolver(FWPiece& p);
    // Marks the pieces of `at`, highest layer first, skipping pieces already marked for removal
    // and stopping after one that blocks hits underneath. causedBy is overrideCausedBy when given,
    // else the current hit's piece; time is the current hit's time plus delay. True when a new
    // mark was added.
    bool MarkHit(Tile at, HitCause cause, float delay, FWPiece* overrideCausedBy = nullptr);
    void ApplyMarkedHits(const std::vector<HitMark>& marks);
    // Rounds (at most MAX_ROUNDS), the callback, the events, PreExecute, execution, Reset. With
    // `points` given, it receives the sum of the points of the pieces removed.
    Fibers::Coroutine ApplyAllHits(std::function<void()> preAnimationCallback = nullptr,
                                   Fibers::EnumeratorResult<int> points = Fibers::EnumeratorResult<int>());
    // Every resolver's execution and effects, side by side.
    Fibers::Coroutine UpdateExecutors();
    // The rounds only: the callback reads the decisions (and undoes temporary changes) before the
    // Reset; nothing is carried out, no event is raised.
    void ApplyAllHitsSimulation(const std::function<void(const std::vector<HitMark>&, ResolveState&)>& callback = nullptr);

    // The resolver of a piece touched in the current application, or none.
    const PieceResolver* FindResolver(const Piece* p) const;
    // The pieces touched in the current application, in the order first touched.
    std::vector<Piece*> RecordedPieces() const;
    // The same, without a list: fn(piece, resolver) for each.
    template <typename Fn>
    void ForEachRecordedPiece(Fn&& fn) const {
        for (const auto& [piece, resolver] : pieceInfos) fn(piece, *resolver);
    }

    class PieceResolver final : public IHitResolver {
    public:
        PieceResolver(FWPiece& piece, ResolveState& state);

        void QueueAnimation(Fibers::Coroutine func, float delay) override;
        void MarkForRemoval(float delay, int pointsOverride) override;
        void MarkForReplacement(PieceId newId, float delay) override;
        bool MarkHit(Tile at, HitCause cause, float delay) override;
        HitMark Hit() const override { return state->currentHit_; }
        void QueueEffect(Fibers::Coroutine func, float delay) override;

        // Waits for the piece's animations, then removes or replaces it. `board` is the state's,
        // which outlives every coroutine the state hands out (see above).
        static Fibers::Coroutine Execute(std::shared_ptr<PieceResolver> self, board::Board& board);

        const PieceId& ReplacementId() const { return replacementId; }
        int PointsForRemoval() const { return pointsForRemoval; }
        const HitMark& HitCausingRemoval() const { return hitCausingRemoval; }
        std::size_t PendingAnimations() const { return pieceAnimations.size(); }
        std::vector<Fibers::Coroutine>& EffectAnimations() { return effectAnimations; }

    private:
        friend class ResolveState;  // keeps spare resolvers for the next application
        // Drops the queued animations (their coroutines with them), keeping the lists' storage.
        void Clear();
        // A resolver for `p` as a new one would be, on the storage of a cleared one.
        void Reuse(FWPiece& p);

        PieceId replacementId;
        std::vector<Fibers::Coroutine> pieceAnimations;
        HitMark hitCausingRemoval;
        FWPiece* piece;
        ResolveState* state;
        int pointsForRemoval = 0;
        std::vector<Fibers::Coroutine> effectAnimations;
    };

protected:
    // Protected, not private, so that a test may stand in for the rounds and raise one.
    engine::Event<FWPiece*, int, const HitMark&> pieceRemoved_;
    engine::Event<const std::vector<HitMark>&> allHitsApplied_;
    engine::Event<const std::vector<TileHitMark>&> allMarkedByPowerTilesApplied_;

private:
    std::vector<HitMark> RunRounds();
    // The same into collected, emptied first.
    void RunRounds(std::vector<HitMark>& collected);
    PieceResolver& ResolverFor(FWPiece& p);
    static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);
    // Up to this many touched pieces are found by a look along pieceInfos, with no index.
    static constexpr std::size_t kLinearSearchLimit = 16;
    static constexpr std::size_t kMaxSpareResolvers = 256;
    std::size_t IndexOf(const Piece* p) const;

    board::Board& board_;
    // Insertion-ordered: execution follows the order pieces were first touched.
    std::vector<std::pair<Piece*, std::shared_ptr<PieceResolver>>> pieceInfos;
    // Filled only past kLinearSearchLimit pieces.
    std::unordered_map<const Piece*, std::size_t> pieceInfoIndex_;
    std::vector<std::shared_ptr<PieceResolver>> spareResolvers_;
    HitMark currentHit_;
    std::vector<HitMark> currentMarkedHits_;
    std::vector<HitMark> roundMarks_;  // the storage of a round's marks, kept between applications
    std::vector<HitMark> simulatedMarks_;  // the same for what a simulation collects
    std::vector<TileHitMark> currentMarkedByPowerTiles_;
    int removedPoints_ = 0;
};

}  // namespace board
