// The honey ball: shot from the cannon, it clusters with any neighbour and bursts where it lands.
#pragma once

#include "game/board/pieces/FWPiece.h"

namespace engine {
class Transform;
}

namespace powers {

class ISkeletonTrack;

// Idles in the first animLength seconds of its animation and pops in the stretch after it. The
// per-resolve flag is cleared on enable, after the burst and after every shot prediction.
class BeehivePiece : public board::FWPiece {
    BOARD_PIECE_CLASS(BeehivePiece)

    static constexpr std::string_view kPopAnimation = "Honey_Bubble_PopFX";

    bool RemovableAfterClusters() const override { return true; }
    void Hit(board::IHitResolver& resolver) override;
    void PostPredictionCleanup() override;

    // The burst's object, left behind when the ball goes; may be none.
    engine::Transform* effectTransform = nullptr;
    // Taken from the object's components when it wakes unless set before; may be none.
    ISkeletonTrack* beehivePieceSpine = nullptr;
    float animTime = 0.0f;
    float animLength = 5.0f;
    float popAnimLength = 5.499f;
    bool hasTriggered = false;
    bool popping = false;
    bool restart = false;

    // One frame of the animation, advanced by `step` seconds.
    void StepAnimation(float step);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Fibers::Coroutine TriggerPower();
};

}  // namespace powers
