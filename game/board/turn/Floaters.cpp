// The floater step: loose clouds, floating tiles, their fall to the floor and the smoke they leave.
#include "game/board/turn/Floaters.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectCast.h"
#include "engine/scene/Transform.h"
#include "game/board/grid/Board.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/pieces/ChainPieces.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/pieces/PiecePresentation.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/turn/Clusters.h"
#include "game/board/turn/ResolveState.h"
#include "runtime/util/random/IRandom.h"

#include <cmath>
#include <cstdlib>

namespace board {

namespace {

// True for the kinds that skip the fall in AnimateFallingPiece and go straight to the smoke where
// they hang.
bool BurstsInPlace(const FWPiece* p) {
    return engine::ObjectCast<CloudPiece>(p) || engine::ObjectCast<GoalPiece>(p) ||
           engine::ObjectCast<PropellerPiece>(p);
}

// The delay goes to the animation alone; the removal itself is marked at 0. A queued animation
// holds the removal back, so the piece stays until its fall has ended. The points override
// replaces the piece's own PointsForRemoving, and an empty coroutine queues nothing.
void MarkForRemovalWithPoints(ResolveState& state, FWPiece& piece, Fibers::Coroutine animation, float delay) {
    IHitResolver& resolver = state.CreatePieceResolver(piece);
    resolver.MarkForRemoval(0.0f, Floaters::kPoints);
    if (animation) resolver.QueueAnimation(std::move(animation), delay);
}

// The floor's height in the space of the piece's parent; the piece's own height when the level
// screen has not said where the floor is, so the piece bursts where it hangs.
float FloorInParentSpace(const engine::Transform& t, float fallback) {
    // The floor is given in world space, while the fall writes local positions, so the height is
    // converted through the parent. A transform without a parent has local equal to world.
    const auto& floor = LevelContext::Current().FloorWorldPositionFunction;
    if (!floor) return fallback;
    const engine::Vector3 world = floor();
    const engine::Transform* parent = t.parent();
    return parent ? parent->InverseTransformPoint(world).y : world.y;
}

}  // namespace

Floaters::Floaters(board::Board& board, engine::Transform* nonMovingEffectRoot)
    : board_(board), effectRoot_(nonMovingEffectRoot) {}

// Column 6 starts at once and each column away from it adds 0.05 s: column 4 waits 0.10 s and
// column 0 waits 0.30 s.
float Floaters::DropDelay(int column) { return static_cast<float>(std::abs(column - 6)) * 0.05f; }

// Marks the tile's main piece and its attachments with one shared delay, so they start falling
// together, and each scores on its own: a main piece with one attachment gives 20 + 20. The pieces
// are only collected in `detach`; the caller takes them off the board afterwards. A tile whose
// main piece is none or no FWPiece is skipped along with its attachments.
void Floaters::DropTile(ResolveState& state, int tileIndex, std::vector<FWPiece*>& detach) {
    const Tile tile = board_.GetTile(tileIndex);
    auto* main = engine::ObjectCast<FWPiece>(tile.Piece());
    if (!main) return;
    const float delay = DropDelay(tile.Coord().x);
    MarkForRemovalWithPoints(state, *main, AnimateFallingPiece(main, effectRoot_), delay);
    detach.push_back(main);
    for (Piece* attachment : tile.PieceAttachments()) {
        auto* piece = engine::ObjectCast<FWPiece>(attachment);
        if (!piece) continue;
        MarkForRemovalWithPoints(state, *piece, AnimateFallingPiece(piece, effectRoot_), delay);
        detach.push_back(piece);
    }
}

Fibers::Coroutine Floaters::Resolve(std::shared_ptr<ResolveState> resolveState) {
    ResolveState& state = *resolveState;
    std::vector<FWPiece*> detach;
    // Loose clouds need a search of their own, because the tile search below counts a cloud as
    // something that holds its group up and so would never report one. For the same reason no
    // cloud can turn up in both lists and be marked twice.
    const std::vector<int> clouds = Clusters::FindUnattachedClouds(board_);
    for (int index : clouds) {
        const Tile tile = board_.GetTile(index);
        if (auto* cloud = engine::ObjectCast<FWPiece>(tile.Piece())) {
            MarkForRemovalWithPoints(state, *cloud, cloud->AnimatePop(), 0.0f);
            detach.push_back(cloud);
        }
        for (Piece* attachment : tile.PieceAttachments())
            if (auto* piece = engine::ObjectCast<FWPiece>(attachment)) {
                // Attachments of a cloud get no animation of their own, just the removal and the
                // points.
                MarkForRemovalWithPoints(state, *piece, Fibers::Coroutine(), 0.0f);
                detach.push_back(piece);
            }
    }
    for (int index : Clusters::FindUnattachedTilesSemiOptimized(board_, clouds)) DropTile(state, index, detach);
    // Everything leaves the board before anything moves, so later searches see the new shape.
    for (FWPiece* piece : detach) piece->DetachFromBoard();
    // Yielded even when nothing was loose; the step then ends as soon as the state has nothing
    // left to apply.
    co_yield state.ApplyAllHits();
}

// The list is taken by value because the coroutine's body may run after the caller's own list is
// gone. Loose clouds are not searched for here: a cloud in the list goes through DropTile like the
// rest and bursts in place instead of playing AnimatePop.
Fibers::Coroutine Floaters::ResolveTileList(std::shared_ptr<ResolveState> resolveState, std::vector<int> floating) {
    if (!floating.empty()) {
        std::vector<FWPiece*> detach;
        for (int index : floating) DropTile(*resolveState, index, detach);
        for (FWPiece* piece : detach) piece->DetachFromBoard();
    }
    co_yield resolveState->ApplyAllHits();
}

Fibers::Coroutine Floaters::AnimateFallingPiece(FWPiece* p, engine::Transform* effectParent,
                                                TransformFunction transformFunction) {
    // The transform can disappear while the coroutine waits, so it is held through a Ref and
    // fetched again after each wait and on each animation step.
    engine::Ref<engine::Transform> target(p->cachedTransform());
    p->DisableSpring();
    if (!target.Get()) co_return;
    const engine::Vector3 org = target.Get()->localPosition();
    if (!BurstsInPlace(p)) {
        VantrelModules::Random::IRandom& random = PieceContext::Current().Cosmetic();
        const float drift = random.RangeFloat(-100.0f, 100.0f);
        const float randomY = static_cast<float>(random.Range(0, 80));
        // This first reading of the floor only sets the duration. The random height is drawn once
        // and used again in every step, so that the landing point does not jitter.
        const float startDestY = FloorInParentSpace(*target.Get(), org.y) + randomY;
        // fmod keeps the sign of its input, so a negative angle is shifted up: -390 becomes -30,
        // then 330.
        float rot = std::fmod(target.Get()->localEulerAngles().z, 360.0f);
        if (rot < 0.0f) rot += 360.0f;
        const engine::AnimationCurve curve = PieceContext::Current().Visuals().fallingCurve;
        const float curveEnd = curve.Duration();
        auto lerp = [target, org, drift, randomY, rot, curve, curveEnd, transformFunction](float t) {
            engine::Transform* transform = target.Get();
            if (!transform) return;
            // The floor may move while the piece falls.
            const float destY = FloorInParentSpace(*transform, org.y) + randomY;
            // Stretches t over the curve's whole duration. A curve without keys gives 0, which
            // leaves the height unchanged while the piece still drifts sideways.
            const float c = curve.length() > 0 ? curve.Evaluate(t * curveEnd) : 0.0f;
            // Sideways motion is linear in t, while height and spin follow the curve. From y 800
            // to a floor at 100 with drift 60, c = 0.5 gives y 450 and 30 degrees of added
            // rotation.
            engine::Vector3 position(org.x + drift * t, org.y + c * (destY - org.y), org.z);
            float rotation = rot + c * drift;
            if (transformFunction) {
                const engine::Vector4 v = transformFunction(t, position, rotation);
                position = engine::Vector3(v.x, v.y, v.z);
                rotation = v.w;
            }
            transform->SetLocalPosition(position);
            transform->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, rotation));
        };
        // Time is proportional to the height fallen, at 0.0005 s per unit: a drop of 1000 units
        // takes 0.5 s.
        co_yield Fibers::FiberAnimation::Animate((org.y - startDestY) * 0.001f * 0.5f, std::move(lerp));
    }
    engine::Transform* effect = nullptr;
    if (engine::Transform* t = target.Get())
        if (IEffectPool* effects = PieceContext::Current().effects.get()) {
            const engine::Vector3 world = t->position();
            effect = effects->SpawnEffect("BubblePopSmoke", engine::Vector3(world.x, world.y, org.z - 5.0f),
                                          t->gameObject()->layer());
        }
    engine::Ref<engine::Transform> effectRef(effect);
    // The piece stays visible for two frames under the new smoke before it is scaled to nothing.
    co_yield Fibers::FiberHelper::WaitForFrames(2);
    if (engine::Transform* t = target.Get()) t->SetLocalScale(engine::Vector3(0.0f, 0.0f, 0.0f));
    // Moves the smoke out from wherever it was spawned to the caller's effect root, provided it
    // still exists after the wait.
    if (engine::Transform* e = effectRef.Get()) e->SetParent(effectParent, true);
}

}  // namespace board
