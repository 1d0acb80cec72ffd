/*
 * Resolves the handler in two steps, repository then feature manager, and keeps nothing between
 * calls, so each caller must test the pointer it gets for null.
 */
#include "game/mapevents/hotstreak/ui/HotStreakFinder.h"

#include "core/bootstrap/ManagerRepository.h"
#include "game/mapevents/hotstreak/HotStreakManager.h"
#include "services/liveops/features/manager/FeatureManager.h"

namespace VantrelModules::PuzzleGame::HotStreak::UI {

std::shared_ptr<HotStreakManager> FindHotStreak() {
    const auto featureManager = Foundation::ManagerRepository::TryGet<FeatureManager::FeatureManager>();
    return featureManager ? featureManager->GetFeatureHandler<HotStreakManager>() : nullptr;
}

}  // namespace VantrelModules::PuzzleGame::HotStreak::UI
