/*
 * Tells the reflection registry how the ad mediation's section maps to JSON, and leaves the
 * tournament's section to its own describing function. The ad section holds an interstitial and a
 * rewarded-video object, and the latter holds a list of ad units, so these nested classes are
 * described here beside it.
 */
#include "game/boot/glue/GlueSections.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/boot/glue/api/ModuleProviderInterfaces.h"
#include "runtime/config/configuration/ConfigProviderAttribute.h"
#include "runtime/json/JsonAttributes.h"

namespace Fablewick {

void DescribeGlueSections(core::reflection::Registry& registry) {
    // The keys must match the configuration's text: AdGroupContext goes by "context", not by its
    // own name.
    registry.Class<AdUnitSettings>()
        .Constructor<>()
        .Property("AdGroupContext", &AdUnitSettings::AdGroupContext, JsonSerializable("context"))
        .Property("AdUnit", &AdUnitSettings::AdUnit, JsonSerializable("adUnit"));
    registry.Class<RewardedVideoSettings>()
        .Constructor<>()
        .Property("Enabled", &RewardedVideoSettings::Enabled, JsonSerializable("enabled"))
        .Property("AdUnitConfig", &RewardedVideoSettings::AdUnitConfig, JsonSerializable("adUnitConfig"))
        .Property("Priority", &RewardedVideoSettings::Priority, JsonSerializable("priority"));
    // Here "adUnit" is a single name, while the rewarded videos' "adUnitConfig" is a list of
    // context and ad unit pairs.
    registry.Class<InterstitialSettings>()
        .Constructor<>()
        .Property("Enabled", &InterstitialSettings::Enabled, JsonSerializable("enabled"))
        .Property("AdUnit", &InterstitialSettings::AdUnit, JsonSerializable("adUnit"))
        .Property("Priority", &InterstitialSettings::Priority, JsonSerializable("priority"));
    Vantrel::RegisterConfigSection<IronsourceConfig>(registry, "IronsourceConfig")
        .Property("InterstitialConfig", &IronsourceConfig::InterstitialConfig, JsonSerializable("interstitialConfig"))
        .Property("RewardedVideoConfig", &IronsourceConfig::RewardedVideoConfig, JsonSerializable("rewardedVideoConfig"));
    VantrelModules::Tournament::DescribeTournamentConfig(registry);
}

}  // namespace Fablewick
