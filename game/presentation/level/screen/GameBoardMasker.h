// GameBoardMasker: darkens the level screen around tiles, the shooter, the beehive or a point,
// for the tutorial's hints. Its state (the overlay and the board's camera) is the run's
// LevelEffectsContext's, so that every run starts with none.
#pragma once

#include "engine/math/Math.h"

#include <memory>
#include <vector>

namespace board {
class GameBoard;
}
namespace engine {
class Camera;
class Transform;
}
namespace gameview {
class GameView;
}

namespace levelscreen {

class IMaskOverlay;

class GameBoardMasker {
public:
    static constexpr float kDepthAboveGameView = 0.05f;
    static constexpr float kTileCutout = 90.0f;
    static constexpr float kTargetCutout = 250.0f;

    // The overlay of this run; a recording one is made at first use when none was given.
    static IMaskOverlay& Overlay();
    static void SetOverlay(std::shared_ptr<IMaskOverlay> overlay);
    // The camera found by the last Begin; none before.
    static engine::Camera* Camera();

    // The overlay goes just above the game view's camera and is enabled; the board's camera is
    // the first whose culling mask is exactly the board root's layer or everything (an empty mask
    // never matches). The board must outlive the masking, which End ends.
    static void Begin(board::GameBoard& board);
    static void HighlightTiles(const std::vector<int>& tileIndices, board::GameBoard& board);
    static void HighlightTarget(board::GameBoard& board, int tileIndex);
    // Around the cannon's muzzle of the shown game view; nothing without one.
    static void HighlightShooter();
    // Around the cannon cat's beehive; nothing without one.
    static void HighlightBeehive();
    // The beehive's object of the view (GameView::BeehiveObject); none without one.
    static engine::Transform* FindBeehive(gameview::GameView& view);
    static void HighlightPos(engine::Vector3 worldPosition, float size);
    // Disables the overlay and removes every cut-out.
    static void End();

    // The first camera whose mask is exactly `layerMask` or everything; none for an empty mask.
    static engine::Camera* FindCamera(const std::vector<engine::Camera*>& cameras, std::uint32_t layerMask);
};

}  // namespace levelscreen
