// The notice that the app is too old for the player's cloud settings, shown once per run of the
// app at the first placement that lists it while the notice is due.
#pragma once

#include <memory>
#include <string>

#include "game/screens/placements/IPlacementRunnable.h"
#include "game/sync/UserSettingsProvider.h"

namespace VantrelModules::UserSettingsProvider {

class IncompatibleVersionPlacement final : public placements::IPlacementRunnableCanBreak {
public:
    static constexpr const char* kId = "IncompatibleVersionPlacement";

    IncompatibleVersionPlacement(std::shared_ptr<UserSettings::IIncompatibilityNotificationStatus> incompatibilityNotificationStatus,
                                 std::shared_ptr<IUserSettingsProviderViewControllersFactory> controllersFactory)
        : incompatibilityNotificationStatus(std::move(incompatibilityNotificationStatus)), controllersFactory(std::move(controllersFactory)) {}

    std::string ID() const override { return kId; }
    bool ShouldRun() { return incompatibilityNotificationStatus->ShouldNotifyAboutIncompatibility(); }
    // Never breaks the placement; the notice shows outside the mediator's count, as a view of its own.
    Fibers::Coroutine Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator,
                          Fibers::EnumeratorResult<bool> breakFlow) override;

private:
    std::shared_ptr<UserSettings::IIncompatibilityNotificationStatus> incompatibilityNotificationStatus;
    std::shared_ptr<IUserSettingsProviderViewControllersFactory> controllersFactory;
};

}  // namespace VantrelModules::UserSettingsProvider
