// When power pieces fire, which combination they fire, and how the combo ball shows it.
#include "game/board/pieces/PowerPieces.h"

#include "engine/device/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/pieces/ISkeletonLoop.h"
#include "game/board/session/LevelSession.h"
#include "game/board/turn/IHitResolver.h"
#include "game/powers/cats/GamePowers.h"
#include "game/powers/cats/PowerCombinationLogic.h"

namespace board {

using powers::PowerColor;
using powers::PowerCombination;

void PowerPieceBase::SpawnedByBoard(board::Board&) { hasTriggered = false; }

// The pool hands out reused objects without the board seeing them (cannon and queue balls).
void PowerPieceBase::OnSpawned() {
    // The base class resets its own state first; the flag is cleared here as well as in
    // SpawnedByBoard, since a reused ball may still carry it set from its last firing.
    FWPiece::OnSpawned();
    hasTriggered = false;
}

// Other causes leave the piece untouched: it is neither marked for removal nor fired.
void PowerPieceBase::Hit(IHitResolver& resolver) {
    const HitCause cause = resolver.Hit().cause;
    if (cause != HitCause::DirectHit && cause != HitCause::Power && cause != HitCause::PlacedByShot) return;
    // Marking comes before the flag check, so a second hit in the same resolve still marks the
    // piece although it no longer fires.
    resolver.MarkForRemoval(0.0f, -1);
    if (hasTriggered) return;
    // The flag is set before the power runs. A pattern that reaches this piece's own tile, or two
    // power pieces that hit each other, would otherwise trigger again without end.
    hasTriggered = true;
    TriggerPower(GetTile(), resolver);
}

void PowerPieceBase::TriggerColour(PowerColor colour, const Tile& origin, IHitResolver& resolver) {
    // A single colour is wrapped as a combination, so the level's pieces and the combo ball go
    // through the same DoPower entry.
    powers::PowerCombinationLogic::DoPower(PowerCombination{colour}, origin, resolver);
}

void FirePiece::TriggerPower(const Tile& origin, IHitResolver& resolver) { TriggerColour(PowerColor::Red, origin, resolver); }
void PowerPieceVertical::TriggerPower(const Tile& origin, IHitResolver& resolver) {
    TriggerColour(PowerColor::Blue, origin, resolver);
}
void PowerPieceTriple::TriggerPower(const Tile& origin, IHitResolver& resolver) {
    TriggerColour(PowerColor::Yellow, origin, resolver);
}
void PowerPieceHorizontal::TriggerPower(const Tile& origin, IHitResolver& resolver) {
    TriggerColour(PowerColor::Green, origin, resolver);
}

std::unique_ptr<Fibers::Fiber> StartFrogLoop(ISkeletonLoop& skeleton) {
    // In the Manual bucket the loop advances only when its owner calls Step, so the piece holding
    // the fiber must do so in its Update.
    return std::make_unique<Fibers::Fiber>(
        skeleton.AnimateLoop("FrogIntoBubble", "Frog_Idle_Start", "Frog_Idle_Start", "Frog_Idle_End"),
        Fibers::FiberBucket::Manual);
}

void PowerPieceHorizontal::Awake() {
    if (!spine) spine = GetComponentInChildren<ISkeletonLoop>(true);
}

void PowerPieceHorizontal::OnEnable() {
    // Enabling again starts the loop from its beginning. The old fiber ends first, so that two
    // loops do not drive one skeleton.
    if (animFiber) animFiber->Terminate();
    animFiber = spine ? StartFrogLoop(*spine) : nullptr;
}

void PowerPieceHorizontal::Update() {
    UpdateFWPiece(engine::Time::deltaTime());
    if (animFiber) animFiber->Step();
}

void ComboPowerPiece::TriggerPower(const Tile& origin, IHitResolver& resolver) {
    powers::PowerCombinationLogic::DoPower(currentCombination, origin, resolver);
}

void ComboPowerPiece::Initialize(LevelSession& session) {
    // Without power cats in the session the combination stays as it was, and the pivots are not
    // redrawn.
    if (const powers::GamePowers* cats = session.Powers()) SetPowerCombination(cats->CurrentCombination());
}

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

// A missing object counts as not shown, so callers need no null check of their own.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o && o->activeSelf();
}

void FindChild(engine::Transform* root, engine::Ref<engine::GameObject>& field, const char* name) {
    // A reference that is already set and still alive wins over the lookup by name.
    if (field.Get() || !root) return;
    if (engine::Transform* child = root->Find(name)) field = child->gameObject();
}

}  // namespace

void ComboPowerPiece::Awake() {
    engine::Transform* root = transform();
    FindChild(root, yellowPivot, "yellowPivot");
    FindChild(root, redPivot, "redPivot");
    FindChild(root, bluePivot, "bluePivot");
    FindChild(root, greenPivot, "greenPivot");
    FindChild(root, finalPowerPivot, "finalPowerPivot");
    FindChild(root, fireNote, "fireNote");
    // The frogs are found by path because they sit under greenPivot, not directly under the root.
    FindChild(root, normalFrog, "greenPivot/normalFrog");
    FindChild(root, fireFrog, "greenPivot/fireFrog");
}

void ComboPowerPiece::SetPowerCombination(PowerCombination combination) {
    currentCombination = combination;
    if (combination == PowerCombination::All) {
        // The full combination has a look of its own, which replaces the four colour pivots
        // instead of adding to them.
        Show(finalPowerPivot, true);
        for (auto* pivot : {&yellowPivot, &redPivot, &bluePivot, &greenPivot}) Show(*pivot, false);
    } else {
        const bool red = combination.IsColorEnabled(PowerColor::Red);
        const bool green = combination.IsColorEnabled(PowerColor::Green);
        Show(finalPowerPivot, false);
        Show(yellowPivot, combination.IsColorEnabled(PowerColor::Yellow));
        Show(redPivot, red);
        Show(bluePivot, combination.IsColorEnabled(PowerColor::Blue));
        Show(greenPivot, green);
        // The note stands for red only when no frog can show it: red with blue shows the note, red
        // with green shows the fire frog instead.
        Show(fireNote, red && !green);
    }
    // The previous frog's loop ends before the early return below, so a ball that loses its green
    // leaves Update nothing to step.
    if (animFiber) {
        animFiber->Terminate();
        animFiber.reset();
    }
    // From here the choice follows what is on display rather than the combination. The full
    // combination has just hidden greenPivot and stops here; green alone picks normalFrog, green
    // with red picks fireFrog.
    if (!Shown(greenPivot)) return;
    const bool fire = Shown(redPivot);
    Show(normalFrog, !fire);
    Show(fireFrog, fire);
    engine::GameObject* frog = (fire ? fireFrog : normalFrog).Get();
    if (ISkeletonLoop* skeleton = frog ? frog->GetComponentInChildren<ISkeletonLoop>(true) : nullptr)
        animFiber = StartFrogLoop(*skeleton);
}

void ComboPowerPiece::Update() {
    if (animFiber) animFiber->Step();
}

}  // namespace board
