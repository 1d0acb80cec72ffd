// IDialogViewProvider: the game's progress notice and message box as the maker's modules open, read
// and close them through the puzzle-game access point.
#pragma once

#include "core/fibers/Coroutine.h"

#include <any>
#include <memory>
#include <optional>
#include <string>

namespace OmbrelUI {
class UIViewState;
}

class DialogViewProvider;

// What a show hands back: the shown view's state, opaque to callers. Only the provider makes one
// that holds a view, so nothing else can be passed back to it; a default handle names no view (a
// show that found nothing to show gives one) and every operation on it does nothing.
class DialogViewHandle {
public:
    DialogViewHandle() = default;
    bool HasView() const { return state_ != nullptr; }
    friend bool operator==(const DialogViewHandle&, const DialogViewHandle&) = default;

private:
    friend class DialogViewProvider;
    explicit DialogViewHandle(std::shared_ptr<OmbrelUI::UIViewState> state) : state_(std::move(state)) {}
    std::shared_ptr<OmbrelUI::UIViewState> state_;
};

// A null text keeps the view's own; a null second button title hides that button. Main thread only.
// Port: filled by game/boot/dialogs (DialogViewProvider); stand-in: none, tests use the real one.
class IDialogViewProvider {
public:
    virtual ~IDialogViewProvider() = default;
    // A null or empty message hides the label.
    virtual DialogViewHandle ShowProgressView(const std::optional<std::string>& message) = 0;
    virtual DialogViewHandle ShowMessageBox(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                            const std::optional<std::string>& buttonName0,
                                            const std::optional<std::string>& buttonName1) = 0;
    // The boxed int the view closed with (0 for the first button, 1 for the second); empty until the
    // view has been released, and for a view closed without a result (by a screen switch, say).
    virtual std::any GetViewResult(const DialogViewHandle& viewHandle) const = 0;
    // Closes with 0, as the first button does.
    virtual void CloseView(const DialogViewHandle& viewHandle) = 0;
    // Ends once the view has been released; the handle is held, so the caller keeps nothing alive.
    [[nodiscard]] virtual Fibers::Coroutine WaitForClosingView(DialogViewHandle viewHandle) = 0;
};
