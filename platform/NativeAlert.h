// The native alert dialog: one or two buttons, clicked and cancelled events, and a stand-in a test presses.
#pragma once

#include "engine/scene/Event.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

struct AlertRequest {
    int id = 0;
    std::string title;
    std::string message;
    std::string positiveButton;
    std::optional<std::string> negativeButton;  // none: a one-button alert
    bool cancelable = true;
};

class INativeAlert {
public:
    virtual ~INativeAlert() = default;
    // Shows a dialog and returns its id; the answer arrives later through one of the events.
    virtual int Show(std::string title, std::string message, std::string positiveButton,
                     std::optional<std::string> negativeButton = std::nullopt, bool cancelable = true) = 0;
    virtual bool IsShowing() const = 0;

    // (alert id, button index: 0 positive, 1 negative); raised by the implementation.
    engine::EventView<int, int> clicked() { return clicked_; }
    // (alert id, the clicked button's text), as the plug-in reports a click; raised with clicked.
    engine::EventView<int, const std::string&> buttonClicked() { return buttonClicked_; }
    engine::EventView<int> cancelled() { return cancelled_; }

protected:
    engine::Event<int, int> clicked_;
    engine::Event<int, const std::string&> buttonClicked_;
    engine::Event<int> cancelled_;
};

// Records every dialog and answers only when a test says so. Answers go out at once, on the
// caller's thread (a test drives it between frames, as the real plug-in posts to the main thread).
class FakeNativeAlert final : public INativeAlert {
public:
    // The current engine's native-alert plug-in, made on first use: one per run, as the plug-in's
    // own manager is.
    static FakeNativeAlert& Current();

    int Show(std::string title, std::string message, std::string positiveButton,
             std::optional<std::string> negativeButton = std::nullopt, bool cancelable = true) override;
    bool IsShowing() const override { return open_.has_value(); }

    const std::vector<AlertRequest>& shown() const { return shown_; }
    const std::optional<AlertRequest>& open() const { return open_; }
    // Presses a button of the open dialog: 0 positive, 1 negative. False when none is open or the
    // button does not exist.
    bool Press(int button);
    // Dismisses the open dialog without a button; false when none is open or it is not cancelable.
    bool Cancel();

private:
    std::vector<AlertRequest> shown_;
    std::optional<AlertRequest> open_;
    int nextId_ = 0;
};

}  // namespace platform
