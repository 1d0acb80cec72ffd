/*
 * Composes the view tutorials module out of the view manager, user settings, analytics and
 * configuration. Build makes the parts from the bottom up, handing each one those made before it,
 * some as shared pointers and some as plain objects owned by the parts struct. ViewTutorialsSystem
 * then keeps that struct and copies five of its pointers into fields, which Describe offers by
 * name. Lifetimes rest on declaration order, both in the struct and in the system, so moving a
 * member changes the teardown.
 */
#include "game/screens/tutorials/ViewTutorialsSystem.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/screens/tutorials/TutorialAnalytics.h"
#include "game/screens/tutorials/TutorialElements.h"
#include "game/screens/tutorials/TutorialPersistence.h"
#include "game/screens/tutorials/TutorialStepContent.h"
#include "game/screens/tutorials/TutorialViewQuery.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/config/configuration/IConfigurationRepository.h"
#include "services/analytics/events/IAnalytics.h"
#include "services/sync/settings/IUserSettings.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "services/sync/settings/UserSettingsGetter.h"

#include <stdexcept>

namespace VantrelModules::ViewTutorials {

// Everything the module is made of. Declared in the order of composition, so that it goes in the
// reverse: the invoker and the tutorials' fiber before the step content they use, the view query last.
struct ViewTutorialsParts {
    // Kept for the blacklist checker's subscription, so it goes after the checker.
    std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository;
    // Handed on as a plain object, not as a shared pointer, so the overlay, the step content
    // controller, the can-run checker and the auto invoker get no share in its lifetime. Members
    // are destroyed in reverse order, so it must stay declared before those four.
    std::unique_ptr<TutorialViewQuery> viewQuery;
    std::shared_ptr<IAnalyticsReporter> reporter;
    std::unique_ptr<TutorialStepContentOverlay> overlay;
    std::unique_ptr<TutorialStepContentLoaderFactory> loaderFactory;
    std::shared_ptr<TutorialDataProviderRegistry> dataProviders;
    std::shared_ptr<TutorialStepContentController> stepContentController;
    std::shared_ptr<TutorialViewEventHandlerRegistry> viewEventHandlers;
    std::shared_ptr<TutorialDefinitionEventHandlerRegistry> definitionHandlers;
    std::shared_ptr<TutorialStepEventHandlerRegistry> stepHandlers;
    std::shared_ptr<TutorialEvents> events;
    std::shared_ptr<TutorialRunnerFactory> runnerFactory;
    // The same registry goes to the persistence, to the tutorials and to the system's field, so a
    // model added through the system lands in the object those two were given.
    std::shared_ptr<TutorialModelRegistry> modelRegistry;
    std::shared_ptr<TutorialPersistence> persistence;
    std::shared_ptr<TutorialRegistry> tutorialRegistry;
    std::shared_ptr<TutorialConditionRegistry> conditionRegistry;
    std::shared_ptr<TutorialBlacklistedChecker> blacklistChecker;
    std::shared_ptr<TutorialCanRunChecker> canRunChecker;
    std::shared_ptr<Tutorials> tutorials;
    // One object in two roles: the auto invoker receives it, and the system offers it to others as
    // the blocker registry.
    std::shared_ptr<TutorialsEnabledState> enabledState;
    std::unique_ptr<TutorialAutoInvoker> autoInvoker;
    std::unique_ptr<TutorialElementHighlightLifecycleHandler> highlightHandler;

    ~ViewTutorialsParts() {
        // A running tutorial ends before the checks and the step content it uses.
        highlightHandler.reset();
        // The invoker was given a share in the tutorials, so it is dropped before them. The reset
        // after it ends the tutorials only if nobody else still holds them; the system's own field
        // is gone by then, because the system declares its parts before its fields.
        autoInvoker.reset();
        tutorials.reset();
    }
};

// The other initialisers read the member, which is set first because the class declares it first.
// The parameter has a different name for a reason: if it were also called parts it would hide the
// member, and the lines below would dereference a pointer already moved from. It must not be null.
ViewTutorialsSystem::ViewTutorialsSystem(std::shared_ptr<ViewTutorialsParts> madeParts)
    : parts(std::move(madeParts)),
      conditionRegistry(parts->conditionRegistry),
      modelRegistry(parts->modelRegistry),
      tutorials(parts->tutorials),
      persistence(parts->persistence),
      blockerRegistry(parts->enabledState) {}
ViewTutorialsSystem::~ViewTutorialsSystem() = default;

// Only stores the services. A null one is accepted here and reported by Build.
ViewTutorialsSystemBuilder::ViewTutorialsSystemBuilder(std::shared_ptr<OmbrelUI::IUIViewManager> viewManager,
                                                       std::shared_ptr<Vantrel::IUserSettings> userSettings,
                                                       std::shared_ptr<Analytics::IAnalytics> analytics,
                                                       std::shared_ptr<Configuration::IConfigurationGetterFactory> configurationGetterFactory,
                                                       std::shared_ptr<Configuration::IConfigurationRepository> configurationRepository)
    : viewManager(std::move(viewManager)),
      userSettings(std::move(userSettings)),
      analytics(std::move(analytics)),
      configurationGetterFactory(std::move(configurationGetterFactory)),
      configurationRepository(std::move(configurationRepository)) {}

// The services are copied, not moved, into the parts, so the builder keeps them and every call
// composes a new, separate module. The check comes first, so a missing service throws before
// anything is made.
std::shared_ptr<Foundation::ISystem> ViewTutorialsSystemBuilder::Build() {
    if (!viewManager || !userSettings || !analytics || !configurationGetterFactory || !configurationRepository)
        throw std::invalid_argument("ViewTutorialsSystemBuilder needs the view manager, user settings, analytics and configuration");
    // Read once, so that the data provider, view event handler, model and condition registries all
    // work with the same type registry.
    core::reflection::Registry& types = core::reflection::Registry::Current();
    auto parts = std::make_shared<ViewTutorialsParts>();
    ViewTutorialsParts& p = *parts;
    p.configurationRepository = configurationRepository;

    p.viewQuery = std::make_unique<TutorialViewQuery>(viewManager);
    p.reporter = std::make_shared<TutorialAnalyticsReporter>(analytics);
    p.overlay = std::make_unique<TutorialStepContentOverlay>(*p.viewQuery);
    p.loaderFactory = std::make_unique<TutorialStepContentLoaderFactory>(*p.overlay);
    p.dataProviders = std::make_shared<TutorialDataProviderRegistry>(types);
    p.stepContentController = std::make_shared<TutorialStepContentController>(*p.viewQuery, *p.loaderFactory, *p.dataProviders);

    p.viewEventHandlers = std::make_shared<TutorialViewEventHandlerRegistry>(types);
    p.definitionHandlers = std::make_shared<TutorialDefinitionEventHandlerRegistry>();
    p.definitionHandlers->AddEventHandler(std::make_shared<TutorialDefinitionAnalytics>(p.reporter));
    // Gets the very registry that the tutorials receive further down, so both work on one set of
    // view event handlers.
    p.definitionHandlers->AddEventHandler(std::make_shared<TutorialViewEvents>(p.viewEventHandlers, viewManager));
    p.stepHandlers = std::make_shared<TutorialStepEventHandlerRegistry>();
    p.stepHandlers->AddEventHandler(std::make_shared<TutorialStepAnalytics>(p.reporter));

    p.events = std::make_shared<TutorialEvents>(p.definitionHandlers, p.stepHandlers);
    p.runnerFactory = std::make_shared<TutorialRunnerFactory>(p.stepContentController, p.events);

    p.modelRegistry = std::make_shared<TutorialModelRegistry>(types);
    // Added before the registry is passed to anything else, so the default model is present by the
    // time the persistence and the tutorials receive it.
    p.modelRegistry->AddModel(std::make_shared<DefaultTutorialModel>());

    auto settingsGetter = std::make_shared<Vantrel::UserSettingsGetter<TutorialPersistableState>>(userSettings);
    // Shared by the persistence and the tutorial registry, which must get the same instance. It is
    // no member of the parts, so only the shared pointers passed on here can keep it alive after
    // Build.
    auto database = std::make_shared<TutorialDatabase>();
    p.persistence = std::make_shared<TutorialPersistence>(settingsGetter, userSettings, database, p.modelRegistry);

    p.tutorialRegistry = std::make_shared<TutorialRegistry>(p.persistence, database);

    p.conditionRegistry = std::make_shared<TutorialConditionRegistry>(types);
    // Goes in while the registry is still private to this function, and so ahead of any condition
    // that another builder adds through the system.
    p.conditionRegistry->AddCondition(std::make_shared<TutorialDisableCondition>());

    // The repository is passed as a plain object; the pointer stored in the parts at the start of
    // Build is what keeps it alive for the checker.
    p.blacklistChecker = std::make_shared<TutorialBlacklistedChecker>(
        configurationGetterFactory->GetConfiguration<ViewTutorialsConfiguration>(), *configurationRepository);

    p.canRunChecker = std::make_shared<TutorialCanRunChecker>(p.conditionRegistry, p.persistence, *p.viewQuery, p.blacklistChecker);

    // The fiber is handed over as a unique pointer and no other part has access to it, so its
    // lifetime is in the hands of the tutorials.
    p.tutorials = std::make_shared<ViewTutorials::Tutorials>(std::make_unique<Fibers::Fiber>(Fibers::FiberBucket::Update), p.persistence,
                                                             p.runnerFactory, p.canRunChecker, p.modelRegistry, p.viewEventHandlers,
                                                             p.dataProviders);

    p.enabledState = std::make_shared<TutorialsEnabledState>();

    p.autoInvoker = std::make_unique<TutorialAutoInvoker>(p.tutorials, p.tutorialRegistry, *p.viewQuery, p.enabledState);

    p.highlightHandler = std::make_unique<TutorialElementHighlightLifecycleHandler>(*p.overlay);

    // Moving the pointer leaves the struct and the objects it owns where they are, so the
    // references handed out above stay valid.
    return std::make_shared<ViewTutorialsSystem>(std::move(parts));
}

void ViewTutorialsSystemBuilder::Describe(core::reflection::Registry& registry) {
    // These five interfaces are, one for one, the types of the five fields described on the system
    // below.
    registry.Interface<ITutorialConditionRegistry>("VantrelModules.ViewTutorials.ITutorialConditionRegistry");
    registry.Interface<ITutorialModelRegistry>("VantrelModules.ViewTutorials.ITutorialModelRegistry");
    registry.Interface<ITutorials>("VantrelModules.ViewTutorials.ITutorials");
    registry.Interface<ITutorialPersistence>("VantrelModules.ViewTutorials.ITutorialPersistence");
    registry.Interface<ITutorialBlockerRegistry>("VantrelModules.ViewTutorials.ITutorialBlockerRegistry");
    registry.Class<ViewTutorialsSystem>()
        .Implements<Foundation::ISystem>()
        .Field("conditionRegistry", &ViewTutorialsSystem::conditionRegistry)
        .Field("modelRegistry", &ViewTutorialsSystem::modelRegistry)
        .Field("tutorials", &ViewTutorialsSystem::tutorials)
        .Field("persistence", &ViewTutorialsSystem::persistence)
        .Field("blockerRegistry", &ViewTutorialsSystem::blockerRegistry);
    // Repeats the parameter types of the builder's constructor in the same order, so a change to
    // that signature has to be made here too.
    Foundation::RegisterSystemBuilder<ViewTutorialsSystemBuilder>(registry)
        .Constructor<std::shared_ptr<OmbrelUI::IUIViewManager>, std::shared_ptr<Vantrel::IUserSettings>, std::shared_ptr<Analytics::IAnalytics>,
                     std::shared_ptr<Configuration::IConfigurationGetterFactory>, std::shared_ptr<Configuration::IConfigurationRepository>>();
}

}  // namespace VantrelModules::ViewTutorials
