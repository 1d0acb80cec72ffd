#include "game/boot/glue/GlueSections.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace Fablewick {

void DescribeGlueSections(core::reflection::Registry& registry) {
    registry.Class<RewardedVideoSettings>().Constructor<>().BUBBLES_JSON_PROPERTY(RewardedVideoSettings, Enabled);
    Vantrel::RegisterConfigSection<IronsourceConfig>(registry, "IronsourceConfig").BUBBLES_JSON_PROPERTY(IronsourceConfig, RewardedVideoConfig);
    VantrelModules::Tournament::DescribeTournamentConfig(registry);
}

}  // namespace Fablewick
