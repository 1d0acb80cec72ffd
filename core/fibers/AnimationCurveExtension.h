// AnimationCurveExtension: a keyframed curve's length and its reading at a fraction of that length.
#pragma once

#include "engine/math/AnimationCurve.h"

namespace Fibers {

struct AnimationCurveExtension {
    // 0 without keys, else the last key's time.
    static float Duration(const engine::AnimationCurve& curve) { return curve.Duration(); }
    static float EvaluateNormalized(const engine::AnimationCurve& curve, float t) {
        return curve.Evaluate(Duration(curve) * t);
    }
};

} // namespace Fibers
