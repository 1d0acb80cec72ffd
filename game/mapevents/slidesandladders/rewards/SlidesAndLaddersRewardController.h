// What the event pays and when: a treasure level's chest once, one item collected on every slide
// (paid with the final chest), one item from a reward slot of the wheel, and the final chest. The
// controller records each claim and hands the payout to the reward flow, which grants and shows it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "game/mapevents/base/EventInventory.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersModel.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

class SlidesAndLaddersRewardController;

// Grants `rewards` (through `inventory` or otherwise), presents them, calls `onViewDidAppear` when
// given once the presentation is up, and ends when the player dismissed it.
// Port: filled by SlidesAndLaddersRewardFlow.h (the game's gifts, composed by the boot) and
// views/SlidesAndLaddersDefaultRewardFlow.h (the module's own view); stand-in:
// tests/game/mapevents/slidesandladders/SlidesAndLaddersFakes.h (RecordingRewardFlow).
class IRewardFlow {
public:
    virtual ~IRewardFlow() = default;
    virtual Fibers::Coroutine Run(std::vector<ItemAmount> rewards, std::string analyticsId, SlidesAndLaddersRewardController& controller,
                                  std::shared_ptr<MapEvents::IEventInventory> inventory, std::function<void()> onViewDidAppear) = 0;
};

// Carries a slide's reward from the slide to the final chest and ends when its view closed.
// Port: filled by map/SlidesAndLaddersSlideRewardsOnMap.h (over the shown event map, composed by
// the boot) and views/SlidesAndLaddersDefaultRewardFlow.h (SlidesAndLaddersSlideRewardsOnScreen,
// without a map); none: nothing is shown.
class ISlideRewardPresenter {
public:
    virtual ~ISlideRewardPresenter() = default;
    virtual Fibers::Coroutine ShowSlideRewardsView(std::vector<ItemAmount> rewards, int preSlideIndex, int currentLevelIndex, int lastLevelIndex) = 0;
};

inline constexpr const char* kWheelRewardId = "snlWheelReward";
inline constexpr const char* kChestRewardIdPrefix = "snlChestReward";
inline constexpr const char* kFinalChestRewardId = "snlFinalChestReward";

struct SlidesAndLaddersRewardServices {
    std::shared_ptr<ISlidesAndLaddersRewards> featureRewards;
    std::shared_ptr<MapEvents::IEventInventory> inventory;
    std::shared_ptr<IDataProvider<SlidesAndLaddersConfig>> config;
    std::shared_ptr<IRewardFlow> rewardFlow;
    std::shared_ptr<ISlideRewardPresenter> slideRewards;  // optional
    std::shared_ptr<Random::IRandom> random;               // none: the engine's
    ClientErrorReporter reportClientError = LogClientErrors();
    // Where the wheel reward's presentation runs; tests step it by hand.
    Fibers::FiberBucket wheelRewardBucket = Fibers::FiberBucket::Update;
};

// Lifetime: the map flow owns the controller; it outlives every routine it returns.
class SlidesAndLaddersRewardController {
public:
    // std::invalid_argument naming the first missing service.
    explicit SlidesAndLaddersRewardController(SlidesAndLaddersRewardServices services);

    // The level's chest when it has one not yet paid; else ends at once.
    Fibers::Coroutine CheckForLevelRewards(int levelIndex);
    // `rewardsAmount` draws of "LevelRewards", claimed before they are shown; nothing for a claimed chest.
    Fibers::Coroutine AddLevelRewardsToInventory(int rewardsAmount, int levelIndex);
    // One "SlidesRewards" draw collected for the final chest (amounts below 1 dropped), then shown.
    Fibers::Coroutine AddSlideRewardsToFeatureRewards(int preSlideIndex, int currentLevelIndex, int lastLevelIndex);
    // One of the slot's item; the presentation runs on the controller's own fiber and the call
    // returns at once.
    void AddWheelRewardToInventory(const WheelSlot& slot);
    Fibers::Coroutine AddFeatureRewardsToInventory(std::function<void()> onViewDidAppear);
    // `amount` independent draws; none from an empty pool (a client error names it).
    std::vector<ItemAmount> GetRandomLevelRewards(int amount);

    Fibers::Fiber& DiceRewardViewFiber() { return diceRewardViewFiber_; }
    // A level chest was paid: (rewards, chest rank). The analytics of the game session listen.
    engine::EventView<std::vector<ItemAmount>, int> OnChestRewardsReceived() { return onChestRewardsReceived_; }

private:
    SlidesAndLaddersRewardServices services_;
    Fibers::Fiber diceRewardViewFiber_;
    engine::Event<std::vector<ItemAmount>, int> onChestRewardsReceived_;
};

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
