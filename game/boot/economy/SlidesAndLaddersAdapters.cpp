/*
 * Composes the slides and ladders event: the builder looks up the event map, fills the handler's
 * services around it, makes the handler and then gives that handler back to the map. A missing
 * required part gives an empty build instead of an error, so callers must test the pointers.
 */
#include "game/boot/economy/SlidesAndLaddersAdapters.h"

#include "game/levels/ILevelDatabaseCollection.h"
#include "services/sync/settings/IUserSettings.h"

namespace Fablewick::Economy {

void SlidesAndLaddersLocalSave::Save() {
    // Once the settings store is gone the lock gives null and the save does nothing.
    if (const auto settings = settings_.lock()) settings->SaveLocalSettings();
}

SlidesAndLaddersBuild BuildSlidesAndLadders(const std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager>& featureManager,
                                            const std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>& configuration,
                                            const std::shared_ptr<Vantrel::IUserSettings>& userSettings) {
    const auto collection = levels::ILevelDatabaseCollection::Current();
    auto map = collection ? collection->GetLevelDatabase<SNL::SlidesAndLaddersLevelDatabase>(levels::MapIdentifier(std::string(SNL::kMapId))) : nullptr;
    // Configuration is not among the required parts: without it the config provider below is made
    // over null. The other three are checked before anything is made, so an early return leaves
    // the map without a new handler.
    if (!featureManager || !map || !userSettings) return {};
    SNL::SlidesAndLaddersHandlerServices services;
    services.featureManager = featureManager;
    services.levelDatabase = map;
    services.save = std::make_shared<SlidesAndLaddersLocalSave>(userSettings);
    services.config = std::make_shared<SNL::ConfigProvider<SNL::SlidesAndLaddersConfig>>(
        configuration ? configuration->GetConfiguration<SNL::SlidesAndLaddersConfig>() : nullptr);
    services.userSettings = userSettings;
    auto handler = std::make_shared<SNL::SlidesAndLaddersHandler>(std::move(services));
    // The handler is made over the map, so the map can only receive it afterwards.
    map->SetHandler(handler);
    return {handler, map};
}

}  // namespace Fablewick::Economy
