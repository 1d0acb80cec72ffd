// PlatformAlertViewEngineGUI: an alert drawn as a modal window of the engine's immediate-mode GUI,
// 400 pixels wide and centred, that fits its height to its content from the frame after it is
// drawn. ClosingResult is -1 while open, 0 or 1 for the button that closed it. Nothing in this build
// makes one; while enabled it draws on every GUI pass.
#pragma once

#include <cstdint>
#include <string>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace VantrelModules::PlatformAlert {

class PlatformAlertViewEngineGUI : public engine::Behaviour {
public:
    static constexpr float WindowWidth = 400.0f;

    PlatformAlertViewEngineGUI() { SetUseGUILayout(true); }

    // Open the window and wait, a frame at a time, until a button closes it. The behaviour must
    // outlive the routine: its owner (the object it is on) keeps it; a routine whose behaviour was
    // destroyed ends at its next step.
    Fibers::Coroutine Show(std::string title, std::string message, std::string button0Text);
    Fibers::Coroutine Show(std::string title, std::string message, std::string button0Text, std::string button1Text);

    std::int32_t ClosingResult() const { return closingResult; }
    void SetClosingResult(std::int32_t result) { closingResult = result; }
    float WindowHeight() const { return windowHeight; }

    std::string title;
    std::string message;
    std::string button0Text;
    std::string button1Text;

protected:
    void OnGUI() override;

private:
    static Fibers::Coroutine Wait(engine::Ref<PlatformAlertViewEngineGUI> self);
    void DrawContent();

    std::int32_t closingResult = -1;
    float windowHeight = 200.0f;
};

}  // namespace VantrelModules::PlatformAlert
