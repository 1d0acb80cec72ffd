// What the game's level start view asks of the services around it: the boosters and their
// metadata, unlimited time, the scheduled boosters, the hot streak, the slides-and-ladders map,
// the player's hard stars, the analytics context and the two dialogs it opens. The composition
// registers one LevelStartViewServices in the manager repository; the view reads it when it is
// initialised. A missing service reads as "nothing": no booster owned or unlocked, no unlimited
// time, no scheduled booster, no hot streak, no hard stars.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "game/levels/LevelProxy.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VantrelModules::PuzzleCore::LevelPlaying {

// A booster's inventory metadata, as the start view reads it.
struct StartBoosterMetaData {
    std::string Id;
    // The main level index at which the booster unlocks.
    int unlockAtLevelIndex = -1;
    std::string PreGameShopItemIdentifier;
    std::string iconSpriteName;
};

// Port: filled by game/inventory/boosters/BoostersForSagaSystemBuilder.h (StartViewBoosters); stand-in:
// tests/game/flow/start/StartViewFakes.h (FakeStartBoosters).
class IStartViewBoosters {
public:
    virtual ~IStartViewBoosters() = default;
    // Unlocked at the farthest unlocked main level.
    virtual bool IsBoosterUnlocked(const std::string& id) const = 0;
    // The booster unlocks at exactly this main level index.
    virtual bool IsBoosterUnlockedAtLevelIndex(const std::string& id, int levelIndex) const = 0;
    virtual int GetNumberOfBoosters(const std::string& id) const = 0;
    // None for an item without booster metadata.
    virtual std::optional<StartBoosterMetaData> GetBoosterMetaData(const std::string& id) const = 0;
};

// Port: filled by game/boot/economy/LivesAdapters.h (UnlimitedBoosterTime, set by the boot); stand-in:
// tests/game/flow/start/StartViewFakes.h (FakeStartBoosters).
class IUnlimitedBoosterTime {
public:
    virtual ~IUnlimitedBoosterTime() = default;
    // An unlimited period of the item is running.
    virtual bool HasUnlimitedTime(const std::string& id) const = 0;
};

enum class ScheduledBoosterLocation : int { PreGame = 0 };

// Port: filled by game/boot/economy/ScheduledBoosterAdapters.h (StartViewScheduledBoosters, over the
// scheduled booster system); stand-in: tests/game/flow/start/StartViewFakes.h (FakeStartBoosters).
class IScheduledBoosters {
public:
    virtual ~IScheduledBoosters() = default;
    // A limited-availability booster is offered at the location for the level.
    virtual bool HasBoosterForLocation(ScheduledBoosterLocation location, const levels::LevelProxy& level) const = 0;
};

struct HotStreakBonusItem {
    std::string ItemId;
    int Amount = 0;
};

// The hot-streak feature's state.
// Port: filled by game/boot/liveevents/HotStreakAdapters.h (StartViewHotStreak, over the hot streak
// found through the feature manager); stand-in: tests/game/flow/start/StartViewFakes.h (FakeHotStreak).
class IHotStreak {
public:
    virtual ~IHotStreak() = default;
    virtual bool IsHotStreakActive() const = 0;
    virtual double SecondsLeft() const = 0;
    // Wins in a row so far.
    virtual int Progress() const = 0;
    virtual int MaxWins() const = 0;
    virtual std::vector<HotStreakBonusItem> CurrentTierBonus() const = 0;
};

// The four questions the dialog asks of a slides-and-ladders level, by its index in that map.
// Port: filled by game/mapevents/slidesandladders/levels/SlidesAndLaddersLevelDatabase.h (composed in
// game/boot/liveevents/SlidesAndLaddersAdapters.h); stand-in:
// tests/game/flow/start/StartViewFakes.h (FakeSlidesAndLadders).
class ISlidesAndLaddersLevels {
public:
    virtual ~ISlidesAndLaddersLevels() = default;
    virtual bool IsTreasureLevel(int index) const = 0;
    virtual bool IsChestClaimed(int index) const = 0;
    virtual bool IsSlideLevel(int index) const = 0;
    virtual bool IsLadderLevel(int index) const = 0;
};

// The purchase dialog's closing results.
enum class BuyShopItemResult : int { SuccessfullyBought = 0, FailedToBuy = 1 };

// The dialogs a booster button opens.
// Port: filled by game/boot/economy/ShopScreenAdapters.h (StartViewStoreDialogs: the booster-locked
// and buy-shop-item views); stand-in: tests/game/flow/start/StartViewFakes.h (ScriptedStartDialogs).
class IStartViewDialogs {
public:
    virtual ~IStartViewDialogs() = default;
    virtual void ShowBoosterLocked(std::string iconSpriteName) = 0;
    // Shows the shop item's purchase view and ends when it closes, with its result in `result`
    // (left as it was when the view closed without one).
    [[nodiscard]] virtual Fibers::Coroutine ShowBuyShopItem(std::string shopItemIdentifier, bool fromTutorial,
                                                            Fibers::EnumeratorResult<BuyShopItemResult> result) = 0;
};

// The analytics library's context stack, as far as the start view pushes on it.
// Port: filled by game/boot/AnalyticsAdapters.h (StartViewAnalytics, over the game's analytics);
// stand-in: tests/game/flow/start/StartViewFakes.h (RecordingStartAnalytics).
class IStartViewAnalytics {
public:
    virtual ~IStartViewAnalytics() = default;
    virtual void PushSubContext(std::string_view subContext) = 0;
};

struct LevelStartViewServices {
    static constexpr std::string_view QualifiedName = "VantrelModules.PuzzleCore.LevelPlaying.LevelStartViewServices";

    std::shared_ptr<IStartViewBoosters> boosters;
    std::shared_ptr<IUnlimitedBoosterTime> unlimitedItems;
    std::shared_ptr<IScheduledBoosters> scheduledBoosters;
    // The hot streak as the feature manager has it now; none while the feature is not running.
    std::function<std::shared_ptr<IHotStreak>()> hotStreak;
    std::shared_ptr<ISlidesAndLaddersLevels> slidesAndLadders;
    // The player's hard stars on the level (the main progression's GetHardStars).
    std::function<int(const levels::LevelProxy&)> hardStars;
    std::shared_ptr<IStartViewAnalytics> analytics;
    std::shared_ptr<IStartViewDialogs> dialogs;
};

}  // namespace VantrelModules::PuzzleCore::LevelPlaying
