// PlatformAlertView: the platform's native alert dialog, shown by a routine that waits for the
// player's answer. Each Show makes a new instance, subscribed to the plug-in's events only while its
// routine waits (also when the routine is terminated while waiting). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"

namespace platform {
class INativeAlert;
}

namespace VantrelModules::PlatformAlert {

class PlatformAlertView {
public:
    static constexpr const char* CancelledButton = "__CANCELLED__";

    // Port: filled by the native-alert plug-in of the platform; stand-in: platform/NativeAlert.h
    // (FakeNativeAlert::Current(), used when none was set). Null restores the stand-in.
    static void SetNativeAlert(std::shared_ptr<platform::INativeAlert> alert);

    // One button; ends when it is pressed or the dialog is cancelled.
    static Fibers::Coroutine Show(std::string title, std::string message, std::string button0Text);
    // Two buttons: button1Text is the positive one. `callback` gets 1 when the pressed button's
    // text is button1Text, else 0 (also after a cancel).
    static Fibers::Coroutine Show(std::string title, std::string message, std::string button0Text, std::string button1Text,
                                  std::function<void(std::int32_t)> callback);

    void AlertButtonClicked(const std::string& buttonText);
    void AlertButtonCancelled();

    bool callbackReceived = false;
    std::string buttonPressed;

private:
    static Fibers::Coroutine Run(std::shared_ptr<PlatformAlertView> view, std::string title, std::string message,
                                 std::string positive, std::optional<std::string> negative,
                                 std::function<void(std::int32_t)> callback);
    void Subscribe(platform::INativeAlert& alert);
    void Unsubscribe();

    engine::Subscription clicked;
    engine::Subscription cancelled;
    int alertId = -1;
};

}  // namespace VantrelModules::PlatformAlert
