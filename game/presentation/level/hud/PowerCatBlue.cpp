// The blue cat's charged loop and its music.
#include "game/presentation/level/hud/PowerCatBlue.h"

#include "game/presentation/effects/SpineExtensions.h"
#include "game/presentation/level/effects/LevelEffectsContext.h"

#include "core/fibers/Fiber.h"
#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"

namespace powercats {

using effects::SpineExtensions;
using Fibers::Coroutine;
using Fibers::FiberAnimation;
using Fibers::FiberHelper;
using engine::Vector3;

// Plays the blue cat's charged loop and, for a power piece, a routine that runs in strict order:
// eat if not yet charged, clone a hidden bubble, start "Power", then run the music ribbon and the
// bubble's growth side by side. Ribbon changes go through SetRibbon, which keeps two optional
// meshes in step. Objects needed after a wait are held by handle and looked up again.
void PowerCatBlue::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    PowerCat::DescribeFields(registry, className);
    leveleffects::RegisterPath(registry, className, "notesMesh", &PowerCatBlue::notesMesh);
    leveleffects::RegisterPath(registry, className, "animatingNotes", &PowerCatBlue::animatingNotes);
    leveleffects::RegisterPath(registry, className, "musicPivot", &PowerCatBlue::musicPivot);
    leveleffects::RegisterPath(registry, className, "bubblePivot", &PowerCatBlue::bubblePivot);
    leveleffects::RegisterPath(registry, className, "notesMeshEndPivot", &PowerCatBlue::notesMeshEndPivot);
}

// Either mesh may be absent. With rebuild false the values are only stored and no mesh is built,
// which is how OnInitialize uses it.
void PowerCatBlue::SetRibbon(float position, float length, bool rebuild) {
    if (leveleffects::AnimatingNotesMesh* notes = animatingNotes.Get(transform())) {
        notes->position = position;
        notes->length = length;
        if (rebuild) notes->UpdateMesh();
    }
    if (leveleffects::NotesMesh* ribbon = notesMesh.Get(transform())) {
        ribbon->position = position;
        ribbon->length = length;
        if (rebuild) ribbon->UpdateMesh();
    }
}

void PowerCatBlue::OnInitialize() {
    SetRibbon(0.0f, 0.0f, false);
    if (engine::GameObject* m = musicPivot.Get(transform())) m->SetActive(false);
}

Coroutine PowerCatBlue::ChargedState() { return PlayChargedLoop("Eating", "Loop_Start", "Loop_Start", "Loop_End"); }

Coroutine PowerCatBlue::AnimatePowerPiece(board::PieceId, engine::Transform* targetPivot, std::function<void()> bubbleSpawned) {
    effects::SkeletonAnimation* anim = Spine();
    if (CurrentState() != State::Charged && anim)
        co_yield SpineExtensions::PlayTimeline(anim, "Eating", 1.6666666f, 2.0f, 0.33333337f, 1.0f);
    engine::Ref<engine::GameObject> visual = CloneVisual(bubblePivot.Get(transform()), targetPivot);
    if (visual.Get()) visual.Get()->SetActive(false);
    // The end pivot is placed once, so a target that moves later does not take it along.
    if (engine::Transform* end = notesMeshEndPivot.Get(transform()); end && targetPivot) end->SetPosition(targetPivot->position());
    // Scheduled before the waits, so the delay covers the whole show: 1.2 s, then the longer of
    // ribbon (2 s) and bubble (0.35 + 3 s), is 4.55 s of the 5.6 s.
    ScheduleIdle(kIdleDelay);
    anim = Spine();
    if (anim) SpineExtensions::PlayAnimation(*anim, 0, "Power", false, false);
    co_yield FiberHelper::Wait(1.2f);
    engine::Ref<engine::GameObject> music = musicPivot.Get(transform());
    if (music.Get()) music.Get()->SetActive(true);
    Fibers::OnExitHandler reset = [this, music] {
        SetRibbon(0.0f, 0.0f, true);
        if (engine::GameObject* m = music.Get()) m->SetActive(false);
    };
    // Registered before the ribbon first grows, so a routine cut at any later point still clears
    // it.
    co_yield Fibers::OnExit(std::move(reset));
    SetRibbon(0.0f, 0.0f, true);
    const board::PowerVisualSettings& visuals = leveleffects::LevelEffectsContext::Current().PowerVisuals();
    // The first tween grows the length from a fixed start. The last moves the start forward and
    // shortens the length to match, so the far end stays at 1: t = 0.25 gives position 0.25 and
    // length 0.75.
    Coroutine ribbon = FiberHelper::RunSerial(
        FiberAnimation::Animate(0.5f, visuals.notesExpandCurve, [this](float t) { SetRibbon(0.0f, t, true); }, false),
        FiberHelper::Wait(1.0f),
        FiberAnimation::Animate(0.5f, visuals.notesExpandCurve, [this](float t) { SetRibbon(t, 1.0f - t, true); }, false));
    // The lambda captures nothing: parameters are copied into the coroutine's frame, while
    // captures would die with the temporary closure.
    Coroutine bubble = [](engine::Ref<engine::GameObject> shown, std::function<void()> spawned,
                          engine::AnimationCurve curve) -> Coroutine {
        co_yield FiberHelper::Wait(0.35f);
        if (engine::GameObject* v = shown.Get()) v->SetActive(true);
        if (spawned) spawned();
        // Asked again because the callback may have destroyed the clone.
        if (engine::GameObject* v = shown.Get())
            co_yield FiberAnimation::ScaleTransform(v->transform(), Vector3::zero(), Vector3::one(), std::move(curve), 3.0f);
    }(visual, std::move(bubbleSpawned), visuals.bluebubbleExpandCurve);
    co_yield FiberHelper::RunParallel(std::move(ribbon), std::move(bubble));
    if (engine::GameObject* m = music.Get()) m->SetActive(false);
}

}  // namespace powercats
