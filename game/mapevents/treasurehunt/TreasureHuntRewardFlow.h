// The game's reward flow of the hunt: the chest is handed out as a bronze gift by the game's
// reward flows, which grant the items in one inventory transaction tagged with the hunt's tag.
#pragma once

#include <memory>

#include "game/mapevents/treasurehunt/TreasureHuntPorts.h"

namespace VantrelModules::SagaCore {
class IGiftPresenter;
}

namespace VantrelModules::PuzzleGames::TreasureHunt {

class TreasureHuntRewardFlow final : public IRewardFlow {
public:
    static constexpr const char* kTitle = "Treasure Hunt";
    static constexpr const char* kText = "Hard work pays off in the fur-ture!";
    static constexpr const char* kGiftTier = "BRONZE";

    // std::invalid_argument without the gifts.
    explicit TreasureHuntRewardFlow(std::shared_ptr<SagaCore::IGiftPresenter> gifts);
    // An empty chest shows and pays nothing.
    Fibers::Coroutine Run(std::vector<game::ItemAmount> rewards) override;

private:
    static Fibers::Coroutine Present(std::shared_ptr<SagaCore::IGiftPresenter> gifts, std::vector<game::ItemAmount> rewards);
    std::shared_ptr<SagaCore::IGiftPresenter> gifts_;
};

}  // namespace VantrelModules::PuzzleGames::TreasureHunt
