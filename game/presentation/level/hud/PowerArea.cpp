// The power area: its slots, the activation sequence, the dimmer, the plank and the shot that ends a power.
#include "game/presentation/level/hud/PowerArea.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/console/Debug.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/aim/ISessionCannon.h"
#include "game/board/grid/ZSorter.h"
#include "game/board/pieces/PieceDatabase.h"
#include "game/board/pieces/PowerPieces.h"
#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionStats.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"

#include <algorithm>
#include <functional>

namespace hud {

// Carries a power from its activation to the shot that spends it, on one manual fiber. A power's
// event starts the sequence there, Update steps it, aiming runs it to its end at once, and its
// last act is to listen for the shot. The shot then puts the slide-out and fade on the same fiber,
// so starting one animation replaces the other. Initialize opens with Release, so subscriptions,
// the waiting piece and the session pointers belong to a single session. Slots are owned here, and
// the enabled list points into them.
PowerArea::PowerArea(PowerAreaServices services) : services_(std::move(services)) {}

// Release goes first: ending the fiber destroys the piece holder, which hangs under a pivot, and
// the pivots made here are children of the own object destroyed next.
PowerArea::~PowerArea() {
    Release();
    if (engine::GameObject* own = ownObject_.Get()) engine::Object::DestroyImmediate(own);
}

PowerSlot& PowerArea::AddSlot(const board::MatchFlag& colour) {
    slots_.push_back(std::make_unique<PowerSlot>(colour, services_));
    // Listed as enabled at once, but CollectEnabledPowers passes over it until the slot has been
    // initialized.
    enabledSlots_.push_back(slots_.back().get());
    return *slots_.back();
}

// Fills just the gaps: a pivot set by the template is kept, and the own object is created once,
// when the first gap is found. The sequence calls this again before it uses the pivots.
void PowerArea::EnsurePivots() {
    if (piecePivot && cannonOperatorLocation && chargeLocation) return;
    engine::GameObject* own = ownObject_.Get();
    if (!own) {
        own = engine::Engine::Current().CreateGameObject("PowerArea");
        ownObject_ = own;
    }
    const auto child = [own](const char* name) {
        engine::GameObject* go = engine::Engine::Current().CreateGameObject(name);
        go->transform()->SetParent(own->transform(), false);
        return go->transform();
    };
    if (!piecePivot) piecePivot = child("PiecePivot");
    if (!cannonOperatorLocation) cannonOperatorLocation = child("CannonOperatorLocation");
    if (!chargeLocation) chargeLocation = child("ChargeLocation");
}

void PowerArea::Initialize(board::LevelSession& session) {
    // Without this a second Initialize would add a second set of handlers, and each event would be
    // handled twice.
    Release();
    levelSession = &session;
    // A session without powers leaves all slots disabled and skips the power events, while the
    // cannon is still looked up and followed.
    powers_ = session.Powers();
    if (powers_ && beehive) powers_->beehive = beehive;
    enabledSlots_.clear();
    for (const std::unique_ptr<PowerSlot>& slot : slots_) {
        powers::GamePowers::Power* power = powers_ ? (*powers_)[slot->MatchFlag()] : nullptr;
        // A colour the level does not use: its host stays off for the whole level.
        if (!power) continue;
        enabledSlots_.push_back(slot.get());
        slot->Initialize(*power, session);
    }
    EnsurePivots();
    // The plank waits below the screen.
    plankPosition_ = plankOnScreenPosition - engine::Vector3(0.0f, plankHeight, 0.0f);
    if (powers_) {
        subscriptions_ += powers_->PowerActivated().Subscribe([this](powers::GamePowers::Power& power) { HandlePowerActivated(power); });
        subscriptions_ += powers_->OnReset().Subscribe([this] { ClearSpecialPiece(); });
        subscriptions_ += powers_->OnAwardPointsForFull().Subscribe([this] { HandleAwardPointsForFull(); });
    }
    // The template's cannon wins over the session's. With neither, aiming cannot hurry the
    // sequence and no shot handler is ever attached.
    cannon_ = gameCannon ? gameCannon : (session.Cannon() ? session.Cannon()->AimingCannon() : nullptr);
    // Once aiming starts, the power piece has to be at the cannon already, so the rest of the
    // sequence is run through on the spot.
    if (cannon_) subscriptions_ += cannon_->AimingStarted().Subscribe([this](board::AimingState&) { FinishActivationSequence(); });
    chargeEffectsPlaying_ = false;
}

// The fiber is ended before the pointers are cleared, because its coroutine reads the session, the
// powers and the cannon through this object. Also serves as the first step of Initialize and of
// the destructor, so it has to work when nothing was set up.
void PowerArea::Release() {
    animationFiber.Terminate();
    ClearSpecialPiece();
    shootSubscription_.Unsubscribe();
    subscriptions_.Clear();
    for (auto& slot : slots_) slot->Release();
    levelSession = nullptr;
    powers_ = nullptr;
    cannon_ = nullptr;
}

bool PowerArea::HasChargedPowers() const { return !GetChargedPowers().empty(); }

void PowerArea::Update(float) {
    animationFiber.Step();
    // The slots enabled as the frame starts, in a list kept between frames: no allocation a frame.
    updating_.clear();
    CollectEnabledPowers(updating_);
    for (PowerSlot* slot : updating_) slot->Update();
}

// Appends without clearing, so a caller that reuses a list empties it first, as Update does.
void PowerArea::CollectEnabledPowers(std::vector<PowerSlot*>& out) const {
    for (PowerSlot* slot : enabledSlots_)
        if (slot->IsInitialized()) out.push_back(slot);
}

std::vector<PowerSlot*> PowerArea::GetEnabledPowers() const {
    std::vector<PowerSlot*> out;
    CollectEnabledPowers(out);
    return out;
}

std::vector<PowerSlot*> PowerArea::GetChargedPowers() const {
    std::vector<PowerSlot*> out;
    for (PowerSlot* slot : GetEnabledPowers())
        if (slot->Power() && slot->Power()->IsCharged()) out.push_back(slot);
    return out;
}

PowerSlot* PowerArea::FindSlot(const board::MatchFlag& colour) const {
    for (PowerSlot* slot : GetEnabledPowers())
        if (slot->MatchFlag() == colour) return slot;
    return nullptr;
}

// Works on whatever the fiber holds, the slide-out after a shot included. If a new power is
// activated during that fade, the fade is run to its end, vignetteShown_ turns false, and the new
// sequence brings the plank and dimmer in again.
void PowerArea::FinishActivationSequence() {
    int steps = 0;
    while (!animationFiber.IsTerminated()) {
        // The limit is checked before the step: 10000 steps run, and the next pass logs and
        // leaves. The fiber stays alive, so Update carries it on.
        if (++steps > kMaxFinishSteps) {
            engine::Debug::LogWarning("PowerArea: the activation sequence did not finish within " + std::to_string(kMaxFinishSteps) +
                                      " steps (does time stand still?); it goes on frame by frame");
            return;
        }
        animationFiber.Step();
    }
}

void PowerArea::HandlePowerActivated(powers::GamePowers::Power& power) {
    // Starting a coroutine replaces the running one. An earlier activation is completed first, so
    // that its piece is in place and its state settled before the next begins.
    FinishActivationSequence();
    const std::vector<powers::GamePowers::Power*> activated = powers_->ActivatedPowers();
    // PowerStarted goes to the slots whose power is not among the activated ones; PowerEnded later
    // goes to all enabled slots.
    for (PowerSlot* slot : GetEnabledPowers())
        if (std::find(activated.begin(), activated.end(), slot->Power()) == activated.end()) slot->PowerStarted();
    animationFiber.Start(AnimatePowerActivated(&power, PlankWanted()));
}

// The stages are: build a holder, let the cat fire into it while the screen dims, fly it to the
// cannon, then swap it for the real piece and wait for the shot. Piece id and combination are
// copied before the first yield, so the piece made at the end matches what was read at the start.
Fibers::Coroutine PowerArea::AnimatePowerActivated(powers::GamePowers::Power* power, bool slidePlank) {
    const board::PieceId pieceId = powers_->GetPowerPiece();
    const powers::PowerCombination combination = powers_->CurrentCombination();
    PowerSlot* slot = FindSlot(power->Color);
    // Leaves before anything is dimmed or built when the colour has no enabled slot.
    if (!slot) co_return;
    EnsurePivots();

    // The holder matches the board's size.
    const board::GameBoard* board = levelSession ? levelSession->Board() : nullptr;
    // The x scale of the board's root is used for all three axes: a root at 0.8 gives a pivot of
    // (0.8, 0.8, 0.8). Without a board the scale is 1.
    const float boardScale = board && board->Root() ? board->Root()->localScale().x : 1.0f;
    piecePivot->SetLocalScale(engine::Vector3(boardScale, boardScale, boardScale));
    engine::GameObject* holderObject = engine::Engine::Current().CreateGameObject("PieceHolder");
    holderObject->transform()->SetParent(piecePivot, false);
    holderObject->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
    const engine::Ref<engine::GameObject> holder(holderObject);
    // Registered before the long waits, so the holder and whatever the cat puts under it go away
    // however the fiber ends: finished, terminated or replaced. The Ref makes the handler do
    // nothing if the holder is gone already.
    Fibers::OnExitHandler destroyHolder = [holder] {
        if (engine::GameObject* go = holder.Get()) engine::Object::DestroyImmediate(go);
    };
    co_yield Fibers::Fiber::OnExit(std::move(destroyHolder));

    const board::PowerVisualSettings& visuals = leveleffects::LevelEffectsContext::Current().PowerVisuals();
    engine::Transform* holderTransform = holderObject->transform();
    Fibers::Coroutine grow = Fibers::FiberAnimation::ScaleTransform(holderTransform, engine::Vector3(0, 0, 0), engine::Vector3(1, 1, 1),
                                                                    visuals.pieceGrowCurve, 0.0f);
    Fibers::Coroutine fire;
    // The flag is raised by the cat's callback, when its visual shows. The base PowerCat ends
    // without calling it, so the flag then stays down. Without a cat a zero-frame wait fills the
    // place in the parallel run.
    if (slot->catSpine)
        fire = slot->catSpine->AnimatePowerPiece(power->GetPieceId(), holderTransform, [this] { chargeEffectsPlaying_ = true; });
    else
        fire = Fibers::FiberHelper::WaitForFrames(0);
    // Built before the yield: g++ 12 destroys a temporary of a co_yield operand twice.
    Fibers::Coroutine appear = vignetteShown_
                                   // A second power joins the combination: the plank and dimmer are up already.
                                   ? Fibers::FiberHelper::RunParallel(std::move(grow), std::move(fire))
                                   : Fibers::FiberHelper::RunParallel(PlankSlideIn(slidePlank), VignetteFadeIn(), std::move(grow), std::move(fire));
    co_yield std::move(appear);

    chargeEffectsPlaying_ = false;
    // The holder may have been destroyed during the wait, and holderTransform would then point at
    // nothing.
    if (!holder.Get()) co_return;
    const engine::Vector3 start = holderTransform->position();
    holderTransform->SetParent(cannonOperatorLocation, true);
    const float chargeDepth = holderTransform->position().z;
    // Matches the local z of -10 given to the finished piece below, so holder and piece sit at
    // about the same depth when they are swapped.
    const float operatorDepth = cannonOperatorLocation->position().z - 10.0f;
    engine::Transform* target = cannonOperatorLocation;
    // The target is read every frame: the cannon may move while the holder flies.
    std::function<void(float)> fly = [holderTransform, target, start, chargeDepth, operatorDepth](float t) {
        const engine::Vector3 end = target->position();
        // Depth switches at half way instead of sliding. With start x 0, target x 200 and t =
        // 0.25, x is 50 and z is still the starting depth; from t = 0.5 on z is the cannon's minus
        // 10.
        holderTransform->SetPosition(
            engine::Vector3(start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t, t < 0.5f ? chargeDepth : operatorDepth));
    };
    Fibers::Coroutine flight = Fibers::FiberAnimation::Animate(0.0f, visuals.pieceMoveCurve, std::move(fly), false);
    co_yield std::move(flight);

    // A second activation before the shot replaces the piece left by the first.
    ClearSpecialPiece();
    if (engine::GameObject* piece = CreatePieceObject(pieceId)) {
        specialPiece = piece;
        piece->transform()->SetParent(cannonOperatorLocation, false);
        piece->transform()->SetLocalPosition(engine::Vector3(0, 0, -10));
        if (auto* combo = piece->GetComponent<board::ComboPowerPiece>())
            combo->SetPowerCombination(combination);
        else if (auto* fw = piece->GetComponent<board::FWPiece>(); fw && levelSession)
            fw->Initialize(*levelSession);
    }
    // One registration: a second activation replaces the first.
    if (cannon_) shootSubscription_ = cannon_->Shoot().Subscribe([this](board::AimingState& aim) { HandleShoot(aim); });
}

// Returns null without a database, for an empty or unknown id, for a piece without a prefab and
// when instantiation fails. The sequence then shows no piece but still listens for the shot.
engine::GameObject* PowerArea::CreatePieceObject(const board::PieceId& pieceId) {
    if (!services_.pieceDatabase || pieceId.IsEmpty()) return nullptr;
    const board::PieceInfo* info = services_.pieceDatabase->GetPiece(pieceId);
    if (!info || info->prefab.empty()) return nullptr;
    engine::GameObject* piece = engine::Engine::Current().Instantiate(info->prefab, piecePivot, false);
    if (!piece) return nullptr;
    // The piece shows at the cannon, in front of the board's depth order.
    if (auto* sorter = piece->GetComponent<board::ZSorter>()) sorter->SetEnabled(false);
    piece->SetLayerRecursively(layer);
    piece->transform()->SetLocalPosition(engine::Vector3(0, 0, 0));
    piece->transform()->SetLocalScale(engine::Vector3(1, 1, 1));
    return piece;
}

// Drops the reference even if the object is already gone, so a repeated call does nothing.
// Release, a reset of the powers, the shot and the arrival of a new piece all come through here.
void PowerArea::ClearSpecialPiece() {
    if (engine::GameObject* piece = specialPiece.Get()) engine::Object::DestroyImmediate(piece);
    specialPiece = nullptr;
}

void PowerArea::HandleShoot(board::AimingState& aim) {
    // A shot that may not leave the cannon keeps the power waiting.
    if (!aim.Main().IsValidForShot()) return;
    // The session travels as the event's object: the analytics front reads its combo statistics
    // before they are cleared below.
    if (services_.gameEvents) services_.gameEvents->Emit(board::GameEventType::PowerComboUsed, levelSession, 1);
    ClearSpecialPiece();
    if (levelSession && levelSession->Stats()) levelSession->Stats()->ClearPowerComboStats();
    // Tests the dimmer, which is up from the first step of its fade-in, and replaces anything
    // still running on the fiber.
    if (vignetteShown_) animationFiber.Start(Fibers::FiberHelper::RunParallel(PlankSlideOut(), VignetteFadeOut()));
    for (PowerSlot* slot : GetEnabledPowers()) slot->PowerEnded();
    // Detached only after a valid shot. The early return above leaves the handler connected, so
    // the next shot is tried again; later shots without a power do not reach it.
    shootSubscription_.Unsubscribe();
}

// Spawns a drifting effect of 2000 points in the power's colour over the slot of each charged
// power. It changes no score itself, and a power without an enabled slot is passed over.
void PowerArea::HandleAwardPointsForFull() {
    if (!powers_ || !services_.spawnEffect) return;
    for (powers::GamePowers::Power* power : powers_->AvailablePowers()) {
        if (!power->IsCharged()) continue;
        PowerSlot* slot = FindSlot(power->Color);
        if (!slot) continue;
        effects::EffectParameters parameters{std::any(kFullCatPoints), std::any(power->Color)};
        services_.spawnEffect("DriftingPoints", slot->worldPosition + engine::Vector3(0, 0, -6), slot->layer, std::move(parameters));
    }
}

// A single available power needs no plank, and neither does a tutorial step that is dismissed by
// using a power.
bool PowerArea::PlankWanted() const {
    if (!powers_ || powers_->AvailablePowers().size() <= 1) return false;
    const board::ISessionTutorial* tutorial = levelSession ? levelSession->Tutorial() : nullptr;
    const board::TutorialStepState* step = tutorial ? tutorial->CurrentStep() : nullptr;
    return !(step && step->dismissType == board::DismissType::UsePower);
}

Fibers::Coroutine PowerArea::PlankSlideIn(bool wanted) {
    // An unwanted plank still yields a valid coroutine, so the caller can run it in parallel with
    // the others without a special case.
    if (!wanted) co_return;
    // Starts from the current position, not the hidden one, so there is no jump. From -520 to
    // -400, half way (t = 0.5) is -460.
    const engine::Vector3 from = plankPosition_, to = plankOnScreenPosition;
    std::function<void(float)> slide = [this, from, to](float t) { plankPosition_ = from + (to - from) * t; };
    co_yield Fibers::FiberAnimation::Animate(kPlankSlideInSeconds, std::move(slide));
}

Fibers::Coroutine PowerArea::PlankSlideOut() {
    // If the plank never slid in, both ends are equal and it stays where it is.
    const engine::Vector3 from = plankPosition_, to = plankOnScreenPosition - engine::Vector3(0.0f, plankHeight, 0.0f);
    std::function<void(float)> slide = [this, from, to](float t) { plankPosition_ = from + (to - from) * t; };
    co_yield Fibers::FiberAnimation::Animate(kPlankSlideOutSeconds, std::move(slide));
}

Fibers::Coroutine PowerArea::VignetteFadeIn() {
    // Set before the first wait, so a shot or a second power that comes during the fade already
    // finds the dimmer up.
    vignetteShown_ = true;
    co_yield Fibers::FiberAnimation::Animate(kVignetteFadeInSeconds, [this](float t) { vignetteAlpha_ = VIGNETTE_ALPHA_IN_AMOUNT * t; });
}

Fibers::Coroutine PowerArea::VignetteFadeOut() {
    co_yield Fibers::FiberAnimation::Animate(kVignetteFadeOutSeconds,
                                             [this](float t) { vignetteAlpha_ = VIGNETTE_ALPHA_IN_AMOUNT * (1.0f - t); });
    // Cleared only once the fade is over. A fade cut short would leave the flag up and make the
    // next activation skip its own fade-in, which is why that activation finishes the fiber first.
    vignetteShown_ = false;
}

}  // namespace hud
