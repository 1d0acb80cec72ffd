// IUIViewLayer: what screens may do with the layer of a shown view: switch and fade its backfill.
#pragma once

#include "core/fibers/Coroutine.h"

namespace OmbrelUI {

class IUIViewLayer {
public:
    virtual ~IUIViewLayer() = default;
    // Shows or hides the backfill quad; nothing without one.
    virtual void ToggleBackFill(bool toggle) = 0;
    // Takes the backfill's alpha to `alphaTarget` linearly over 0.3 seconds; ends at once without one.
    virtual Fibers::Coroutine FadeBackfill(float alphaTarget) = 0;
};

}  // namespace OmbrelUI
