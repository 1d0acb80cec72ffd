// Removes what a turn left hanging on nothing: loose clouds pop, floating pieces fall to the floor and burst, 20 points each.
#pragma once

#include "core/fibers/Coroutine.h"
#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Transform;
}

namespace board {

class Board;
class FWPiece;
class ResolveState;

// Made for one use; holds nothing between uses. The board and the effect root outlive the
// coroutines it hands out, which keep the resolve state alive themselves.
class Floaters {
public:
    static constexpr int kPoints = 20;

    // Takes (t, position, rotation about z) and returns (x, y, z, rotation) to use instead.
    using TransformFunction = std::function<engine::Vector4(float, engine::Vector3, float)>;

    Floaters(board::Board& board, engine::Transform* nonMovingEffectRoot);

    // Seconds a floating tile of this column waits before it falls: the middle goes first.
    static float DropDelay(int column);

    // The floater step of a turn.
    Fibers::Coroutine Resolve(std::shared_ptr<ResolveState> resolveState);
    // Drops the given tiles (the aftermath's choice), then applies the state.
    Fibers::Coroutine ResolveTileList(std::shared_ptr<ResolveState> resolveState, std::vector<int> floating);

    // The fall and burst of one piece. Clouds, goals and propellers burst where they are.
    static Fibers::Coroutine AnimateFallingPiece(FWPiece* p, engine::Transform* effectParent,
                                                 TransformFunction transformFunction = nullptr);

private:
    void DropTile(ResolveState& state, int tileIndex, std::vector<FWPiece*>& detach);

    board::Board& board_;
    engine::Transform* effectRoot_;
};

}  // namespace board
