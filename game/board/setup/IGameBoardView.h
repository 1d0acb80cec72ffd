// The level screen's side of the game board: template sizes, the top line and the element the
// board is fitted into.
#pragma once

#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace board {

struct PieceInfo;

// Port: filled by game/presentation/level/view/BoardTemplateView.h (the game view's boards); stand-in: tests/game/board/setup/GameBoardTests.cpp.
class IGameBoardView {
public:
    virtual ~IGameBoardView() = default;

    // The width of the screen element of a piece's object template: the board's tile size (0 for
    // none, which leaves the size as it was).
    virtual float PieceTemplateWidth(const PieceInfo& info) const = 0;
    // Instantiates the level visuals' top line under root, as wide as the board and 16 high,
    // with its lower edge at local y = -trimmedTop, on root's scene layer.
    virtual void AddTopLine(engine::Transform& root, float boardWidth, float trimmedTop) = 0;
};

// The screen element that encloses the board.
// Port: filled by game/presentation/level/view/UIElementBounds.h (a toolkit element's bounds); stand-in: tests/game/board/setup/GameBoardTests.cpp.
class IEnclosingElement {
public:
    virtual ~IEnclosingElement() = default;

    virtual engine::Transform& ElementTransform() = 0;
    virtual engine::Vector2 Size() const = 0;
    virtual engine::Rect GetRectInWorldPos() const = 0;
};

}  // namespace board
