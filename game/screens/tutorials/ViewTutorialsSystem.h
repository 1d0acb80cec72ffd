// The view tutorials composed: the system other builders take their registries and the tutorials
// service from, and the builder that makes the whole module in its fixed order.
#pragma once

#include "core/reflection/fwd.h"
#include "game/screens/tutorials/TutorialChecks.h"
#include "game/screens/tutorials/TutorialRegistries.h"
#include "game/screens/tutorials/TutorialRunner.h"

#include <memory>

namespace OmbrelUI {
class IUIViewManager;
}
namespace Vantrel {
class IUserSettings;
}
namespace VantrelModules::Analytics {
class IAnalytics;
}
namespace VantrelModules::Configuration {
class IConfigurationGetterFactory;
class IConfigurationRepository;
}  // namespace VantrelModules::Configuration

namespace VantrelModules::ViewTutorials {

class ITutorialPersistence;
struct ViewTutorialsParts;

// The data-provider and view-event-handler registries are not exposed: models reach them through
// OnTutorialWillStart. The system keeps the whole module alive.
class ViewTutorialsSystem {
public:
    explicit ViewTutorialsSystem(std::shared_ptr<ViewTutorialsParts> parts);
    ~ViewTutorialsSystem();

    std::shared_ptr<ITutorialConditionRegistry> ConditionRegistry() const;
    std::shared_ptr<ITutorialModelRegistry> ModelRegistry() const;
    std::shared_ptr<ITutorials> Tutorials() const;
    std::shared_ptr<ITutorialPersistence> Persistence() const;
    std::shared_ptr<ITutorialBlockerRegistry> BlockerRegistry() const;

private:
    std::shared_ptr<ViewTutorialsParts> parts;
};

class ViewTutorialsSystemBuilder {
public:
    // `types` is the run's type registry, where the identifier attributes of conditions, models,
    // data providers and view event handlers are read; it outlives the system.
    ViewTutorialsSystemBuilder(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, std::shared_ptr<Vantrel::IUserSettings> userSettings,
                               std::shared_ptr<Analytics::IAnalytics> analytics,
                               std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                               std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository,
                               core::reflection::Registry& types);
    // Throws std::invalid_argument when a service is missing.
    std::shared_ptr<ViewTutorialsSystem> Build();

private:
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory;
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository;
    core::reflection::Registry& types;
};

}  // namespace VantrelModules::ViewTutorials
