// The placement module's composition, in the order its objects depend on each other.
#include "game/screens/placements/PlacementSystemBuilder.h"

#include "core/reflection/ClassBuilder.h"
#include "game/screens/placements/MapPopupManager.h"
#include "services/analytics/events/IAnalytics.h"

#include <stdexcept>

namespace placements {

using VantrelModules::PuzzleGames::Configuration::ConfigGetter;

// Builds the placement system by hand from four outside services and registers the module's types
// for reflection. Build creates the shared objects first, then a breakable and a non-breakable
// chain of runners over them, and joins both chains in one PlacementRunner. What matters most is
// which objects are shared: the chains use the same registries, mediators, counts, limits and
// state, so a second instance of one of these would split what its users see.
PlacementSystemBuilder::PlacementSystemBuilder(
    std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigurationManager> configurationManager,
    std::shared_ptr<OmbrelUI::IUIViewManager> viewManager, std::shared_ptr<IViewPresentation> viewPresentation,
    std::shared_ptr<VantrelModules::Analytics::IAnalytics> analytics)
    : configurationManager(std::move(configurationManager)),
      viewManager(std::move(viewManager)),
      viewPresentation(std::move(viewPresentation)),
      analytics(std::move(analytics)) {}

std::shared_ptr<VantrelModules::Foundation::ISystem> PlacementSystemBuilder::Build() {
    // The constructor stores its arguments unchecked, so a missing service shows up here, before
    // any part of the system is created.
    if (!configurationManager || !viewManager || !viewPresentation || !analytics)
        throw std::invalid_argument("PlacementSystemBuilder needs the configuration manager, the view manager, "
                                    "the view presentation and the analytics service");
    auto configGetter = std::make_shared<ConfigGetter<PlacementsConfig>>(configurationManager);
    auto propertyGetter = std::make_shared<ConfigPropertyGetter<PlacementsConfig, PlacementConfigData>>(configGetter);

    auto placementEnumerator = std::make_shared<PlacementEnumerator>();
    // One category registry serves the runnable registry, the skip checker and both
    // single-runnable runners, so the category used for a limit and the one used to pick a
    // mediator come from the same source.
    auto categoryRegistry = std::make_shared<RunnableCategoryRegistry>(placementEnumerator, propertyGetter, analytics);

    auto missingConfigHandler = std::make_shared<MissingConfigErrorHandler>(analytics);
    auto dataProvider = std::make_shared<ConfigPlacementRunnableDataProvider>(propertyGetter, missingConfigHandler);
    auto runnableRegistry = std::make_shared<PlacementRunnableRegistry>(dataProvider);
    // From here on only this wrapper is handed out. The phase runners read from it and the system
    // exposes it, so features register into the same object that the runs query.
    auto registryWithCategories = std::make_shared<PlacementRunnableRegistryWithCategories>(runnableRegistry, categoryRegistry);

    auto mediatorRepository = std::make_shared<PlacementViewMediatorRepository>(viewManager, viewPresentation);

    auto viewLimitProvider = std::make_shared<ViewLimitProvider>(propertyGetter);
    // Shared by the skip checker and the PlacementRunner: an override set through the runner
    // reaches the checks only because both hold this object.
    auto limitsWithOverrides = std::make_shared<ViewLimitProviderWithOverrides>(viewLimitProvider);
    // Built over the repository that gives runnables their mediators. The chains reset this same
    // object at the start of a run and the checker reads it.
    auto viewShownCount = std::make_shared<ViewShownCount>(mediatorRepository);
    // The phase runners write this state, while the error handlers and the PlacementRunner read
    // it.
    auto placementsState = std::make_shared<PlacementsState>();
    auto skippableChecker = std::make_shared<SkippablePlacementChecker>(categoryRegistry, limitsWithOverrides, viewShownCount);

    auto anyErrorHandler = std::make_shared<SinglePlacementRunnerAnyErrorHandler>(placementsState, analytics);
    auto anyRunner = std::make_shared<SinglePlacementRunnerAny>(categoryRegistry, mediatorRepository, anyErrorHandler);
    auto breakableUnskippables =
        std::make_shared<BreakablePlacementRunnerForUnskippables>(registryWithCategories, placementsState, anyRunner);
    auto breakableSkippables =
        std::make_shared<BreakablePlacementRunnerForSkippables>(registryWithCategories, placementsState, anyRunner, skippableChecker);
    auto breakableRunner = std::make_shared<BreakablePlacementRunner>(viewShownCount, breakableUnskippables, breakableSkippables);

    // The second chain repeats the first with a single-runnable runner that accepts only the
    // no-break form. The checker, counts and state are the ones made above.
    auto noBreakErrorHandler = std::make_shared<SinglePlacementRunnerNonBreakableOnlyErrorHandler>(placementsState, analytics);
    auto noBreakRunner =
        std::make_shared<SinglePlacementRunnerNonBreakableOnly>(categoryRegistry, mediatorRepository, noBreakErrorHandler);
    auto nonBreakableUnskippables =
        std::make_shared<NonBreakablePlacementRunnerForUnskippables>(registryWithCategories, placementsState, noBreakRunner);
    auto nonBreakableSkippables = std::make_shared<NonBreakablePlacementRunnerForSkippables>(
        registryWithCategories, placementsState, noBreakRunner, skippableChecker);
    auto nonBreakableRunner =
        std::make_shared<NonBreakablePlacementRunner>(viewShownCount, nonBreakableUnskippables, nonBreakableSkippables);

    // Given to the runner as the reader and to the system as the blocker registry, so a blocker
    // added through the system is what the runner's check sees.
    auto enabledState = std::make_shared<PlacementsEnabledState>();
    auto runner = std::make_shared<PlacementRunner>(limitsWithOverrides, breakableRunner, nonBreakableRunner, placementsState,
                                                    enabledState);
    // The system holds just three objects directly. The rest stay alive through the shared
    // pointers that these hold in turn.
    auto system = std::make_shared<PlacementSystem>();
    system->placementRunner = runner;
    system->placementRunnableRegistry = registryWithCategories;
    system->placementBlockerRegistry = enabledState;
    return system;
}

void PlacementSystemBuilder::Describe(core::reflection::Registry& registry) {
    registry.Class<PlacementSystem>()
        .Implements<VantrelModules::Foundation::ISystem>()
        .Field("placementRunner", &PlacementSystem::placementRunner)
        .Field("placementRunnableRegistry", &PlacementSystem::placementRunnableRegistry)
        .Field("placementBlockerRegistry", &PlacementSystem::placementBlockerRegistry);
    // The types listed must match the constructor's parameters in number and order.
    VantrelModules::Foundation::RegisterSystemBuilder<PlacementSystemBuilder>(registry)
        .Constructor<std::shared_ptr<VantrelModules::PuzzleGames::Configuration::IConfigurationManager>,
                     std::shared_ptr<OmbrelUI::IUIViewManager>, std::shared_ptr<IViewPresentation>,
                     std::shared_ptr<VantrelModules::Analytics::IAnalytics>>();
}

// The single entry point for the module's reflection data, including the map popup types, which
// are described elsewhere.
void RegisterPlacementsTypes(core::reflection::Registry& registry) {
    PlacementsConfig::Describe(registry);
    registry.Interface<IPlacementRunner>("Placements.IPlacementRunner");
    registry.Interface<IPlacementRunnableRegistry>("Placements.IPlacementRunnableRegistry");
    registry.Interface<IPlacementBlockerRegistry>("Placements.IPlacementBlockerRegistry");
    PlacementSystemBuilder::Describe(registry);
    RegisterMapPopupTypes(registry);
}

}  // namespace placements
