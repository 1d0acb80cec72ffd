/*
 * Wires the scheduled booster system together from the services it is given, and registers its
 * types for reflection. The factory and the collection are made first because the handler needs
 * both; the finished system then holds the handler and that same collection, so boosters added by
 * the handler are the ones the controls see.
 */
#include "game/inventory/scheduled/ScheduledBoosterSystem.h"

#include <stdexcept>

#include "core/reflection/Registry.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/analytics/events/EventClass.h"

namespace VantrelModules::ScheduledBoosters {

std::shared_ptr<ScheduledBoosterSystem> ScheduledBoosterSystemBuilder::Build(ScheduledBoosterServices services) {
    // The view provider is not checked and is passed on as it is; the configuration factory and
    // the user settings may also be missing.
    if (!services.featureManager || !services.analytics || !services.provider || !services.inventoryProvider)
        throw std::invalid_argument("The scheduled booster system needs the feature manager, the analytics and both providers");
    auto config = services.configurationGetterFactory ? services.configurationGetterFactory->GetConfiguration<ScheduledBoosterConfig>() : nullptr;
    // An empty set of definitions still counts as given; the asset is loaded only when the
    // optional holds nothing.
    ScheduledBoosterDefinitions definitions = services.definitions ? std::move(*services.definitions) : ScheduledBoosterDefinitions::FromSetupAsset();
    auto factory = std::make_shared<ScheduledBoosterFactory>(services.featureManager, std::move(definitions));
    auto boosters = std::make_shared<ScheduledBoosterCollection>(services.provider, services.inventoryProvider, services.analytics);
    // The handler gets a copy of the collection's pointer, as the next line moves the original
    // into the system.
    auto handler = std::make_shared<ScheduledBoosterHandler>(services.featureManager, std::move(config), boosters, factory, services.userSettings);
    return std::make_shared<ScheduledBoosterSystem>(std::move(handler), std::move(boosters), std::move(services.viewProvider));
}

void RegisterScheduledBoosterTypes(core::reflection::Registry& registry) {
    DescribeScheduledBoosterData(registry);
    auto event = registry.Class<LimitedBoosterUsedEvent>();
    event.Base<VantrelModules::Analytics::BasicEvent>().Attribute(LimitedBoosterUsedEvent::kEvent);
    VantrelModules::Analytics::DescribeEventParams(event, LimitedBoosterUsedEvent::ParamMembers());
    ScheduledBoosterHandler::Describe(registry);
    registry.Interface<IScheduledBoosterSystem>();
}

}  // namespace VantrelModules::ScheduledBoosters
