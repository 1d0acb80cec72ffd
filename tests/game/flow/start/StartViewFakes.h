// Recording stand-ins for the services of the game's level start view: boosters with their
// metadata, unlimited time and scheduled offers in one table; the hot streak; the
// slides-and-ladders map; the analytics context; and dialogs whose purchase answers when told.
#pragma once

#include "core/fibers/Coroutine.h"
#include "game/flow/start/StartViewServices.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace start_test {

using namespace VantrelModules::PuzzleCore::LevelPlaying;

class FakeStartBoosters : public IStartViewBoosters, public IUnlimitedBoosterTime, public IScheduledBoosters {
public:
    struct Booster {
        bool unlocked = true;
        int owned = 0;
        bool unlimited = false;
        std::optional<StartBoosterMetaData> meta;
    };
    std::map<std::string, Booster> boosters;
    // The main level index at which each booster unlocks, for IsBoosterUnlockedAtLevelIndex.
    std::map<std::string, int> unlocksAt;
    bool scheduledAtPreGame = false;

    bool IsBoosterUnlocked(const std::string& id) const override { return Find(id).unlocked; }
    bool IsBoosterUnlockedAtLevelIndex(const std::string& id, int levelIndex) const override {
        const auto found = unlocksAt.find(id);
        return found != unlocksAt.end() && found->second == levelIndex;
    }
    int GetNumberOfBoosters(const std::string& id) const override { return Find(id).owned; }
    std::optional<StartBoosterMetaData> GetBoosterMetaData(const std::string& id) const override { return Find(id).meta; }
    bool HasUnlimitedTime(const std::string& id) const override { return Find(id).unlimited; }
    bool HasBoosterForLocation(ScheduledBoosterLocation location, const levels::LevelProxy&) const override {
        return scheduledAtPreGame && location == ScheduledBoosterLocation::PreGame;
    }

private:
    Booster Find(const std::string& id) const {
        const auto found = boosters.find(id);
        return found == boosters.end() ? Booster{} : found->second;
    }
};

class FakeHotStreak : public IHotStreak {
public:
    bool active = true;
    double secondsLeft = 600.0;
    int progress = 0;
    int maxWins = 3;
    std::vector<HotStreakBonusItem> bonus;

    bool IsHotStreakActive() const override { return active; }
    double SecondsLeft() const override { return secondsLeft; }
    int Progress() const override { return progress; }
    int MaxWins() const override { return maxWins; }
    std::vector<HotStreakBonusItem> CurrentTierBonus() const override { return bonus; }
};

class FakeSlidesAndLadders : public ISlidesAndLaddersLevels {
public:
    bool treasure = false, chestClaimed = false, slide = false, ladder = false;
    bool IsTreasureLevel(int) const override { return treasure; }
    bool IsChestClaimed(int) const override { return chestClaimed; }
    bool IsSlideLevel(int) const override { return slide; }
    bool IsLadderLevel(int) const override { return ladder; }
};

class RecordingStartAnalytics : public IStartViewAnalytics {
public:
    std::vector<std::string> pushed;
    void PushSubContext(std::string_view subContext) override { pushed.emplace_back(subContext); }
};

// The purchase view stays open until Answer (or a scripted immediate result) closes it.
class ScriptedStartDialogs : public IStartViewDialogs {
public:
    std::vector<std::string> lockedShown;
    std::vector<std::string> purchasesShown;
    // Answered at once when set; otherwise the purchase waits for Answer.
    std::optional<BuyShopItemResult> immediate;

    void ShowBoosterLocked(std::string iconSpriteName) override { lockedShown.push_back(std::move(iconSpriteName)); }
    Fibers::Coroutine ShowBuyShopItem(std::string shopItemIdentifier, bool, Fibers::EnumeratorResult<BuyShopItemResult> result) override {
        purchasesShown.push_back(std::move(shopItemIdentifier));
        return Wait(this, std::move(result));
    }
    void Answer(BuyShopItemResult result) { answer_ = result; }

private:
    // The dialogs outlive every purchase (the fixture owns both).
    static Fibers::Coroutine Wait(ScriptedStartDialogs* self, Fibers::EnumeratorResult<BuyShopItemResult> result) {
        if (self->immediate) {
            result.Set(*self->immediate);
            co_return;
        }
        while (!self->answer_) co_yield nullptr;
        result.Set(*self->answer_);
        self->answer_.reset();
    }
    std::optional<BuyShopItemResult> answer_;
};

}  // namespace start_test
