// The star tournament in the game: built by hand right after the ranked tournament, with the game's
// end-notification text, a dialog provider of its own and the run's placeholder portraits; the
// objects it makes live through their registrations, kept by the boot's run-long holder.
#pragma once

#include <memory>

#include "game/tournaments/star/StarTournamentSystemBuilder.h"

namespace core::reflection {
class Registry;
}
namespace engine {
class ComponentRegistry;
}

namespace Fablewick::Economy {

struct StarTournamentBuild {
    std::shared_ptr<VantrelModules::StarTournament::StarTournamentSystemBuilder> builder;
    std::shared_ptr<VantrelModules::StarTournament::StarTournamentSystem> system;
};

// Fills the notification provider, the dialog provider and the portraits when the caller left them
// out, gives the views the boot's player pictures, builds the module and hands back the builder and the system for the caller to keep.
StarTournamentBuild BuildStarTournament(VantrelModules::StarTournament::StarTournamentServices services);

// The star tournament's views, rows, side map button and the game's extensions, for their templates.
void RegisterStarTournamentComponents(engine::ComponentRegistry& registry);

}  // namespace Fablewick::Economy
