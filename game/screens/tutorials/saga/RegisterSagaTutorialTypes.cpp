/*
 * Describes the paintbrush and beehive conditions to the type registry, each of them together with
 * its condition id attribute.
 */
#include "game/screens/tutorials/saga/RegisterSagaTutorialTypes.h"

#include "game/screens/tutorials/saga/SagaTutorialConditions.h"

namespace VantrelModules::ViewTutorials {

void RegisterSagaTutorialTypes(core::reflection::Registry& registry) {
    PaintbrushTutorialCondition::Describe(registry);
    BeehiveTutorialCondition::Describe(registry);
}

}  // namespace VantrelModules::ViewTutorials
