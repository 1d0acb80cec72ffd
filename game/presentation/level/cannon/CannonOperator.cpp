/*
 * Drives the cat's skeleton and the throw from game events. Initialize subscribes to the cannon,
 * the session and the queue, hooks into the turn's piece movement and sets up the hive; Destroy
 * ends all use of them. While aiming, AimUpdate maintains a normalized target and a bounce flag
 * that the shot reads later: ThrowRoutine mixes its animations by the target, and
 * CustomPieceMovementRetriever picks its curve by the flag. Track 0 carries the main animation,
 * track 1 the sideways throw. Hooks that may outlast the session reach the operator through
 * token_.
 */
#include "game/presentation/level/cannon/CannonOperator.h"

#include "game/board/aim/GameCannon.h"
#include "game/board/grid/ZSorter.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/turn/TurnLogic.h"
#include "game/powers/beehive/BeehiveScript.h"
#include "game/board/pieces/PiecePresentation.h"
#include "game/presentation/effects/SpineColorizer.h"
#include "game/presentation/level/cannon/ThrowMotion.h"
#include "game/presentation/level/cannon/ThrownPieceMovement.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "game/presentation/level/queue/CannonBallQueue.h"

#include "core/fibers/Fiber.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace cannonview {

namespace {

// A reference the template may leave out: an empty path reads as none, not as this object.
template <class T>
T* Optional(const leveleffects::PathRef<T>& ref, engine::Transform* from) {
    return ref.path.empty() ? ref.Peek() : ref.Get(from);
}

void PlaySound(board::SoundDefinitionRef board::SoundDatabase::*sound) { leveleffects::LevelEffectsContext::Current().PlaySound(sound); }

bool IsGlassSlot(const engine::Slot& slot) {
    if (!slot.data) return false;
    std::string name = slot.data->name;
    // tolower takes an int that must be in unsigned char range, so a negative char may not be
    // passed to it directly.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.find("kikkert") != std::string::npos || name.find("glass") != std::string::npos;
}

// The operator as the hive reaches it: through the token Destroy() withdraws, so a hive that
// outlives the operator's level calls into nothing.
class HiveOperator final : public powers::IBeehiveCannonOperator {
public:
    explicit HiveOperator(std::weak_ptr<CannonOperator*> token) : token_(std::move(token)) {}
    void SetCostume(bool on) override {
        if (const auto self = token_.lock()) (*self)->SetCostume(on);
    }
    void FillMainSlot(const board::PieceId& piece) override {
        if (const auto self = token_.lock()) (*self)->FillMainSlot(piece);
    }

private:
    // The token points to a pointer to the operator, so locking it does not keep the operator
    // alive; it just tells whether Destroy() has run.
    std::weak_ptr<CannonOperator*> token_;
};

}  // namespace

// The strings are the field names the template data is matched against. beehive, beehivePorts and
// DisableDanceAnimation are not registered, so they have to be set from code.
void CannonOperator::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    leveleffects::RegisterPath(registry, className, "Cat", &CannonOperator::Cat);
    leveleffects::RegisterPath(registry, className, "catSpine", &CannonOperator::catSpine);
    registry.RegisterField(className, "throwingAnimationSpeed", &CannonOperator::throwingAnimationSpeed);
    leveleffects::RegisterPath(registry, className, "cannon", &CannonOperator::cannon);
    leveleffects::RegisterCurve(registry, className, "throwCurve", &CannonOperator::throwCurve);
    leveleffects::RegisterCurve(registry, className, "throwCurveSideways", &CannonOperator::throwCurveSideways);
    leveleffects::RegisterPath(registry, className, "ballBone", &CannonOperator::ballBone);
    leveleffects::RegisterPath(registry, className, "celebrationKitten", &CannonOperator::celebrationKitten);
    leveleffects::RegisterPath(registry, className, "cannonBallQueue", &CannonOperator::cannonBallQueue);
}

bool CannonOperator::CatActive() const {
    engine::GameObject* cat = Optional(Cat, transform());
    // No cat object in the template: the cat is this object, active while the operator is.
    return cat ? cat->activeInHierarchy() : true;
}

bool CannonOperator::IsSad() const {
    // Destroy() relies on this check: the idle played while the throw fiber is being terminated
    // comes through here after the queue pointer has been cleared.
    if (!ballQueue_) return false;
    return cannonview::IsSad(ballQueue_->BallsLeft(), CatActive());
}

CatLook CannonOperator::Look() const {
    return CatLook{IsSad(), isWearingHat_, CatActive()};
}

bool CannonOperator::IsBeehivePiece() const {
    return ballQueue_ && ballQueue_->NextPieceToShoot == powers::BeehiveScript::HoneyBallId();
}

// The look is worked out at the moment of the call, so a change of mood or costume shows only when
// an animation is played again. That is why ChangeCostumeState and OnBallsLeftChanged replay the
// idle.
void CannonOperator::Play(CatAnimation use, bool loop, int track) {
    effects::SkeletonAnimation* spine = Spine();
    if (!spine || !spine->AnimationState()) return;
    spine->AnimationState()->SetAnimation(track, AnimationName(use, Look()), loop);
}

void CannonOperator::SetSkin(std::string_view skin) {
    effects::SkeletonAnimation* spine = Spine();
    if (spine && spine->skeleton()) spine->skeleton()->SetSkin(skin);
}

void CannonOperator::Initialize(board::LevelSession& session) {
    // Makes a repeated call start clean: earlier subscriptions, the old token and a running throw
    // are gone before the new session is taken.
    Destroy();
    session_ = &session;
    ballQueue_ = session.BallQueue();
    // Null when the session uses another kind of turn; the movement hook below is then left out.
    turnLogic_ = dynamic_cast<board::TurnLogic*>(session.TurnLogic());
    cannon_ = Optional(cannon, transform());
    // This fiber is advanced by hand: OnShotFired steps it once and Update steps it every frame
    // after that.
    throwFiber_ = std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Manual);

    if (cannon_) {
        subscriptions_ += cannon_->AimingStarted().Subscribe([this](board::AimingState& state) { OnAimingStarted(state); });
        subscriptions_ += cannon_->AimingEnded().Subscribe([this](board::AimingState&) { OnAimingEnded(); });
        subscriptions_ += cannon_->SuperAimActivated().Subscribe([this] {
            // The blink ends before the goggles go on, so super aim activated again during the
            // warning starts with steady glasses.
            StopAnySpineBlink();
            SetSkin(kSuperAimSkin);
        });
        subscriptions_ += cannon_->SuperAimModified().Subscribe([this](board::GameCannon::SuperAimModification kind) {
            if (kind == board::GameCannon::SuperAimModification::Blink) StartSpineBlink();
        });
        subscriptions_ += cannon_->SuperAimDeactivated().Subscribe([this] { OnSuperAimDeactivated(); });
    }
    subscriptions_ += session.ShotFired().Subscribe([this] { OnShotFired(); });
    subscriptions_ += session.StateChanged().Subscribe([this](board::LevelSession& s) { OnStateChanged(s.SessionState); });

    // Sets the baseline for OnBallsLeftChanged, so the first change is compared with the mood the
    // idle below already shows.
    wasSad_ = IsSad();
    PlayIdle();
    SetSkin(kDefaultSkin);
    if (engine::GameObject* kitten = Optional(celebrationKitten, transform())) kitten->SetActive(false);

    // The turn may outlive this operator, or this operator's use of its session: the movement asks
    // through a token that Destroy() withdraws, and then leaves the flight to the turn.
    token_ = std::make_shared<CannonOperator*>(this);
    if (turnLogic_)
        turnLogic_->CustomPieceMovement = [weak = std::weak_ptr<CannonOperator*>(token_)](
                                              int index, board::FWPiece* piece, engine::Vector3 from, engine::Vector3 to) {
            const std::shared_ptr<CannonOperator*> self = weak.lock();
            // An empty coroutine is also what the retriever returns when it declines a movement,
            // so the turn handles both cases alike.
            return self ? (*self)->CustomPieceMovementRetriever(index, piece, from, to) : Fibers::Coroutine();
        };
    // Held apart from subscriptions_ so that the celebration can drop this one and leave the
    // others listening.
    if (ballQueue_) ballsLeftSubscription_ = ballQueue_->BallsLeftChanged().Subscribe([this] { OnBallsLeftChanged(); });
    if (beehive) {
        // Works on a copy, because the ports are moved into the hive and the member must still be
        // complete when Initialize runs for the next level.
        powers::BeehivePorts ports = beehivePorts;
        ports.cannonOperator = std::make_shared<HiveOperator>(token_);
        beehive->Initialize(session, std::move(ports));
    }
}

void CannonOperator::Destroy() {
    subscriptions_.Clear();
    ballsLeftSubscription_ = {};
    aimUpdateSubscription_ = {};
    // From here on each weak copy of the token fails to lock, which cuts off the turn's movement
    // hook and the hive's operator at once.
    token_.reset();
    // Forget the session first: the throw's exit handler runs when the fiber is terminated, and
    // the session may already be gone.
    session_ = nullptr;
    ballQueue_ = nullptr;
    turnLogic_ = nullptr;
    cannon_ = nullptr;
    aimingState_ = nullptr;
    // The session pointers must be null by now, because the routine's exit handler plays the idle,
    // and that asks IsSad() about the queue.
    if (throwFiber_) throwFiber_->Terminate();
    throwFiber_.reset();
    // Cleared after the fiber has ended, since the exit handler reads this flag to leave a
    // celebration playing.
    celebrating_ = false;
}

void CannonOperator::ChangeCostumeState(bool costumeState) {
    isWearingHat_ = costumeState;
    PlayIdle();
}

// Does nothing unless the skeleton's own object carries a SpineColorPulsator. The filter is set
// before enabling, so the pulsator starts out limited to the glass slots.
void CannonOperator::StartSpineBlink() {
    effects::SkeletonAnimation* spine = Spine();
    auto* pulsator = spine ? spine->gameObject()->GetComponent<effects::SpineColorPulsator>() : nullptr;
    if (!pulsator) return;
    pulsator->SetSlotFilter(IsGlassSlot);
    pulsator->SetEnabled(true);
}

void CannonOperator::StopAnySpineBlink() {
    effects::SkeletonAnimation* spine = Spine();
    auto* pulsator = spine ? spine->gameObject()->GetComponent<effects::SpineColorPulsator>() : nullptr;
    if (pulsator) pulsator->SetEnabled(false);
}

void CannonOperator::FillMainSlot(const board::PieceId& piece) {
    if (ballqueue::CannonBallQueue* view = Optional(cannonBallQueue, transform())) {
        view->FillMainSlot(piece);
        return;
    }
    // Without a view the model alone takes it.
    if (ballQueue_) ballQueue_->PutInMainSlotOfQueue(piece);
}

void CannonOperator::OnSuperAimDeactivated() {
    effects::SkeletonAnimation* spine = Spine();
    const std::shared_ptr<board::IEffectPool>& pool = board::PieceContext::Current().effects;
    if (pool && spine) {
        // The two puffs appear 60 units apart and 100 above the skeleton's position, covering the
        // change of skin. Without a pool or skeleton the skin is still reset.
        const engine::Vector3 at = spine->transform()->position();
        const int layer = gameObject()->layer();
        pool->SpawnEffect("BubblePopSmoke", at + engine::Vector3(-30.0f, 100.0f, 0.0f), layer);
        pool->SpawnEffect("BubblePopSmoke", at + engine::Vector3(30.0f, 100.0f, 0.0f), layer);
    }
    SetSkin(kDefaultSkin);
}

void CannonOperator::OnBallsLeftChanged() {
    const bool sad = IsSad();
    // Only a change of mood restarts the idle: going from 6 balls to 5 does, going from 5 to 4
    // does not, and gaining balls back to 6 does again.
    if (sad == wasSad_) return;
    wasSad_ = sad;
    PlayIdle();
}

void CannonOperator::OnStateChanged(board::LevelSessionState state) {
    if (state != board::LevelSessionState::ReadyForAftermath || DisableDanceAnimation || celebrating_) return;
    // Stays set until Destroy(), so the state arriving again does not restart the dance, and the
    // throw and aiming code know not to play the idle over it.
    celebrating_ = true;
    effects::SkeletonAnimation* spine = Spine();
    if (spine && spine->AnimationState()) spine->AnimationState()->SetAnimation(0, kCelebrationAnimation, true);
    if (engine::GameObject* kitten = Optional(celebrationKitten, transform())) kitten->SetActive(true);
    // OnBallsLeftChanged does not look at celebrating_, so a mood change while the remaining balls
    // are used up would otherwise replace the dance with the idle.
    ballsLeftSubscription_ = {};
}

void CannonOperator::OnAimingStarted(board::AimingState& state) {
    // Only the address is kept, so the state has to stay valid until AimingEnded clears it.
    aimingState_ = &state;
    Play(CatAnimation::Aim, true);
    aimUpdateSubscription_ = {};
    // The scrubbing hangs on the skeleton's own update rather than on Update(), so the track time
    // is set in step with the skeleton's processing.
    if (effects::SkeletonAnimation* spine = Spine())
        aimUpdateSubscription_ = spine->_UpdateLocal().Subscribe([this](effects::SkeletonAnimation&) { AimUpdate(); });
    PlaySound(&board::SoundDatabase::aim);
}

void CannonOperator::OnAimingEnded() {
    aimUpdateSubscription_ = {};
    aimingState_ = nullptr;
    // The shot may have started the throw before this event arrives; an idle on track 0 would then
    // cut the throw off.
    if (!IsThrowing() && !celebrating_) PlayIdle();
}

// The aim animation does not run by time: the aim's horizontal direction picks the point on its
// timeline. The previous target is passed back in, so the pose moves on from where it was, and the
// last value stays for the throw once aiming ends.
void CannonOperator::AimUpdate() {
    if (!aimingState_) return;
    const board::AimInfo& main = aimingState_->Main();
    aimAnimationNormalizedTarget_ =
        StepAimTarget(aimAnimationNormalizedTarget_, main.direction.x, engine::Time::deltaTime(), main.IsValidForShot());
    // More than one collision point means the path bounces before it lands. The flag outlives the
    // aiming, since the piece's movement is requested later.
    sidewaysShot_ = main.collisionPoints.size() > 1;
    effects::SkeletonAnimation* spine = Spine();
    const auto entry = spine && spine->AnimationState() ? spine->AnimationState()->GetCurrent(0) : nullptr;
    if (!entry) return;
    // A looping entry wraps its time, so a scrub to the very end, say 1.0 in an animation 1.0
    // long, would show the first pose instead of the last.
    entry->loop = false;
    entry->trackTime = AimScrubTime(entry->AnimationEnd(), aimAnimationNormalizedTarget_);
}

void CannonOperator::OnShotFired() {
    // The hive is told first, so any costume change it makes during the call is already in the
    // look the throw reads. IsBeehivePiece() looks at the queue's next piece, so this depends on
    // the queue still showing the ball being shot.
    if (isWearingHat_ && IsBeehivePiece() && beehive) beehive->ShotHoneyBubble();
    if (!throwFiber_) return;
    throwFiber_->Start(ThrowRoutine());
    // Runs the routine up to its first wait right away, so the throw starts in the frame of the
    // shot and not at the next Update.
    throwFiber_->Step();
}

// Plays the up and sideways throws together, waits for the release point, fades the sideways one
// out and returns to the idle.
Fibers::Coroutine CannonOperator::ThrowRoutine() {
    // Registered before the routine changes anything, so a throw terminated part way still gets
    // its normal time scale and idle back.
    Fibers::OnExitHandler backToIdle = [this] {
        if (effects::SkeletonAnimation* spine = Spine()) spine->timeScale = 1.0f;
        if (!celebrating_) PlayIdle();
    };
    co_yield Fibers::OnExit(std::move(backToIdle));

    effects::SkeletonAnimation* spine = Spine();
    engine::AnimationState* state = spine ? spine->AnimationState() : nullptr;
    if (!state) co_return;
    spine->timeScale = throwingAnimationSpeed;
    // Hides the ball drawn in the paw, as the real piece is now the one being thrown.
    if (engine::Transform* bone = Optional(ballBone, transform()))
        for (int i = 0; i < bone->childCount(); ++i) bone->GetChild(i)->gameObject()->SetActive(false);

    // Read once, so the side and the mix below come from the same aim.
    const float target = aimAnimationNormalizedTarget_;
    const CatLook look = Look();
    const auto up = state->SetAnimation(0, AnimationName(CatAnimation::ThrowUp, look), false);
    const auto sideways =
        state->SetAnimation(1, AnimationName(ThrowsLeft(target) ? CatAnimation::ThrowLeft : CatAnimation::ThrowRight, look), false);
    const ThrowMix mix = ThrowMixFor(target);
    if (up) up->alpha = mix.up;
    if (sideways) sideways->alpha = mix.sideways;
    PlaySound(&board::SoundDatabase::releaseForShot);

    const auto current = state->GetCurrent(0);
    // An animation ending at 1.0 gives a wait of 0.6; one ending at 0.4 or earlier, or an empty
    // track, releases at once.
    const float release = current ? current->AnimationEnd() - kReleaseBeforeEnd : 0.0f;
    if (release > 0.0f) co_yield Fibers::Wait(release);

    PlaySound(&board::SoundDatabase::pinkThrow);
    PlaySound(&board::SoundDatabase::shoot);
    // Blends from the starting mix to the up throw alone. With up at 0.4 and sideways at 0.6, 0.1
    // s in gives a = 0.5 and alphas of 0.7 and 0.3. The clamp keeps the last frame, which usually
    // passes 0.2 s, from overshooting 1 and 0.
    for (float t = 0.0f; t < kMixSettleSeconds;) {
        co_yield nullptr;
        t += engine::Time::deltaTime();
        const float a = engine::Mathf::Clamp01(t / kMixSettleSeconds);
        if (up) up->alpha = mix.up + (1.0f - mix.up) * a;
        if (sideways) sideways->alpha = mix.sideways * (1.0f - a);
    }
    co_yield Fibers::Wait(kThrowTailSeconds);

    spine->timeScale = 1.0f;
    if (!celebrating_) PlayIdle();
    // Track 1 is already at zero alpha here and is cleared after one more tail, behind the idle.
    // As an exit handler, the clearing also happens if the routine is terminated during that last
    // wait.
    Fibers::OnExitHandler clearSideways = [this] {
        effects::SkeletonAnimation* s = Spine();
        if (s && s->AnimationState()) s->AnimationState()->ClearTrack(1);
    };
    co_yield Fibers::OnExit(std::move(clearSideways));
    co_yield Fibers::Wait(kThrowTailSeconds);
}

Fibers::Coroutine CannonOperator::CustomPieceMovementRetriever(int movementIndex, board::FWPiece* piece, engine::Vector3 from,
                                                               engine::Vector3 to) {
    engine::Transform* paw = Optional(ballBone, transform());
    // Only the first movement starts at the paw. Without a piece or a paw bone there is nothing to
    // carry either, and the empty coroutine leaves the flight to the turn.
    if (movementIndex > 0 || !piece || !paw) return {};
    ThrowSettings settings;
    settings.throwingAnimationSpeed = throwingAnimationSpeed;
    settings.shotSpeed = board::PieceContext::Current().Visuals().shotSpeed;
    settings.bounces = sidewaysShot_;
    // Uses the flag left by the last AimUpdate, so the curve matches the path the player last
    // aimed along.
    settings.curve = sidewaysShot_ ? throwCurveSideways : throwCurve;
    return ThrownPieceMovement(*piece->transform(), piece->gameObject()->GetComponent<board::ZSorter>(), *paw, from, to,
                               std::move(settings));
}

void CannonOperator::Update() {
    // Without this step a throw would stay stuck at its first wait and IsThrowing() would remain
    // true.
    if (throwFiber_) throwFiber_->Step();
}

}  // namespace cannonview
