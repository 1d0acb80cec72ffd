// CameraFade: the console's fade of the screen to dark and back, through the view manager's front fill.
#pragma once

#include "runtime/console/ICameraFade.h"

#include <string_view>

namespace Fablewick {

// Without a view manager both do nothing.
class CameraFade final : public VantrelModules::Brindle::ICameraFade {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.CameraFade";
    static constexpr float kFadedOutFill = 0.75f;

    // The front fill to 0.75 at once.
    void FadeOut() override;
    // The front fill to 0 at once.
    void FadeIn() override;
};

}  // namespace Fablewick
