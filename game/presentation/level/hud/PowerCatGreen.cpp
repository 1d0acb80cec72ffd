// The green cat's charged loop and its frog's jump.
#include "game/presentation/level/hud/PowerCatGreen.h"

#include "game/presentation/effects/SpineExtensions.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace powercats {

using effects::SpineExtensions;
using Fibers::Coroutine;
using Fibers::FiberAnimation;
using Fibers::FiberHelper;
using engine::Vector3;

// Plays the green cat's charged loop and the frog's jump into a power piece's bubble.
// AnimatePowerPiece eats first if the cat is not charged, then starts splash, jump, bubble and the
// final swap together, each with its own delay from the same moment. Jump moves the frog along the
// arc from GetFrogPosition and leaves it visible; hiding it is left to AnimatePowerPiece. The
// delayed steps hold handles, since their objects may go before they run.
void PowerCatGreen::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    PowerCat::DescribeFields(registry, className);
    leveleffects::RegisterPath(registry, className, "muzzlePivot", &PowerCatGreen::muzzlePivot);
    leveleffects::RegisterPath(registry, className, "frogSpawnPivot", &PowerCatGreen::frogSpawnPivot);
    leveleffects::RegisterPath(registry, className, "frog", &PowerCatGreen::frog);
    leveleffects::RegisterPath(registry, className, "frogSpine", &PowerCatGreen::frogSpine);
    leveleffects::RegisterPath(registry, className, "waterSplash", &PowerCatGreen::waterSplash);
    leveleffects::RegisterPath(registry, className, "bubblePivot", &PowerCatGreen::bubblePivot);
}

// The bubble pivot stays hidden and serves as the source of the clone; the frog is shown again by
// Jump.
void PowerCatGreen::OnInitialize() {
    if (engine::GameObject* f = frog.Get(transform())) f->SetActive(false);
    if (engine::GameObject* b = bubblePivot.Get(transform())) b->SetActive(false);
}

Coroutine PowerCatGreen::ChargedState() {
    return PlayChargedLoop(std::string(chargedAnim), "Active_Loop_Start", "Active_Loop_Start", "Active_Loop_End");
}

Vector3 PowerCatGreen::GetFrogPosition(Vector3 start, const engine::Transform& target, float t, float curveHeight) {
    const float c = engine::Mathf::Clamp01(t);
    Vector3 p = start + (target.position() - start) * c;
    // Halfway, sin(π/2) adds the full height, so a jump between points at y 0 and y 100 passes y
    // 110 with a height of 60.
    p.y += std::sin(t * engine::Mathf::PI) * curveHeight;
    return p;
}

// Without a frog it ends at once. The start is fixed when the jump begins, but the target's
// position is read on every step, so the arc bends towards a moving target.
Coroutine PowerCatGreen::Jump(engine::Ref<engine::Transform> target) {
    engine::GameObject* jumper = frog.Get(transform());
    if (!jumper) co_return;
    jumper->SetActive(true);
    engine::Transform* spawn = frogSpawnPivot.Get(transform());
    // With no spawn pivot the jump starts from where the frog already stands.
    const Vector3 start = spawn ? spawn->position() : jumper->transform()->position();
    engine::Ref<engine::Transform> frogRef = jumper->transform();
    engine::Ref<effects::SkeletonAnimation> spine = frogSpine.Get(transform());
    Coroutine jump = FiberAnimation::Animate(0.5f, [frogRef, target, start, spine](float t) {
        engine::Transform* f = frogRef.Get();
        const engine::Transform* to = target.Get();
        if (!f || !to) return;
        const Vector3 p = GetFrogPosition(start, *to, t, kJumpHeight);
        // A point slightly further on gives the direction of travel. At t = 1 the clamped part of
        // both points is equal, but the unclamped sine puts q about 0.19 lower, so the angle is
        // still defined: atan2 gives 90 degrees, and less 90 the frog lands upright at 0.
        const Vector3 q = GetFrogPosition(start, *to, t + 0.001f, kJumpHeight);
        f->SetPosition(p);
        f->SetLocalEulerAngles(Vector3(0, 0, std::atan2(p.y - q.y, p.x - q.x) * engine::Mathf::Rad2Deg - 90.0f));
        // The track time is pinned on every step, so the frog holds one pose up to t = 0.5 and
        // another after it instead of playing the clip through.
        if (effects::SkeletonAnimation* s = spine.Get())
            if (s->AnimationState())
                if (auto entry = s->AnimationState()->GetCurrent(0)) entry->trackTime = t > 0.5f ? 0.033333335f : 0.0f;
    });
    co_yield std::move(jump);
}

Coroutine PowerCatGreen::AnimatePowerPiece(board::PieceId, engine::Transform* targetPivot, std::function<void()> bubbleSpawned) {
    effects::SkeletonAnimation* anim = Spine();
    if (CurrentState() != State::Charged && anim)
        co_yield SpineExtensions::PlayTimeline(anim, std::string(chargedAnim), 2.6666667f, 3.3333333f, 0.6666667f, 1.0f);
    // Fetched again, as the eating above may have lasted several frames.
    anim = Spine();
    if (anim) SpineExtensions::PlayStartingFromEvent(*anim, chargedAnim, "Active_Loop_End");
    engine::Ref<engine::GameObject> visual = CloneVisual(bubblePivot.Get(transform()), targetPivot);
    engine::Ref<effects::SkeletonAnimation> visualSpine;
    if (engine::GameObject* v = visual.Get()) {
        v->SetActive(false);
        visualSpine = v->GetComponentInChildren<effects::SkeletonAnimation>(true);
    }
    // Idle is due at 2.3333333 s, just before the frog is hidden at 2.3616667 s and before this
    // routine ends some 0.25 s after that.
    ScheduleIdle(kIdleDelay);
    engine::Ref<engine::Transform> target = targetPivot;
    engine::Ref<engine::ParticleSystem> splash = waterSplash.Get(transform());
    engine::Ref<engine::GameObject> jumper = frog.Get(transform());
    // The curve is copied, so the later growth does not depend on the level context still being
    // there.
    const engine::AnimationCurve grow = leveleffects::LevelEffectsContext::Current().PowerVisuals().pieceGrowCurve;
    Coroutine show = [](engine::Ref<engine::GameObject> shown, std::function<void()> spawned, engine::AnimationCurve curve) -> Coroutine {
        co_yield FiberHelper::Wait(1.5333333f);
        if (engine::GameObject* v = shown.Get()) v->SetActive(true);
        // The caller is told even if no bubble could be cloned, so its own flow does not hang on
        // the visual.
        if (spawned) spawned();
        if (engine::GameObject* v = shown.Get())
            co_yield FiberAnimation::ScaleTransform(v->transform(), Vector3::zero(), Vector3::one(), std::move(curve), 0.3f);
    }(visual, std::move(bubbleSpawned), grow);
    // The frog lands at 1.4616668 + 0.5 = 1.9616668 s, by which time the bubble, shown at
    // 1.5333333 s, has finished its 0.3 s growth.
    Coroutine all = FiberHelper::RunParallel(
        FiberHelper::RunSerial(FiberHelper::Wait(1.4616668f), Jump(target)),
        FiberHelper::RunDelayed(0.6666667f, [splash] {
            if (engine::ParticleSystem* s = splash.Get()) s->Play();
        }),
        std::move(show),
        FiberHelper::RunDelayed(2.3616667f, [jumper, visualSpine] {
            if (engine::GameObject* f = jumper.Get()) f->SetActive(false);
            if (effects::SkeletonAnimation* s = visualSpine.Get()) {
                SpineExtensions::PlayAnimation(*s, 0, "FrogIntoBubble", true, true);
                s->timeScale = 1.0f;
                // A zero-length update applies the new clip without advancing it, so its pose is
                // in place in the step that hides the frog.
                s->Update(0.0f);
                if (s->skeleton()) s->skeleton()->UpdateWorldTransform();
            }
        }));
    co_yield std::move(all);
    if (engine::GameObject* f = jumper.Get()) f->SetActive(false);
    co_yield FiberHelper::Wait(0.25f);
}

}  // namespace powercats
