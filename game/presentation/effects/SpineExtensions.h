// SpineExtensions and SkeletonExtensions: playing, seeking and waiting on skeleton animations and their events; colour and bone accessors.
#pragma once

#include "game/presentation/effects/SkeletonAnimation.h"

#include "core/fibers/Coroutine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace effects {

// Every routine drives track 0 of the skeleton it is given, holds it by handle and removes the
// handlers it registered when it ends or its fiber is terminated. Names compare exactly.
struct SpineExtensions {
    using AnimRef = engine::Ref<SkeletonAnimation>;
    using Entry = std::shared_ptr<engine::TrackEntry>;

    // With forceUpdate the skeleton is reset to its setup pose and updated by 0 at once, so the
    // first pose shows now. Null for an unknown animation.
    static Entry PlayAnimation(SkeletonAnimation& anim, int track, std::string_view animation, bool loop, bool forceUpdate);
    static Entry AddAnimationInQueue(SkeletonAnimation& anim, int track, std::string_view animation, bool loop, float delay,
                                     bool forceUpdate);
    static Entry SetToAnimationTimeInstantly(SkeletonAnimation& anim, int track, std::string_view animation, float time);
    static Entry SetToAnimationEndTimeInstantly(SkeletonAnimation& anim, int track, std::string_view animation);
    // Setup pose, Update(seconds), then the mesh at once.
    static void ProgressAnimationBySeconds(SkeletonAnimation& anim, float seconds);
    static void SetToSetupPose(SkeletonAnimation& anim);

    // (event name, time) of every event of the animation, in timeline and time order. Throws
    // std::invalid_argument for an unknown animation: check HasAnimation first.
    static std::vector<std::pair<std::string, float>> GetEvents(const SkeletonAnimation& anim, std::string_view animationName);
    // The last such event's time; -1 when there is none.
    static float GetEventTime(const SkeletonAnimation& anim, std::string_view animationName, std::string_view eventName);
    static std::vector<float> GetEventTimings(const SkeletonAnimation& anim, std::string_view animationName,
                                             std::string_view eventName);
    static bool HasAnimation(const SkeletonAnimation& anim, std::string_view animationName);
    static const engine::Animation* GetAnimation(const SkeletonAnimation& anim, std::string_view animationName);
    // Plays the animation from its last `startEvent`; returns that time, or 0 (nothing done) without one.
    static float PlayStartingFromEvent(SkeletonAnimation& anim, std::string_view animationName, std::string_view startEvent);
    // A random event name ending in "start" (any case); empty when none.
    static std::string GetRandomStartOfLoopEventName(const SkeletonAnimation& anim, std::string_view animationName);
    // The end event that matches a start event: its name holds the start name less "start" and
    // holds "end" (both compared without regard to case); empty when none.
    static std::string GetEndOfLoopEventName(const SkeletonAnimation& anim, std::string_view animationName,
                                             std::string_view startOfLoopName, bool getRandomIfMultiple);
    // Unknown slot names are ignored.
    static void TrySetSlotColor(engine::Skeleton& skeleton, std::string_view slotName, engine::Color color);
    static void TryShowSlot(engine::Skeleton& skeleton, std::string_view slotName, bool show);

    // Plays the animation once and ends when the named event fires (never, without one).
    static Fibers::Coroutine PlayUntilEvent(AnimRef anim, std::string animationName, std::string eventName);
    // Plays the time range between the two events over `duration` seconds, `repeatCount` times,
    // eased by `curve`; ends at once when either event is missing.
    static Fibers::Coroutine PlayTimeline(AnimRef anim, std::string animationName, std::string startEvent, std::string endEvent,
                                          float duration, float repeatCount, engine::AnimationCurve curve = {});
    static Fibers::Coroutine PlayTimeline(AnimRef anim, std::string animationName, float startTime, float endTime,
                                          float duration, float repeatCount, engine::AnimationCurve curve = {});
    // Loops the range between the events for `duration` seconds, or until the fiber stops when
    // duration is 0 or less; ends at once when either event is missing.
    static Fibers::Coroutine PlayLoopBetweenEvents(AnimRef anim, std::string animationName, std::string startEvent,
                                                   std::string endEvent, float duration);
    // Ends when track 0's current entry fires the event.
    static Fibers::Coroutine WaitForEvent(AnimRef anim, std::string eventName);
    // Calls `duration` with the seconds left until the event, then waits until track 0's entry
    // reaches it. Ends at once without the event; throws std::logic_error without a current entry
    // on track 0 or without a callback.
    static Fibers::Coroutine WaitUntilEvent(AnimRef anim, std::string animationName, std::string eventName,
                                            std::function<void(float)> duration);
};

struct SkeletonExtensions {
    static constexpr float ByteToFloat = 1.0f / 255.0f;

    static void SetColor(engine::Skeleton& skeleton, engine::Color color) { skeleton.SetColor(color); }
    static void SetColor(engine::Skeleton& skeleton, engine::Color32 color);
    static void SetColor(engine::Slot& slot, engine::Color color) { slot.color = color; }
    static void SetColor(engine::Slot& slot, engine::Color32 color);
    static engine::Color GetColor(const engine::Skeleton& skeleton) { return skeleton.color(); }
    static void SetPosition(engine::Bone& bone, engine::Vector2 position) { bone.x = position.x; bone.y = position.y; }
    static void SetPosition(engine::Bone& bone, engine::Vector3 position) { bone.x = position.x; bone.y = position.y; }
    static engine::Vector2 GetSkeletonSpacePosition(const engine::Bone& bone) { return {bone.worldX, bone.worldY}; }
    static engine::Vector3 GetWorldPosition(const engine::Bone& bone, const engine::Transform& parentTransform);
    // Poses the skeleton directly with the animation at `time`, when it has one of that name.
    static void PoseWithAnimation(engine::Skeleton& skeleton, std::string_view animationName, float time, bool loop);
};

}  // namespace effects
