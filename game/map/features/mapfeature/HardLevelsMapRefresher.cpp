/*
 * Redraws the main map's content whenever the hard levels change while its views exist. The view
 * callbacks set and clear one non-owning pointer, which the change handler tests, so a change
 * outside that window does nothing. The builder adds the refresher to the facade's plug-in list,
 * which shares its ownership.
 */
#include "game/map/features/mapfeature/HardLevelsMapRefresher.h"

#include <stdexcept>

#include "game/map/core/MapContentController.h"

namespace Fablewick::HardLevels {

namespace {
const levels::MapIdentifier& MainMap() {
    static const levels::MapIdentifier main("Main");
    return main;
}
}  // namespace

HardLevelsMapRefresher::HardLevelsMapRefresher(std::shared_ptr<VantrelModules::HardLevels::IHardLevels> hardLevels, Refresh refresh)
    : hardLevels(std::move(hardLevels)), refresh(std::move(refresh)) {
    // The parameters hide the members of the same name and have already been moved from, so
    // `this->` is needed here.
    if (!this->hardLevels) throw std::invalid_argument("hardLevels");
    if (!this->refresh) this->refresh = [](VantrelModules::SagaCore::MapContentController& content) { content.Refresh(); };
    changed = this->hardLevels->OnHardLevelsChanged().Subscribe([this] {
        if (mapContentController) this->refresh(*mapContentController);
    });
}

void HardLevelsMapRefresher::ViewsCreated(const levels::MapIdentifier& mapId, VantrelModules::SagaCore::MapContentController& mapContent,
                                          VantrelModules::SagaCore::MapFlow&) {
    if (mapId == MainMap()) mapContentController = &mapContent;
}

void HardLevelsMapRefresher::ViewsDestroyed(const levels::MapIdentifier& mapId, VantrelModules::SagaCore::MapContentController&) {
    // Clearing the pointer keeps a later change from reaching destroyed content; other maps leave
    // it untouched.
    if (mapId == MainMap()) mapContentController = nullptr;
}

std::shared_ptr<VantrelModules::Foundation::ISystem> HardLevelsMapPluginSystemBuilder::Build() {
    if (!mapFacade) throw std::invalid_argument("mapFacade");
    mapFacade->MapPlugins().push_back(std::make_shared<HardLevelsMapRefresher>(hardLevels));
    return std::make_shared<HardLevelsMapPluginSystem>();
}

}  // namespace Fablewick::HardLevels
