// ICameraFade: the fade of the game's camera to and from black.
#pragma once

#include <string_view>

namespace VantrelModules::Brindle {

// Port: filled by game/boot/glue (CameraFade); stand-in: tests/runtime/console/ConsoleFakes.h
class ICameraFade {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.Brindle.ICameraFade";
    virtual ~ICameraFade() = default;
    virtual void FadeOut() = 0;
    virtual void FadeIn() = 0;
};

}  // namespace VantrelModules::Brindle
