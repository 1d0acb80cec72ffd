/*
 * Hands the type registry to the Describe function of the dummy fade handler and then of the three
 * single-instance builders, so each class keeps its own entries beside its code.
 */
#include "game/boot/glue/RegisterBootGlueModuleTypes.h"

#include "game/boot/glue/DummyFadeToBlackFeatureHandler.h"
#include "game/boot/glue/SingleInstanceSystemBuilders.h"

namespace Fablewick {

void RegisterBootGlueModuleTypes(core::reflection::Registry& registry) {
    DummyFadeToBlackFeatureHandler::Describe(registry);
    VantrelModules::MapStreaming::MapStreamingSystemBuilder::Describe(registry);
    VantrelModules::EffectPoolModule::EffectPoolSystemBuilder::Describe(registry);
    VantrelModules::GameEvents::GameEventsSystemBuilder::Describe(registry);
}

}  // namespace Fablewick
