// The view tutorials composed: the system other builders take their registries and the tutorials
// service from, and the builder that makes the whole module in its fixed order.
#pragma once

#include "core/bootstrap/ISystem.h"
#include "core/bootstrap/ISystemBuilder.h"
#include "core/reflection/fwd.h"
#include "game/screens/tutorials/TutorialChecks.h"
#include "game/screens/tutorials/TutorialRegistries.h"
#include "game/screens/tutorials/TutorialRunner.h"

#include <memory>
#include <string_view>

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
// OnTutorialWillStart. The system keeps the whole module alive; its five fields are offered to
// later builders.
class ViewTutorialsSystem : public Foundation::ISystem {
    // First, so that it goes after the fields: the module's own teardown order holds.
    std::shared_ptr<ViewTutorialsParts> parts;

public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewTutorials.ViewTutorialsSystem";

    explicit ViewTutorialsSystem(std::shared_ptr<ViewTutorialsParts> parts);
    ~ViewTutorialsSystem() override;

    std::shared_ptr<ITutorialConditionRegistry> ConditionRegistry() const { return conditionRegistry; }
    std::shared_ptr<ITutorialModelRegistry> ModelRegistry() const { return modelRegistry; }
    std::shared_ptr<ITutorials> Tutorials() const { return tutorials; }
    std::shared_ptr<ITutorialPersistence> Persistence() const { return persistence; }
    std::shared_ptr<ITutorialBlockerRegistry> BlockerRegistry() const { return blockerRegistry; }

    std::shared_ptr<ITutorialConditionRegistry> conditionRegistry;
    std::shared_ptr<ITutorialModelRegistry> modelRegistry;
    std::shared_ptr<ITutorials> tutorials;
    std::shared_ptr<ITutorialPersistence> persistence;
    std::shared_ptr<ITutorialBlockerRegistry> blockerRegistry;
};

class ViewTutorialsSystemBuilder : public Foundation::SystemBuilderFor<ViewTutorialsSystem> {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.ViewTutorials.ViewTutorialsSystemBuilder";
    static void Describe(core::reflection::Registry& registry);

    ViewTutorialsSystemBuilder(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, std::shared_ptr<Vantrel::IUserSettings> userSettings,
                               std::shared_ptr<Analytics::IAnalytics> analytics,
                               std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                               std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository);
    // A ViewTutorialsSystem. The identifier attributes of conditions, models, data providers and
    // view event handlers are read in the run's type registry (Registry::Current() at the build),
    // which outlives the system. Throws std::invalid_argument when a service is missing.
    std::shared_ptr<Foundation::ISystem> Build() override;

private:
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager;
    std::shared_ptr<Vantrel::IUserSettings> userSettings;
    std::shared_ptr<Analytics::IAnalytics> analytics;
    std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory;
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository;
};

}  // namespace VantrelModules::ViewTutorials
