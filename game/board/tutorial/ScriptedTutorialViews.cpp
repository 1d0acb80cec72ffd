// The scripted tutorial views: a record of what was shown and closed.
#include "game/board/tutorial/ScriptedTutorialViews.h"

namespace board {

std::shared_ptr<ITutorialView> ScriptedTutorialViews::Show(const std::string& viewName, LevelSession* session) {
    auto view = std::make_shared<ScriptedTutorialView>(viewName, autoClose_);
    shown.push_back(view);
    sessions.push_back(session);
    return view;
}

ScriptedTutorialView* ScriptedTutorialViews::OpenView() const {
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (!(*it)->closed) return it->get();
    return nullptr;
}

bool ScriptedTutorialViews::TapOpenView() {
    ScriptedTutorialView* view = OpenView();
    if (!view) return false;
    view->Tap();
    return true;
}

}  // namespace board
