#include "game/sync/ComposedStandIns.h"

#include "core/logging/GameLog.h"

namespace VantrelModules::UserSettingsProvider {

Fibers::Coroutine SignedOutAccount::DoLogout(Fibers::EnumeratorResult<bool> result, UserSettings::LogoutOptions) {
    result.Set(false);
    co_return;
}

void NoStoreLauncher::OpenCurrentStore() {
    VantrelLogger::Log::Warning(kLogCategory, [] { return std::string("No store to open on this device"); });
}

}  // namespace VantrelModules::UserSettingsProvider
