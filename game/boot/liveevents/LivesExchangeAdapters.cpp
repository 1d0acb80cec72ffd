/*
 * Prepares the services of the lives exchange and hands them to a new system composer. Only gaps
 * are filled: a display helper or tournament port that the caller already set is kept.
 */
#include "game/boot/liveevents/LivesExchangeAdapters.h"

#include "game/inventory/core/InventoryDisplayHelper.h"
#include "game/sidefeatures/livesexchange/hooks/LivesExchangeHooks.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeViews.h"
#include "game/tournaments/ranked/model/ITournament.h"

namespace Fablewick::Economy {

namespace LE = VantrelModules::LivesExchange;

int LivesExchangeTournament::LifeRegenerationMaxCount() const { return tournament_ ? tournament_->LifeRegenerationMaxCount() : 0; }

void RegisterLivesExchangeComponents(engine::ComponentRegistry& registry) {
    LE::RegisterLivesExchangeViewComponents(registry);
    LE::RegisterLivesExchangeHookComponents(registry);
}

std::shared_ptr<LE::LivesExchangeSystemComposer> BuildLivesExchange(LE::LivesExchangeSystemServices services,
                                                                     std::shared_ptr<VantrelModules::Tournament::ITournament> tournament) {
    // Without an inventory the helper stays null.
    if (!services.displayHelper && services.inventory)
        services.displayHelper = std::make_shared<VantrelModules::Inventory::InventoryDisplayHelper>(services.inventory);
    // The `tournament` argument counts only when the services carry no port. A null tournament is
    // still wrapped, and the port then reports a maximum of 0, so the composer receives a port
    // either way.
    if (!services.tournament) services.tournament = std::make_shared<LivesExchangeTournament>(std::move(tournament));
    return std::make_shared<LE::LivesExchangeSystemComposer>(std::move(services));
}

}  // namespace Fablewick::Economy
