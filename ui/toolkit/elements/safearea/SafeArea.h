// SafeArea: the device's safe-area rectangle in screen pixels, and a stand-in for a notched phone.
#pragma once

#include "engine/math/Math.h"

namespace OmbrelUI {

struct SafeArea {
    // As the engine reports it, origin bottom-left.
    static engine::Rect GetSafeArea();
    // A development aid: the safe area of a phone of 2436 pixels on its long side, scaled to this screen.
    static void EmulateSafeArea(engine::Rect& rect);
};

}  // namespace OmbrelUI
