// NoteHitEffect: the blue power's notes streaming up a column along a ribbon.
#pragma once

#include "game/powers/cats/PowerEffectPorts.h"
#include "game/presentation/effects/SpawnedEffect.h"
#include "game/presentation/level/effects/EffectFields.h"
#include "game/presentation/level/effects/NotesMesh.h"

#include "engine/rendering/ParticleSystem.h"

#include <string_view>
#include <vector>

namespace leveleffects {

// The spawner fills the nodes, width and note count right after the spawn; the routine reads them
// one frame later. Narrow ribbons (width under 140) flash; the notes across are width × 0.02, at
// least 1. The ribbon grows over 1 s, then its tail follows to the end over 1 s.
class NoteHitEffect : public effects::SpawnedEffect, public powers::INoteHitEffect {
public:
    static constexpr std::string_view ClassName = "NoteHitEffect";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    PathRef<NotesMesh> notesMesh;
    PathRef<AnimatingNotesMesh> animatingNotesMesh;
    PathRef<engine::ParticleSystem> flashEffect;
    PathRef<engine::GameObject> bubble;
    std::vector<engine::Vector3> noteMeshNodesWorldPositions;
    float noteMeshWidth = 0.0f;
    int numberOfNotes = 0;

    void SetNoteMeshNodesWorldPositions(std::vector<engine::Vector3> positions) override {
        noteMeshNodesWorldPositions = std::move(positions);
    }
    void SetNumberOfNotes(int count) override { numberOfNotes = count; }
    void SetNoteMeshWidth(float width) override { noteMeshWidth = width; }

    Fibers::Coroutine AnimationLogic(effects::EffectParameters parameters) override;

private:
    void SetBoth(float position, float length);
};

}  // namespace leveleffects
