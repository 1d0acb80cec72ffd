// The recording alert stand-in.
#include "platform/NativeAlert.h"

#include "engine/scene/Engine.h"

namespace platform {

FakeNativeAlert& FakeNativeAlert::Current() { return engine::Engine::Current().RunState<FakeNativeAlert>(); }

int FakeNativeAlert::Show(std::string title, std::string message, std::string positiveButton,
                          std::optional<std::string> negativeButton, bool cancelable) {
    // The counter is raised before use, so the first dialog gets id 1 and a default request's 0
    // stays unused.
    AlertRequest request{++nextId_, std::move(title), std::move(message), std::move(positiveButton), std::move(negativeButton),
                         cancelable};
    // Copied, because the request itself is moved into open_ below.
    shown_.push_back(request);
    // A newer dialog covers the old one, which then never answers.
    open_ = std::move(request);
    return nextId_;
}

bool FakeNativeAlert::Press(int button) {
    if (!open_ || button < 0 || button > 1 || (button == 1 && !open_->negativeButton)) return false;
    const int id = open_->id;
    const std::string text = button == 0 ? open_->positiveButton : *open_->negativeButton;
    // The id and text were copied out first, as this destroys the request. Closing before the
    // events lets a handler show the next dialog without it being cleared here.
    open_.reset();
    clicked_.Invoke(id, button);
    buttonClicked_.Invoke(id, text);
    return true;
}

bool FakeNativeAlert::Cancel() {
    if (!open_ || !open_->cancelable) return false;
    int id = open_->id;
    // Closed before the event, as in Press.
    open_.reset();
    cancelled_.Invoke(id);
    return true;
}

}  // namespace platform
