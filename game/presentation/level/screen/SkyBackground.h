// SkyBackground: the parallax sky behind the board. Each layer slides down by up to the sky area's
// height, in proportion to its move factor, as the reference point (the top of the ship's railing,
// which pans with the board) moves through the area.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/presentation/level/view/GameViewParts.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace levelscreen {

// On each layer object of the sky's template: its move factor, and where it rests (its local
// position when made), which the sky slides it from however often a pooled view shows.
class SkyLayer : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "SkyLayer";
    static void DescribeFields(engine::ComponentRegistry& registry, std::string_view className);

    float moveFactor = 0.0f;
    engine::Vector3 RestPosition() const;

protected:
    void Awake() override;

private:
    bool rests_ = false;
    engine::Vector3 rest_;
};

// Main thread only. The area, the layers' transforms and the reference point are the view's
// objects; a gone one reads as unset.
class SkyBackground final : public gameview::ISkyBackground {
public:
    struct Layer {
        engine::Ref<engine::Transform> transform;
        float moveFactor = 0.0f;
        // Computed by Initialize: the layer's local position, and that position moved down by the
        // area's height. A source once taken is kept, so a layer the sky moved is not taken from
        // where it was moved to.
        engine::Vector3 source;
        engine::Vector3 dest;
        bool sourceTaken = false;
    };

    // Template parts: the area the sky fills (its transform and height) and the layers. A layer's
    // numbers are read as UseTemplate and Initialize leave them.
    engine::Ref<engine::Transform> emptyAreaTransform;
    float emptyAreaHeight = 0.0f;
    std::vector<Layer> layers;

    // gameview::ISkyBackground
    // The instance's "EmptyArea" (its element's height; the instance's own element without one)
    // and every SkyLayer below it, each from its rest position; none clears them.
    void UseTemplate(engine::Transform* sky) override;
    void Initialize(engine::Transform* parallaxTransform) override;
    void Update(float deltaTime) override;

    // The layers' positions for a reference point at t (0 at H/2 above the area's origin, 1 at
    // H/2 below it), not clamped.
    void Animate(float t);
    // t for the reference point where it is now; 0 without one.
    float CurrentT() const;

private:
    // The sky is still on most frames: the board pans only now and then. What the last answer of
    // CurrentT was worked out from, and what the last Animate left the layers at.
    struct KeptT {
        engine::Ref<engine::Transform> area;
        std::uint64_t referenceVersion = 0, areaVersion = 0;
        float height = 0.0f;
        float t = 0.0f;
        bool valid = false;
    };
    struct Animated {
        float t = 0.0f;
        // Each layer's move count after it was set; kGone for a layer whose transform was gone.
        std::vector<std::uint64_t> moves;
        bool valid = false;
    };
    static constexpr std::uint64_t kGone = ~std::uint64_t{0};
    // Whether every layer is where the last Animate put it, from the same numbers.
    bool LayersAsAnimated() const;

    engine::Ref<engine::Transform> parallaxTransform_;
    mutable KeptT keptT_;
    Animated animated_;
};

}  // namespace levelscreen
