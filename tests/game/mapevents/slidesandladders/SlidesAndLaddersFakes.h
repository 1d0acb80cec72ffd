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
#include "game/mapevents/slidesandladders/model/SlidesAndLaddersModel.h"
#include "tests/game/levels/LevelDataFakes.h"

namespace snl_test {

namespace SNL = VantrelModules::PuzzleGame::SlidesAndLadders;
using game::ItemAmount;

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
    levels::LevelProxy GetLevelProxy(int index) override {
        return index < 0 ? levels::LevelProxy::Invalid() : levels::LevelProxy(*database, std::vector<int>{index});
    }
    bool IsTreasureLevel(int index) const override { return treasures.count(index) > 0; }
    bool IsSlideLevel(int) const override { return false; }
    bool IsLadderLevel(int) const override { return false; }
    bool IsNeitherSlideOrLadderLevel(int) const override { return true; }
    int GetChestRank(int index) const override {
        if (!IsTreasureLevel(index)) return 0;
        return static_cast<int>(std::distance(treasures.begin(), treasures.find(index))) + 1;
    }
    std::shared_ptr<levels::LevelDatabase> database;
    std::set<int> treasures;
};

struct ClientErrors {
    SNL::ClientErrorReporter Reporter() {
        return [this](const std::string& name, const std::string& detail) { reported.push_back(name + ": " + detail); };
    }
    std::vector<std::string> reported;
};

inline ItemAmount Item(const std::string& id, int amount) { return ItemAmount{id, amount}; }

}  // namespace snl_test
