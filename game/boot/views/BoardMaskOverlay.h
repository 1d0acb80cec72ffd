// The level screen's board mask over the tutorials' shared mask overlay: the holes a tutorial step
// cuts around tiles, the cannon or the beehive are drawn as the overlay's oval cutouts.
#pragma once

#include "game/presentation/level/screen/MaskOverlay.h"

#include <string_view>
#include <vector>

namespace Fablewick::Views {

class BoardMaskOverlay final : public levelscreen::IMaskOverlay {
public:
    // Its own layer and enabling id on the shared overlay, so that clearing the board's holes or
    // switching the board's mask off leaves another feature's alone.
    static constexpr std::string_view kLayer = "GameBoard";

    void SetCameraDepth(float depth) override;
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }
    // Seen through the camera that draws the board (the board masker's).
    void AddOvalCutout(const levelscreen::MaskCutout& cutout) override;
    void ClearCutouts() override;
    const std::vector<levelscreen::MaskCutout>& Cutouts() const override { return cutouts_; }

private:
    bool enabled_ = false;
    std::vector<levelscreen::MaskCutout> cutouts_;
};

// Gives the level screen's board masker this overlay for the run.
void InstallBoardMaskOverlay();

}  // namespace Fablewick::Views
