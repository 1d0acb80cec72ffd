// The boss's figure, the kittens and the introduction's camera and cannon moves.
#include "game/presentation/boss/BossVisuals.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/math/AnimationCurve.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/rendering/ParticleSystem.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "game/powers/boss/BossLevelBoard.h"
#include "game/board/session/LevelSessionPorts.h"
#include "game/presentation/effects/SpineExtensions.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bosspresentation {

using Fibers::Coroutine;
using Fibers::FiberAnimation;
using Fibers::FiberHelper;
using powers::BossAnimNames;

namespace {

// Drives the boss's figure, its kittens and the moving parts of the introduction as coroutines
// that a caller runs step by step. The figure's looping walk is chosen each frame from how far it
// moved, and gives way while a one-shot animation's wait runs on a shared fiber. The kitten
// controller takes its count from the board, finds each kitten through the level's slots and flies
// it to the figure's suck point. The camera and cannon controllers displace their objects on
// construction, remember the earlier placement and bring it back at the end of their animation or
// through Restore.
float AnimationEnd(const effects::SkeletonAnimation* anim, std::string_view name) {
    const engine::Animation* a = anim ? effects::SpineExtensions::GetAnimation(*anim, name) : nullptr;
    return a ? a->duration : 0.0f;
}

engine::Vector3 WorldOf(const engine::Transform* t) { return t ? t->position() : engine::Vector3(); }

// A point assigned beforehand wins; the lookup by name only fills a gap and may itself give null.
engine::Transform* FindIfUnset(engine::Transform* set, engine::Transform& under, const char* name) {
    return set ? set : under.Find(name);
}

template <class T>
T* ComponentBelow(engine::Transform& under, const char* name) {
    engine::Transform* t = under.Find(name);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// A looping idle started at a random point, so that neighbours do not move in step.
void PlayLoopFromRandomTime(effects::SkeletonAnimation* anim, std::string_view name) {
    // The loop's length is known only from the entry that SetAnimation returns, so the random
    // start is written into the entry afterwards.
    if (!anim || !anim->AnimationState()) return;
    auto entry = anim->AnimationState()->SetAnimation(0, name, true);
    if (entry) entry->trackTime = engine::Random::Range(0.0f, entry->AnimationEnd());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The boss's figure

void BossVisuals::Awake() {
    engine::Transform& self = *transform();
    if (!skeletonAnimation) skeletonAnimation = gameObject()->GetComponentInChildren<effects::SkeletonAnimation>(true);
    suckPoint = FindIfUnset(suckPoint, self, "SuckPoint");
    spawnBubblesPoint = FindIfUnset(spawnBubblesPoint, self, "SpawnBubblesPoint");
    kittenSpawnPoint = FindIfUnset(kittenSpawnPoint, self, "KittenSpawnPoint");
    // A list filled beforehand is kept whole. Otherwise child order decides which effect belongs
    // to which damage level, and children without a particle system take up no index.
    if (stageParticles.empty())
        if (engine::Transform* stages = self.Find("StageParticles"))
            for (int i = 0; i < stages->childCount(); ++i)
                if (auto* p = stages->GetChild(i)->gameObject()->GetComponent<engine::ParticleSystem>()) stageParticles.push_back(p);
    if (!spawnBubblesParticles) spawnBubblesParticles = ComponentBelow<engine::ParticleSystem>(self, "SpawnBubblesParticles");
    if (!openDoorParticles) openDoorParticles = ComponentBelow<engine::ParticleSystem>(self, "OpenDoorParticles");
    // Level 0 switches every stage effect off. This and the next call come after the lookups,
    // because both work on what those found and do nothing for effects still unset.
    SetDestructionLevel(0);
    EnableBubbleParticles(false);
    enableMovementAnimation_ = false;
    // Gives the first movement difference a real position to start from instead of the field's
    // default value.
    lastFramePos_ = WorldPos();
}

// The figure loops this animation until a one-shot or, once movement animation is enabled, the
// walk replaces it.
void BossVisuals::Start() { Play(BossAnimNames::INTRO_FLY_UP, true); }

engine::Vector2 BossVisuals::WorldPos() const {
    const engine::Transform* t = transform();
    return t ? engine::Vector2(t->position()) : engine::Vector2();
}

void BossVisuals::Play(std::string_view name, bool loop) {
    if (!skeletonAnimation || !skeletonAnimation->AnimationState()) return;
    // Choosing the animation that already loops leaves it running.
    if (loop) {
        // Update asks for the walk on every frame, so without this check the loop would restart
        // each time and stay on its first pose. One-shots skip the check, so a second hit plays
        // from the beginning again.
        auto current = skeletonAnimation->AnimationState()->GetCurrent(0);
        if (current && current->animation && current->animation->name == name && current->loop) return;
    }
    skeletonAnimation->AnimationState()->SetAnimation(0, name, loop);
}

void BossVisuals::Update() {
    // The difference spans from the last LateUpdate to now. While a one-shot is running nothing is
    // chosen, otherwise the walk would overwrite it on track 0.
    if (!IsPlayingOneShot() && enableMovementAnimation_)
        Play(powers::ChooseMovementAnimation(WorldPos() - lastFramePos_), true);
}

void BossVisuals::LateUpdate() { lastFramePos_ = WorldPos(); }

void BossVisuals::SetDestructionLevel(int destructionLevel) {
    // The level is absolute, not a step: with three effects, level 2 turns on indices 0 and 1 and
    // turns off index 2. A lower level therefore switches effects off again, and a level above the
    // list's size simply turns all of them on.
    for (std::size_t i = 0; i < stageParticles.size(); ++i)
        if (stageParticles[i] && stageParticles[i]->gameObject())
            stageParticles[i]->gameObject()->SetActive(static_cast<int>(i) < destructionLevel);
}

void BossVisuals::EnableBubbleParticles(bool enable) {
    if (!spawnBubblesParticles || !spawnBubblesParticles->gameObject()) return;
    // Switches the emission of the whole group, nested systems included, and leaves the objects'
    // active state alone.
    for (engine::ParticleSystem* p : spawnBubblesParticles->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true))
        p->emissionEnabled = enable;
}

Coroutine BossVisuals::PlayAnimation(std::string animationName, float endEarlyTime) {
    Play(animationName, false);
    // An animation of 1.0 s with endEarlyTime 0.1 waits 0.9 s. A missing animation counts as 0 s,
    // which would give -0.1, so the wait is held at zero.
    const float wait = std::max(0.0f, AnimationEnd(skeletonAnimation, animationName) - endEarlyTime);
    // The wait runs on the member fiber rather than being yielded directly, because
    // IsPlayingOneShot reads that fiber and so keeps Update from starting the walk meanwhile.
    animFiber_.Start(FiberHelper::Wait(wait));
    while (!animFiber_.IsTerminated()) co_yield nullptr;
    // Cleared, so that the walk takes over on the next frame.
    if (skeletonAnimation && skeletonAnimation->AnimationState()) skeletonAnimation->AnimationState()->ClearTrack(0);
}

Coroutine BossVisuals::PlayHitAnimation() {
    if (sound) sound("bossHit");
    co_yield PlayAnimation(std::string(BossAnimNames::HIT), 0.0f);
}

Coroutine BossVisuals::PlayDieAnimation() {
    if (sound) sound("bossDestroyed");
    // Switched off before the animation, so that no walk is chosen in the time between its end and
    // the figure being hidden.
    enableMovementAnimation_ = false;
    co_yield PlayAnimation(std::string(BossAnimNames::DIE), 0.0f);
    if (gameObject()) gameObject()->SetActive(false);
}

Coroutine BossVisuals::PlayBubblesAnimation() {
    // Ends 0.1 s before the animation does, and the emission stops at that moment. Switching the
    // emission on is left to the caller.
    co_yield PlayAnimation(std::string(BossAnimNames::BUBBLES), 0.1f);
    EnableBubbleParticles(false);
}

Coroutine BossVisuals::GetIntroSuckUpKittensAnimation() { return PlayAnimation(std::string(BossAnimNames::INTRO_STEAL), 0.0f); }

void BossVisuals::PlayOpenDoorParticles() {
    if (openDoorParticles) openDoorParticles->Play(true);
}

void BossVisuals::MoveTo(engine::Vector3 boardLocal) {
    // The figure keeps its own depth; only x and y follow the boss.
    if (engine::Transform* t = transform()) t->SetLocalPosition(engine::Vector3(boardLocal.x, boardLocal.y, t->localPosition().z));
}

// An unset point yields a default vector here and in the two getters below, so callers need no
// null check but cannot tell the difference.
engine::Vector3 BossVisuals::SuckPos() const { return WorldOf(suckPoint); }
engine::Vector3 BossVisuals::KittenSpawnPos() const { return WorldOf(kittenSpawnPoint); }
engine::Vector3 BossVisuals::SpawnBubblesPos() const { return WorldOf(spawnBubblesPoint); }

// ---------------------------------------------------------------------------------------------
// Kittens and their slots

void BossLevelIntroKitten::Awake() {
    if (!skeletonAnimation) skeletonAnimation = gameObject()->GetComponentInChildren<effects::SkeletonAnimation>(true);
    if (!shadowPivot)
        if (engine::Transform* shadow = transform()->Find("Shadow")) shadowPivot = shadow->gameObject();
    spinePivot = FindIfUnset(spinePivot, *transform(), "Spine");
}

void BossLevelIntroKitten::PlayHappyAnimation() { PlayLoopFromRandomTime(skeletonAnimation, HAPPY_IDLE); }

Coroutine BossLevelIntroKitten::PlayIntroAnimation() {
    if (skeletonAnimation && skeletonAnimation->AnimationState()) skeletonAnimation->AnimationState()->SetAnimation(0, SURPRISED, false);
    // Waits the full length of the surprise, since the next line replaces it on the same track.
    // Without such an animation the wait is zero and the sad idle follows at once.
    co_yield FiberHelper::Wait(AnimationEnd(skeletonAnimation, SURPRISED));
    PlayLoopFromRandomTime(skeletonAnimation, SAD_IDLE);
}

// Hides the shadow for the flight. Nothing in this class shows it again.
void BossLevelIntroKitten::StartSuckUp() {
    if (shadowPivot) shadowPivot->SetActive(false);
}

void BossLevelIntroKitten::SetAlpha(float alpha) {
    // The same value goes into all four channels, so the colour darkens together with the opacity,
    // as premultiplied alpha blending expects.
    const float a = powers::KittenAlpha(alpha);
    if (skeletonAnimation && skeletonAnimation->skeleton()) skeletonAnimation->skeleton()->SetColor(engine::Color(a, a, a, a));
}

void BossLevelIntroKitten::SetSpineRotation(engine::Vector3 euler) {
    if (spinePivot) spinePivot->SetLocalEulerAngles(euler);
}

void BossLevelAreas::Awake() {
    // The order of the children becomes the slot index that GetKitten and the start delays use.
    if (kittenInstantiators.empty())
        if (engine::Transform* slots = transform()->Find("Kittens"))
            for (int i = 0; i < slots->childCount(); ++i) kittenInstantiators.push_back(slots->GetChild(i)->gameObject());
    introStartPoint = FindIfUnset(introStartPoint, *transform(), "IntroStartPoint");
    introSuckKittensPoint = FindIfUnset(introSuckKittensPoint, *transform(), "IntroSuckKittensPoint");
    introCompletePoint = FindIfUnset(introCompletePoint, *transform(), "IntroCompletePoint");
}

void BossLevelAreas::ResetKittens() {
    for (engine::GameObject* slot : kittenInstantiators) {
        if (!slot) continue;
        // An active slot is one the last level used, so the active state has to be read before the
        // next line clears it. Inactive slots keep the kitten they have.
        if (auto* host = slot->GetComponent<OmbrelUI::InstantiatorBase>(); host && slot->activeSelf()) host->CreateInstance();
        slot->SetActive(false);
    }
}

void BossLevelAreas::EnableKittens(int count) {
    // With three slots, a count of 5 becomes 3 and -1 becomes 0. Slots beyond the count are not
    // switched off here; ResetKittens does that.
    count = std::clamp(count, 0, static_cast<int>(kittenInstantiators.size()));
    for (int i = 0; i < count; ++i)
        if (kittenInstantiators[static_cast<std::size_t>(i)]) kittenInstantiators[static_cast<std::size_t>(i)]->SetActive(true);
}

BossLevelIntroKitten* BossLevelAreas::GetKitten(int idx) const {
    // Also covers an empty entry in the list. The result can still be null for a slot that carries
    // no kitten, so callers check it.
    if (idx < 0 || idx >= static_cast<int>(kittenInstantiators.size()) || !kittenInstantiators[static_cast<std::size_t>(idx)]) return nullptr;
    return kittenInstantiators[static_cast<std::size_t>(idx)]->GetComponentInChildren<BossLevelIntroKitten>(true);
}

engine::Vector3 BossLevelAreas::IntroStartPos() const { return WorldOf(introStartPoint); }
engine::Vector3 BossLevelAreas::IntroSuckKittensPos() const { return WorldOf(introSuckKittensPoint); }
engine::Vector3 BossLevelAreas::IntroCompletePos() const { return WorldOf(introCompletePoint); }

// ---------------------------------------------------------------------------------------------
// The kitten controller

BossKittenController::BossKittenController(BossVisuals& visuals, const board::IBossStages& gameBoard,
                                           BossLevelAreas& areas, SoundPlayer sound)
    : visuals_(visuals), board_(gameBoard), areas_(areas), sound_(std::move(sound)) {
    // The slots are enabled before their kittens are told to play: a kitten finds its skeleton in
    // Awake, and the happy loop does nothing without one.
    const int n = KittenCount();
    areas_.EnableKittens(n);
    for (int i = 0; i < n; ++i)
        if (BossLevelIntroKitten* kitten = areas_.GetKitten(i)) kitten->PlayHappyAnimation();
}

// Read from the board on each call and not stored, so the kittens' start delays follow the stages
// left at that moment. The count should stay the same while the introduction builds its
// animations.
int BossKittenController::KittenCount() const { return board_.BossStagesLeft(); }

float BossKittenController::StartDelay(int i) const {
    return powers::KittenStartDelay(i, KittenCount(), powers::BossLevelDatabase::Database());
}

Coroutine BossKittenController::GetKittensSurprisedAnimation() {
    const powers::BossLevelDatabase& db = powers::BossLevelDatabase::Database();
    co_yield FiberHelper::Wait(db.introKittenSurpriseDelay);
    std::vector<Coroutine> all;
    const int n = KittenCount();
    // A slot without a kitten (fewer slots than stages) is skipped rather than dereferenced.
    for (int i = 0; i < n; ++i)
        if (BossLevelIntroKitten* kitten = areas_.GetKitten(i)) all.push_back(SurprisedKitten(kitten, StartDelay(i)));
    // The sound's delay counts from the end of the wait above: with 0.5 s there and 0.2 s here it
    // is heard at 0.7 s. The closure holds this controller, which must outlive the animation.
    all.push_back(FiberHelper::RunDelayed(db.introKittenSurpriseDelaySoundDelay, [this] { Sound("bossKittenUhOh"); }));
    co_yield FiberHelper::RunParallel(std::move(all));
}

// The delay sits inside each kitten's own routine, so that all routines can start together and
// still be staggered.
Coroutine BossKittenController::SurprisedKitten(BossLevelIntroKitten* kitten, float delay) {
    if (delay > 0.0f) co_yield FiberHelper::Wait(delay);
    co_yield kitten->PlayIntroAnimation();
}

Coroutine BossKittenController::GetSuckUpKittensAnimation() {
    std::vector<Coroutine> all;
    const int n = KittenCount();
    // Uses the same count and delays as the surprise, so the kittens leave in the order in which
    // they were startled.
    for (int i = 0; i < n; ++i)
        if (BossLevelIntroKitten* kitten = areas_.GetKitten(i)) all.push_back(SuckUpKitten(kitten, StartDelay(i)));
    co_yield FiberHelper::RunParallel(std::move(all));
}

Coroutine BossKittenController::SuckUpKitten(BossLevelIntroKitten* kitten, float delay) {
    const powers::BossLevelDatabase& db = powers::BossLevelDatabase::Database();
    if (delay > 0.0f) co_yield FiberHelper::Wait(delay);
    Sound("bossKittenMeow");
    Sound("bossKittenSwoosh");
    kitten->StartSuckUp();
    engine::Transform* t = kitten->transform();
    // Start and end are read once, after the delay. The flight aims at where the suck point is now
    // and does not follow the boss if it moves on.
    const engine::Vector3 start = t->position();
    const engine::Vector3 end = visuals_.SuckPos();
    const engine::Vector3 startScale = t->localScale();
    const float s = db.singleKittenSuckedUpScale;
    const engine::Vector3 endScale(s, s, s);
    // What remains after the fade's own delay, so that fade, spin and shrink finish together: 1.2
    // s in full with a delay of 0.8 s leaves 0.4 s. The delay must not exceed the full duration.
    const float fadeDuration = db.singleKittenSuckUpFullDuration - db.singleKittenSuckUpFadeOutDelay;
    // Named before the yields (see the stage-piece flight): no closure temporaries inside co_yield.
    std::function<void(float)> move = [t, start, end](float k) {
        // The sine is 0 at both ends and 1 halfway, so the path bows by up to 120 in x and -20 in
        // y and still meets the start and end points.
        const float arc = std::sin(std::numbers::pi_v<float> * k);
        t->SetPosition(start + (end - start) * k + engine::Vector3(120.0f * arc, -20.0f * arc, 0.0f));
    };
    // The cube makes the spin start slowly: halfway through it has turned 1440 * 0.125 = 180
    // degrees, and at the end four full turns.
    std::function<void(float)> spin = [kitten](float k) { kitten->SetSpineRotation(engine::Vector3(0.0f, 0.0f, 1440.0f * k * k * k)); };
    // Squared, so that halfway through only a quarter of the change in scale is done.
    std::function<void(float)> shrink = [t, startScale, endScale](float k) { t->SetLocalScale(startScale + (endScale - startScale) * (k * k)); };
    std::function<void(float)> fade = [kitten](float k) { kitten->SetAlpha(1.0f - k); };
    std::vector<Coroutine> all;
    // The move has a duration of its own, independent of the spin and shrink that run beside it.
    all.push_back(FiberAnimation::Animate(db.singleKittenSuckUpMoveDuration, std::move(move)));
    all.push_back(FiberAnimation::Animate(db.singleKittenSuckUpFullDuration, std::move(spin)));
    all.push_back(FiberAnimation::Animate(db.singleKittenSuckUpFullDuration, std::move(shrink)));
    all.push_back(FiberHelper::RunSerial(FiberHelper::Wait(db.singleKittenSuckUpFadeOutDelay),
                                         FiberAnimation::Animate(fadeDuration, std::move(fade))));
    co_yield FiberHelper::RunParallel(std::move(all));
    // Position, scale and alpha stay at their final values; the kitten is only hidden, not made
    // ready for another use.
    if (kitten->gameObject()) kitten->gameObject()->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Camera and cannon

BossCameraController::BossCameraController(engine::Camera& viewCamera, engine::Vector3 railingTop)
    : camera_(viewCamera), originalCamPos_(viewCamera.transform()->position()), originalCamSize_(viewCamera.orthographicSize) {
    const powers::BossLevelDatabase& db = powers::BossLevelDatabase::Database();
    // The orthographic size is half the view's height, so the centre must lie that much above the
    // lower edge. With the railing at 100, size 300 and offset 20 the centre is at 420 and the
    // edge at 120. The original placement was saved in the initialisers, before this change.
    camera_.orthographicSize = db.levelIntroCameraSize;
    // The camera's lower edge then lies railingYOffset above the railing.
    camera_.transform()->SetPosition(
        engine::Vector3(originalCamPos_.x, railingTop.y + db.levelIntroCameraSize + db.railingYOffset, originalCamPos_.z));
}

Coroutine BossCameraController::GetIntroZoomAndMovementAnimation() {
    const powers::BossLevelDatabase& db = powers::BossLevelDatabase::Database();
    engine::Transform* t = camera_.transform();
    const engine::Vector3 from = t->position();
    const engine::Vector3 to = originalCamPos_;
    const float fromSize = db.levelIntroCameraSize;
    const float toSize = originalCamSize_;
    engine::Camera* camera = &camera_;
    std::function<void(float)> move = [t, from, to](float k) { t->SetPosition(FiberAnimation::LerpNoClamp(from, to, k)); };
    std::function<void(float)> zoom = [camera, fromSize, toSize](float k) { camera->orthographicSize = fromSize + (toSize - fromSize) * k; };
    // One curve and one duration serve both moves, so position and size stay in step and the
    // view's lower edge travels smoothly as well.
    const engine::AnimationCurve ease = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    Coroutine both = FiberHelper::RunParallel(FiberAnimation::Animate(kIntroZoomDuration, ease, std::move(move), false),
                                              FiberAnimation::Animate(kIntroZoomDuration, ease, std::move(zoom), false));
    co_yield std::move(both);
    // Exactly where it was: the interpolation's last step may miss by a rounding, and the screen's
    // touches go through this camera.
    Restore();
}

// May be called at any time and repeatedly. It does not stop a running introduction, whose next
// step would write its own values again.
void BossCameraController::Restore() {
    camera_.orthographicSize = originalCamSize_;
    camera_.transform()->SetPosition(originalCamPos_);
}

// The original positions are taken in the initialisers, before the body moves anything; Restore
// and the animation's target depend on that order.
BossCannonController::BossCannonController(engine::Transform* cannonOperator, engine::Transform* cannonBallQueue)
    : cannonOperator_(cannonOperator), cannonBallQueue_(cannonBallQueue),
      originalCannonOperatorPos_(WorldOf(cannonOperator)), originalCannonBallQueuePos_(WorldOf(cannonBallQueue)) {
    // Down along each object's own axes.
    for (engine::Transform* t : {cannonOperator_, cannonBallQueue_})
        if (t) t->Translate(t->TransformDirection(engine::Vector3(0.0f, -kHiddenOffset, 0.0f)));
}

Coroutine BossCannonController::GetIntroZoomAndMovementAnimation() {
    engine::Transform* op = cannonOperator_;
    engine::Transform* queue = cannonBallQueue_;
    const engine::Vector3 opFrom = WorldOf(op), opTo = originalCannonOperatorPos_;
    const engine::Vector3 queueFrom = WorldOf(queue), queueTo = originalCannonBallQueuePos_;
    // Copies the pointers and positions but not the controller. Each object is checked on its own,
    // so either can move without the other.
    std::function<void(float)> move = [=](float k) {
        if (op) op->SetPosition(FiberAnimation::LerpNoClamp(opFrom, opTo, k));
        if (queue) queue->SetPosition(FiberAnimation::LerpNoClamp(queueFrom, queueTo, k));
    };
    Coroutine back = FiberAnimation::Animate(kIntroMoveDuration, std::move(move));
    co_yield std::move(back);
    // Exactly where they were: the cannon shoots from there.
    Restore();
}

void BossCannonController::Restore() {
    if (cannonOperator_) cannonOperator_->SetPosition(originalCannonOperatorPos_);
    if (cannonBallQueue_) cannonBallQueue_->SetPosition(originalCannonBallQueuePos_);
}

}  // namespace bosspresentation
