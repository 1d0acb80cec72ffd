// The piece skeleton: the frogs' loop from an event, tint and track-0 seeking, the squid's set and queued loops.
#include "game/presentation/pieces/PieceSkeleton.h"

#include "game/presentation/effects/SpineExtensions.h"

namespace piecepresentation {

using effects::SpineExtensions;

namespace {

// Held by handle: the piece that steps it may outlive the skeleton's object.
Fibers::Coroutine PlayIntoLoop(SpineExtensions::AnimRef anim, std::string animation, std::string fromEvent,
                               std::string loopStartEvent, std::string loopEndEvent) {
    effects::SkeletonAnimation* a = anim.Get();
    if (!a) co_return;
    // A piece's first frame may come before its skeleton's own wake-up.
    if (!a->valid()) a->Initialize(false);
    if (!a->AnimationState() || !SpineExtensions::HasAnimation(*a, animation)) co_return;
    const float loopEnd = SpineExtensions::GetEventTime(*a, animation, loopEndEvent);
    if (SpineExtensions::GetEventTime(*a, animation, fromEvent) > -0.5f) {
        SpineExtensions::PlayStartingFromEvent(*a, animation, fromEvent);
        const std::shared_ptr<engine::TrackEntry> entry = a->AnimationState()->GetCurrent(0);
        // Plays on until the loop's end; something else set on the track ends the routine.
        for (;;) {
            a = anim.Get();
            if (!a || !a->AnimationState() || a->AnimationState()->GetCurrent(0) != entry) co_return;
            if (entry->trackTime >= loopEnd) break;
            co_yield nullptr;
        }
    }
    Fibers::Coroutine loop = SpineExtensions::PlayLoopBetweenEvents(anim, std::move(animation), std::move(loopStartEvent),
                                                                    std::move(loopEndEvent), 0.0f);
    co_yield std::move(loop);
}

}  // namespace

Fibers::Coroutine PieceSkeleton::AnimateLoop(std::string animation, std::string fromEvent, std::string loopStartEvent,
                                             std::string loopEndEvent) {
    return PlayIntoLoop(SpineExtensions::AnimRef(this), std::move(animation), std::move(fromEvent), std::move(loopStartEvent),
                        std::move(loopEndEvent));
}

std::shared_ptr<engine::TrackEntry> PieceSkeleton::Track0() const {
    return AnimationState() ? AnimationState()->GetCurrent(0) : nullptr;
}

void PieceSkeleton::SetSkeletonColor(engine::Color color) {
    if (valid()) effects::SkeletonExtensions::SetColor(*skeleton(), color);
}

bool PieceSkeleton::Track0Playing() const {
    const std::shared_ptr<engine::TrackEntry> entry = Track0();
    return entry && entry->animation;
}

float PieceSkeleton::Track0EndTime() const {
    const std::shared_ptr<engine::TrackEntry> entry = Track0();
    return entry ? entry->AnimationEnd() : 0.0f;
}

void PieceSkeleton::SetTrack0Time(float seconds) {
    if (const std::shared_ptr<engine::TrackEntry> entry = Track0()) entry->trackTime = seconds;
}

void PieceSkeleton::SetAnimation(const std::string& animation, bool loop, float timeScale, float loopStart) {
    if (!AnimationState()) return;
    const std::shared_ptr<engine::TrackEntry> entry = AnimationState()->SetAnimation(0, animation, loop);
    if (!entry) return;
    queuedLoop_.reset();
    entry->timeScale = timeScale;
    if (loop) entry->trackTime = loopStart * entry->AnimationEnd();
}

void PieceSkeleton::QueueLoop(const std::string& animation, float loopStart) {
    if (!AnimationState()) return;
    const std::shared_ptr<engine::TrackEntry> entry = AnimationState()->AddAnimation(0, animation, true, 0.0f);
    if (!entry) return;
    const float offset = loopStart * entry->AnimationEnd();
    // On an empty track the loop starts at once.
    if (entry == Track0()) {
        entry->trackTime = offset;
        return;
    }
    queuedLoop_ = entry;
    queuedLoopOffset_ = offset;
}

void PieceSkeleton::JumpQueuedLoop() {
    const std::shared_ptr<engine::TrackEntry> entry = queuedLoop_.lock();
    if (!entry || entry != Track0()) return;
    // The time it already ran past the previous entry's end carries on from the start point.
    entry->trackTime += queuedLoopOffset_;
    queuedLoop_.reset();
}

}  // namespace piecepresentation
