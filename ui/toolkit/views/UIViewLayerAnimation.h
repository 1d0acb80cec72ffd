// UIViewLayerAnimation: the base of the animations that show and hide a view's layer.
#pragma once

namespace OmbrelUI {

// Declared here so that the settings can name the default one; the view layers give it its
// show and hide routines.
class UIViewLayerAnimation {
public:
    virtual ~UIViewLayerAnimation() = default;
};

}  // namespace OmbrelUI
