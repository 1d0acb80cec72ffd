// The game's two reward presentations for the lives exchange, over the run's reward flows manager.
#pragma once

#include "game/sidefeatures/livesexchange/flows/LivesExchangeControllers.h"

namespace Lindqvale::LivesExchangeClient {

// A send-lives reward already in the inventory, shown as a bronze present that opens without a tap.
class LivesExchangeRewardFlow final : public VantrelModules::LivesExchange::ILivesExchangeRewardFlow {
public:
    Fibers::Coroutine Run(std::vector<game::ItemAmount> items) override;
};

// Grants one claimed inbox item and flies it from the entry into the visual inventory, then waits a second.
class LivesExchangeQuickRewardFlow final : public VantrelModules::LivesExchange::ILivesExchangeQuickRewardFlow {
public:
    Fibers::Coroutine Run(game::ItemAmount itemAndAmount, engine::Vector3 worldPosition) override;
};

}  // namespace Lindqvale::LivesExchangeClient
