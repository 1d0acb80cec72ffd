// The default hit reaction, pop, removal helpers and spring of game pieces.
#include "game/board/pieces/FWPiece.h"

#include "core/fibers/FiberHelper.h"
#include "engine/device/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectCast.h"
#include "engine/scene/Transform.h"
#include "game/board/grid/Board.h"
#include "game/board/pieces/PieceAnimation.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/pieces/PiecePresentation.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/turn/IHitResolver.h"
#include "game/board/turn/ResolveState.h"

namespace board {

// Gives pieces their shared behaviour in two parts. Hits and the removal helpers only queue work
// on a resolver: a pop or hide animation together with a mark for removal. The spring works
// directly on the transform: AlignToTile records the resting position, ActivateSpring displaces
// the piece from it, and the update steps it back until it is slow and close enough to rest.
// AlignToTile therefore has to come before the first push.
void FWPiece::Hit(IHitResolver& resolver) {
    switch (resolver.Hit().cause) {
    case HitCause::Cluster:
        // Splash marks fall through to the default case here, so a pop does not spread from one
        // plain piece to the next.
        for (const Tile& neighbour : GetTile().GetNeighbours()) resolver.MarkHit(neighbour, HitCause::ClusterSplash, 0.2f);
        resolver.QueueAnimation(AnimatePop(), 0.0f);
        resolver.MarkForRemoval(0.0f, -1);
        break;
    case HitCause::Power:
        resolver.QueueAnimation(AnimateHide(), 0.0f);
        resolver.MarkForRemoval(0.0f, -1);
        break;
    default:
        break;
    }
}

bool FWPiece::RemovableAfterClusters() const {
    for (const Tile& neighbour : GetTile().GetNeighbours())
        if (engine::ObjectCast<SpikePiece>(neighbour.Piece())) return true;
    return false;
}

Fibers::Coroutine FWPiece::AnimatePop() { return PopWithEffect("BubblePopSmoke"); }

Fibers::Coroutine FWPiece::PopWithEffect(const char* effectName) {
    // Held as a Ref and fetched again after the yield, because the transform may be gone by the
    // time the growth ends.
    engine::Ref<engine::Transform> target(cachedTransform());
    if (target.Get()) co_yield ScaleTransform(target.Get(), engine::Vector3(1, 1, 1), engine::Vector3(1.3f, 1.3f, 1.3f), std::nullopt, 0.1f);
    // Scale zero hides the piece while its object stays active, and the effect can still read its
    // position.
    if (engine::Transform* t = target.Get()) t->SetLocalScale(engine::Vector3(0, 0, 0));
    SpawnEffectAtPiece(effectName);
    co_yield Fibers::FiberHelper::Wait(0.1f);
}

Fibers::Coroutine FWPiece::AnimateHide() {
    if (engine::GameObject* object = gameObject()) object->SetActive(false);
    co_return;
}

engine::Transform* FWPiece::SpawnEffectAtPiece(const char* effectName) {
    IEffectPool* effects = PieceContext::Current().effects.get();
    engine::Transform* t = cachedTransform();
    if (!effects || !t) return nullptr;
    return effects->SpawnEffect(effectName, t->position(), gameObject()->layer());
}

void FWPiece::OnSpawned() {
    Piece::OnSpawned();
    // A pooled instance may still carry the tint and the running spring of its earlier use, so
    // both are reset.
    if (engine::GameObject* object = gameObject())
        if (auto* sprite = object->GetComponentInChildren<ISpriteTint>()) sprite->SetColor(engine::Color::white());
    DisableSpring();
}

void FWPiece::AlignToTile() {
    Piece::AlignToTile();
    // Read after the base class has placed the piece, so the spring pulls towards the new tile and
    // not the old one.
    if (engine::Transform* t = cachedTransform()) restingPos = t->localPosition();
    DisableSpring();
    velocity = engine::Vector3(0, 0, 0);
}

void FWPiece::RemoveWithPop(ResolveState& state) {
    IHitResolver& resolver = state.CreatePieceResolver(*this);
    resolver.MarkForRemoval(0.0f, 0);
    resolver.QueueAnimation(AnimatePop(), 0.0f);
}

void FWPiece::RemoveAfterClustersIfAble(ResolveState& state) {
    if (RemovableAfterClusters()) RemoveWithPop(state);
}

void FWPiece::RemoveIfAtBottom(ResolveState& state, int maxRowsCount) {
    // The index is tested first, since a piece off the board has no row to compare.
    if (TileIndex() >= 0 && GetTile().Coord().y >= maxRowsCount) RemoveWithPop(state);
}

void FWPiece::ActivateSpring(engine::Vector3 otherWP, float force) {
    engine::Transform* t = cachedTransform();
    if (!CanMoveBySpring() || !t) return;
    const engine::Vector3 toOther = otherWP - t->position();
    const float distance = toOther.magnitude();
    // At almost the same point there is no usable direction; zero avoids a division by nearly
    // nothing and leaves the piece at its resting place.
    const engine::Vector3 direction = distance > 1e-5f ? toOther / distance : engine::Vector3(0, 0, 0);
    // Measured from restingPos, not from the current position, so repeated pushes do not add up.
    // With force 2 and piecesSpringForce 0.1 the piece starts 0.2 units away from the other point.
    t->SetLocalPosition(restingPos - direction * (force * PieceContext::Current().Visuals().piecesSpringForce));
    doSpring = true;
    Wake();
}

namespace {

// One spring step: taken inline by the update, which runs for every springing piece each frame,
// and called by the kinds that step the spring themselves. A spring runs only on a piece that
// ActivateSpring found able to move, so the step does not ask again.
inline void StepSpring(FWPiece& piece, float dt) {
    if (!piece.doSpring || piece.TileIndex() < 0) return;
    engine::Transform* t = piece.cachedTransform();
    if (!t) return;
    const LevelVisuals& visuals = PieceContext::Current().Visuals();
    const engine::Vector3 p = t->localPosition();
    const engine::Vector3 accel = (piece.restingPos - p) - piece.velocity * visuals.piecesSpringFriction;
    // The new velocity is used for the move below. One unit from rest, standing still, with
    // coefficient 100 and dt 0.02, accel is -1, velocity becomes -2 and the piece moves to 0.96.
    piece.velocity = piece.velocity + accel * (dt * visuals.piecesSpringCoefficient);
    t->SetLocalPosition(p + piece.velocity * dt);
    // Squared lengths: a correctly rounded root is below 1 exactly when its square is.
    if (accel.sqrMagnitude() < 1.0f && piece.velocity.sqrMagnitude() < 1.0f) piece.doSpring = false;
}

}  // namespace

void FWPiece::UpdateFWPiece(float dt) { StepSpring(*this, dt); }

void FWPiece::Update() {
    if (doSpring) StepSpring(*this, engine::Time::deltaTime());
    // Still, or stilled by this step, it has nothing to do until ActivateSpring.
    if (!doSpring) Rest(kUpdate);
}

}  // namespace board
