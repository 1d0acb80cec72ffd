// The data-only rules of the boss's presentation.
#include "game/powers/boss/BossPresentation.h"

#include "game/powers/boss/BossLevelBoard.h"

#include <algorithm>
#include <cmath>

namespace powers {

// Stateless rules that choose the boss's walking animation and time and fade the kittens; an exact
// diagonal takes the vertical animation.
std::string_view ChooseMovementAnimation(engine::Vector2 d) {
    if (d.sqrMagnitude() < 1e-10f) return BossAnimNames::FLY_UP;
    if (std::fabs(d.x) > std::fabs(d.y)) return d.x > 0.0f ? BossAnimNames::FLY_RIGHT : BossAnimNames::FLY_LEFT;
    return d.y > 0.0f ? BossAnimNames::FLY_UP : BossAnimNames::FLY_DOWN;
}

float KittenStartDelay(int i, int n, const BossLevelDatabase& db) {
    // A lone kitten starts at once, which also keeps the divisor n - 1 above zero.
    if (n <= 1) return 0.0f;
    return static_cast<float>(i) * (db.allKittensSuckUpDuration - db.singleKittenSuckUpFullDuration) / static_cast<float>(n - 1);
}

float KittenAlpha(float alpha) { return std::clamp(alpha, 0.0f, 1.0f); }

}  // namespace powers
