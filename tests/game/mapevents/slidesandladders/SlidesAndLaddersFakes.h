// Slides and ladders' test world: records held by the test, an event map of plain levels with
// chosen treasure levels, and a recorder of client errors.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/levels/LevelProxy.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/mapevents/base/EventInventory.h"
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersModel.h"
#include "game/mapevents/slidesandladders/rewards/SlidesAndLaddersRewardController.h"
#include "tests/game/levels/LevelDataFakes.h"

namespace snl_test {

namespace SNL = VantrelModules::PuzzleGame::SlidesAndLadders;
using game::ItemAmount;

// Get returns the same pointer that the test holds, so editing value changes what the model under
// test sees without rebuilding it. Resetting value makes Get return null, which is how the rewards
// tests play an instance without metadata.
template <class T>
class Held final : public SNL::IDataProvider<T> {
public:
    explicit Held(std::shared_ptr<T> value = std::make_shared<T>()) : value(std::move(value)) {}
    std::shared_ptr<T> Get() override { return value; }
    std::shared_ptr<T> value;
};

// Levels by index over a map database of `count` stubs; the treasure levels as given.
class FakeLevels final : public SNL::ISlidesAndLaddersLevelDatabase {
public:
    FakeLevels(std::shared_ptr<levels::LevelDatabase> database, std::set<int> treasures) : database(std::move(database)), treasures(std::move(treasures)) {}
    int NumberOfLevels() const override { return static_cast<int>(database->levelStubs.size()); }
    levels::LevelProxy NextLevel(const levels::LevelProxy& current, bool) override { return current; }
    // Only the lower end is checked: a negative index gives the invalid proxy, while an index past
    // the last stub still builds one. The map is flat, so the path is a single index.
    levels::LevelProxy GetLevelProxy(int index) override {
        return index < 0 ? levels::LevelProxy::Invalid() : levels::LevelProxy(*database, std::vector<int>{index});
    }
    bool IsTreasureLevel(int index) const override { return treasures.count(index) > 0; }
    bool IsSlideLevel(int) const override { return false; }
    bool IsLadderLevel(int) const override { return false; }
    bool IsNeitherSlideOrLadderLevel(int) const override { return true; }
    // The set is sorted, so the distance from its start plus one is the chest's order by level
    // index: with {4, 9, 15}, level 9 gives 1 + 1 = 2. The treasure check has to come first,
    // because find on level 10 would return end() and the rank would come out as 4 instead of 0.
    int GetChestRank(int index) const override {
        if (!IsTreasureLevel(index)) return 0;
        return static_cast<int>(std::distance(treasures.begin(), treasures.find(index))) + 1;
    }
    std::shared_ptr<levels::LevelDatabase> database;
    std::set<int> treasures;
};

struct ClientErrors {
    // The returned function captures this, so the recorder has to outlive every model that was
    // given it. Entries are stored as "name: detail", which lets a test search for a setting's
    // name in either half.
    SNL::ClientErrorReporter Reporter() {
        return [this](const std::string& name, const std::string& detail) { reported.push_back(name + ": " + detail); };
    }
    std::vector<std::string> reported;
};

class RecordingInventory final : public VantrelModules::MapEvents::IEventInventory {
public:
    void AddToInventory(std::vector<ItemAmount> items, std::string analyticsId) override { granted.push_back({std::move(items), std::move(analyticsId)}); }
    struct Grant {
        std::vector<ItemAmount> items;
        std::string analyticsId;
    };
    std::vector<Grant> granted;
};

// Grants through the inventory at once, then shows until the test dismisses it.
class RecordingRewardFlow final : public SNL::IRewardFlow {
public:
    // The controller is ignored. The other arguments are moved into the static coroutine's
    // parameters, which live in its frame and so survive the suspensions, but self is a raw
    // pointer and the flow must outlive the running coroutine.
    Fibers::Coroutine Run(std::vector<ItemAmount> rewards, std::string analyticsId, SNL::SlidesAndLaddersRewardController&,
                          std::shared_ptr<VantrelModules::MapEvents::IEventInventory> inventory, std::function<void()> onViewDidAppear) override {
        return Show(this, std::move(rewards), std::move(analyticsId), std::move(inventory), std::move(onViewDidAppear));
    }
    // The grant comes before the first yield, so the inventory already holds the rewards while the
    // view is still up. A test that wants to see the view open sets dismissed to false beforehand;
    // with the default of true the loop never yields and showing is back at 0 within the same
    // step.
    static Fibers::Coroutine Show(RecordingRewardFlow* self, std::vector<ItemAmount> rewards, std::string analyticsId,
                                  std::shared_ptr<VantrelModules::MapEvents::IEventInventory> inventory, std::function<void()> onViewDidAppear) {
        inventory->AddToInventory(std::move(rewards), std::move(analyticsId));
        ++self->showing;
        if (onViewDidAppear) onViewDidAppear();
        while (!self->dismissed) co_yield nullptr;
        --self->showing;
    }
    int showing = 0;
    bool dismissed = true;
};

inline ItemAmount Item(const std::string& id, int amount) { return ItemAmount{id, amount}; }

}  // namespace snl_test
