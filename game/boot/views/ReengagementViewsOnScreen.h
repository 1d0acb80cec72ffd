// The reengagement welcome's views port over the shared view manager: the two popups by the names
// the welcome asks for.
#pragma once

#include <string>
#include <string_view>

#include "game/map/features/reengagement/ReengagementPorts.h"

namespace VantrelModules::ReengagementRewards::Views {

// Shows "ReengagementRewardsView" or "ReengagementRewardsGateView" through
// UIViewManager::Instance() and waits until it closes; ends at once for another name, without a
// manager, or when the view cannot be shown, so the welcome goes on without it.
// Stateless: the boot hands one to the reengagement builder as an initialisation object.
class ReengagementViewsOnScreen final : public PuzzleGame::ReengagementRewards::IReengagementViews {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ReengagementRewards.Views.ReengagementViewsOnScreen";
    Fibers::Coroutine ShowAndWait(std::string viewName) override;
};

}  // namespace VantrelModules::ReengagementRewards::Views
