/*
 * Gathers the run's configuration, saved state, inventory and progression into the bonus drop's
 * manager, then hands that one manager to the map's side buttons and the level's turn modules.
 * Release undoes only the turn modules' part.
 */
#include "game/boot/liveevents/BonusDropAdapters.h"

#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/board/modules/TurnModuleContext.h"
#include "game/sidefeatures/bonusdrop/BonusDropManager.h"
#include "game/sidefeatures/bonusdrop/BonusDropMapButton.h"
#include "game/sidefeatures/bonusdrop/BonusDropViews.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/sync/settings/UserSettingsGetter.h"

#include "engine/scene/ComponentRegistry.h"

namespace Fablewick::Economy {

namespace BonusDrop = VantrelModules::BonusDrop;

void RegisterBonusDropTypes(core::reflection::Registry& registry) {
    BonusDrop::BonusDropConfig::Describe(registry);
    registry.Class<BonusDrop::BonusDropManager>();
}

void RegisterBonusDropComponents(engine::ComponentRegistry& registry) {
    BonusDrop::RegisterBonusDropComponents(registry);
    registry.Describe<BonusDrop::BonusDropMapButton>();
}

// Takes the parts by value and moves the inventory and progression out of them. Configuration and
// user settings are optional: without their factory, config or state keeps its default.
std::shared_ptr<BonusDrop::BonusDropManager> BuildBonusDrop(BonusDropParts parts, placements::IMapPopupManager& popups) {
    BonusDrop::BonusDropServices services;
    if (parts.configuration) services.config = parts.configuration->GetConfiguration<BonusDrop::BonusDropConfig>();
    if (parts.userSettings) services.state = parts.userSettings->GetUserSettings<BonusDrop::PersistableState>();
    services.inventory = std::move(parts.inventory);
    services.mainProgression = std::move(parts.mainProgression);
    services.views = std::make_shared<BonusDrop::BonusDropViewsOnScreen>();
    // The services are moved into the manager, so they must be complete by this line.
    auto manager = BonusDrop::BonusDropManager::Create(std::move(services), popups);
    if (parts.sideButtons) parts.sideButtons->Register(std::make_shared<BonusDrop::BonusDropMapButtonProvider>(manager));
    // The turn context is shared by the whole process, so this replaces the manager of an earlier
    // build.
    board::TurnModuleContext::Current().bonusDrop = manager;
    return manager;
}

// Clears the context's reference alone; the popup and side button registrations are not touched.
void ReleaseBonusDrop() { board::TurnModuleContext::Current().bonusDrop.reset(); }

}  // namespace Fablewick::Economy
