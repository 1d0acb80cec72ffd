// BossFigure: the boss drawn where it stands on a boss level's board.
#pragma once

#include "engine/scene/Behaviour.h"

#include <string_view>

namespace bosspresentation {

// On a game view template object whose child "Picture" carries the boss's sprite. In its late
// update it puts the picture where the level's boss character stands (board-local, so it follows
// the board as it pans) and hides it on a level without a boss. It reads the game view's boss
// and writes to its own objects only, so a level plays the same with or without it.
class BossFigure : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "BossFigure";
    // How far toward the camera from the board the figure stands, so that it draws over the pieces.
    static constexpr float kInFrontOfBoard = 2.0f;

protected:
    void LateUpdate() override;
};

}  // namespace bosspresentation
