// The live features' test world: the recording feature manager over the progression's own world
// of a main database and a booted store, and stand-ins of the progression's live ports.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/progression/liveops/RegisterProgressionLiveopsTypes.h"
#include "game/progression/mainlevels/IHardLevels.h"
#include "game/progression/mainlevels/LevelProxyExtensionMethods.h"
#include "services/liveops/features/RegisterLiveopsFeaturesTypes.h"
#include "tests/game/progression/liveops/FakeFeatureManager.h"
#include "tests/game/progression/ProgressionFakes.h"

namespace liveops_test {

class FakeMainMapFeatureTypes : public VantrelModules::PuzzleGame::MainLevels::IMainMapFeatureTypes {
public:
    std::vector<std::string> GetAllMainMapActiveFeatureTypes() override { return types; }
    std::vector<std::string> types;
};

// Hard by a list of human numbers.
class FakeHardLevels : public VantrelModules::HardLevels::IHardLevels {
public:
    engine::EventView<> OnHardLevelsChanged() override { return changed; }
    bool IsLevelHard(const levels::LevelProxy& level) override { return hard.count(level.HumanNumber()) > 0; }
    std::set<int> hard;
    engine::Event<> changed;
};

// The progression's world with the live features' classes registered and saves counted.
class LiveopsWorld : public progression_test::ProgressionWorld {
public:
    LiveopsWorld() {
        FM::RegisterLiveopsFeaturesTypes(registry.Get());
        VantrelModules::PuzzleGame::RegisterProgressionLiveopsTypes(registry.Get());
    }
    void BootWith(const std::vector<progression_test::Dot>& dots, int weekOne = 1000, int maxSupported = 1000) {
        Boot(progression_test::MakeMainDatabase(dots, weekOne, maxSupported));
        saved = device.store->SettingsSaved().Subscribe([this] { ++saves; });
    }
    // Completes the dots 0 .. count-1.
    void CompleteFirst(int count) {
        for (int dot = 0; dot < count; ++dot) progression->SaveLevelAccomplishments(Dot(dot), 100);
    }

    int saves = 0;
    engine::Subscription saved;
};

}  // namespace liveops_test
