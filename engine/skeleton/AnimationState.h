// AnimationState: numbered tracks of playing animations, their queues, events and application to a skeleton.
#pragma once

#include "engine/scene/Event.h"
#include "engine/skeleton/Skeleton.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationState;

// One animation playing (or queued) on a track. Handed out by shared_ptr: callers may keep an
// entry after it has ended; it then no longer moves.
class TrackEntry {
public:
    const Animation* animation = nullptr;
    int trackIndex = 0;
    bool loop = false;
    // Seconds since the entry started; writable, and the next Apply honours it.
    float trackTime = 0.0f;
    // For a queued entry: the current entry's track time at which it starts.
    float delay = 0.0f;
    float timeScale = 1.0f;
    float mixDuration = 0.0f;
    float alpha = 1.0f;

    // Events fire in Apply, for the times passed since the previous Apply of this entry.
    EventView<TrackEntry&> Start() { return start_; }
    EventView<TrackEntry&> End() { return end_; }
    EventView<TrackEntry&> Complete() { return complete_; }
    EventView<TrackEntry&, const SkeletonEvent&> EventFired() { return eventFired_; }

    float AnimationEnd() const { return animation ? animation->duration : 0.0f; }
    // The animation's own time: trackTime wrapped for a loop, else held at the end.
    float AnimationTime() const;
    bool IsComplete() const { return trackTime >= AnimationEnd(); }
    const std::shared_ptr<TrackEntry>& next() const { return next_; }

private:
    friend class AnimationState;
    Event<TrackEntry&> start_, end_, complete_;
    Event<TrackEntry&, const SkeletonEvent&> eventFired_;
    std::shared_ptr<TrackEntry> next_;
    float lastApplied_ = -1.0f;  // trackTime at the last Apply; negative before the first
    // A loop's first end after loopFrom_, for an animation of length loopEnd_ (0: none found yet).
    float loopFrom_ = 0.0f, loopEnd_ = 0.0f, loopDue_ = 0.0f;
    bool started_ = false;
};

// Poses the skeleton from one animation at `time` seconds, with no track and no events.
void ApplyAnimation(const Animation& animation, Skeleton& skeleton, float time);

// Main thread only. Mixing between entries is not blended: an entry replaces the one before it.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    float timeScale = 1.0f;
    const SkeletonData& data() const { return *data_; }

    // Null (nothing changes) for an unknown animation.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view animationName, bool loop);
    // Queued behind the last entry of the track, to start when that one has run `delay` seconds
    // (0 or less: at its end). On an empty track it is set at once and starts after `delay`.
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view animationName, bool loop, float delay);
    std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    void ClearTrack(int track);
    void ClearTracks();
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    // What was set or queued, oldest first, so that tests can read what played; the last
    // kPlayedKept entries are kept.
    struct Played {
        int track = 0;
        std::string name;
        bool loop = false;
        friend bool operator==(const Played&, const Played&) = default;
    };
    static constexpr std::size_t kPlayedKept = 64;
    const std::vector<Played>& played() const { return played_; }

    // Moves every current entry on by delta (scaled) and starts queued entries that are due.
    void Update(float delta);
    // Poses the skeleton from every current entry and fires their events.
    void Apply(Skeleton& skeleton);

private:
    std::shared_ptr<TrackEntry>& Track(int track);
    std::shared_ptr<TrackEntry> NewEntry(int track, const Animation& animation, bool loop);
    void Replace(int track, std::shared_ptr<TrackEntry> entry);
    // The track's queued entries that are due take over in turn; kept out of Update, whose frames
    // mostly have none due.
    void TakeOverQueued(int track);
    // Takes its own hold of the entry only when something is due.
    void FireEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to);
    // False when FireEvents would surely find nothing due: asked first, as most frames fire nothing.
    static bool MayFire(TrackEntry& entry, float from, float to);
    // For an entry without events, moving forward: whether it reaches an end of its animation
    // between `from` and `to`. Keeps the entry's next loop end, which it mostly answers from.
    static bool CompletionDue(TrackEntry& entry, float from, float to);
    // CompletionDue for a loop past its kept end: finds and keeps the next one.
    static bool LoopEndDue(TrackEntry& entry, float from, float to, float end);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    std::vector<Played> played_;
};

}  // namespace engine
