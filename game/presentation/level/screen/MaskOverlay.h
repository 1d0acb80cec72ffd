// The dark overlay with holes that the tutorial shows over the level screen, and the recording form
// the screen uses where no overlay was given.
#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace levelscreen {

// One hole in the overlay: an oval of `size` world units at a world position, and where that
// position falls on the screen through the board's camera (the world position itself without one).
struct MaskCutout {
    engine::Vector3 worldPosition;
    engine::Vector2 size;
    engine::Vector3 screenPosition;
};

// Port: filled by game/boot/views/BoardMaskOverlay.h (over the tutorials' mask overlay,
// game/screens/tutorials/MaskOverlay.h); the screen records its holes in RecordingMaskOverlay below
// where the boot gave none (tests).
class IMaskOverlay {
public:
    virtual ~IMaskOverlay() = default;
    // The overlay's camera depth: it draws over the cameras of lower depth.
    virtual void SetCameraDepth(float depth) = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    virtual void AddOvalCutout(const MaskCutout& cutout) = 0;
    virtual void ClearCutouts() = 0;
    virtual const std::vector<MaskCutout>& Cutouts() const = 0;
};

// Keeps what it is told; draws nothing.
class RecordingMaskOverlay final : public IMaskOverlay {
public:
    void SetCameraDepth(float depth) override { cameraDepth = depth; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    void AddOvalCutout(const MaskCutout& cutout) override { cutouts_.push_back(cutout); }
    void ClearCutouts() override { cutouts_.clear(); }
    const std::vector<MaskCutout>& Cutouts() const override { return cutouts_; }

    float cameraDepth = 0.0f;

private:
    bool enabled_ = false;
    std::vector<MaskCutout> cutouts_;
};

}  // namespace levelscreen
