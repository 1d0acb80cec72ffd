// Tracks and entries: setting, queuing, advancing, posing bones and firing events by time.
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TrackEntry::AnimationTime() const {
    const float end = AnimationEnd();
    if (end <= 0.0f) return 0.0f;
    // fmod gives a time inside the first cycle back as it is (a zero of either sign goes to fmod,
    // which makes it +0).
    if (loop) return trackTime > 0.0f && trackTime < end ? trackTime : std::fmod(std::max(0.0f, trackTime), end);
    return std::clamp(trackTime, 0.0f, end);
}

std::shared_ptr<TrackEntry>& AnimationState::Track(int track) {
    if (track < 0) track = 0;
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(static_cast<std::size_t>(track) + 1);
    return tracks_[static_cast<std::size_t>(track)];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const Animation& animation, bool loop) {
    auto entry = std::make_shared<TrackEntry>();
    entry->animation = &animation;
    entry->trackIndex = track;
    entry->loop = loop;
    if (played_.size() == kPlayedKept) played_.erase(played_.begin());
    played_.push_back({track, animation.name, loop});
    return entry;
}

void AnimationState::Replace(int track, std::shared_ptr<TrackEntry> entry) {
    std::shared_ptr<TrackEntry> old = std::move(Track(track));
    Track(track) = entry;
    if (old) {
        old->next_.reset();
        old->end_.Invoke(*old);
    }
    if (entry) {
        entry->started_ = true;
        entry->start_.Invoke(*entry);
    }
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view animationName, bool loop) {
    const Animation* animation = data_->FindAnimation(animationName);
    if (!animation) return nullptr;
    auto entry = NewEntry(track, *animation, loop);
    Replace(track, entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::string_view animationName, bool loop, float delay) {
    const Animation* animation = data_->FindAnimation(animationName);
    if (!animation) return nullptr;
    auto entry = NewEntry(track, *animation, loop);
    std::shared_ptr<TrackEntry>& current = Track(track);
    if (!current) {
        Replace(track, entry);
        entry->trackTime = -std::max(0.0f, delay);
        return entry;
    }
    TrackEntry* last = current.get();
    while (last->next_) last = last->next_.get();
    entry->delay = delay > 0.0f ? delay : last->AnimationEnd();
    last->next_ = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size() || !tracks_[static_cast<std::size_t>(track)]) return;
    Replace(track, nullptr);
}

void AnimationState::ClearTracks() {
    for (int t = 0; t < trackCount(); ++t) ClearTrack(t);
}

void AnimationState::Update(float delta) {
    delta *= timeScale;
    for (int t = 0; t < trackCount(); ++t) {
        TrackEntry* current = tracks_[static_cast<std::size_t>(t)].get();
        if (!current) continue;
        // Written back since the last Apply: events count from the written time.
        if (current->lastApplied_ >= 0.0f && current->trackTime < current->lastApplied_) current->lastApplied_ = current->trackTime;
        current->trackTime += delta * current->timeScale;
        if (current->next_ && current->trackTime >= current->next_->delay) TakeOverQueued(t);
    }
}

void AnimationState::TakeOverQueued(int track) {
    // A queued entry takes over once the current one has run `delay` seconds; the time beyond
    // goes on with it. Held here: the handlers that fire may replace the track's entry.
    std::shared_ptr<TrackEntry> entry = tracks_[static_cast<std::size_t>(track)];
    while (entry->next_ && entry->trackTime >= entry->next_->delay) {
        std::shared_ptr<TrackEntry> next = entry->next_;
        const float carried = entry->trackTime - next->delay;
        if (MayFire(*entry, entry->lastApplied_, next->delay)) FireEvents(entry, entry->lastApplied_, next->delay);
        Replace(track, next);
        next->trackTime = carried;
        entry = next;
    }
}

// In line where Apply asks, every frame of every entry; the loop's next end is found out of line.
[[gnu::always_inline]] inline bool AnimationState::CompletionDue(TrackEntry& entry, float from, float to) {
    // The first end after `from` must come by `to`.
    const float end = entry.AnimationEnd();
    if (end <= 0.0f) return false;
    if (!entry.loop) return from < end && std::min(to, end) >= end;
    // In a loop that first end never comes sooner for a later `from` (each step of the sum below
    // keeps the order of its inputs): one found before, for the same length, still bounds it, and
    // most frames stay short of it.
    if (end == entry.loopEnd_ && from >= entry.loopFrom_ && to < entry.loopDue_) return false;
    return LoopEndDue(entry, from, to, end);
}

bool AnimationState::LoopEndDue(TrackEntry& entry, float from, float to, float end) {
    entry.loopFrom_ = from;
    entry.loopEnd_ = end;
    entry.loopDue_ = (std::floor(std::max(0.0f, from) / end) + 1.0f) * end;
    return entry.loopDue_ <= to;
}

bool AnimationState::MayFire(TrackEntry& entry, float from, float to) {
    const Animation* animation = entry.animation;
    if (!animation || to < from) return false;
    for (const Timeline& timeline : animation->timelines)
        if (timeline.kind == Timeline::Kind::Event) return true;
    return CompletionDue(entry, from, to);
}

void AnimationState::FireEvents(const std::shared_ptr<TrackEntry>& held, float from, float to) {
    TrackEntry& entry = *held;
    const Animation* animation = entry.animation;
    const float end = entry.AnimationEnd();
    if (!animation || to < from) return;  // moved backwards: nothing passed
    if (!entry.loop) to = std::min(to, end);
    // Copies: a handler may replace or clear the entry. In a loop a completion (null event) sorts
    // before the events at its time, which belong to the next cycle; otherwise after them.
    std::vector<std::pair<float, const SkeletonEvent*>> due;
    auto passed = [&](float at) { return (from < 0.0f ? at >= 0.0f : at > from) && at <= to; };
    for (const Timeline& timeline : animation->timelines) {
        if (timeline.kind != Timeline::Kind::Event) continue;
        for (const SkeletonEvent& e : timeline.events) {
            if (!entry.loop || end <= 0.0f) {
                if (passed(e.time)) due.emplace_back(e.time, &e);
                continue;
            }
            for (float cycle = std::floor(std::max(0.0f, from) / end); cycle * end <= to; cycle += 1.0f)
                if (passed(cycle * end + e.time)) due.emplace_back(cycle * end + e.time, &e);
        }
    }
    if (end > 0.0f) {
        if (!entry.loop) {
            if (from < end && to >= end) due.emplace_back(end, nullptr);
        } else {
            for (float cycle = std::floor(std::max(0.0f, from) / end) + 1.0f; cycle * end <= to; cycle += 1.0f)
                if (cycle * end > from) due.emplace_back(cycle * end, nullptr);
        }
    }
    if (due.empty()) return;
    // Kept alive through its own handlers, which may replace it on its track.
    const std::shared_ptr<TrackEntry> keep = held;
    const bool completionFirst = entry.loop;
    std::stable_sort(due.begin(), due.end(), [completionFirst](const auto& x, const auto& y) {
        if (x.first != y.first) return x.first < y.first;
        return completionFirst ? x.second == nullptr && y.second != nullptr : x.second != nullptr && y.second == nullptr;
    });
    std::vector<std::pair<float, SkeletonEvent>> copies;
    for (auto& [at, e] : due) copies.emplace_back(at, e ? *e : SkeletonEvent{});
    for (auto& [at, e] : copies) {
        if (e.data) entry.eventFired_.Invoke(entry, e);
        else entry.complete_.Invoke(entry);
    }
}

void ApplyAnimation(const Animation& animation, Skeleton& skeleton, float time) {
    for (const Timeline& timeline : animation.timelines) {
        if (timeline.kind != Timeline::Kind::Translate || timeline.times.empty()) continue;
        Vector2 offset;
        auto after = std::upper_bound(timeline.times.begin(), timeline.times.end(), time);
        if (after == timeline.times.begin()) offset = timeline.offsets.front();
        else if (after == timeline.times.end()) offset = timeline.offsets.back();
        else {
            std::size_t i = static_cast<std::size_t>(after - timeline.times.begin());
            const float t0 = timeline.times[i - 1], t1 = timeline.times[i];
            const float w = t1 > t0 ? (time - t0) / (t1 - t0) : 1.0f;
            offset = timeline.offsets[i - 1] + (timeline.offsets[i] - timeline.offsets[i - 1]) * w;
        }
        Bone& bone = skeleton.bones()[static_cast<std::size_t>(timeline.bone)];
        bone.x = bone.data->x + offset.x;
        bone.y = bone.data->y + offset.y;
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    for (int t = 0; t < trackCount(); ++t) {
        const std::shared_ptr<TrackEntry>& slot = tracks_[static_cast<std::size_t>(t)];
        TrackEntry* entry = slot.get();
        if (!entry || !entry->animation || entry->trackTime < 0.0f) continue;
        // One look through the (few) timelines answers both whether the animation poses and
        // whether it has events, which MayFire would look for again.
        bool poses = false, hasEvents = false;
        for (const Timeline& timeline : entry->animation->timelines)
            (timeline.kind == Timeline::Kind::Event ? hasEvents : poses) = true;
        // An animation without translate timelines (one that only keeps time) poses nothing.
        if (poses) ApplyAnimation(*entry->animation, skeleton, entry->AnimationTime());
        const float from = entry->lastApplied_, to = entry->trackTime;
        entry->lastApplied_ = to;
        if (to < from) continue;  // moved backwards: nothing passed
        if (hasEvents || CompletionDue(*entry, from, to)) FireEvents(slot, from, to);
    }
}

}  // namespace engine
