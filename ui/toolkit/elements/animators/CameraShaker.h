// CameraShaker: a decreasing shake of every UI camera, in whole screen pixels, run on a fiber.
#pragma once

#include "core/fibers/Coroutine.h"

namespace OmbrelUI {

// The resting place of each camera is kept in the toolkit's per-run context, keyed by camera
// handle, from the first shake that sees the camera.
struct CameraShaker {
    // Whether a shake runs.
    static bool isShaking();

    // Shakes for `duration` seconds with the amplitude falling linearly from `amount` screen pixels
    // to 0 (rising from 0 when `reverse`); x oscillates with angular speed `tremor`, y with
    // 0.6 x `tremor`. Cameras move by whole screen pixels, the same number whatever their size.
    // Every camera is back at rest when the routine ends or its fiber is terminated.
    static Fibers::Coroutine ShakeDecreasing(float duration, float amount, float tremor, float phase, bool reverse);
    // Puts every UI camera with a recorded resting place back there (z kept).
    static void RestoreCameras();
};

}  // namespace OmbrelUI
