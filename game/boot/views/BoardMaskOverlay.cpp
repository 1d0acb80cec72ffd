/*
 * Passes the board's mask calls to the one shared overlay under the kLayer name. The enabled flag
 * and cutout list kept here answer for the board alone, whatever other layers are doing.
 */
#include "game/boot/views/BoardMaskOverlay.h"

#include "game/presentation/level/screen/GameBoardMasker.h"
#include "game/screens/tutorials/MaskOverlay.h"

#include <memory>
#include <string>

namespace Fablewick::Views {

namespace {
Vantrel::MaskOverlay& Shared() { return Vantrel::MaskOverlay::Instance(); }
}  // namespace

void BoardMaskOverlay::SetCameraDepth(float depth) { Shared().SetDepth(depth); }

void BoardMaskOverlay::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled)
        Shared().Enable(kLayer);
    else
        Shared().Disable(kLayer);
}

void BoardMaskOverlay::AddOvalCutout(const levelscreen::MaskCutout& cutout) {
    cutouts_.push_back(cutout);
    const std::shared_ptr<Vantrel::MaskOverlayCutout> hole = Shared().AddCutout(std::string(kLayer));
    hole->SetOval(true);
    // The world position is converted with the masker's camera as it is at this call.
    hole->SetFromWorldSpace(levelscreen::GameBoardMasker::Camera(), cutout.worldPosition, cutout.size);
}

void BoardMaskOverlay::ClearCutouts() {
    // List and layer are emptied together, so Cutouts() keeps matching the board's holes.
    cutouts_.clear();
    Shared().RemoveAllCutoutsFromLayer(kLayer);
}

void InstallBoardMaskOverlay() { levelscreen::GameBoardMasker::SetOverlay(std::make_shared<BoardMaskOverlay>()); }

}  // namespace Fablewick::Views
