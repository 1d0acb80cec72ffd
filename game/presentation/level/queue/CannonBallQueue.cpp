/*
 * Shows the cannon's waiting balls and reacts to the level's events. Initialize ties the view to a
 * session and subscribes to it; from then on events either change the slots directly or start a
 * coroutine. Queue flights, the special ball's flight and the box highlight share one manual
 * fiber, which Restart steps once at once and Update steps every frame. The game queue holds the
 * truth about pieces and counts, while the slots hold the clones on show. Cleared plus, minus and
 * death pieces send off an effect first, and the box reacts when it arrives. Destroy must run
 * before the session goes away, since the view keeps a plain pointer to it.
 */
#include "game/presentation/level/queue/CannonBallQueue.h"

#include "engine/scene/ObjectCast.h"
#include "game/board/grid/ZSorter.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/turn/HitMark.h"
#include "game/board/turn/ITurnLogic.h"
#include "game/powers/beehive/BeehivePiece.h"
#include "game/powers/cats/GamePowers.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/effects/IEffectPool.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "ui/toolkit/elements/animators/ColorPulsator.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateAssets.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ballqueue {

using engine::Color;
using engine::Vector3;

namespace {

// A reference the template may leave out: an empty path reads as none, not as this object.
template <class T>
T* Optional(const leveleffects::PathRef<T>& ref, engine::Transform* from) {
    // With an empty path just Peek is asked, so a reference set directly still works while an
    // unset one is not resolved against this object.
    return ref.path.empty() ? ref.Peek() : ref.Get(from);
}

// The highlight fades to this colour, and the animation's exit handler sets it again.
const Color kBoxRestColour(0.5f, 0.5f, 0.5f, 1.0f);
const Color kGoodHighlight(0.75f, 0.75f, 0.75f, 1.5f);
const Color kBadHighlight(1.0f, 0.0f, 0.0f, 1.0f);

void PlaySound(board::SoundDefinitionRef board::SoundDatabase::*sound) { leveleffects::LevelEffectsContext::Current().PlaySound(sound); }

}  // namespace

void CannonBallQueue::Slot::Clear() {
    if (engine::GameObject* shown = ball.Get()) {
        // Out of sight at once, though the engine destroys it at the frame's end.
        shown->SetActive(false);
        engine::Object::Destroy(shown);
    }
    // Dropping the reference now lets the slot take a new ball in the same call, before the old
    // one is really destroyed.
    ball = nullptr;
}

void CannonBallQueue::Slot::SetActive(bool active) {
    if (engine::GameObject* shown = ball.Get()) shown->SetActive(active);
}

void CannonBallQueue::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    using Self = CannonBallQueue;
    // One slot becomes two fields: "mainSlot" takes the anchor's path and "mainSlotOffsetZ" the
    // depth. A setter returns false and changes nothing if the target is not this view or the
    // value has the wrong type.
    const auto slot = [&](std::string name, Slot Self::*member) {
        registry.RegisterField(className, name, [member](engine::Component& target, const engine::AssetValue& value) {
            auto* view = dynamic_cast<Self*>(&target);
            const std::string* path = value.AsString();
            if (!view || !path) return false;
            (view->*member).transform.SetPath(*path);
            return true;
        });
        registry.RegisterField(className, name + "OffsetZ", [member](engine::Component& target, const engine::AssetValue& value) {
            auto* view = dynamic_cast<Self*>(&target);
            const auto number = value.AsNumber();
            if (!view || !number) return false;
            (view->*member).offsetZ = static_cast<float>(*number);
            return true;
        });
    };
    slot("mainSlot", &Self::mainSlot);
    slot("queueSlot", &Self::queueSlot);
    slot("secondQueueSlot", &Self::secondQueueSlot);
    slot("hiddenSlot", &Self::hiddenSlot);
    slot("specialSlot", &Self::specialSlot);
    leveleffects::RegisterPath(registry, className, "movesLabel", &Self::movesLabel);
    leveleffects::RegisterPath(registry, className, "minusPieceTarget", &Self::minusPieceTarget);
    leveleffects::RegisterPath(registry, className, "rotatingPivot", &Self::rotatingPivot);
    leveleffects::RegisterCurve(registry, className, "rotationCurve", &Self::rotationCurve);
    leveleffects::RegisterPath(registry, className, "idleRotationPivot", &Self::idleRotationPivot);
    leveleffects::RegisterCurve(registry, className, "idleRotationCurve", &Self::idleRotationCurve);
    leveleffects::RegisterPath(registry, className, "boxFrontSprite", &Self::boxFrontSprite);
    leveleffects::RegisterPath(registry, className, "boxFrontBlinking", &Self::boxFrontBlinking);
    leveleffects::RegisterPath(registry, className, "inkCoverSprite", &Self::inkCoverSprite);
    registry.RegisterField(className, "defaultFrontSpriteName", &Self::defaultFrontSpriteName);
    registry.RegisterField(className, "tripleQueueBoxFrontSpriteName", &Self::tripleQueueBoxFrontSpriteName);
    leveleffects::RegisterPath(registry, className, "noMatchTextTarget", &Self::noMatchTextTarget);
}

engine::Transform* CannonBallQueue::Anchor(const Slot& slot) const { return Optional(slot.transform, transform()); }

board::GameBallQueue* CannonBallQueue::Queue() const { return session_ ? session_->BallQueue() : nullptr; }

// A database set on the view wins over the one of the session's board. Null when neither is there,
// in which case CreateBall makes nothing.
const board::PieceDatabase* CannonBallQueue::Database() const {
    if (pieceDatabase) return pieceDatabase;
    return session_ && session_->Board() ? session_->Board()->Database() : nullptr;
}

// Without an anchor the view's own position stands in, so a flight still has two ends.
SlotEnd CannonBallQueue::EndOf(const Slot& slot) const {
    const engine::Transform* anchor = Anchor(slot);
    return SlotEnd{anchor ? anchor->position() : transform()->position(), slot.offsetZ};
}

CannonBallQueue::Slot& CannonBallQueue::SlotOf(ballqueue::Slot slot) {
    switch (slot) {
    case ballqueue::Slot::Main: return mainSlot;
    case ballqueue::Slot::Queue: return queueSlot;
    case ballqueue::Slot::SecondQueue: return secondQueueSlot;
    case ballqueue::Slot::Hidden: return hiddenSlot;
    case ballqueue::Slot::Special: return specialSlot;
    }
    // Reached just by a value outside the enumerators; every named slot has returned above.
    return mainSlot;
}

// Reads the queue as it is now. AnimateQueue runs after the queue has changed, so Next is already
// the piece that has to land in the main slot.
board::PieceId CannonBallQueue::PieceOf(QueuePiece piece) const {
    const board::GameBallQueue* queue = Queue();
    if (!queue) return {};
    switch (piece) {
    case QueuePiece::Next: return queue->NextPieceToShoot;
    case QueuePiece::Queued: return queue->QueuedPiece;
    case QueuePiece::SecondQueued: return queue->SecondQueuedPiece;
    // No null check is needed here: Queue() gave a queue, and it does so only with a session set.
    case QueuePiece::Special: return session_->SpecialPieceToShoot;
    }
    return {};
}

// May be called again on a view in use: Destroy first drops the old session's subscriptions, fiber
// and token, so no event is handled twice.
void CannonBallQueue::Initialize(board::LevelSession& session) {
    Destroy();
    session_ = &session;
    animateFiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);
    // Effect callbacks hold this weakly. They are not among the subscriptions, so an expired token
    // is what keeps a late one from touching the view.
    token_ = std::make_shared<CannonBallQueue*>(this);
    // The box's resting place, taken before this session's animations can move it. The highlight
    // returns the box here.
    if (engine::Transform* box = Anchor(queueSlot)) queueSlotStart_ = box->localPosition();
    // A view reused from its pool starts clean: the last level's balls are not this level's.
    for (Slot* slot : {&mainSlot, &queueSlot, &secondQueueSlot, &hiddenSlot, &specialSlot}) {
        slot->Clear();
        slot->pieceId = {};
    }

    // The handlers capture a bare this, so they must not outlive the view; clearing subscriptions_
    // in Destroy ends them.
    subscriptions_ += session.NextMovePrepared().Subscribe([this] { OnNextMovePrepared(); });
    subscriptions_ += session.SpecialShotLoaded().Subscribe([this] { OnSpecialShotLoaded(); });
    subscriptions_ += session.ShotFired().Subscribe([this] { UpdateLabel(); });
    subscriptions_ += session.Cheat().Subscribe([this] { UpdateLabel(); });
    // The ink that a death piece leaves on the box goes away when play resumes.
    subscriptions_ += session.StateChanged().Subscribe([this](board::LevelSession& s) {
        if (s.SessionState == board::LevelSessionState::Playing) SetInkCover(false);
    });
    if (board::GameBallQueue* queue = Queue()) {
        subscriptions_ += queue->QueueSwapped().Subscribe([this] { AnimateQueue(); });
        subscriptions_ += queue->TripleQueueActivated().Subscribe([this] { OnTripleQueueActivated(); });
        subscriptions_ += queue->TripleQueueDeactivated().Subscribe([this] { OnTripleQueueDeactivated(); });
        subscriptions_ += queue->TripleQueueModified().Subscribe([this](board::TripleQueueModification kind) {
            if (kind == board::TripleQueueModification::Blink) SetBlinking(true);
        });
        subscriptions_ += queue->NonMatchingBallChanged().Subscribe([this](bool refresh) { OnNonMatchingBallChanged(refresh); });
        subscriptions_ += queue->ExtraBallsGiven().Subscribe([this](bool wait) { OnExtraBallsGiven(wait); });
    }
    if (board::ITurnLogic* turn = session.TurnLogic())
        subscriptions_ += turn->PieceCleared().Subscribe(
            [this](board::FWPiece* piece, int, const board::HitMark& hit) { OnPieceCleared(piece, hit); });
    if (powers::GamePowers* powers = session.Powers())
        subscriptions_ += powers->PowerActivated().Subscribe([this](powers::GamePowers::Power&) { specialSlot.Clear(); });

    // Comes after the slots were emptied and the session set: filling skips slots that already
    // show a ball and reads its pieces from the session's queue.
    SetInkCover(false);
    FillBallsPositions();
    UpdateLabel();
}

// Subscriptions go first so that no event can start new work while the rest is torn down, and the
// fiber is ended while the session is still set. The balls stay in their slots; the next
// Initialize clears them. A second call, or one before any Initialize, finds nothing to do.
void CannonBallQueue::Destroy() {
    subscriptions_.Clear();
    if (animateFiber_) animateFiber_->Terminate();
    animateFiber_.reset();
    token_.reset();
    isAnimatingEffect_ = false;
    session_ = nullptr;
}

// Does nothing outside Initialize and Destroy, when there is no fiber.
void CannonBallQueue::Restart(Fibers::Coroutine routine) {
    if (!animateFiber_) return;
    animateFiber_->Start(std::move(routine));
    // Runs the first step now instead of at the next Update, so a new ball is put at its flight's
    // start in this very call and is not left at its destination, where CreateBall places it.
    animateFiber_->Step();
}

// Clones the piece's prefab under the slot's anchor. Returns null for an unknown piece, one
// without a prefab, or a missing anchor, so callers must expect an empty slot.
engine::GameObject* CannonBallQueue::CreateBall(engine::Transform* location, const board::PieceId& id) {
    const board::PieceDatabase* database = Database();
    const board::PieceInfo* info = database ? database->GetPiece(id) : nullptr;
    const engine::GameObject* original = info && info->gamePrefab ? info->gamePrefab->gameObject() : nullptr;
    if (!original || !location) return nullptr;
    engine::GameObject* ball = engine::Clone(*original, location, false);
    if (!ball) return nullptr;
    ball->SetActive(true);
    // The ball's depth is set by this view's slots and flights, so the sorter must not act on it.
    if (auto* sorter = ball->GetComponent<board::ZSorter>()) sorter->SetEnabled(false);
    const engine::Transform* boardRoot = session_ && session_->Board() ? session_->Board()->Root() : nullptr;
    // Matches the balls on the board: a board root scaled to 0.8 on x gives the clone a local
    // scale of 0.8 on all three axes. Without a board the scale is 1.
    const float scale = boardRoot ? boardRoot->localScale().x : 1.0f;
    ball->transform()->SetLocalScale(Vector3(scale, scale, scale));
    // The prefab's children have to follow too, or parts of the ball would stay on the prefab's
    // own layer.
    ball->SetLayerRecursively(gameObject()->layer());
    ball->transform()->SetLocalPosition(Vector3::zero());
    if (auto* piece = ball->GetComponent<board::FWPiece>(); piece && session_) piece->Initialize(*session_);
    return ball;
}

void CannonBallQueue::SetSlotPiece(Slot& slot, const board::PieceId& id) {
    // Only a slot that still shows that piece is left alone: a cleared slot keeps its last id,
    // and the same colour coming back must show again.
    if (id.IsEmpty() || (slot.ShowsBall() && id == slot.pieceId)) return;
    slot.Clear();
    slot.ball = CreateBall(Anchor(slot), id);
    slot.pieceId = id;
}

// Lets a refresh change a ball's piece without making one appear in a slot that shows none.
void CannonBallQueue::SetSlotPieceIfShown(Slot& slot, const board::PieceId& id) {
    if (slot.ShowsBall()) SetSlotPiece(slot, id);
}

// Adds missing balls and leaves shown ones alone, even if their piece differs. With two balls left
// the main and queue slots are filled; the second queue slot also needs the triple queue and at
// least three balls.
void CannonBallQueue::FillBallsPositions() {
    const board::GameBallQueue* queue = Queue();
    if (!queue) return;
    const int ballsLeft = queue->BallsLeft();
    if (ballsLeft >= 1 && !mainSlot.ShowsBall()) SetSlotPiece(mainSlot, queue->NextPieceToShoot);
    if (ballsLeft >= 2 && !queueSlot.ShowsBall()) SetSlotPiece(queueSlot, queue->QueuedPiece);
    if (queue->HasTripleQueue && ballsLeft > 2 && !secondQueueSlot.ShowsBall())
        SetSlotPiece(secondQueueSlot, queue->SecondQueuedPiece);
}

// The balls are just switched off and stay in their slots, unlike with Clear.
void CannonBallQueue::HideAllBallsExceptMain() {
    for (Slot* slot : {&queueSlot, &secondQueueSlot, &hiddenSlot, &specialSlot}) slot->SetActive(false);
}

void CannonBallQueue::UpdateLabel() {
    const board::GameBallQueue* queue = Queue();
    OmbrelUI::UILabel* label = Optional(movesLabel, transform());
    // The count is held at zero for display, so -1 reads "0".
    if (queue && label) label->SetText(std::to_string(std::max(0, queue->BallsLeft())));
}

// The game queue is changed before the view, so a later refresh reads the same piece from it and
// keeps the ball.
void CannonBallQueue::FillMainSlot(const board::PieceId& id) {
    if (board::GameBallQueue* queue = Queue()) queue->PutInMainSlotOfQueue(id);
    SetSlotPiece(mainSlot, id);
}

void CannonBallQueue::RefreshBalls() {
    RefreshBallForMainSlot();
    RefreshBallForQueueSlot();
    RefreshBallForSecondQueueSlot();
}

void CannonBallQueue::RefreshBallForMainSlot() { SetSlotPieceIfShown(mainSlot, PieceOf(QueuePiece::Next)); }
void CannonBallQueue::RefreshBallForQueueSlot() { SetSlotPieceIfShown(queueSlot, PieceOf(QueuePiece::Queued)); }
void CannonBallQueue::RefreshBallForSecondQueueSlot() { SetSlotPieceIfShown(secondQueueSlot, PieceOf(QueuePiece::SecondQueued)); }

// Asks only for the swap. The animation follows from the queue's QueueSwapped event, so swaps
// started elsewhere look the same.
void CannonBallQueue::OnPressed() {
    if (board::GameBallQueue* queue = Queue()) queue->SwapQueuedPieces();
}

Vector3 CannonBallQueue::QueueSlotWorldPosition() const { return EndOf(queueSlot).anchor; }

int CannonBallQueue::Layer() const { return gameObject()->layer(); }

// Flies a new ball into dest; source gives just the starting position, and its own ball is neither
// moved nor removed. The slots are held by reference across frames and so must be the view's
// members, while id is a copy that survives later changes to the queue.
Fibers::Coroutine CannonBallQueue::AnimateSlot(Slot& source, Slot& dest, board::PieceId id, bool sineCurveEnabled,
                                               float sineCurveHeight) {
    // Comes before the lookup, so an empty or unknown piece leaves the destination empty.
    dest.Clear();
    const board::PieceDatabase* database = Database();
    if (!database || !database->GetPiece(id)) co_return;
    // Looks the ball up when it runs, because it is registered before the ball exists. It puts the
    // ball at the slot's own depth, whatever point the flight had reached.
    Fibers::OnExitHandler settle = [this, &dest] {
        engine::GameObject* ball = dest.ball.Get();
        if (!ball) return;
        const SlotEnd end = EndOf(dest);
        ball->transform()->SetPosition(end.anchor + Vector3(0.0f, 0.0f, -end.offsetZ));
    };
    co_yield Fibers::OnExit(std::move(settle));

    dest.ball = CreateBall(Anchor(dest), id);
    dest.pieceId = id;
    static const engine::AnimationCurve easeInOut = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Read once, so the arc keeps its height and depth switch if the shield changes in mid-flight.
    const bool shield = session_ && session_->ShieldActive;
    for (float elapsed = 0.0f;;) {
        // Time is capped, so the last step lands exactly on the end. With frames of 0.25 s the
        // curve is read at 0, 0.625 and 1, and then the flight ends.
        const float t = easeInOut.Evaluate(std::min(elapsed / kSlotFlightSeconds, 1.0f));
        // Both ends are computed anew at each step, so the ball follows a slot that moves, and one
        // removed in mid-flight is skipped.
        if (engine::GameObject* ball = dest.ball.Get())
            ball->transform()->SetPosition(SlotFlightPosition(EndOf(source), EndOf(dest), t, sineCurveEnabled, sineCurveHeight, shield));
        if (elapsed >= kSlotFlightSeconds) co_return;
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
    }
}

// Turns the pivot about z from its present angle, over the same time as the flights it runs
// beside.
Fibers::Coroutine CannonBallQueue::RotatePivot() {
    engine::Transform* pivot = Optional(rotatingPivot, transform());
    if (!pivot) co_return;
    const Vector3 from = pivot->localEulerAngles();
    co_yield Fibers::FiberAnimation::RotateTransform(engine::Ref<engine::Transform>(pivot), from,
                                                     from - Vector3(0.0f, 0.0f, kRotationDegrees), rotationCurve, kSlotFlightSeconds);
}

void CannonBallQueue::AnimateQueue() {
    const board::GameBallQueue* queue = Queue();
    if (!queue) return;
    // The facts are taken before anything is cleared. An empty main slot tells a prepared move,
    // where new balls come from the hidden slot, from a swap, where the main ball goes back into
    // the queue.
    QueueFacts facts;
    facts.ballsLeft = queue->BallsLeft();
    facts.tripleQueue = queue->HasTripleQueue;
    facts.mainWasEmpty = !mainSlot.ShowsBall();
    facts.queueShowsBall = queueSlot.ShowsBall();
    facts.secondQueueShowsBall = secondQueueSlot.ShowsBall();
    const QueueAnimationPlan plan = PlanQueueAnimation(facts);

    if (plan.swapSound) PlaySound(&board::SoundDatabase::swapBubbles);
    // A flight clears just the slot it lands in, so slots that lose their ball without getting
    // another are emptied here. Flights out of them still work, as they need only the anchor.
    for (ballqueue::Slot cleared : plan.clearedAtOnce) SlotOf(cleared).Clear();
    std::vector<Fibers::Coroutine> routines;
    // With a triple queue and five balls, a prepared move gives three flights: queue to main,
    // second queue to queue, hidden to second queue.
    for (const SlotFlight& flight : plan.flights)
        routines.push_back(AnimateSlot(SlotOf(flight.from), SlotOf(flight.to), PieceOf(flight.piece), flight.sineCurve, flight.height));
    routines.push_back(RotatePivot());
    Restart(Fibers::FiberHelper::RunParallel(std::move(routines)));
}

void CannonBallQueue::OnNextMovePrepared() {
    // A beehive ball in the main slot stays while its power is active: nothing is cleared and the
    // queue does not advance.
    if (session_ && session_->BeehiveActive) {
        engine::GameObject* ball = mainSlot.ball.Get();
        if (ball && ball->GetComponent<powers::BeehivePiece>()) return;
    }
    // Must come before AnimateQueue, which would otherwise take the move for a swap.
    mainSlot.Clear();
    specialSlot.Clear();
    AnimateQueue();
}

void CannonBallQueue::OnSpecialShotLoaded() {
    if (!session_) return;
    // While any power is active the special ball is not shown flying in.
    if (const powers::GamePowers* powers = session_->Powers(); powers && powers->AnyActive()) return;
    // The ball rises from the queue slot, whose own ball stays where it is.
    Restart(AnimateSlot(queueSlot, specialSlot, session_->SpecialPieceToShoot, true, kArcHeight));
}

void CannonBallQueue::SetBlinking(bool blinking) {
    engine::GameObject* overlay = Optional(boxFrontBlinking, transform());
    if (!overlay) return;
    overlay->SetActive(blinking);
    if (auto* pulsator = overlay->GetComponent<OmbrelUI::ColorPulsator>()) pulsator->SetEnabled(blinking);
}

void CannonBallQueue::SetInkCover(bool shown) {
    if (engine::GameObject* ink = Optional(inkCoverSprite, transform())) ink->SetActive(shown);
}

void CannonBallQueue::OnTripleQueueActivated() {
    const board::GameBallQueue* queue = Queue();
    // The slot is rebuilt even if it already shows this piece. With no second piece it is left
    // alone, but the box still gets its triple front.
    if (queue && !queue->SecondQueuedPiece.IsEmpty()) {
        secondQueueSlot.Clear();
        secondQueueSlot.ball = CreateBall(Anchor(secondQueueSlot), queue->SecondQueuedPiece);
        secondQueueSlot.pieceId = queue->SecondQueuedPiece;
    }
    SetBlinking(false);
    if (OmbrelUI::UISprite* front = Optional(boxFrontSprite, transform())) front->SetSpriteName(tripleQueueBoxFrontSpriteName);
}

void CannonBallQueue::OnTripleQueueDeactivated() {
    SetBlinking(false);
    secondQueueSlot.Clear();
    effects::IEffectPool* pool = effectPool ? effectPool : effects::EffectPool::Instance.get();
    engine::GameObject* overlay = Optional(boxFrontBlinking, transform());
    // The overlay was switched off above, but its transform still gives the place for the two
    // puffs, one to each side.
    if (pool && overlay) {
        const Vector3 at = overlay->transform()->position();
        pool->SpawnEffect("BubblePopSmoke", at - Vector3(kSmokeOffset, 0.0f, 0.0f), Layer());
        pool->SpawnEffect("BubblePopSmoke", at + Vector3(kSmokeOffset, 0.0f, 0.0f), Layer());
    }
    if (OmbrelUI::UISprite* front = Optional(boxFrontSprite, transform())) front->SetSpriteName(defaultFrontSpriteName);
}

// Reacts to plus, minus and death pieces cleared by a known cause; the rest are ignored. The box
// does not react until the effect has arrived.
void CannonBallQueue::OnPieceCleared(board::FWPiece* piece, const board::HitMark& hit) {
    if (!piece || hit.cause == board::HitCause::Unknown || !session_) return;
    Mover mover;
    if (engine::ObjectCast<board::MinusPiece>(piece)) mover = Mover::Minus;
    else if (engine::ObjectCast<board::PlusPiece>(piece)) mover = Mover::Plus;
    else if (engine::ObjectCast<board::DeathPiece>(piece)) mover = Mover::Death;
    else return;

    // The shield's state now decides how the arrival looks, whatever it is by then.
    const bool shieldWasActive = session_->ShieldActive;
    engine::Transform* queueAnchor = Anchor(queueSlot);
    engine::Transform* target = Optional(minusPieceTarget, transform());
    // Minus and death effects fall back to the queue slot when no target of their own is set; plus
    // effects go there in any case.
    if (!target) target = queueAnchor;
    effects::IEffectPool* pool = effectPool ? effectPool : effects::EffectPool::Instance.get();
    const Vector3 at = piece->transform()->position();
    const int layer = piece->gameObject()->layer();
    effects::SpawnedEffect* effect = nullptr;
    if (pool) {
        switch (mover) {
        case Mover::Minus:
            effect = pool->SpawnEffect("FlyingMoves", at, layer, {std::string("-2"), target, Color(1.0f, 0.0f, 0.0f, 1.0f)});
            break;
        case Mover::Plus:
            effect = pool->SpawnEffect("FlyingPlusMoves", at, layer, {std::string("+2"), queueAnchor, Color(0.0f, 1.0f, 0.0f, 1.0f)});
            break;
        case Mover::Death: effect = pool->SpawnEffect("FlyingInk", at, layer, {target}); break;
        }
    }
    if (!effect) {
        // Nothing to watch fly (no pool, or no such effect): the moves change at once, so that
        // the label and the shield still hear of it.
        OnMoverArrived(mover, shieldWasActive);
        return;
    }
    isAnimatingEffect_ = true;
    // The weak token turns the callback into a no-op once Destroy or a new Initialize has replaced
    // it.
    effect->onFinished = [weak = std::weak_ptr<CannonBallQueue*>(token_), mover, shieldWasActive] {
        if (const std::shared_ptr<CannonBallQueue*> self = weak.lock()) (*self)->OnMoverArrived(mover, shieldWasActive);
    };
}

// Runs at the end of the flight, or at once if there was none. The label is first, so listeners to
// the finished events find it up to date. The events and sounds come with or without the shield;
// it holds back just the red flash and the ink.
void CannonBallQueue::OnMoverArrived(Mover mover, bool shieldWasActive) {
    UpdateLabel();
    switch (mover) {
    case Mover::Minus:
        minusPieceMoveFinished_();
        PlaySound(&board::SoundDatabase::minusTwo);
        if (!shieldWasActive) Restart(HighlightBoxAnimation(false));
        break;
    case Mover::Plus:
        PlaySound(&board::SoundDatabase::plusTwo);
        Restart(HighlightBoxAnimation(true));
        break;
    case Mover::Death:
        deathPieceMoveFinished_();
        PlaySound(&board::SoundDatabase::deathBubbleSquish);
        if (!shieldWasActive) {
            SetInkCover(true);
            Restart(HighlightBoxAnimation(false));
        }
        break;
    }
    isAnimatingEffect_ = false;
}

// Fades the box front from the highlight to its rest colour while the box jumps. Halfway through
// the fade, the bad highlight has reached (0.75, 0.25, 0.25, 1).
Fibers::Coroutine CannonBallQueue::HighlightBoxAnimation(bool good) {
    const Color highlight = good ? kGoodHighlight : kBadHighlight;
    Fibers::OnExitHandler rest = [this] {
        // Uses the place stored by Initialize, not this run's start, so a jump begun from a
        // displaced box cannot shift it for good.
        if (engine::Transform* box = Anchor(queueSlot)) box->SetLocalPosition(queueSlotStart_);
        if (OmbrelUI::UISprite* front = Optional(boxFrontSprite, transform())) front->SetColor(kBoxRestColour);
    };
    co_yield Fibers::OnExit(std::move(rest));

    const engine::AnimationCurve& jump = board::PieceContext::Current().Visuals().boxJumpCurve;
    const float jumpSeconds = leveleffects::CurveLength(jump);
    engine::Transform* box = Anchor(queueSlot);
    const Vector3 start = box ? box->localPosition() : Vector3::zero();
    for (float elapsed = 0.0f;;) {
        if (OmbrelUI::UISprite* front = Optional(boxFrontSprite, transform()))
            front->SetColor(Color::Lerp(highlight, kBoxRestColour, std::min(elapsed / kHighlightSeconds, 1.0f)));
        // A jump curve without length leaves the box still and only the colour changes.
        if (box && jumpSeconds > 0.0f)
            box->SetLocalPosition(start + Vector3(0.0f, kBoxJumpHeight * jump.Evaluate(std::min(elapsed, jumpSeconds)), 0.0f));
        // Colour and jump may differ in length; each is capped at its own end, and the loop waits
        // for the longer one.
        if (elapsed >= std::max(kHighlightSeconds, jumpSeconds)) co_return;
        co_yield nullptr;
        elapsed += engine::Time::deltaTime();
    }
}

void CannonBallQueue::OnNonMatchingBallChanged(bool shouldRefreshBalls) {
    effects::IEffectPool* pool = effectPool ? effectPool : effects::EffectPool::Instance.get();
    engine::Transform* at = Optional(noMatchTextTarget, transform());
    // Without a target of its own the text appears at the queue slot.
    if (!at) at = Anchor(queueSlot);
    if (pool && at)
        pool->SpawnEffect("SummaryPoints", at->position(), Layer(),
                          {std::string(), board::MatchFlag(), board::PieceContext::Current().Visuals().NoMatchBallSwapText});
    if (shouldRefreshBalls) RefreshBalls();
}

// With the wait flag set during a resolving turn, neither slots nor label are touched here.
// Otherwise empty slots are filled: going from one ball to two adds the queue ball.
void CannonBallQueue::OnExtraBallsGiven(bool waitForResult) {
    if (waitForResult && session_ && session_->IsTurnResolving) return;
    FillBallsPositions();
    UpdateLabel();
}

void CannonBallQueue::Update() {
    if (animateFiber_) animateFiber_->Step();
    // The curve first: a box without an idle rocking looks for no pivot each frame.
    if (idleRotationCurve.length() == 0) return;
    // The angle comes from the game's running time, so the rocking is independent of the fiber and
    // of the session.
    if (engine::Transform* pivot = Optional(idleRotationPivot, transform()))
        pivot->SetLocalEulerAngles(Vector3(0.0f, 0.0f, idleRotationCurve.Evaluate(engine::Time::time())));
}

}  // namespace ballqueue
