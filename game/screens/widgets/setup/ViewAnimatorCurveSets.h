// The named curve sets that slide-in view animators look up by name.
#pragma once

#include "engine/math/AnimationCurve.h"

#include <memory>
#include <string>

namespace widgets {

struct ViewAnimatorCurveSet {
    std::string name;
    engine::AnimationCurve In, Out, InScale, OutScale;
};

// Port: filled by game/boot/views/TunedViewAnimatorCurves.h from the "ViewAnimatorCurves" tuning
// asset (game/board/setup/TuningAssets.h, not linked here); stand-in: a test's own table.
class IViewAnimatorCurveSets {
public:
    virtual ~IViewAnimatorCurveSets() = default;
    // The first set named exactly `name`, or none.
    virtual const ViewAnimatorCurveSet* GetCurve(const std::string& name) const = 0;

    // The sets the animators read; none until the composition sets them (every look-up then finds none).
    static const std::shared_ptr<const IViewAnimatorCurveSets>& Current();
    static void SetCurrent(std::shared_ptr<const IViewAnimatorCurveSets> sets);
};

}  // namespace widgets
