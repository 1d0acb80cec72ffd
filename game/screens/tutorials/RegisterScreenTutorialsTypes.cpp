/*
 * Passes one registry to the Describe function of each listed tutorial type, from saved state,
 * model and conditions to events, configuration and system builders, so a single call describes
 * them together.
 */
#include "game/screens/tutorials/RegisterScreenTutorialsTypes.h"

#include "game/screens/tutorials/SagaTutorials.h"
#include "game/screens/tutorials/TutorialAnalytics.h"
#include "game/screens/tutorials/TutorialPersistence.h"
#include "game/screens/tutorials/TutorialRegistries.h"
#include "game/screens/tutorials/ViewTutorialsConfiguration.h"
#include "game/screens/tutorials/ViewTutorialsSystem.h"

namespace VantrelModules::ViewTutorials {

// Nothing here finds types by itself: a new type that should be described through this call needs
// its own line.
void RegisterScreenTutorialsTypes(core::reflection::Registry& registry) {
    TutorialPersistableState::Describe(registry);
    DefaultTutorialModel::Describe(registry);
    TutorialDisableCondition::Describe(registry);
    PlayButtonTutorialCondition::Describe(registry);
    TutorialStartedEvent::Describe(registry);
    TutorialEndedEvent::Describe(registry);
    TutorialStepEvent::Describe(registry);
    ViewTutorialsConfiguration::Describe(registry);
    ViewTutorialsSystemBuilder::Describe(registry);
    TutorialForSagaSystemBuilder::Describe(registry);
}

}  // namespace VantrelModules::ViewTutorials
