// How a ranked tournament's prize is presented once it is in the inventory: the contract the map
// flow runs, the module's default flow (the info view moving the avatar to the tier won) and the
// game's flow (the prize as a gift titled "Tournament").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "game/tournaments/ranked/data/TournamentConfig.h"
#include "game/tournaments/ranked/data/TournamentData.h"
#include "game/screens/rewards/presenter/RewardPresentation.h"
#include "services/economy/ports/IInventoryManager.h"

namespace rewards {
class IVisualInventory;
}

namespace VantrelModules::Tournament {

class ITournament;

class IRewardFlow {
public:
    virtual ~IRewardFlow() = default;
    // prizeTier: the band's index in the rank's prizes, -1 when not found. The flow's callers keep
    // the tournament alive while it runs.
    [[nodiscard]] virtual Fibers::Coroutine Run(TournamentPrizeConfig prizeGiven, std::shared_ptr<ITournament> tournament,
                                                TournamentRank tournamentEndRank, int prizeTier) = 0;
};

// The tournament info view as the default flow drives it.
// Port: filled by TournamentInfoView (game/tournaments/views/select/); stand-in:
// tests/game/tournaments/ranked/rewards/TournamentRewardFlowsTests.cpp (RecordingInfoView).
class ITournamentInfoView {
public:
    virtual ~ITournamentInfoView() = default;
    virtual void Initialize(std::shared_ptr<ITournament> tournament, TournamentRank rank) = 0;
    [[nodiscard]] virtual Fibers::Coroutine AnimateAvatar(int prizeTier) = 0;
    virtual void Close(int result) = 0;
};

// Shows the info view with no parameters; none when it cannot be shown.
class ITournamentInfoViewShower {
public:
    virtual ~ITournamentInfoViewShower() = default;
    virtual std::shared_ptr<ITournamentInfoView> ShowInfoView() = 0;
};

class TournamentDefaultRewardFlow final : public IRewardFlow {
public:
    explicit TournamentDefaultRewardFlow(std::shared_ptr<ITournamentInfoViewShower> views) : views_(std::move(views)) {}
    // Input stays off from the start until the info view has closed, and comes back once however
    // the flow ends.
    Fibers::Coroutine Run(TournamentPrizeConfig prizeGiven, std::shared_ptr<ITournament> tournament, TournamentRank tournamentEndRank,
                          int prizeTier) override;

private:
    std::shared_ptr<ITournamentInfoViewShower> views_;
};

// The gift presentation of items already in the inventory.
// Port: filled by SagaPrizeGift here; stand-in:
// tests/game/tournaments/ranked/rewards/TournamentRewardFlowsTests.cpp (RecordingGift).
class IPrizeGift {
public:
    virtual ~IPrizeGift() = default;
    [[nodiscard]] virtual Fibers::Coroutine GivePresent(std::vector<economy::ItemAmount> rewards, std::string title, std::string customText,
                                                        bool tapToOpen, rewards::GiftRewardTier tier, std::string analyticsTag) = 0;
};

// Over the run's saga reward flows: a visual transaction of the items (the inventory is not
// touched again). Nothing is shown without the flows manager.
class SagaPrizeGift final : public IPrizeGift {
public:
    explicit SagaPrizeGift(std::shared_ptr<rewards::IVisualInventory> visualInventory) : visualInventory_(std::move(visualInventory)) {}
    Fibers::Coroutine GivePresent(std::vector<economy::ItemAmount> rewards, std::string title, std::string customText, bool tapToOpen,
                                  rewards::GiftRewardTier tier, std::string analyticsTag) override;

private:
    std::shared_ptr<rewards::IVisualInventory> visualInventory_;
};

// The game's flow: the band's items as a gift naming the player's overall position.
class TournamentRewardFlow final : public IRewardFlow {
public:
    explicit TournamentRewardFlow(std::shared_ptr<IPrizeGift> gift) : gift_(std::move(gift)) {}
    Fibers::Coroutine Run(TournamentPrizeConfig prizeGiven, std::shared_ptr<ITournament> tournament, TournamentRank tournamentEndRank,
                          int prizeTier) override;

    // GOLD for Gold, SILVER for Silver, BRONZE for any other rank.
    static rewards::GiftRewardTier GiftTierFor(TournamentRank rank);

private:
    std::shared_ptr<IPrizeGift> gift_;
};

}  // namespace VantrelModules::Tournament
