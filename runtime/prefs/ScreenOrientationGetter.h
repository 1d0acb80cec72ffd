// The screen orientation, and the one opposite to it, behind an interface.
#pragma once

#include "engine/device/Screen.h"

namespace VantrelModules::RuntimeTools::Orientation {

using engine::ScreenOrientation;

class IScreenOrientationGetter {
public:
    virtual ~IScreenOrientationGetter() = default;
    virtual ScreenOrientation GetOrientation() = 0;
    // Portrait for either landscape; landscape-left for anything else.
    virtual ScreenOrientation GetOppositeOrientation() = 0;
};

// Reads the running engine's screen; main thread only.
class ScreenOrientationGetter : public IScreenOrientationGetter {
public:
    ScreenOrientation GetOrientation() override;
    ScreenOrientation GetOppositeOrientation() override;
};

}  // namespace VantrelModules::RuntimeTools::Orientation
