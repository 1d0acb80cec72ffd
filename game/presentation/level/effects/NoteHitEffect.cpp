// The note column's routine.
#include "game/presentation/level/effects/NoteHitEffect.h"

#include "core/fibers/FiberAnimation.h"
#include "core/fibers/FiberHelper.h"

#include <cmath>
#include <utility>

namespace leveleffects {

using Fibers::Coroutine;
using Fibers::FiberAnimation;
using Fibers::FiberHelper;

// Drives a ribbon mesh and the notes on it through one shared window, given by position and length
// as fractions of the path. The routine hands the spawner's values to both meshes, builds them
// with an empty window, then runs two animations that call SetBoth on each step. SetBoth rebuilds
// the ribbon before the notes, so that the notes are laid on the current splines.
void NoteHitEffect::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    SpawnedEffect::DescribeFields(registry, className);
    RegisterPath(registry, className, "notesMesh", &NoteHitEffect::notesMesh);
    RegisterPath(registry, className, "animatingNotesMesh", &NoteHitEffect::animatingNotesMesh);
    RegisterPath(registry, className, "flashEffect", &NoteHitEffect::flashEffect);
    RegisterPath(registry, className, "bubble", &NoteHitEffect::bubble);
}

void NoteHitEffect::SetBoth(float position, float length) {
    engine::Transform* root = transform();
    if (NotesMesh* ribbon = notesMesh.Get(root)) {
        ribbon->position = position;
        ribbon->length = length;
        ribbon->UpdateMesh();
    }
    if (AnimatingNotesMesh* notes = animatingNotesMesh.Get(root)) {
        notes->position = position;
        notes->length = length;
        notes->UpdateMesh();
    }
}

Coroutine NoteHitEffect::AnimationLogic(effects::EffectParameters) {
    co_yield nullptr;
    engine::Transform* root = transform();
    if (noteMeshWidth < 140.0f)
        if (engine::ParticleSystem* flash = flashEffect.Get(root)) flash->Play();
    if (engine::GameObject* b = bubble.Get(root)) b->SetActive(false);
    // Taken, so that a later spawn of this pooled instance never reuses them.
    const std::vector<engine::Vector3> nodes = std::exchange(noteMeshNodesWorldPositions, {});
    // The flash and the bubble have been dealt with by now, so an effect without nodes still shows
    // those and leaves the meshes alone.
    if (nodes.empty()) co_return;
    NotesMesh* ribbon = notesMesh.Get(root);
    AnimatingNotesMesh* notes = animatingNotesMesh.Get(root);
    if (ribbon) {
        ribbon->width = noteMeshWidth;
        // Ties the texture's end to the width, so that a wider ribbon shows more of the texture
        // instead of stretching it: width 100 gives 8.48.
        ribbon->endU = noteMeshWidth * 0.0848f;
        ribbon->nodePositions.clear();
        for (const engine::Vector3& world : nodes)
            ribbon->nodePositions.push_back(root->InverseTransformPoint(world));
    }
    if (notes) {
        notes->numberOfNotes = numberOfNotes;
        // Width 140 gives 2.8 and so 2 notes; width 40 gives 0.8, floored to 0 and raised to 1.
        notes->numberOfNotesNextToEachOther = std::max(1, static_cast<int>(std::floor(noteMeshWidth * 0.02f)));
    }
    // The notes first so that they take the ribbon's splines on its build, then again with them.
    if (ribbon) ribbon->position = ribbon->length = 0.0f;
    if (notes) {
        notes->position = notes->length = 0.0f;
        // Even when this call returns early for lack of splines, it has registered the notes as
        // the ribbon's listener, which the ribbon's build below needs.
        notes->UpdateMesh();
    }
    if (ribbon) ribbon->UpdateMesh();
    if (notes) notes->UpdateMesh();
    const engine::AnimationCurve ease = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    Coroutine grow = FiberAnimation::Animate(1.0f, ease, [this](float t) { SetBoth(0.0f, t); }, false);
    co_yield std::move(grow);
    // Position and length add up to 1, so the far end stands still while the tail moves: t = 0.25
    // draws from 0.25 to 1. At t = 0 the window equals the last one of the growth, so there is no
    // jump.
    Coroutine follow = FiberAnimation::Animate(1.0f, ease, [this](float t) { SetBoth(t, 1.0f - t); }, false);
    co_yield std::move(follow);
}

}  // namespace leveleffects
