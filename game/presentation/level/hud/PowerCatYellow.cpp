// The yellow cat's charged loop and its star throw.
#include "game/presentation/level/hud/PowerCatYellow.h"

#include "game/presentation/effects/SpineExtensions.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"

namespace powercats {

using effects::SpineExtensions;
using Fibers::Coroutine;
using Fibers::FiberAnimation;
using Fibers::FiberHelper;
using engine::Vector3;

// Plays the yellow cat's charged loop and throws stars at a power piece's bubble.
// AnimatePowerPiece shows the bubble, starts the cat's clip from an event and reads the clip's own
// event timelines to plan the throws, so their number and timing come from the animation data.
// Each throw is a FireOmbrelStar coroutine, run in parallel with the bubble's first growth.
void PowerCatYellow::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    PowerCat::DescribeFields(registry, className);
    leveleffects::RegisterPath(registry, className, "bubblePivot", &PowerCatYellow::bubblePivot);
    leveleffects::RegisterCurve(registry, className, "ombrelStarMoveCurve", &PowerCatYellow::ombrelStarMoveCurve);
    leveleffects::RegisterPath(registry, className, "ombrelStarTemplate", &PowerCatYellow::ombrelStarTemplate);
    registry.RegisterField(className, "ombrelStarAsset", &PowerCatYellow::ombrelStarAsset);
    leveleffects::RegisterPaths(registry, className, "ombrelStarBones", &PowerCatYellow::ombrelStarBones);
    leveleffects::RegisterCurve(registry, className, "ombrelStarHitBubbleCurve", &PowerCatYellow::ombrelStarHitBubbleCurve);
    registry.RegisterField(className, "ombrelStarEndScale", &PowerCatYellow::ombrelStarEndScale);
}

// Both objects are only sources for clones, so they stay hidden and the clones are activated
// instead.
void PowerCatYellow::OnInitialize() {
    if (engine::GameObject* b = bubblePivot.Get(transform())) b->SetActive(false);
    if (engine::GameObject* s = ombrelStarTemplate.Get(transform())) s->SetActive(false);
}

Coroutine PowerCatYellow::ChargedState() { return PlayChargedLoop("Eating", "Idle start", "Idle start", "Idle End"); }

Coroutine PowerCatYellow::AnimatePowerPiece(board::PieceId, engine::Transform* targetPivot, std::function<void()> bubbleSpawned) {
    effects::SkeletonAnimation* anim = Spine();
    // The clip starts part-way through, so this offset turns event times in the clip into delays
    // from now.
    const float t0 = anim ? SpineExtensions::PlayStartingFromEvent(*anim, "Eating", "Idle End") : 0.0f;
    ScheduleIdle(kIdleDelay);
    engine::GameObject* visual = CloneVisual(bubblePivot.Get(transform()), targetPivot);
    if (visual) visual->SetActive(true);
    if (bubbleSpawned) bubbleSpawned();
    std::vector<Coroutine> all;
    if (visual)
        all.push_back(FiberAnimation::ScaleTransform(visual->transform(), Vector3::zero(), Vector3::one(),
                                                     leveleffects::LevelEffectsContext::Current().PowerVisuals().pieceGrowCurve, 0.3f));
    const engine::Animation* eating = anim ? SpineExtensions::GetAnimation(*anim, "Eating") : nullptr;
    // Without the clip or the bubble no star is planned, and only the growth, if there is a
    // bubble, is left to run.
    if (eating && visual) {
        // The stars share one depth, 0.1 off the bubble's z, taken once before they fly.
        const float z = visual->transform()->position().z + 0.1f;
        for (const engine::Timeline& timeline : eating->timelines) {
            if (timeline.kind != engine::Timeline::Kind::Event) continue;
            for (const engine::SkeletonEvent& e : timeline.events) {
                if (e.name() != "FireOmbrelStar") continue;
                // Negative values become 0 before the cast, which would otherwise turn them into a
                // huge index. With three bones, -1 picks the first, while 5 is out of range and
                // the star leaves from the cat's own transform.
                const std::size_t k = static_cast<std::size_t>(std::max(e.intValue, 0));
                engine::Transform* bone = k < ombrelStarBones.size() ? ombrelStarBones[k].Get(transform()) : nullptr;
                // An event at 4.5 s in the clip, with a start at 4 s, throws its star 0.5 s from
                // now.
                all.push_back(FireOmbrelStar(e.time - t0, bone ? bone : transform(), targetPivot, z, visual->transform()));
            }
        }
    }
    // Lasts until the last star's delay, its 0.12 s flight and the bubble's 0.4 s pop are over.
    co_yield FiberHelper::RunParallel(std::move(all));
    co_yield FiberHelper::Wait(0.1f);
}

Coroutine PowerCatYellow::FireOmbrelStar(float delay, engine::Transform* source, engine::Transform* dest, float zPos,
                                         engine::Transform* bubbleTransform) {
    // The raw pointers are turned into handles before the first wait, as the objects may be
    // destroyed during the delay.
    engine::Ref<engine::Transform> from = source, to = dest, bubble = bubbleTransform;
    co_yield FiberHelper::Wait(delay);
    if (!from.Get() || !to.Get()) co_return;
    // Read after the delay, so the star leaves from where the animated bone is at the throw, not
    // where it was when the throw was planned.
    const Vector3 start = from.Get()->position();
    engine::GameObject* star = CloneObject(ombrelStarTemplate.Get(transform()), ombrelStarAsset, to.Get());
    if (star) {
        star->transform()->SetPosition(start);
        star->transform()->SetLocalRotation(engine::Quaternion::identity());
        star->SetActive(true);
        const Vector3 startScale = star->transform()->localScale();
        // Only x and y are scaled: an end scale of 0.5 halves the star's width and height and
        // keeps its depth.
        const Vector3 endScale(startScale.x * ombrelStarEndScale, startScale.y * ombrelStarEndScale, startScale.z);
        engine::Ref<engine::Transform> flying = star->transform();
        Coroutine flight = FiberAnimation::Animate(0.12f, ombrelStarMoveCurve, [flying, to, start, zPos, startScale, endScale](float v) {
            engine::Transform* s = flying.Get();
            engine::Transform* d = to.Get();
            if (!s || !d) return;
            // A curve that overshoots 1 is cut off here, so the star does not fly past the target.
            const float t = engine::Mathf::Clamp01(v);
            const Vector3 target = d->position();
            // The target's x and y are read on every step, so the star homes in on a moving piece,
            // while z stays at the given depth.
            s->SetPosition(Vector3(start.x + (target.x - start.x) * t, start.y + (target.y - start.y) * t, zPos));
            s->SetLocalScale(Vector3::Lerp(startScale, endScale, t));
        }, false);
        co_yield std::move(flight);
    }
    // Runs even when no star could be cloned, so the bubble still reacts at the planned time. It
    // grows again from zero at each hit.
    if (bubble.Get()) co_yield FiberAnimation::ScaleTransform(bubble, Vector3::zero(), Vector3::one(), ombrelStarHitBubbleCurve, 0.4f);
}

}  // namespace powercats
