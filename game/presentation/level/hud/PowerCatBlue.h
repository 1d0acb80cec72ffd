// PowerCatBlue: the blue cat, which plays a ribbon of music notes to the power piece.
#pragma once

#include "game/presentation/level/effects/NotesMesh.h"
#include "game/presentation/level/hud/PowerCat.h"

namespace powercats {

// Outside Charged it eats first ("Eating" 1.6666666 s to 2 s); then "Power" plays, and after
// 1.2 s the ribbon grows to the target over 0.5 s, holds 1 s and retracts over 0.5 s while the
// bubble appears at 0.35 s and grows over 3 s. The ribbon is reset and the music hidden however
// the routine ends. Back to idle after 5.6000004 s.
class PowerCatBlue : public PowerCat {
public:
    static constexpr std::string_view ClassName = "PowerCatBlue";
    static constexpr float kIdleDelay = 5.6000004f;
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    leveleffects::PathRef<leveleffects::NotesMesh> notesMesh;
    leveleffects::PathRef<leveleffects::AnimatingNotesMesh> animatingNotes;
    leveleffects::PathRef<engine::GameObject> musicPivot;
    leveleffects::PathRef<engine::GameObject> bubblePivot;
    leveleffects::PathRef<engine::Transform> notesMeshEndPivot;

    Fibers::Coroutine AnimatePowerPiece(board::PieceId pieceId, engine::Transform* targetPivot,
                                        std::function<void()> bubbleSpawned) override;

protected:
    void OnInitialize() override;
    Fibers::Coroutine ChargedState() override;

private:
    void SetRibbon(float position, float length, bool rebuild);
};

}  // namespace powercats
