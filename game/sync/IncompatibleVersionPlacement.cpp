/*
 * Run tests the status at the call and, when the notice is due, hands back the coroutine that
 * shows it.
 */
#include "game/sync/IncompatibleVersionPlacement.h"

namespace VantrelModules::UserSettingsProvider {

namespace {

Fibers::Coroutine Notify(std::shared_ptr<UserSettings::IIncompatibilityNotificationStatus> status, std::shared_ptr<IViewController> controller) {
    // Marked before the view opens, so the notice counts as shown while it is still up.
    status->MarkAsShown();
    Fibers::Coroutine shown = controller->Run();
    co_yield std::move(shown);
}

}  // namespace

Fibers::Coroutine IncompatibleVersionPlacement::Run(std::shared_ptr<placements::IPlacementViewMediator>, Fibers::EnumeratorResult<bool>) {
    if (!ShouldRun()) return {};
    return Notify(incompatibilityNotificationStatus, controllersFactory->CreateIncompatibilityViewController());
}

}  // namespace VantrelModules::UserSettingsProvider
