// The scripted player's finger on the level's cannon: a shot is a touch along the chosen angle
// from the muzzle, pressed, held a few frames and lifted, one touch sample a frame, through the
// game view's camera, as a player's finger would give it.
#pragma once

#include <optional>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"

namespace gameview {
class GameView;
}
namespace board {
class GameCannon;
}

namespace apps::player {

class CannonTouches {
public:
    // Frames the finger rests on the screen before it lifts.
    static constexpr int kHeldFrames = 3;
    // How far from the muzzle a shot's touch lands at most, in the cannon's units.
    static constexpr float kTouchDistance = 400.0f;

    // The cannon takes a shot now: its input is on, no view or camera holds the screen, and the
    // board has settled.
    bool Ready(const gameview::GameView& view);
    // The muzzle in the board's space, where the aimer measures its angles from.
    engine::Vector2 MuzzleOnBoard(const gameview::GameView& view);

    // Where in the world a touch aims the cannon at `angleDegrees`: along the angle from the muzzle,
    // inside the cannon's element (a touch beyond it aims nothing) and off the queue box (where a
    // touch swaps); none when no such point is.
    static std::optional<engine::Vector3> AimPoint(const board::GameCannon& cannon, float angleDegrees);
    // Starts a shot at `angleDegrees`; false when no touch along it lands on the cannon.
    bool Aim(const gameview::GameView& view, float angleDegrees);
    // One frame of the finger, before the engine's step; false once the finger has lifted.
    bool Step();
    bool Touching() const { return frame_.has_value(); }

private:
    // The view's game cannon, asked for every frame: found by a walk of the view's tree (the board's
    // pieces included) once, then kept while it lives and the view is the same.
    board::GameCannon* CannonOf(const gameview::GameView& view);

    engine::Vector2 screen_;
    std::optional<int> frame_;
    engine::Ref<const gameview::GameView> view_;
    engine::Ref<board::GameCannon> cannon_;
};

}  // namespace apps::player
