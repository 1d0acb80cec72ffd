// The view animators' curve sets, read from the shipped "ViewAnimatorCurves" tuning asset.
#pragma once

#include <string>

#include "game/board/setup/TuningAssets.h"
#include "game/screens/widgets/setup/ViewAnimatorCurveSets.h"

namespace Fablewick::Views {

class TunedViewAnimatorCurves final : public widgets::IViewAnimatorCurveSets {
public:
    explicit TunedViewAnimatorCurves(const board::ViewAnimatorCurves& asset);
    const widgets::ViewAnimatorCurveSet* GetCurve(const std::string& name) const override;

private:
    std::vector<widgets::ViewAnimatorCurveSet> sets_;
};

// Reads the asset from the data folder and gives it to the animators for the run. An asset that
// cannot be read leaves the animators without curves: a slide then does not move its view.
void InstallViewAnimatorCurves(const std::string& dataDir);

}  // namespace Fablewick::Views
