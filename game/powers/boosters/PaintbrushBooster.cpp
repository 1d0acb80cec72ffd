// The paintbrush's target choice and sweep.
#include "game/powers/boosters/PaintbrushBooster.h"

#include "core/fibers/FiberHelper.h"
#include "core/fibers/FiberEnvironment.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/session/LevelSession.h"
#include "game/board/pieces/Piece.h"
#include "game/levels/assets/LevelAsset.h"
#include "runtime/util/random/IRandom.h"

#include <algorithm>
#include <cmath>

namespace powers {

using Finder = ColorChangeHelicopterEffectTargetFinder;

namespace {
bool Contains(const std::vector<board::MatchFlag>& list, const board::MatchFlag& c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}
}  // namespace

// Groups stand in the order their colours first appear, and pieces keep their order within a
// group. The search needs only equality of colours, so no ordering or hash is required. The pieces
// are borrowed, so the groups must not be used after a repaint has despawned them.
Finder::GroupedPieces::GroupedPieces(const std::vector<board::Piece*>& piecesToGroup) {
    for (board::Piece* p : piecesToGroup) {
        const board::MatchFlag c = p->MatchFlag();
        auto it = std::find_if(groupedPieces.begin(), groupedPieces.end(), [&](const auto& g) { return g.first == c; });
        if (it == groupedPieces.end()) {
            groupedPieces.emplace_back(c, std::vector<board::Piece*>{});
            it = std::prev(groupedPieces.end());
        }
        it->second.push_back(p);
    }
}

std::vector<board::Piece*> Finder::GroupedPieces::GetPiecesInColor(const board::MatchFlag& color) const {
    for (const auto& [c, list] : groupedPieces)
        if (c == color) return list;
    return {};
}

// List i belongs to colour i of the argument; a colour without pieces gives an empty list, so
// positions still match.
std::vector<std::vector<board::Piece*>> Finder::GroupedPieces::GetPiecesInColors(const std::vector<board::MatchFlag>& colors) const {
    std::vector<std::vector<board::Piece*>> out;
    for (const board::MatchFlag& c : colors) out.push_back(GetPiecesInColor(c));
    return out;
}

std::vector<board::MatchFlag> Finder::GroupedPieces::GetAllColors() const {
    std::vector<board::MatchFlag> out;
    for (const auto& g : groupedPieces) out.push_back(g.first);
    return out;
}

// Sorts by size, fewest pieces first. The three-list case is kept apart because it settles ties
// differently: sizes A2, B2, C1 become C, B, A, so A counts as the most frequent, where the stable
// sort would give C, A, B and pick B. Replacing it with the general sort would change which colour
// gets painted.
void Finder::GroupedPieces::SortByOccurances(std::vector<std::vector<board::Piece*>>& lists) {
    auto greater = [](const auto& a, const auto& b) { return a.size() > b.size(); };
    if (lists.size() == 3) {
        if (greater(lists[0], lists[1])) std::swap(lists[0], lists[1]);
        if (greater(lists[0], lists[2])) std::swap(lists[0], lists[2]);
        if (greater(lists[1], lists[2])) std::swap(lists[1], lists[2]);
        return;
    }
    std::stable_sort(lists.begin(), lists.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
}

namespace {
// The fewest pieces are at the front after sorting and the most at the back. The colour is read
// from the first piece of the chosen list, as the lists themselves carry no colour.
board::MatchFlag ColorOfSorted(const Finder::GroupedPieces& g, const std::vector<board::MatchFlag>& colors, bool most) {
    auto lists = g.GetPiecesInColors(colors);
    Finder::GroupedPieces::SortByOccurances(lists);
    if (lists.empty()) return board::MatchFlag();
    // Every candidate colour has at least one piece, so the list names its colour.
    const auto& pick = most ? lists.back() : lists.front();
    return pick.empty() ? board::MatchFlag() : pick.front()->MatchFlag();
}
}  // namespace

board::MatchFlag Finder::GroupedPieces::GetColorWithTheLeastPieces(const std::vector<board::MatchFlag>& colors) const {
    return ColorOfSorted(*this, colors, false);
}

board::MatchFlag Finder::GroupedPieces::GetColorWithTheMostPieces(const std::vector<board::MatchFlag>& colors) const {
    return ColorOfSorted(*this, colors, true);
}

Finder::ColorChangeHelicopterEffectTargetFinder(board::LevelSession& session, int paintbrushRows, board::MatchFlag current)
    : session_(session), paintbrushRows_(paintbrushRows), current_(std::move(current)) {}

// Pieces with an empty match flag have no colour to change and are skipped. A row of 0 or less, or
// a session without a board, gives no pieces.
std::vector<board::Piece*> Finder::GetAllMatchablePiecesBelowRow(int row) const {
    std::vector<board::Piece*> out;
    board::GameBoard* board = session_.Board();
    if (!board || row <= 0) return out;
    for (board::Piece* p : board->GetAllPiecesOnBoard())
        if (!p->MatchFlag().IsEmpty() && board->IsPieceBelowRow(*p, row)) out.push_back(p);
    return out;
}

std::vector<board::MatchFlag> Finder::GetSpawnableColors() const {
    std::vector<board::MatchFlag> out;
    const levels::LevelAsset* asset = session_.Asset();
    if (!asset) return out;
    for (const levels::SpawnInfo& s : asset->spawnInfos) {
        const board::PieceId id = board::PieceId::FromString(s.id);
        if (!id.MatchFlag().IsEmpty()) out.push_back(id.MatchFlag());
    }
    return out;
}

std::vector<board::MatchFlag> Finder::GetEnabledPowerupColors() const { return session_.AdjustedEnabledPowerupColors(); }

// Picks the colour to paint over. Preferred are colours that can spawn but have no enabled
// power-up, and of these the rarest; failing that, the most common other colour. With red current
// and 5 blue, 3 green and 7 yellow pieces, blue and green spawnable and green powered, blue is
// chosen; were blue powered too, yellow would be.
board::MatchFlag Finder::GetOldColor(const GroupedPieces& grouped) const {
    const auto spawnable = GetSpawnableColors();
    const auto powerColors = GetEnabledPowerupColors();
    std::vector<board::MatchFlag> preferred, others;
    for (const board::MatchFlag& c : grouped.GetAllColors()) {
        // Pieces already in the current colour would gain nothing, so that colour is returned only
        // when the board offers no other.
        if (c == current_) continue;
        others.push_back(c);
        if (Contains(spawnable, c) && !Contains(powerColors, c)) preferred.push_back(c);
    }
    if (!preferred.empty()) return grouped.GetColorWithTheLeastPieces(preferred);
    if (!others.empty()) return grouped.GetColorWithTheMostPieces(others);
    return current_;
}

// Normally the pieces take on the current colour. Only when the old colour is the current one must
// another be found: a random enabled power-up colour first, then one from the spawn list. The
// logic stream is therefore drawn from only in that case.
board::MatchFlag Finder::GetNewColor(const board::MatchFlag& oldColor) const {
    if (!(oldColor == current_)) return current_;
    std::vector<board::MatchFlag> powerColors;
    for (const board::MatchFlag& c : GetEnabledPowerupColors())
        if (!(c == oldColor)) powerColors.push_back(c);
    if (!powerColors.empty())
        return powerColors[static_cast<std::size_t>(session_.LogicRandom().Range(0, static_cast<int>(powerColors.size())))];
    auto spawnable = GetSpawnableColors();
    const auto first = std::find(spawnable.begin(), spawnable.end(), oldColor);
    if (first != spawnable.end()) spawnable.erase(first);
    // No other colour anywhere: the empty colour, and nothing is painted.
    return spawnable.empty() ? board::MatchFlag() : spawnable.front();
}

// The old colour has to be settled first, because the new one depends on it.
Finder::Target Finder::Find() {
    const GroupedPieces grouped(GetAllMatchablePiecesBelowRow(paintbrushRows_));
    Target target;
    if (grouped.groupedPieces.empty()) return target;
    const board::MatchFlag oldColor = GetOldColor(grouped);
    target.newColor = GetNewColor(oldColor);
    // This also covers a missing ball queue: the current colour is then empty, the old colour
    // differs from it, and the empty colour comes back as the new one. The target keeps no pieces.
    if (target.newColor.IsEmpty()) return target;
    target.piecesToRecolor = grouped.GetPiecesInColor(oldColor);
    return target;
}

// The time grows with the number of points between a lower and an upper limit; a single point has
// no way to travel and gets its own time.
float ColorChangeHelicopterEffect::SweepDuration(int points) {
    if (points <= 1) return kSinglePointSweep;
    return std::clamp(kSweepPerPoint * static_cast<float>(points), kMinSweep, kMaxSweep);
}

// Replaces the piece with a new one of the same type at the same tile. Type name and index are
// read before the despawn, after which the old piece must not be touched; callers go on with the
// returned one.
board::Piece* ColorChangeHelicopterEffect::Repaint(board::Piece& piece, const board::MatchFlag& newColor) {
    board::Board* board = piece.Board();
    if (!board) return nullptr;
    const board::PieceId id(std::string(piece.TypeName()), newColor);
    const int index = piece.TileIndex();
    board->DespawnPiece(piece);
    return board->SpawnPieceAt(index, id);
}

// Runs the sweep in order: slide in, move along the points while repainting those passed, slide
// out. The view is optional, and without it the same pieces are repainted on the same timing, only
// without the slides.
Fibers::Coroutine ColorChangeHelicopterEffect::AnimationLogic(board::LevelSession& session, Finder::Target target,
                                                              IPaintbrushView* view, engine::AnimationCurve paintCurve) {
    board::GameBoard* board = session.Board();
    // The view hears of the start even when there is nothing to paint; in that case neither slide
    // follows.
    if (view) view->PainterStarted(target.newColor);
    if (target.piecesToRecolor.empty() || !board) co_return;
    // Lowest first; the old pieces serve as path data only once repainted.
    struct Point {
        board::Piece* piece;
        engine::Vector3 position;
    };
    std::vector<Point> points;
    // Positions are copied now because repainting despawns the pieces one after another while the
    // path is still needed. The stable sort keeps points of equal height in their found order.
    for (board::Piece* p : target.piecesToRecolor) points.push_back({p, board->GetTilePosition(p->TileIndex())});
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) { return a.position.y < b.position.y; });
    if (view) co_yield view->SlideIn({points.front().position.x, points.front().position.y});

    // The path's length along its segments, so that progress p sits at p of the whole way.
    std::vector<float> lengths{0.0f};
    // Each entry is the distance from the start to that point. Points (0,0), (3,4) and (3,10) give
    // 0, 5 and 11; depth is left out.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const engine::Vector3 d = points[i].position - points[i - 1].position;
        lengths.push_back(lengths.back() + std::sqrt(d.x * d.x + d.y * d.y));
    }
    const float duration = SweepDuration(static_cast<int>(points.size()));
    // Index of the last point repainted, -1 before the first. paintUpTo catches up from here, so a
    // long frame that jumps several points skips none, and no point is repainted twice.
    int painted = -1;
    auto paintUpTo = [&](int k) {
        for (; painted < k; ) {
            ++painted;
            if (board::Piece* fresh = Repaint(*points[static_cast<std::size_t>(painted)].piece, target.newColor))
                if (view) view->Painted(*fresh);
        }
    };
    float elapsed = 0.0f;
    // Index of the last segment: 1 for three points, and 0 for one or two.
    const int lastCurve = std::max(0, static_cast<int>(points.size()) - 2);
    while (true) {
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // The curve runs over its own time span, so t is scaled to it; without keys the motion is
        // even. Clamping keeps a curve that overshoots from leaving the path.
        const float p = std::clamp(paintCurve.length() > 0 ? paintCurve.Evaluate(t * paintCurve.Duration()) : t, 0.0f, 1.0f);
        const float at = p * lengths.back();
        // The curve between point k and k + 1 that holds the distance; the last curve ends at the last point.
        int k = 0;
        while (k < lastCurve && lengths[static_cast<std::size_t>(k) + 1] < at) ++k;
        // With lengths 0, 5, 11 and a distance of 8, k is 1, the span is 6 and u is 0.5, halfway
        // between the second and third points. With a single point next equals k, and the zero
        // span is caught below before the division.
        const std::size_t next = std::min(points.size() - 1, static_cast<std::size_t>(k) + 1);
        const float span = lengths[next] - lengths[static_cast<std::size_t>(k)];
        const float u = span > 0.0f ? (at - lengths[static_cast<std::size_t>(k)]) / span : 0.0f;
        const engine::Vector3 from = points[static_cast<std::size_t>(k)].position, to = points[next].position;
        if (view) view->PainterAt({from.x + (to.x - from.x) * u, from.y + (to.y - from.y) * u}, from.z - 10.0f);
        // Point k is repainted once the brush has come to its segment, the first one on the very
        // first pass. If the curve moves back, nothing is undone.
        paintUpTo(k);
        // Tested after the drawing, so the end position is shown before the loop is left.
        if (elapsed >= duration) break;
        co_yield nullptr;
        elapsed += Fibers::Environment().DeltaTime();
    }
    // k stops at the start of the last segment, so the final point is still unpainted here. A
    // single point was already done inside the loop.
    if (points.size() > 1) paintUpTo(static_cast<int>(points.size()) - 1);
    co_yield nullptr;
    if (view) co_yield view->SlideOut();
}

Fibers::Coroutine PaintbrushBoosterLogic::Logic(board::LevelSession& session) {
    // The cast gives null for a missing view as well as for one without paintbrush support, and
    // the booster then runs without visuals.
    auto* brushView = dynamic_cast<IPaintbrushGameView*>(gameView);
    IPaintbrushView* view = brushView ? brushView->PaintbrushView() : nullptr;
    if (view) view->ShowEffectPivot();
    co_yield Fibers::FiberHelper::Wait(kBoosterActDelay);
    if (view) view->HideEffectPivot();
    board::GameBallQueue* queue = session.BallQueue();
    // Read after the wait, so the colour is the one loaded when the brush starts, not when the
    // booster was activated.
    const board::MatchFlag current = queue ? queue->NextPieceToShoot.MatchFlag() : board::MatchFlag();
    ColorChangeHelicopterEffectTargetFinder finder(session, paintbrushRows, current);
    // Find runs once, before the sweep starts, so the pieces and the new colour stay fixed for the
    // whole animation.
    co_yield ColorChangeHelicopterEffect::AnimationLogic(session, finder.Find(), view, helicopterCatPaintCurve);
    // Comes after the sweep, when the board already holds the repainted pieces.
    if (queue) queue->ForceQueueToHaveRelevantColors(true);
}

}  // namespace powers
