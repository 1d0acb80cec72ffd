/*
 * Enters the glue's types in the type registry and its settings in the settings registry, through
 * two separate functions. A few classes and interfaces are entered directly; the rest is left to
 * the Describe and Register functions of the parts that own them.
 */
#include "game/boot/glue/RegisterBootGlueTypes.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/boot/glue/CameraFade.h"
#include "game/boot/glue/GluePorts.h"
#include "game/boot/glue/GlueSections.h"
#include "game/boot/glue/MainLevelsAdaptorSystemBuilder.h"
#include "game/boot/glue/ModuleProviders.h"
#include "game/boot/glue/PlayerDefaults.h"
#include "game/boot/glue/ProgressionProviders.h"
#include "game/boot/glue/PuzzleGameImplementation.h"
#include "runtime/json/JsonAttributes.h"
#include "services/sync/settings/SettingsRegistry.h"

namespace Fablewick {

void RegisterBootGlueTypes(core::reflection::Registry& registry) {
    MainLevelsAdaptorSystemBuilder::Describe(registry);
    registry.Class<CameraFade>().Implements<VantrelModules::Brindle::ICameraFade>().Constructor<>();
    // Entered without a constructor: the real one is private and open only to its friend
    // PuzzleGame.
    registry.Class<PuzzleGameImplementation>();
    // The class has two player-state interfaces, and the entry names only the gates' one.
    registry.Class<PuzzleGameImplementation::PlayerStateProvider>().Implements<VantrelModules::PuzzleGame::Gates::IPlayerState>().Constructor<>();
    registry.Interface<IVipManager>();
    registry.Interface<ICloudSynchronizationHandler>();
    DescribeGlueSections(registry);
    DescribeModuleProviders(registry);
    DescribeProgressionProviders(registry);
    DescribePlayerDefaults(registry);
}

void RegisterBootGlueSettings(Vantrel::SettingsRegistry& settings) {
    RegisterPlayerDefaultsSettings(settings);
}

}  // namespace Fablewick
