/*
 * Decides when the start and session-start popups may show, and enters the event's three popup
 * types in the reflection registry as map popups. The start popup compares the main map's progress
 * with the configured level; the session-start popup keeps its answer in a flag of its own object.
 */
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersPopups.h"

#include <stdexcept>

#include "core/reflection/Registry.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

SlidesAndLaddersStartPopup::SlidesAndLaddersStartPopup(std::shared_ptr<MapFeature::MapFeatureHandler> handler,
                                                       std::shared_ptr<IDataProvider<SlidesAndLaddersConfig>> config,
                                                       std::function<int()> farthestCompletedLevelHumanNumber)
    : MapFeatureStartPopup(std::move(handler)), config_(std::move(config)), farthestCompletedLevelHumanNumber_(std::move(farthestCompletedLevelHumanNumber)) {
    // The member is tested because the parameter has already been moved from.
    if (!farthestCompletedLevelHumanNumber_) throw std::invalid_argument("farthestCompletedLevelHumanNumber");
}

// The section is fetched on each asking. With LevelRequired 20, progress 19 gives false and 20
// gives true.
bool SlidesAndLaddersStartPopup::ShouldShowPopup() {
    const auto config = config_ ? config_->Get() : nullptr;
    return config && farthestCompletedLevelHumanNumber_() >= config->LevelRequired;
}

bool SlidesAndLaddersSessionStartPopup::ShouldShowPopup() {
    if (shownThisSession) return false;
    shownThisSession = true;
    return true;
}

void RegisterSlidesAndLaddersPopupTypes(core::reflection::Registry& registry) {
    registry.Class<SlidesAndLaddersStartPopup>().Implements<placements::IMapPopup>();
    registry.Class<SlidesAndLaddersSessionStartPopup>().Implements<placements::IMapPopup>();
    registry.Class<SlidesAndLaddersEndPopup>().Implements<placements::IMapPopup>();
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
