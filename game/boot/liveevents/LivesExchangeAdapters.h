// The lives exchange in the composed game: its components, and the composer built over the run's
// services with the tournament's lives maximum and the inventory's display helper.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/sidefeatures/livesexchange/flows/LivesExchangeFlows.h"
#include "game/sidefeatures/livesexchange/hooks/LivesExchangeSystemComposer.h"

namespace engine {
class ComponentRegistry;
}
namespace VantrelModules::Tournament {
class ITournament;
}

namespace Fablewick::Economy {

// The ranked tournament's lives maximum; without a tournament, none.
class LivesExchangeTournament final : public VantrelModules::LivesExchange::ILivesExchangeTournament {
public:
    explicit LivesExchangeTournament(std::shared_ptr<VantrelModules::Tournament::ITournament> tournament) : tournament_(std::move(tournament)) {}
    int LifeRegenerationMaxCount() const override;

private:
    std::shared_ptr<VantrelModules::Tournament::ITournament> tournament_;
};

void RegisterLivesExchangeComponents(engine::ComponentRegistry& registry);

// `services` without a display helper gets one over the inventory; the tournament goes behind the port.
std::shared_ptr<VantrelModules::LivesExchange::LivesExchangeSystemComposer> BuildLivesExchange(
    VantrelModules::LivesExchange::LivesExchangeSystemServices services, std::shared_ptr<VantrelModules::Tournament::ITournament> tournament);

}  // namespace Fablewick::Economy
