// SkyBackground: the parallax sky behind the board. Each layer slides down by up to the sky area's
// height, in proportion to its move factor, as the reference point (the top of the ship's railing,
// which pans with the board) moves through the area.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "game/presentation/level/view/GameViewParts.h"

#include <vector>

namespace engine {
class Transform;
}

namespace levelscreen {

// Main thread only. The area, the layers' transforms and the reference point are the view's
// objects; a gone one reads as unset.
class SkyBackground final : public gameview::ISkyBackground {
public:
    struct Layer {
        engine::Ref<engine::Transform> transform;
        float moveFactor = 0.0f;
        // Computed by Initialize: the layer's local position, and that position moved down by the
        // area's height.
        engine::Vector3 source;
        engine::Vector3 dest;
    };

    // Template parts: the area the sky fills (its transform and height) and the layers.
    engine::Ref<engine::Transform> emptyAreaTransform;
    float emptyAreaHeight = 0.0f;
    std::vector<Layer> layers;

    // gameview::ISkyBackground
    void Initialize(engine::Transform* parallaxTransform) override;
    void Update(float deltaTime) override;

    // The layers' positions for a reference point at t (0 at H/2 above the area's origin, 1 at
    // H/2 below it), not clamped.
    void Animate(float t);
    // t for the reference point where it is now; 0 without one.
    float CurrentT() const;

private:
    engine::Ref<engine::Transform> parallaxTransform_;
};

}  // namespace levelscreen
