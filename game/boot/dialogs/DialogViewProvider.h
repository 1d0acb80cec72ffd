// DialogViewProvider: the game's dialogs for the puzzle-game access point, shown through the run's
// view manager; the tournament screens derive from it for theirs.
#pragma once

#include "game/boot/dialogs/IDialogViewProvider.h"

#include <memory>

namespace OmbrelUI {
class UIViewManager;
}

// Without a view manager (or with no view of the kind to show) a show gives a handle without a view.
class DialogViewProvider : public IDialogViewProvider {
public:
    DialogViewProvider() = default;

    DialogViewHandle ShowProgressView(const std::optional<std::string>& message) override;
    DialogViewHandle ShowMessageBox(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                    const std::optional<std::string>& buttonName0,
                                    const std::optional<std::string>& buttonName1) override;
    std::any GetViewResult(const DialogViewHandle& viewHandle) const override;
    void CloseView(const DialogViewHandle& viewHandle) override;
    Fibers::Coroutine WaitForClosingView(DialogViewHandle viewHandle) override;

protected:
    // The run's view manager, read at every call; none before it is made.
    static OmbrelUI::UIViewManager* ViewManager();
    // For derived providers: a handle over a view state they showed, and the state behind one.
    static DialogViewHandle MakeHandle(std::shared_ptr<OmbrelUI::UIViewState> state) { return DialogViewHandle(std::move(state)); }
    static const std::shared_ptr<OmbrelUI::UIViewState>& StateOf(const DialogViewHandle& handle) { return handle.state_; }
};
