/*
 * Assembles the games club: a manager, and a gift popup created over that manager, a provider and
 * the map popups. The provider joins the inventory, wrapped as grants, to the on-screen gift view.
 * Manager and popup each go into the manager repository under their reflected type, the manager
 * before the popup is created, and the caller gets shared ownership of both.
 */
#include "game/boot/liveevents/GamesClubAdapters.h"

#include <stdexcept>

#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/ClassBuilder.h"
#include "core/reflection/Registry.h"
#include "game/boot/economy/InventoryAdapters.h"
#include "game/map/features/gamesclub/QuenbyGamesClub.h"
#include "game/map/features/gamesclub/QuenbyGiftRewardView.h"

namespace Fablewick::Economy {

namespace Club = VantrelModules::QuenbyGamesClub;
using VantrelModules::Foundation::ManagerRepository;

GamesClubBuild BuildGamesClub(std::shared_ptr<economy::IInventoryManager> inventory, placements::IMapPopupManager& popups) {
    if (!inventory) throw std::invalid_argument("the games club needs the inventory");
    GamesClubBuild built;
    built.manager = std::make_shared<Club::QuenbyGamesClubManager>();
    ManagerRepository::Register(built.manager, core::reflection::TypeOf<Club::QuenbyGamesClubManager>());
    // `inventory` is moved from here, so the null check has to stay above this line; afterwards
    // the parameter is empty.
    auto provider = std::make_shared<Club::QuenbyClubProvider>(std::make_shared<InventoryGrants>(std::move(inventory)),
                                                               std::make_shared<Club::GiftViewOnScreen>());
    // The manager is passed by copy because `built` still has to return it; the provider has no
    // other use here and is handed over.
    built.popup = Club::QuenbyGiftPopupManager::Create(built.manager, std::move(provider), popups);
    ManagerRepository::Register(built.popup, core::reflection::TypeOf<Club::QuenbyGiftPopupManager>());
    return built;
}

void RegisterGamesClubTypes(core::reflection::Registry& registry) {
    registry.Class<Club::QuenbyGamesClubManager>();
    registry.Class<Club::QuenbyGiftPopupManager>();
}

void RegisterGamesClubViewComponents(engine::ComponentRegistry& registry) { Club::RegisterGamesClubComponents(registry); }

}  // namespace Fablewick::Economy
