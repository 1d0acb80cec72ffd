// Marking, rounds and execution of the hit engine.
#include "game/board/turn/ResolveState.h"

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ObjectCast.h"
#include "game/board/grid/Board.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/pieces/PieceAnimation.h"

#include <algorithm>

namespace board {

namespace {

// id == piece.TypeId(), read in place.
bool IsKindOf(const PieceId& id, const Piece& piece) {
    // Name and match flag must both agree, so a replacement that changes the match flag alone
    // still counts as another piece. An id without a type name matches none.
    return id.typeName && *id.typeName == piece.TypeName() && id.matchFlag == piece.MatchFlag();
}

}  // namespace

ResolveState::ResolveState(board::Board& board) : board_(board) {}
ResolveState::~ResolveState() = default;

void ResolveState::Reset() {
    currentMarkedHits_.clear();
    currentMarkedByPowerTiles_.clear();
    // Resolvers nobody else holds serve again: a simulated shot then allocates none.
    for (auto& info : pieceInfos) {
        // A use count above one means that something, such as a coroutine from Execute, still
        // holds the resolver; recycling it would rewrite its piece and decision under that holder.
        // It is let go with pieceInfos instead.
        if (info.second.use_count() != 1 || spareResolvers_.size() >= kMaxSpareResolvers) continue;
        info.second->Clear();
        spareResolvers_.push_back(std::move(info.second));
    }
    pieceInfos.clear();
    pieceInfoIndex_.clear();
    // Back to a default mark, so that marks made before the next application take neither cause
    // nor time from the last hit.
    currentHit_ = HitMark();
}

std::size_t ResolveState::IndexOf(const Piece* p) const {
    // This test must agree with CreatePieceResolver, which leaves the map empty up to the limit:
    // with 16 pieces the list is scanned, with 17 the map answers.
    if (pieceInfos.size() <= kLinearSearchLimit) {
        for (std::size_t i = 0; i < pieceInfos.size(); ++i)
            if (pieceInfos[i].first == p) return i;
        return kNotFound;
    }
    const auto it = pieceInfoIndex_.find(p);
    return it == pieceInfoIndex_.end() ? kNotFound : it->second;
}

const ResolveState::PieceResolver* ResolveState::FindResolver(const Piece* p) const {
    const std::size_t at = IndexOf(p);
    return at == kNotFound ? nullptr : pieceInfos[at].second.get();
}

std::vector<Piece*> ResolveState::RecordedPieces() const {
    std::vector<Piece*> pieces;
    pieces.reserve(pieceInfos.size());
    for (const auto& info : pieceInfos) pieces.push_back(info.first);
    return pieces;
}

bool ResolveState::IsPieceMarkedForRemoval(const Piece* p) const {
    const PieceResolver* resolver = FindResolver(p);
    return resolver && resolver->ReplacementId() == PieceId::Empty;
}

IHitResolver& ResolveState::CreatePieceResolver(FWPiece& p) {
    std::shared_ptr<PieceResolver> resolver;
    if (!spareResolvers_.empty()) {
        resolver = std::move(spareResolvers_.back());
        spareResolvers_.pop_back();
        // Clear emptied the spare's queues when it was put away, and it belongs to this same
        // state, so only the piece and the decision need setting.
        resolver->Reuse(p);
    } else {
        resolver = std::make_shared<PieceResolver>(p, *this);
    }
    PieceResolver& made = *resolver;
    // A piece keeps its first position in the list, because the index stores positions and
    // execution follows them.
    if (const std::size_t at = IndexOf(&p); at != kNotFound) {
        pieceInfos[at].second = std::move(resolver);
        return made;
    }
    pieceInfos.emplace_back(&p, std::move(resolver));
    // Small sets are searched in place; the index is filled once the set outgrows that.
    if (pieceInfos.size() == kLinearSearchLimit + 1) {
        // At the 17th piece all 17 positions are entered at once; from the 18th on, one is added
        // per piece. They stay right because pieceInfos only grows until Reset.
        for (std::size_t i = 0; i < pieceInfos.size(); ++i) pieceInfoIndex_.emplace(pieceInfos[i].first, i);
    } else if (pieceInfos.size() > kLinearSearchLimit + 1) {
        pieceInfoIndex_.emplace(&p, pieceInfos.size() - 1);
    }
    return made;
}

ResolveState::PieceResolver& ResolveState::ResolverFor(FWPiece& p) {
    if (const std::size_t at = IndexOf(&p); at != kNotFound) return *pieceInfos[at].second;
    return static_cast<PieceResolver&>(CreatePieceResolver(p));
}

bool ResolveState::MarkHit(Tile at, HitCause cause, float delay, FWPiece* overrideCausedBy) {
    // A tile hit by power twice is listed once, with the delay of its first hit. It is listed even
    // when no piece there can be marked.
    if (cause == HitCause::Power &&
        std::none_of(currentMarkedByPowerTiles_.begin(), currentMarkedByPowerTiles_.end(),
                     [&](const TileHitMark& m) { return m.tile == at; }))
        currentMarkedByPowerTiles_.push_back(TileHitMark{at, delay});

    bool marked = false;
    for (Piece* standing : at.Pieces()) {
        auto* piece = engine::ObjectCast<FWPiece>(standing);
        // A piece already due to go is passed over before the blocking test below, so it no longer
        // shields what lies under it.
        if (!piece || IsPieceMarkedForRemoval(piece)) continue;
        // Times add up along a chain: a hit at 0.2 that marks a neighbour with a delay of 0.1
        // gives a mark at 0.3.
        const HitMark mark{piece, cause, overrideCausedBy ? overrideCausedBy : currentHit_.piece, currentHit_.time + delay};
        if (std::find(currentMarkedHits_.begin(), currentMarkedHits_.end(), mark) == currentMarkedHits_.end()) {
            currentMarkedHits_.push_back(mark);
            marked = true;
        }
        if (piece->BlockHitsOnPiecesUnderneath()) break;
    }
    return marked;
}

void ResolveState::ApplyMarkedHits(const std::vector<HitMark>& marks) {
    for (const HitMark& mark : marks) {
        PieceResolver& resolver = ResolverFor(*mark.piece);
        // Set before Hit, because the resolver's methods read the current hit for its cause and
        // time while the piece's code runs.
        currentHit_ = mark;
        mark.piece->Hit(resolver);
    }
}

std::vector<HitMark> ResolveState::RunRounds() {
    std::vector<HitMark> collected;
    RunRounds(collected);
    return collected;
}

void ResolveState::RunRounds(std::vector<HitMark>& collected) {
    collected.clear();
    // Taken out while the rounds run (a hit may start rounds of its own), put back after.
    std::vector<HitMark> batch = std::move(roundMarks_);
    // The limit ends chains in which pieces keep marking one another; marks left after the
    // hundredth round are dropped by the Reset that follows.
    for (int round = 0; round < MAX_ROUNDS && !currentMarkedHits_.empty(); ++round) {
        // The marks of the round are this one's; the next round's go to the last one's storage.
        batch.clear();
        batch.swap(currentMarkedHits_);
        ApplyMarkedHits(batch);
        collected.insert(collected.end(), currentMarkedHits_.begin(), currentMarkedHits_.end());
    }
    batch.clear();
    roundMarks_ = std::move(batch);
}

Fibers::Coroutine ResolveState::ApplyAllHits(std::function<void()> preAnimationCallback,
                                             Fibers::EnumeratorResult<int> points) {
    const std::vector<HitMark> collected = RunRounds();
    if (preAnimationCallback) preAnimationCallback();
    allHitsApplied_.Invoke(collected);
    allMarkedByPowerTilesApplied_.Invoke(currentMarkedByPowerTiles_);
    if (PreExecute) {
        Fibers::Coroutine before = PreExecute();
        if (before) co_yield std::move(before);
    }
    // Zeroed right before the executors, which add to it as their pieces go.
    removedPoints_ = 0;
    co_yield UpdateExecutors();
    points.Set(removedPoints_);
    Reset();
}

Fibers::Coroutine ResolveState::UpdateExecutors() {
    std::vector<Fibers::Coroutine> all;
    for (auto& [piece, resolver] : pieceInfos) {
        all.push_back(PieceResolver::Execute(resolver, board_));
        // Effects run beside the removal, not before it, so a piece may be gone while its effect
        // still plays.
        for (Fibers::Coroutine& effect : resolver->EffectAnimations()) all.push_back(std::move(effect));
        resolver->EffectAnimations().clear();
    }
    // Nothing to carry out must not cost a frame.
    if (!all.empty()) co_yield Fibers::FiberHelper::RunParallel(std::move(all));
}

void ResolveState::ApplyAllHitsSimulation(
    const std::function<void(const std::vector<HitMark>&, ResolveState&)>& callback) {
    // Taken out while the callback runs, which may simulate on this state again.
    std::vector<HitMark> collected = std::move(simulatedMarks_);
    RunRounds(collected);
    if (callback) callback(collected, *this);
    Reset();
    simulatedMarks_ = std::move(collected);
}

// Starting from the piece's own id stands for no change: Execute then only plays the animations,
// unless a hit marks something else.
ResolveState::PieceResolver::PieceResolver(FWPiece& p, ResolveState& owner)
    : replacementId(p.TypeId()), piece(&p), state(&owner) {}

void ResolveState::PieceResolver::Clear() {
    pieceAnimations.clear();
    effectAnimations.clear();
}

void ResolveState::PieceResolver::Reuse(FWPiece& p) {
    replacementId.Assign(p.TypeName(), p.MatchFlag());
    hitCausingRemoval = HitMark();
    piece = &p;
    pointsForRemoval = 0;
}

void ResolveState::PieceResolver::QueueAnimation(Fibers::Coroutine func, float delay) {
    pieceAnimations.push_back(RunAfter(state->currentHit_.time + delay, std::move(func)));
}

void ResolveState::PieceResolver::QueueEffect(Fibers::Coroutine func, float delay) {
    effectAnimations.push_back(RunAfter(state->currentHit_.time + delay, std::move(func)));
}

void ResolveState::PieceResolver::MarkForReplacement(PieceId newId, float delay) {
    // Removal is final: a later replacement changes nothing and adds no wait. An earlier
    // replacement can still be overridden, by another one or by a removal.
    if (replacementId == PieceId::Empty) return;
    replacementId = std::move(newId);
    // The wait joins the piece's animations, so with a hit at 0.3 and a delay of 0.2 Execute takes
    // the piece away no sooner than 0.5.
    pieceAnimations.push_back(Fibers::FiberHelper::Wait(state->currentHit_.time + delay));
}

void ResolveState::PieceResolver::MarkForRemoval(float delay, int pointsOverride) {
    // A negative override means the piece's own value; zero is a real override and pays nothing.
    pointsForRemoval = pointsOverride < 0 ? piece->PointsForRemoving() : pointsOverride;
    hitCausingRemoval = state->currentHit_;
    MarkForReplacement(PieceId::Empty, delay);
}

bool ResolveState::PieceResolver::MarkHit(Tile at, HitCause cause, float delay) {
    return state->MarkHit(at, cause, delay, nullptr);
}

Fibers::Coroutine ResolveState::PieceResolver::Execute(std::shared_ptr<PieceResolver> self, board::Board& board) {
    std::vector<Fibers::Coroutine> animations = std::move(self->pieceAnimations);
    self->pieceAnimations.clear();
    if (!animations.empty()) co_yield Fibers::FiberHelper::RunParallel(std::move(animations));
    FWPiece& piece = *self->piece;
    if (self->replacementId == PieceId::Empty) {
        // Handlers of the event see a piece that still exists but has no tile index any more. The
        // despawn comes last because they are given a pointer to the piece.
        piece.SetTileIndex(-1);
        self->state->removedPoints_ += self->pointsForRemoval;
        self->state->pieceRemoved_.Invoke(&piece, self->pointsForRemoval, self->hitCausingRemoval);
        board.DespawnPiece(piece);
    } else if (!IsKindOf(self->replacementId, piece)) {
        // Read before the despawn, since the new piece goes to the same place and the old one must
        // not be touched afterwards.
        const int index = piece.TileIndex();
        board.DespawnPiece(piece);
        board.SpawnPieceAt(index, self->replacementId);
    }
}

}  // namespace board
