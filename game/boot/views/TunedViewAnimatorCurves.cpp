/*
 * Copies the curve sets of the tuning asset into the animators' own type and installs the result
 * as their current source.
 */
#include "game/boot/views/TunedViewAnimatorCurves.h"

#include <memory>

#include "game/board/setup/TuningAssetsJson.h"

namespace Fablewick::Views {

TunedViewAnimatorCurves::TunedViewAnimatorCurves(const board::ViewAnimatorCurves& asset) {
    sets_.reserve(asset.curves.size());
    for (const board::ViewAnimatorCurves::NamedCurves& curves : asset.curves)
        sets_.push_back({curves.name, curves.In, curves.Out, curves.InScale, curves.OutScale});
}

const widgets::ViewAnimatorCurveSet* TunedViewAnimatorCurves::GetCurve(const std::string& name) const {
    // The first set of a name wins. The result points into sets_, which is filled only in the
    // constructor, so it is valid as long as this object lives.
    for (const widgets::ViewAnimatorCurveSet& set : sets_)
        if (set.name == name) return &set;
    return nullptr;
}

void InstallViewAnimatorCurves(const std::string& dataDir) {
    widgets::IViewAnimatorCurveSets::SetCurrent(
        std::make_shared<TunedViewAnimatorCurves>(board::LoadTuningAsset<board::ViewAnimatorCurves>(dataDir).asset));
}

}  // namespace Fablewick::Views
