// Slides and ladders as start-up composes it: the handler over the feature manager, the shipped
// event map and the built-in section, and the map answering the level start dialog's questions.
#pragma once

#include <memory>

#include "game/mapevents/slidesandladders/levels/SlidesAndLaddersLevelDatabase.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersHandler.h"
#include "runtime/config/configuration/ConfigGetter.h"

namespace Vantrel {
class IUserSettings;
}

namespace Fablewick::Economy {

namespace SNL = VantrelModules::PuzzleGame::SlidesAndLadders;

// The event's saves: a local save of the user settings, held weakly (the store outlives the event).
class SlidesAndLaddersLocalSave final : public SNL::ISlidesAndLaddersSave {
public:
    explicit SlidesAndLaddersLocalSave(std::weak_ptr<Vantrel::IUserSettings> settings) : settings_(std::move(settings)) {}
    void Save() override;

private:
    std::weak_ptr<Vantrel::IUserSettings> settings_;
};

struct SlidesAndLaddersBuild {
    std::shared_ptr<SNL::SlidesAndLaddersHandler> handler;
    std::shared_ptr<SNL::SlidesAndLaddersLevelDatabase> map;
};

// Nothing when the run has no event map of the event's class or no user settings.
SlidesAndLaddersBuild BuildSlidesAndLadders(const std::shared_ptr<VantrelModules::FeatureManager::IFeatureManager>& featureManager,
                                            const std::shared_ptr<VantrelModules::Configuration::IConfigurationGetterFactory>& configuration,
                                            const std::shared_ptr<Vantrel::IUserSettings>& userSettings);

}  // namespace Fablewick::Economy
