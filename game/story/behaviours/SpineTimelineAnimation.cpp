/*
 * Loops a frame range of an animation, or starts an animation part-way through, by writing the
 * track time of its entry. SpineTimelineAnimation starts the animation itself and then wraps the
 * time on each local update of the skeleton. SkeletonAnimationDelay writes once, to whatever
 * already plays on track 0.
 */
#include "game/story/behaviours/SpineTimelineAnimation.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/AnimationState.h"
#include "game/presentation/effects/SkeletonAnimation.h"
#include "game/story/decorations/DecorationFields.h"

#include <algorithm>
#include <cmath>

namespace story {

void SpineTimelineAnimation::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "spine", &SpineTimelineAnimation::spinePath);
    registry.RegisterField(className, "animationName", &SpineTimelineAnimation::animationName);
    registry.RegisterField(className, "startFrame", &SpineTimelineAnimation::startFrame);
    registry.RegisterField(className, "endFrame", &SpineTimelineAnimation::endFrame);
}

float SpineTimelineAnimation::WrapTime(float time, float start, float end) {
    const float span = end - start;
    // An empty or reversed range holds the start frame.
    if (!(span > 0.0f)) return start;
    // With start 1 and end 3, time 3.5 has offset 2.5 and remainder 0.5, giving 1.5. Time 0.5 has
    // offset -0.5, whose floor is -1 span, so the remainder is 1.5 and the result 2.5.
    const float offset = time - start;
    const float remainder = offset - std::floor(offset / span) * span;
    // Rounding can push the remainder slightly outside the span; the clamp keeps the result within
    // the range.
    return start + std::clamp(remainder, 0.0f, span);
}

void SpineTimelineAnimation::Start() {
    if (!spine) {
        engine::Transform* t = spinePath.empty() ? transform() : FindRelative(transform(), spinePath);
        if (t) spine = t->gameObject()->GetComponent<effects::SkeletonAnimation>();
    }
    effects::SkeletonAnimation* s = spine.Get();
    engine::AnimationState* state = s ? s->AnimationState() : nullptr;
    if (!state || !s->skeleton()) return;
    // Frames become seconds here, so frame 45 is 1.5 s. The handler below copies both values, and
    // later changes to the fields do not reach it.
    const float start = startFrame / kFramesPerSecond;
    const float end = endFrame / kFramesPerSecond;
    entry = state->SetAnimation(0, animationName, true);
    if (!entry) return;
    entry->trackTime = start;
    // A step of zero poses the skeleton at the start frame without advancing it.
    s->Update(0.0f);
    s->skeleton()->UpdateWorldTransform();
    std::weak_ptr<engine::TrackEntry> weak = entry;
    localUpdate = s->_UpdateLocal().Subscribe([weak, start, end](effects::SkeletonAnimation& animation) {
        std::shared_ptr<engine::TrackEntry> e = weak.lock();
        if (!e) return;
        e->trackTime = WrapTime(e->trackTime, start, end);
        if (engine::Skeleton* skeleton = animation.skeleton()) skeleton->Update(0.0f);
        if (engine::AnimationState* st = animation.AnimationState()) st->Update(0.0f);
    });
}

void SkeletonAnimationDelay::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "delay", &SkeletonAnimationDelay::delay);
}

void SkeletonAnimationDelay::Start() {
    auto* s = GetComponent<effects::SkeletonAnimation>();
    engine::AnimationState* state = s ? s->AnimationState() : nullptr;
    std::shared_ptr<engine::TrackEntry> entry = state ? state->GetCurrent(0) : nullptr;
    // The delay is a position in the animation, not a wait: 0.5 begins half a second in. Without
    // an entry on track 0 by now, nothing happens.
    if (entry) entry->trackTime = delay;
}

}  // namespace story
