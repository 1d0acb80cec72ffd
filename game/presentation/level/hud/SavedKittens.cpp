/*
 * Turns cleared goal pieces and boss hits into kittens that fall, land and then wander inside a
 * quad. SavedKittens owns them and steps them from Update; each SavedKitten runs its life as one
 * coroutine on a manual fiber, so nothing moves unless Update is called. Positions are kept in the
 * area's local space, with z rewritten every frame from the drawing order. Initialize starts a
 * level, Disable only stops cleared pieces from adding kittens, and Release also empties the area.
 */
#include "game/presentation/level/hud/SavedKittens.h"

#include "engine/scene/ObjectCast.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/session/LevelSession.h"
#include "game/board/turn/ITurnLogic.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"
#include "engine/scene/Transform.h"
#include "runtime/util/random/IRandom.h"

#include <algorithm>
#include <cmath>

namespace hud {

using engine::Vector3;

// ---- SavedKitten ----

SavedKitten::SavedKitten(SavedKittens& owner, Vector3 worldPosition) : owner(owner) {
    // The kitten keeps its own copy, so a spawn handler can change this one fall without touching
    // the settings the next kittens read.
    fallingDuration = owner.Settings().fallingDuration;
    kittenIndex = owner.Cosmetic().Range(1, 4);
    walkingShown_ = false;
    parachuteShown_ = true;
    shadowShown_ = false;
    logicFiber.Start(Logic(worldPosition));
}

// The routine uses this object's members, and those declared after the fiber are destroyed before
// it, so it has to stop while they are all still alive.
SavedKitten::~SavedKitten() { logicFiber.Terminate(); }

// Joins prefix, index and suffix, as in "Kitten" + 2 + "_Happy". Only the happy suffix starts the
// cheer countdown; any other animation cancels it with a negative value.
void SavedKitten::SetAnim(const std::string& postFix) {
    animation_ = prefix + std::to_string(kittenIndex) + postFix;
    cheerLeft_ = postFix == happy ? kCheerSeconds : -1.0f;
}

void SavedKitten::Step(float deltaTime) {
    deltaTime_ = deltaTime;
    age_ += deltaTime;
    // The cheer ends when the countdown falls below zero, not at zero: with steps of 0.25 s, a
    // cheer of 1 s reaches 0 on the fourth step and turns to idle on the fifth. This runs before
    // the waiting check below, which may return, so the idle loop can take over during a pause.
    if (cheerLeft_ >= 0.0f && (cheerLeft_ -= deltaTime) < 0.0f) shouldPlayIdle = true;
    if (shouldPlayIdle) {
        shouldPlayIdle = false;
        SetAnim(idle);
    }
    // A kitten standing still has nothing for its fiber to do until the pause is over.
    if (waiting_) {
        waitElapsed_ += deltaTime_;
        if (waitElapsed_ < waitSeconds_) return;
        waiting_ = false;
    }
    logicFiber.Step();
}

// A pause of zero or less reports false, and the caller then goes on without yielding.
bool SavedKitten::BeginWait(float seconds) {
    waitElapsed_ = 0.0f;
    waitSeconds_ = seconds;
    waiting_ = waitElapsed_ < waitSeconds_;
    return waiting_;
}

// Walks by sampling the plan at the fraction v of its duration, reading deltaTime_ after each
// resume. The pose at v = 1 is applied before the loop ends, so the last frame is never skipped.
Fibers::Coroutine SavedKitten::AnimateWalk(Vector3 localFrom, Vector3 localTo) {
    const auto& settings = owner.Settings();
    const float step = settings.walkStepLength.value_or(leveleffects::LevelEffectsContext::Visuals().kittenWalkStepLength);
    const float height = settings.walkHeight.value_or(leveleffects::LevelEffectsContext::Visuals().kittenWalkHeight);
    const WalkPlan plan = PlanWalk(localFrom, localTo, step);
    for (float t = 0.0f;;) {
        const float v = std::min(t / plan.duration, 1.0f);
        const WalkPose pose = WalkPoseAt(plan, localFrom, localTo, height, v);
        // Only x and y come from the walk; z belongs to the depth sorting in SavedKittens::Update.
        localPosition_ = Vector3(pose.position.x, pose.position.y, localPosition_.z);
        walkingScale_ = pose.scale;
        if (v >= 1.0f) break;
        co_yield nullptr;
        t += deltaTime_;
    }
    walkingScale_ = Vector3(1, 1, 1);
}

// The kitten's whole life: the fall to a random point of the area, then an endless round of cheer,
// pause and walk that ends only when the fiber is terminated.
Fibers::Coroutine SavedKitten::Logic(Vector3 fromWP) {
    const Vector3 s = owner.ToLocal(fromWP);
    localPosition_ = Vector3(s.x, s.y, 0.0f);
    const Vector3 target = owner.GetRandomWalkingPosition();
    const Vector3 targetWorld = owner.ToWorld(target);
    SetAnim(idle);

    // The parachute and the fall run side by side, on one clock, so that neither loses a frame to
    // the other; the kitten lands when both are done.
    // A fall too short for the unfolding and the landing has no loop; a loop of no time would
    // never end and the kitten would never land.
    const float loop = ParachuteLoopSeconds(fallingDuration);
    // With no loop time this equals foldOutDuration, so "Land" follows "Dropdown" directly. A long
    // frame that passes both marks adds "Loop" and "Land" in the same pass, still in order.
    const float landingAt = foldOutDuration + loop;
    parachuteSteps_.push_back(parachuteAnim);
    bool looping = false, landing = false, parachuteDone = false;
    const engine::AnimationCurve& curve = owner.Settings().fallingCurve;
    const float duration = fallingDuration;
    const Vector3 from(s.x, s.y, 0.0f), shadowWorld(targetWorld.x, targetWorld.y, 0.0f);
    bool fallDone = false;
    for (float t = 0.0f;;) {
        if (!parachuteDone) {
            if (!looping && loop > 0.0f && t >= foldOutDuration) {
                looping = true;
                parachuteSteps_.push_back("Loop");
            }
            if (!landing && t >= landingAt) {
                landing = true;
                parachuteSteps_.push_back("Land");
                shadowShown_ = true;
            }
            parachuteDone = t >= landingAt + kLandingDuration;
        }
        if (!fallDone) {
            shadowWorldPosition_ = shadowWorld;
            const float f = duration > 0.0f ? std::min(t / duration, 1.0f) : 1.0f;
            const float v = curve.length() > 0 ? curve.Evaluate(f) : f;
            localPosition_ = from + (target - from) * v;
            // Judged by elapsed time and not by the curve's value, so a curve that overshoots 1
            // cannot end the fall early.
            fallDone = f >= 1.0f;
        }
        if (parachuteDone && fallDone) break;
        co_yield nullptr;
        t += deltaTime_;
    }
    walkingShown_ = true;
    parachuteShown_ = false;
    shadowWorldPosition_ = owner.ToWorld(localPosition_);
    landed_ = true;
    landedAt_ = age_;
    for (;;) {
        SetAnim(happy);
        // Counted down by Step, which resumes the fiber only once the pause is over.
        if (BeginWait(static_cast<float>(owner.Cosmetic().Range(2, 5)))) co_yield nullptr;
        const Vector3 to = owner.GetRandomWalkingPosition();
        co_yield AnimateWalk(localPosition_, to);
    }
}

// ---- SavedKittens ----

SavedKittens::SavedKittens(SavedKittensSettings settings, std::shared_ptr<VantrelModules::Random::IRandom> cosmetic)
    : settings_(std::move(settings)), cosmetic_(std::move(cosmetic)) {}

SavedKittens::~SavedKittens() { Disable(); }

VantrelModules::Random::IRandom& SavedKittens::Cosmetic() const {
    return cosmetic_ ? *cosmetic_ : leveleffects::LevelEffectsContext::Cosmetic();
}

// Releasing first keeps a repeated call from subscribing twice and spawning two kittens per piece.
// Without turn logic the area still works, but only direct spawns such as BossHit fill it.
void SavedKittens::Initialize(board::LevelSession& session) {
    Release();
    if (board::ITurnLogic* turn = session.TurnLogic())
        levelSubscriptions_ += turn->PieceCleared().Subscribe(
            [this](board::FWPiece* piece, int points, const board::HitMark& hit) { HandlePieceCleared(piece, points, hit); });
}

// Kittens already in the air stay and keep falling as long as Update runs, so waiting for the
// landings still works afterwards.
void SavedKittens::Disable() { levelSubscriptions_.Clear(); }

void SavedKittens::Release() {
    Disable();
    // A pooled view's next level starts with an empty area, where the settings put it.
    kittens.clear();
    areaOffset_ = {};
    areaScale_ = {1.0f, 1.0f, 1.0f};
}

void SavedKittens::HandlePieceCleared(board::FWPiece* piece, int, const board::HitMark&) {
    if (!engine::ObjectCast<board::GoalPiece>(piece)) return;
    engine::Transform* t = piece->cachedTransform();
    // A piece without a transform still frees its kitten, from the default position.
    Spawn(t ? t->position() : Vector3());
}

SavedKitten& SavedKittens::Spawn(Vector3 worldPosition) {
    // Each kitten is held by pointer because its running routine refers to it by address, which
    // must survive the vector's growth and the reordering in Update. The returned reference is
    // good until Release.
    kittens.push_back(std::make_unique<SavedKitten>(*this, worldPosition));
    SavedKitten& kitten = *kittens.back();
    kittenSpawned_(kitten);
    return kitten;
}

engine::Subscription SavedKittens::SubscribeKittenSpawned(std::function<void(float&)> handler) {
    // Hands out just the fall time by reference. Logic reads it once as the fall begins, so a
    // change made after that has no effect on the fall.
    return kittenSpawned_.Subscribe([handler = std::move(handler)](SavedKitten& kitten) { handler(kitten.fallingDuration); });
}

// Offsets add up over calls while the scale is replaced: moves of 10 and then 5 leave 15, scales
// of 2 and then 3 leave 3.
void SavedKittens::MoveArea(Vector3 offset, Vector3 scale) {
    areaOffset_ = areaOffset_ + offset;
    areaScale_ = scale;
}

// The inverse of ToWorld on axes with a non-zero scale. With origin 100, offset 20 and scale 2,
// world 180 becomes (180 - 120) / 2 = 30, and ToWorld gives 30 * 2 + 120 = 180 again.
Vector3 SavedKittens::ToLocal(Vector3 world) const {
    const Vector3 d = world - settings_.worldOrigin - areaOffset_;
    // A flattened axis keeps its offset rather than dividing by nothing.
    auto unscale = [](float v, float s) { return s != 0.0f ? v / s : v; };
    return {unscale(d.x, areaScale_.x), unscale(d.y, areaScale_.y), unscale(d.z, areaScale_.z)};
}

Vector3 SavedKittens::ToWorld(Vector3 local) const {
    return Vector3{local.x * areaScale_.x, local.y * areaScale_.y, local.z * areaScale_.z} + settings_.worldOrigin + areaOffset_;
}

// True for an empty area, so a level that freed no kitten is not held up.
bool SavedKittens::AllLanded() const {
    return std::all_of(kittens.begin(), kittens.end(), [](const auto& k) { return k->IsLanded(); });
}

// Checks afresh on each resume, so a kitten spawned during the wait prolongs it. Update must keep
// running meanwhile, or no kitten ever lands.
Fibers::Coroutine SavedKittens::WaitForAllLanded() {
    while (!AllLanded()) co_yield nullptr;
}

Vector3 SavedKittens::GetRandomWalkingPosition() {
    // Drawn in separate statements to fix the order of the two draws; as call arguments their
    // order would be unspecified.
    const float u = Cosmetic().RangeFloat(0.0f, 1.0f);
    const float v = Cosmetic().RangeFloat(0.0f, 1.0f);
    return WalkingAreaPoint(settings_.walkingAreaQuadVertices, u, v);
}

void SavedKittens::Update(float deltaTime) {
    if (kittens.empty()) return;
    // All kittens move first, so the sorting below compares positions of the same frame.
    for (auto& kitten : kittens) kitten->Step(deltaTime);
    // A stable insertion sort in place: the few kittens are nearly in order from the frame before,
    // and std::stable_sort would take a buffer from the heap every frame.
    for (std::size_t i = 1; i < kittens.size(); ++i) {
        std::size_t j = i;
        while (j > 0 && DrawsBehind(kittens[i]->LocalPosition(), kittens[j - 1]->LocalPosition())) --j;
        // Moves kitten i into slot j and shifts those between up by one: with i = 3 and j = 1, A B
        // C D becomes A D B C.
        if (j != i) std::rotate(kittens.begin() + static_cast<std::ptrdiff_t>(j), kittens.begin() + static_cast<std::ptrdiff_t>(i),
                                kittens.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    }
    const int n = static_cast<int>(kittens.size());
    // Depth follows the sorted index, with the back-most kitten at 0, and overwrites the z of the
    // previous frame.
    for (int i = 0; i < n; ++i) kittens[static_cast<std::size_t>(i)]->SetLocalZ(KittenDepth(i, n, settings_.zSortSpan));
}

}  // namespace hud
