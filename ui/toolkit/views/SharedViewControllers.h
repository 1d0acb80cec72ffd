// The two shared view controllers that modules use for a plain message box and a spinner, whatever
// views the game gives them.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "ui/toolkit/views/IUIView.h"

#include <any>
#include <optional>
#include <string>
#include <string_view>

namespace VantrelModules::OmbrelUi::SharedViewControllers {

// A title left out (none) keeps the view's own text; a missing second button title hides that
// button. The views close with the boxed int of the pressed button, 0 for the first.
// Port: filled by game/boot/dialogs (BasicDialogViewController); stand-in: none, tests use the real one.
class IBasicDialogViewController {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.OmbrelUi.SharedViewControllers.IBasicDialogViewController";
    virtual ~IBasicDialogViewController() = default;
    // The shown view, none when the game has no such view to show. Keep it no longer than the view
    // is shown: it is released (and may be destroyed) once it has closed.
    virtual OmbrelUI::IUIView* ShowBasicDialogView(const std::optional<std::string>& header, const std::optional<std::string>& message,
                                                   const std::optional<std::string>& button0,
                                                   const std::optional<std::string>& button1) = 0;
    // Waits a frame at a time until the view is closing, then stores its result and ends. The view
    // is watched through a handle: one that is gone (or none) ends the wait with nothing stored.
    [[nodiscard]] virtual Fibers::Coroutine WaitForClosingResult(OmbrelUI::IUIView* uiView, Fibers::EnumeratorResult<std::any> result) = 0;
    // Closes with 0, as the first button does; none is ignored.
    virtual void CloseBasicDialogView(OmbrelUI::IUIView* uiView) = 0;
};

// Port: filled by game/boot/dialogs (SpinnerViewController); stand-in: none, tests use the real one.
class ISpinnerViewController {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.OmbrelUi.SharedViewControllers.ISpinnerViewController";
    virtual ~ISpinnerViewController() = default;
    // A message that is none or empty hides the label. None when there is no view to show.
    virtual OmbrelUI::IUIView* ShowSpinnerView(const std::optional<std::string>& message) = 0;
    // Closes with 0; none is ignored.
    virtual void CloseSpinnerView(OmbrelUI::IUIView* uiView) = 0;
};

}  // namespace VantrelModules::OmbrelUi::SharedViewControllers
