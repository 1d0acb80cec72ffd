/*
 * Answers every request to open the store with a logged warning and does nothing else.
 */
#include "game/sync/ComposedStandIns.h"

#include "core/logging/GameLog.h"

namespace VantrelModules::UserSettingsProvider {

void NoStoreLauncher::OpenCurrentStore() {
    VantrelLogger::Log::Warning(kLogCategory, [] { return std::string("No store to open on this device"); });
}

}  // namespace VantrelModules::UserSettingsProvider
