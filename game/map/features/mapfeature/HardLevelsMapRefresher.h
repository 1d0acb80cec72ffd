// Redraws the main map when the set of hard levels changes, while the main map's views exist.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "core/bootstrap/ISystemBuilder.h"
#include "engine/scene/Event.h"
#include "game/map/core/MapFacade.h"
#include "game/progression/mainlevels/IHardLevels.h"

namespace Fablewick::HardLevels {

class HardLevelsMapRefresher final : public VantrelModules::SagaCore::IMapPlugin {
public:
    using Refresh = std::function<void(VantrelModules::SagaCore::MapContentController&)>;
    // `refresh` redraws a map's content (its Refresh() unless told otherwise).
    explicit HardLevelsMapRefresher(std::shared_ptr<VantrelModules::HardLevels::IHardLevels> hardLevels, Refresh refresh = {});

    void ViewsCreated(const levels::MapIdentifier& mapId, VantrelModules::SagaCore::MapContentController& mapContent,
                      VantrelModules::SagaCore::MapFlow& mapFlow) override;
    void ViewsDestroyed(const levels::MapIdentifier& mapId, VantrelModules::SagaCore::MapContentController& mapContent) override;

private:
    std::shared_ptr<VantrelModules::HardLevels::IHardLevels> hardLevels;
    Refresh refresh;
    // The main map's content while its views exist.
    VantrelModules::SagaCore::MapContentController* mapContentController = nullptr;
    engine::Subscription changed;
};

struct HardLevelsMapPluginSystem : VantrelModules::Foundation::ISystem {
    static constexpr std::string_view QualifiedName = "Fablewick.HardLevels.HardLevelsMapPluginSystem";
};

class HardLevelsMapPluginSystemBuilder : public VantrelModules::Foundation::SystemBuilderFor<HardLevelsMapPluginSystem> {
public:
    static constexpr std::string_view QualifiedName = "Fablewick.HardLevels.HardLevelsMapPluginSystemBuilder";
    HardLevelsMapPluginSystemBuilder(std::shared_ptr<VantrelModules::SagaCore::IMapFacade> mapFacade,
                                     std::shared_ptr<VantrelModules::HardLevels::IHardLevels> hardLevels)
        : mapFacade(std::move(mapFacade)), hardLevels(std::move(hardLevels)) {}
    // Appends a refresher to the facade's map plug-ins.
    std::shared_ptr<VantrelModules::Foundation::ISystem> Build() override;

private:
    std::shared_ptr<VantrelModules::SagaCore::IMapFacade> mapFacade;
    std::shared_ptr<VantrelModules::HardLevels::IHardLevels> hardLevels;
};

}  // namespace Fablewick::HardLevels
