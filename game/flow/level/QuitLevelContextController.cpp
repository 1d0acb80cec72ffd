/*
 * Finds the newest plugin that applies to the current level and places its display in the given
 * view. The query and Show both fetch the session afresh and search through FirstApplying, so they
 * follow the same choice.
 */
#include "game/flow/level/QuitLevelContextController.h"

#include "game/board/session/LevelSession.h"

namespace VantrelModules::PuzzleCore::LevelPlaying {

void QuitLevelContextController::RegisterPlugin(std::shared_ptr<ILevelContextPlugin> plugin) {
    // Inserting at the front makes the forward search newest first; dropping nulls lets that
    // search call each plugin unchecked.
    if (plugin) plugins_.insert(plugins_.begin(), std::move(plugin));
}

ILevelContextPlugin* QuitLevelContextController::FirstApplying(const board::LevelSession& session) const {
    for (const auto& plugin : plugins_)
        if (plugin->WillShowContextForLevel(session.Level())) return plugin.get();
    return nullptr;
}

bool QuitLevelContextController::WillAnyShowForCurrentLevel() const {
    const std::shared_ptr<board::LevelSession> session = sessions_ ? sessions_->GetCurrentLevelSession() : nullptr;
    return session && FirstApplying(*session) != nullptr;
}

void QuitLevelContextController::Show(IViewWithLevelContext& view) {
    const std::shared_ptr<board::LevelSession> session = sessions_ ? sessions_->GetCurrentLevelSession() : nullptr;
    if (!session) return;
    ILevelContextPlugin* plugin = FirstApplying(*session);
    if (!plugin) return;
    // Kept for ShownDisplay; a Show that finds no plugin returns earlier and leaves the previous
    // display there.
    shownDisplay_ = plugin->CreateContextDisplay(*session);
    view.LevelContextContainer().AddLevelContextDisplay(shownDisplay_);
    view.HandleLevelContextShown();
}

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
