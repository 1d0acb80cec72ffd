// The game's reward flow of the event: every payout is handed out as a bronze gift by the game's
// reward flows, which grant the items themselves; the callback is raised once the gift is gone.
#pragma once

#include <memory>

#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardController.h"

namespace VantrelModules::SagaCore {
class IGiftPresenter;
}

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

class SlidesAndLaddersRewardFlow final : public IRewardFlow {
public:
    static constexpr const char* kTitle = "Slides N' Ladders";
    static constexpr const char* kText = "Protect your heart, acknowledge what it's feline!";
    static constexpr const char* kGiftTier = "BRONZE";

    // std::invalid_argument without the gifts.
    explicit SlidesAndLaddersRewardFlow(std::shared_ptr<SagaCore::IGiftPresenter> gifts);

    // The inventory is not used: the gift grants. An empty list still shows nothing and pays
    // nothing, but the callback is raised so the caller's input comes back.
    Fibers::Coroutine Run(std::vector<ItemAmount> rewards, std::string analyticsId, SlidesAndLaddersRewardController& controller,
                          std::shared_ptr<MapEvents::IEventInventory> inventory, std::function<void()> onViewDidAppear) override;

private:
    static Fibers::Coroutine Present(std::shared_ptr<SagaCore::IGiftPresenter> gifts, std::vector<ItemAmount> rewards, std::string analyticsId,
                                     std::function<void()> onViewDidAppear);

    std::shared_ptr<SagaCore::IGiftPresenter> gifts_;
};

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
