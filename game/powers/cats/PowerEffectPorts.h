// Ports through which the power patterns reach presentation: the note and final-power effects and the sound player.
#pragma once

#include "engine/math/Math.h"
#include "game/board/setup/SoundDatabase.h"

#include <vector>

namespace powers {

// Implemented by the "NoteHitEffect" effect's component; the pattern fills it before it plays.
// Port: filled by game/presentation/level/effects/NoteHitEffect.h; stand-in: tests/game/powers/PowerFakes.h.
class INoteHitEffect {
public:
    virtual ~INoteHitEffect() = default;
    // The ribbon's nodes in world space, in order along the ribbon.
    virtual void SetNoteMeshNodesWorldPositions(std::vector<engine::Vector3> positions) = 0;
    virtual void SetNumberOfNotes(int count) = 0;
    virtual void SetNoteMeshWidth(float width) = 0;
};

// Implemented by the "FinalPowerHitEffect" effect's component (the shark and its bait).
// Port: filled by game/presentation/level/effects/FinalPowerHitEffect.h; stand-in: tests/game/powers/PowerFakes.h.
class IFinalPowerHitEffect {
public:
    virtual ~IFinalPowerHitEffect() = default;
    // Moves the effect to the centre's x, keeping the bait where it is.
    virtual void SetCenter(engine::Vector3 worldPositionCenter) = 0;
    // Seconds from the spawn until the shark bites that point.
    virtual float GetDelayFromWorldPos(engine::Vector3 worldPosition) const = 0;
};

// Plays a sound definition of the sound database; the audio side plugs in here.
// Port: filled by game/audio/client (DefinitionSounds); stand-in: tests/game/powers/PowerFakes.h.
class ISoundPlayer {
public:
    virtual ~ISoundPlayer() = default;
    virtual void Play(const board::SoundDefinitionRef& sound) = 0;
};

}  // namespace powers
