// Skeleton animation helpers: play, queue and seek on track 0, read event times, and the event-driven routines.
#include "game/presentation/effects/SpineExtensions.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "engine/device/Time.h"
#include "runtime/util/collections/CollectionExtensions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace effects {

namespace {

using engine::TrackEntry;

// Drives a SkeletonAnimation by setting entries on its tracks and then writing or watching their
// track time. The event lookups all read GetEvents, which throws for an unknown animation, while
// an unknown event gives a time of -1. The routines look up their animation handle once, at their
// first step, and end early when it is empty or there is no entry to work on. Their subscriptions
// are locals of the routine, so stopping a routine also removes its handler.
std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

void ForceUpdate(SkeletonAnimation& anim) {
    if (!anim.valid()) return;
    // Back to the setup pose first, or parts the new animation does not key would keep the old
    // pose. The zero-length update then applies the entry without moving time on, so the pose is
    // right within this call.
    anim.skeleton()->SetToSetupPose();
    anim.Update(0.0f);
    anim.skeleton()->UpdateWorldTransform();
}

// Distinct event names of the animation that pass `keep`, in order.
template <class Keep>
std::vector<std::string> EventNames(const SkeletonAnimation& anim, std::string_view animationName, Keep keep) {
    std::vector<std::string> names;
    // Names keep the order of their first appearance; a repeated event adds nothing.
    for (auto& [name, time] : SpineExtensions::GetEvents(anim, animationName))
        if (keep(name) && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    return names;
}

// Waits frame by frame until the entry fires an event of that name; the handler goes with the
// routine's frame (at its end, or when its fiber drops it).
Fibers::Coroutine WaitForEntryEvent(SpineExtensions::Entry entry, std::string eventName) {
    // Shared by the handler and the loop below. The loop has no other way out, so if the event
    // never fires the wait lasts until its fiber is stopped.
    auto finished = std::make_shared<bool>(false);
    const engine::Subscription fired =
        entry->EventFired().Subscribe([eventName = std::move(eventName), finished](TrackEntry&, const engine::SkeletonEvent& e) {
            // An exact match, unlike the loop-event lookups further down, which ignore case.
            if (e.name() == eventName) *finished = true;
        });
    while (!*finished) co_yield nullptr;
}

// Re-applies the entry's written time without moving anything else on.
void Reapply(SkeletonAnimation& a) {
    a.skeleton()->Update(0.0f);
    a.AnimationState()->Update(0.0f);
}

}  // namespace

SpineExtensions::Entry SpineExtensions::PlayAnimation(SkeletonAnimation& anim, int track, std::string_view animation, bool loop,
                                                      bool forceUpdate) {
    // Callers take a null entry to mean that nothing was played.
    if (!anim.AnimationState()) return nullptr;
    Entry entry = anim.AnimationState()->SetAnimation(track, animation, loop);
    if (forceUpdate) ForceUpdate(anim);
    return entry;
}

SpineExtensions::Entry SpineExtensions::AddAnimationInQueue(SkeletonAnimation& anim, int track, std::string_view animation, bool loop,
                                                            float delay, bool forceUpdate) {
    if (!anim.AnimationState()) return nullptr;
    Entry entry = anim.AnimationState()->AddAnimation(track, animation, loop, delay);
    if (forceUpdate) ForceUpdate(anim);
    return entry;
}

SpineExtensions::Entry SpineExtensions::SetToAnimationTimeInstantly(SkeletonAnimation& anim, int track, std::string_view animation,
                                                                    float time) {
    // No forced update here, since the next call resets the pose and updates anyway.
    Entry entry = PlayAnimation(anim, track, animation, false, false);
    ProgressAnimationBySeconds(anim, time);
    return entry;
}

SpineExtensions::Entry SpineExtensions::SetToAnimationEndTimeInstantly(SkeletonAnimation& anim, int track,
                                                                       std::string_view animation) {
    Entry entry = PlayAnimation(anim, track, animation, false, false);
    // The entry was just set without looping, so moving on by its end time rests on the last
    // frame; a looping entry would wrap round to its first.
    if (entry) ProgressAnimationBySeconds(anim, entry->AnimationEnd());
    return entry;
}

// Moves on from the current track time rather than to an absolute one, and refreshes the mesh in
// the same call.
void SpineExtensions::ProgressAnimationBySeconds(SkeletonAnimation& anim, float seconds) {
    if (!anim.valid()) return;
    anim.skeleton()->SetToSetupPose();
    anim.Update(seconds);
    anim.LateUpdateMesh();
}

void SpineExtensions::SetToSetupPose(SkeletonAnimation& anim) {
    if (anim.valid()) anim.skeleton()->SetToSetupPose();
}

std::vector<std::pair<std::string, float>> SpineExtensions::GetEvents(const SkeletonAnimation& anim, std::string_view animationName) {
    const engine::Animation* animation = GetAnimation(anim, animationName);
    // Callers unsure of the name can ask HasAnimation first; an animation without events is fine
    // and gives an empty list.
    if (!animation) throw std::invalid_argument("No animation named '" + std::string(animationName) + "'");
    std::vector<std::pair<std::string, float>> out;
    for (const engine::Timeline& timeline : animation->timelines)
        if (timeline.kind == engine::Timeline::Kind::Event)
            for (const engine::SkeletonEvent& e : timeline.events) out.emplace_back(e.name(), e.time);
    return out;
}

float SpineExtensions::GetEventTime(const SkeletonAnimation& anim, std::string_view animationName, std::string_view eventName) {
    float time = -1.0f;
    for (auto& [name, at] : GetEvents(anim, animationName))
        if (name == eventName) time = at;
    return time;
}

std::vector<float> SpineExtensions::GetEventTimings(const SkeletonAnimation& anim, std::string_view animationName,
                                                    std::string_view eventName) {
    std::vector<float> times;
    for (auto& [name, at] : GetEvents(anim, animationName))
        if (name == eventName) times.push_back(at);
    return times;
}

bool SpineExtensions::HasAnimation(const SkeletonAnimation& anim, std::string_view animationName) {
    return GetAnimation(anim, animationName) != nullptr;
}

const engine::Animation* SpineExtensions::GetAnimation(const SkeletonAnimation& anim, std::string_view animationName) {
    // Null both when the skeleton data is not there and when the name is unknown.
    return anim.skeletonData() ? anim.skeletonData()->FindAnimation(animationName) : nullptr;
}

float SpineExtensions::PlayStartingFromEvent(SkeletonAnimation& anim, std::string_view animationName, std::string_view startEvent) {
    const float t = GetEventTime(anim, animationName, startEvent);
    // Tests for the -1 of a missing event without comparing floats exactly; an event at time 0
    // still passes. When it is missing nothing is played and the result is 0.
    if (t < -0.5f) return 0.0f;
    Entry entry = PlayAnimation(anim, 0, animationName, false, true);
    if (entry) {
        // PlayAnimation has already posed the start of the animation, so the new time needs its
        // own update and world transform to show at once.
        entry->trackTime = t;
        anim.Update(0.0f);
        anim.skeleton()->UpdateWorldTransform();
    }
    return t;
}

std::string SpineExtensions::GetRandomStartOfLoopEventName(const SkeletonAnimation& anim, std::string_view animationName) {
    // The name must end in "start" in any case: "LoopStart" and "loop_start" pass, "StartLoop"
    // does not.
    auto names = EventNames(anim, animationName, [](const std::string& n) { return Lower(n).ends_with("start"); });
    if (names.empty()) return {};
    runtime::util::CollectionExtensions::Shuffle(names);
    return names.front();
}

std::string SpineExtensions::GetEndOfLoopEventName(const SkeletonAnimation& anim, std::string_view animationName,
                                                   std::string_view startOfLoopName, bool getRandomIfMultiple) {
    // Lets the empty result of the start lookup be passed straight in. Without this the key would
    // be empty and match any name containing "end".
    if (startOfLoopName.empty()) return {};
    std::string key = Lower(startOfLoopName);
    // What is left ties an end to its start: "Loop1_Start" gives "loop1_", which "Loop1_End"
    // contains and "Loop2_End" does not. A name that is just "Start" leaves an empty key, so any
    // end event matches.
    for (auto at = key.find("start"); at != std::string::npos; at = key.find("start")) key.erase(at, 5);
    auto names = EventNames(anim, animationName, [&](const std::string& n) {
        std::string lower = Lower(n);
        return lower.find(key) != std::string::npos && lower.find("end") != std::string::npos;
    });
    if (names.empty()) return {};
    // Without the shuffle the first match in timeline order is returned.
    if (names.size() > 1 && getRandomIfMultiple) runtime::util::CollectionExtensions::Shuffle(names);
    return names.front();
}

void SpineExtensions::TrySetSlotColor(engine::Skeleton& skeleton, std::string_view slotName, engine::Color color) {
    if (engine::Slot* slot = skeleton.FindSlot(slotName)) slot->color = color;
}

void SpineExtensions::TryShowSlot(engine::Skeleton& skeleton, std::string_view slotName, bool show) {
    // Both cases overwrite the slot's colour, so showing a slot again gives opaque white and not
    // the tint it had before.
    TrySetSlotColor(skeleton, slotName, show ? engine::Color(1, 1, 1, 1) : engine::Color(0, 0, 0, 0));
}

Fibers::Coroutine SpineExtensions::PlayUntilEvent(AnimRef anim, std::string animationName, std::string eventName) {
    SkeletonAnimation* a = anim.Get();
    Entry entry = a ? PlayAnimation(*a, 0, animationName, false, true) : nullptr;
    // The wait holds the entry, not the animation, so the handle is not read again after this
    // point.
    if (entry) co_yield WaitForEntryEvent(std::move(entry), std::move(eventName));
}

Fibers::Coroutine SpineExtensions::PlayTimeline(AnimRef anim, std::string animationName, std::string startEvent,
                                                std::string endEvent, float duration, float repeatCount, engine::AnimationCurve curve) {
    SkeletonAnimation* a = anim.Get();
    if (!a) co_return;
    const float start = GetEventTime(*a, animationName, startEvent);
    const float end = GetEventTime(*a, animationName, endEvent);
    // If either event is missing the routine ends before playing anything, leaving the current
    // animation as it was.
    if (start < -0.5f || end < -0.5f) co_return;
    co_yield PlayTimeline(anim, std::move(animationName), start, end, duration, repeatCount, std::move(curve));
}

Fibers::Coroutine SpineExtensions::PlayTimeline(AnimRef anim, std::string animationName, float startTime, float endTime,
                                                float duration, float repeatCount, engine::AnimationCurve curve) {
    SkeletonAnimation* a = anim.Get();
    Entry entry = a ? PlayAnimation(*a, 0, animationName, true, true) : nullptr;
    if (!entry) co_return;
    a->Update(0.0f);
    a->skeleton()->UpdateWorldTransform();
    // The link between the two callbacks below: seek writes the wanted track time and the update
    // handler puts it on the entry.
    auto current = std::make_shared<float>(startTime);
    std::weak_ptr<TrackEntry> watched = entry;
    // Goes with the routine's frame.
    const engine::Subscription seeking = a->_UpdateLocal().Subscribe([watched, current](SkeletonAnimation& self) {
        if (auto e = watched.lock()) {
            e->trackTime = *current;
            Reapply(self);
        }
    });
    std::function<void(float)> seek = [current, startTime, endTime, repeatCount](float v) {
        float w = v;
        // With 3 repeats over the range 1.0 to 2.0, v = 0.5 gives 1.5, whose fraction 0.5 seeks to
        // 1.5. With a count of 1 or less v is used as it is, so a fraction does not shorten the
        // range.
        if (repeatCount > 1.0f) {
            // The last value shows the end of the range, not its start again.
            w = v >= 1.0f ? 1.0f : std::clamp(repeatCount * v - std::floor(repeatCount * v), 0.0f, 1.0f);
        }
        *current = startTime + w * (endTime - startTime);
    };
    // When this ends only the handler goes; the entry stays on track 0, still set to loop the
    // whole animation.
    co_yield Fibers::FiberAnimation::Animate(duration, std::move(curve), std::move(seek), false);
}

Fibers::Coroutine SpineExtensions::PlayLoopBetweenEvents(AnimRef anim, std::string animationName, std::string startEvent,
                                                         std::string endEvent, float duration) {
    SkeletonAnimation* a = anim.Get();
    if (!a) co_return;
    float start = -1.0f, end = -1.0f;
    for (auto& [name, time] : GetEvents(*a, animationName)) {
        // Later events of the same name replace earlier ones. If both names are equal only start
        // is set, so the routine ends below without playing.
        if (name == startEvent) start = time;
        else if (name == endEvent) end = time;
    }
    if (start < -0.5f || end < -0.5f) co_return;
    Entry entry = PlayAnimation(*a, 0, animationName, true, true);
    if (!entry) co_return;
    entry->trackTime = start;
    a->Update(0.0f);
    a->skeleton()->UpdateWorldTransform();
    std::weak_ptr<TrackEntry> watched = entry;
    // Goes with the routine's frame.
    const engine::Subscription looping = a->_UpdateLocal().Subscribe([watched, start, end](SkeletonAnimation& self) {
        auto e = watched.lock();
        if (!e) return;
        // For a range of 1.0 to 3.0, a track time of 3.5 is 2.5 past the start; taking off one
        // length of 2.0 leaves 0.5, so the entry goes to 1.5. The floor also brings times before
        // the start into the range: 0.5 goes to 2.5. An end before the start counts as no length.
        const float length = end - start;
        // A range of no length holds the entry at its start.
        const float offset = length > 0.0f ? (e->trackTime - start) - length * std::floor((e->trackTime - start) / length) : 0.0f;
        e->trackTime = start + std::clamp(offset, 0.0f, std::max(0.0f, length));
        Reapply(self);
    });
    // A duration of zero or less means no limit: the loop runs until the fiber is stopped.
    if (duration <= 0.0f) {
        for (;;) co_yield nullptr;
    }
    float remaining = duration;
    while (remaining > 0.0f) {
        // Time is taken off before the yield, so the frame in which the routine starts counts
        // towards the duration.
        remaining -= engine::Time::deltaTime();
        co_yield nullptr;
    }
}

Fibers::Coroutine SpineExtensions::WaitForEvent(AnimRef anim, std::string eventName) {
    SkeletonAnimation* a = anim.Get();
    // Plays nothing itself: it watches the entry on track 0 at this moment and ends at once if
    // there is none.
    Entry entry = a && a->AnimationState() ? a->AnimationState()->GetCurrent(0) : nullptr;
    if (entry) co_yield WaitForEntryEvent(std::move(entry), std::move(eventName));
}

Fibers::Coroutine SpineExtensions::WaitUntilEvent(AnimRef anim, std::string animationName, std::string eventName,
                                                  std::function<void(float)> duration) {
    SkeletonAnimation* a = anim.Get();
    if (!a) co_return;
    const float t = GetEventTime(*a, animationName, eventName);
    // A missing event ends the wait quietly, before the two checks below that throw, and the
    // callback is not called.
    if (t < -0.5f) co_return;
    Entry entry = a->AnimationState() ? a->AnimationState()->GetCurrent(0) : nullptr;
    if (!entry) throw std::logic_error("WaitUntilEvent needs a current entry on track 0");
    if (!duration) throw std::logic_error("WaitUntilEvent needs a duration callback");
    // Reports the track time left: an event at 1.5 with the entry at 0.4 gives 1.1. If the event
    // has already passed the value is negative and the wait ends at once.
    duration(t - entry->trackTime);
    while (entry->trackTime < t) co_yield nullptr;
}

void SkeletonExtensions::SetColor(engine::Skeleton& skeleton, engine::Color32 color) {
    skeleton.SetColor(engine::Color(color.r * ByteToFloat, color.g * ByteToFloat, color.b * ByteToFloat, color.a * ByteToFloat));
}

void SkeletonExtensions::SetColor(engine::Slot& slot, engine::Color32 color) {
    slot.color = engine::Color(color.r * ByteToFloat, color.g * ByteToFloat, color.b * ByteToFloat, color.a * ByteToFloat);
}

engine::Vector3 SkeletonExtensions::GetWorldPosition(const engine::Bone& bone, const engine::Transform& parentTransform) {
    engine::Vector3 p = parentTransform.TransformPoint({bone.worldX, bone.worldY, 0.0f});
    // Depth is dropped after the transform as well, so the result lies at z = 0 whatever the
    // parent's own depth or tilt.
    return {p.x, p.y, 0.0f};
}

void SkeletonExtensions::PoseWithAnimation(engine::Skeleton& skeleton, std::string_view animationName, float time, bool loop) {
    // An unknown name leaves the skeleton untouched.
    if (!skeleton.data().FindAnimation(animationName)) return;
    // A private state: the skeleton's own tracks are left alone.
    engine::AnimationState pose(std::shared_ptr<const engine::SkeletonData>(std::shared_ptr<const engine::SkeletonData>{}, &skeleton.data()));
    // pose refers to the skeleton's data without owning it, which holds because pose ends with
    // this call.
    auto entry = pose.SetAnimation(0, animationName, loop);
    entry->trackTime = time;
    // Applied over the current pose with no reset, so parts the animation does not key stay as
    // they are. World transforms are not updated here; do that before reading bone positions.
    pose.Apply(skeleton);
}

}  // namespace effects
