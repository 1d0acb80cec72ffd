// A stand-in for the tutorial's views where no screen shows them: views open by name and close
// when the script (a test, the headless player) says so.
#pragma once

#include "game/board/tutorial/TutorialLogic.h"

#include <memory>
#include <string>
#include <vector>

namespace board {

class ScriptedTutorialView final : public ITutorialView {
public:
    explicit ScriptedTutorialView(std::string viewName, bool closesWhenAsked)
        : name(std::move(viewName)), autoClose_(closesWhenAsked) {}

    bool IsClosed() const override {
        // A headless player taps every view away as soon as anyone looks at it.
        if (autoClose_ && !closed) {
            closed = true;
            closedByPlayer = true;
        }
        return closed;
    }
    void Close(int closeResult) override {
        closed = true;
        result = closeResult;
    }
    // The player's tap on the view's own button.
    void Tap() {
        closed = true;
        closedByPlayer = true;
    }

    std::string name;
    mutable bool closed = false;
    mutable bool closedByPlayer = false;
    int result = -1;

private:
    bool autoClose_;
};

class ScriptedTutorialViews final : public ITutorialViews {
public:
    // With autoClose every view is closed by the player the first time it is checked.
    explicit ScriptedTutorialViews(bool autoClose = false) : autoClose_(autoClose) {}

    std::shared_ptr<ITutorialView> Show(const std::string& viewName, LevelSession* session) override;

    // The most recently shown view still open; null when none is.
    ScriptedTutorialView* OpenView() const;
    // Taps the open view away; false when none was open.
    bool TapOpenView();

    std::vector<std::shared_ptr<ScriptedTutorialView>> shown;
    std::vector<LevelSession*> sessions;

private:
    bool autoClose_;
};

}  // namespace board
