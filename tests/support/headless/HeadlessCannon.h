// A cannon without a screen, for the tests and benchmarks that fire by angle.
#pragma once

#include "game/board/aim/ISessionCannon.h"

#include "engine/math/Math.h"

#include <functional>
#include <vector>

namespace board {

class GameBoard;

// The cannon of a headless play: fires the aims it is given, swaps on request.
class HeadlessCannon : public ISessionCannon {
public:
    NestedEnabler& InputEnabled() override { return input_; }
    void Initialize(GameBoard&, std::function<bool(const CannonShot&)>) override {}
    void ClearAimingState() override { extraAims_.clear(); }
    // A power's extra aims, fired with the next shot.
    void AddAim(float degrees) override { extraAims_.push_back(degrees); }
    void Fire(engine::Vector2 origin, float angleDegrees);
    void Swap() { swapped_(); }
    void ActivateSuperAim() { superAimActivated_(); }

private:
    NestedEnabler input_;
    std::vector<float> extraAims_;
};

}  // namespace board
