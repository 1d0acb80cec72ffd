// The star tournament's presents through the run's reward flows manager, as a visual transaction:
// the items are in the inventory already and are only shown.
#pragma once

#include "game/tournaments/star/views/StarTournamentViewPorts.h"

namespace VantrelModules::StarTournament {

// Without a manager for the run the present ends at once, shown to nobody.
class RewardFlowsPresents final : public IStarTournamentPresents {
public:
    Fibers::Coroutine ShowGranted(Present present) override;
};

}  // namespace VantrelModules::StarTournament
