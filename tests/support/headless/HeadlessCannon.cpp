/*
 * Turns angles in degrees into unit aim directions and sends them as one shot, the main angle
 * first, then each stored extra as an offset from it.
 */
#include "tests/support/headless/HeadlessCannon.h"

#include <cmath>

namespace board {

void HeadlessCannon::Fire(engine::Vector2 origin, float angleDegrees) {
    CannonShot shot;
    const auto aim = [&](float degrees) {
        const float radians = degrees * 0.017453292f;
        shot.aims.push_back(CannonAim{origin, engine::Vector2(std::cos(radians), std::sin(radians))});
    };
    aim(angleDegrees);
    for (float offset : extraAims_) aim(angleDegrees + offset);
    shoot_(shot);
}

}  // namespace board
