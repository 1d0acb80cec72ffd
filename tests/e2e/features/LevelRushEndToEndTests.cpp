// The level rush over the whole game booted headless, as `bubbles map` runs it: the scripted map
// player plays the main map dot after dot through the real play flow; completing the level before
// a trigger level makes the map's popups start a local run, show its start view and drop the
// presents; completing the level before the first present makes the post-level popups give it,
// as a gift into the inventory under the rush's tag.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/GameRun.h"
#include "apps/player/MapPlayer.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "game/boot/Boot.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/mapevents/levelrush/model/LevelRushFeatureHandler.h"
#include "game/mapevents/levelrush/presents/LevelRushPresent.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/json/MiniJSON.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "tests/e2e/support/MapPopupPlay.h"

namespace {

namespace LR = VantrelModules::PuzzleGames::LevelRush;
namespace JSON = VantrelModules::JSON;
using apps::player::IRunPlayer;
using e2e_test::Lines;

// The run's section starts a local run on the map's third level, as a configuration download
// would: the shipped one waits for levels the shipped map does not have.
constexpr int kTriggerLevel = 3;
constexpr int kLevelsPlayed = 3;

struct RushSeen {
    // The run as it started: its id, its marker, its start level index.
    std::string instanceId;
    std::string marker;
    int startLevel = -1;
    // The presents on the map after the start view, before the first claim, by reward index.
    std::vector<int> presentsBeforeClaim;
    // What the inventory received under the rush's tag.
    std::vector<std::string> granted;
    int latestClaimedAtEnd = -2;
    std::vector<int> presentsAtEnd;
};

// The map player, watched: the rush's record as it starts and ends, and the inventory's grants.
class WatchedMapPlayer final : public IRunPlayer {
public:
    WatchedMapPlayer(engine::Engine& engine, const Fablewick::Boot& boot, RushSeen& seen, Lines& lines)
        : engine_(engine), seen_(seen), told_(lines.told) {
        const auto& results = *boot.BuildResults();
        const auto config = VantrelModules::Foundation::GetBuildResult<VantrelModules::Configuration::IConfigurationGetterFactory>(results)
                                ->GetConfiguration<LR::LevelRushConfig>()
                                ->Get();
        if (config) config->TriggerLevels = {kTriggerLevel};
        featureManager_ = std::dynamic_pointer_cast<VantrelModules::FeatureManager::FeatureManager>(
            VantrelModules::Foundation::GetBuildResult<VantrelModules::FeatureManager::IFeatureManager>(results));
        const auto inventory = VantrelModules::Foundation::GetBuildResult<economy::IInventoryManager>(results);
        granted_ = inventory->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
            if (change && change->ProductOrCause == "LevelRushReward")
                seen_.granted.push_back(std::to_string(change->ChangeByAmount) + " " + change->Item.ToString());
        });
        map_ = std::make_unique<apps::player::MapPlayer>(
            engine, *VantrelModules::Foundation::GetBuildResult<screens::IFlowStack>(results), *OmbrelUI::UIViewManager::Instance(),
            *VantrelModules::Foundation::GetBuildResult<VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents>(results),
            VantrelModules::Foundation::GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(results), kLevelsPlayed, lines,
            "level rush");
    }

    State AfterFrame() override {
        const auto handler = featureManager_ ? featureManager_->GetFeatureHandler<LR::LevelRushFeatureHandler>() : nullptr;
        const auto data = handler ? handler->CustomData() : nullptr;
        if (data && seen_.instanceId.empty()) {
            const auto instance = featureManager_->GetActivatedFeature(*handler);
            seen_.instanceId = instance && instance->FeatureData() ? instance->FeatureData()->Id : "";
            seen_.marker = instance && instance->FeatureData() ? JSON::MiniJSON::jsonEncode(instance->FeatureData()->MetaData) : "";
            seen_.startLevel = data->StartLevel;
        }
        // Until the first claim, once the start view has gone and the presents have fallen.
        if (data && data->LatestRewardClaimed < 0 && told_.find("level rush  start view dismissed") != std::string::npos)
            seen_.presentsBeforeClaim = Presents();
        const State state = map_->AfterFrame();
        if (state == State::Done) {
            seen_.latestClaimedAtEnd = data ? data->LatestRewardClaimed : -1;
            seen_.presentsAtEnd = Presents();
        }
        return state;
    }
    bool InLevel() const override { return map_->InLevel(); }
    int LevelsCompleted() const override { return map_->LevelsCompleted(); }

private:
    std::vector<int> Presents() const {
        std::vector<int> indexes;
        for (auto* present : engine_.FindObjectsOfType<LR::LevelRushPresent>()) indexes.push_back(present->RewardIndex);
        std::sort(indexes.begin(), indexes.end());
        return indexes;
    }

    engine::Engine& engine_;
    RushSeen& seen_;
    const std::string& told_;
    std::shared_ptr<VantrelModules::FeatureManager::FeatureManager> featureManager_;
    engine::Subscription granted_;
    std::unique_ptr<apps::player::MapPlayer> map_;
};

class LevelRushEndToEndTest : public e2e_test::PlayFolderTest {
protected:
    LevelRushEndToEndTest() : PlayFolderTest("level-rush-e2e") {}
};

TEST_F(LevelRushEndToEndTest, ATriggerLevelStartsALocalRunAndThePostLevelPopupsGiveThePresentReachedThroughThePlayFlow) {
    RushSeen seen;
    std::string told;
    Lines lines(told);
    const apps::GameRunEnd end = e2e_test::PlayMap(
        folder, lines, [&](engine::Engine& engine, const Fablewick::Boot& boot) { return std::make_unique<WatchedMapPlayer>(engine, boot, seen, lines); });
    ASSERT_TRUE(e2e_test::PlayedThrough(end, {}, told));

    // Completing level 2 unlocked the trigger level: a local run from that level's index.
    ASSERT_EQ(seen.instanceId.rfind("local-", 0), 0u) << seen.instanceId << "\n" << told;
    EXPECT_EQ(seen.marker, R"({"isLocal":true})");
    EXPECT_EQ(seen.startLevel, kTriggerLevel - 1);
    EXPECT_NE(told.find("level rush  start view dismissed"), std::string::npos) << told;
    EXPECT_EQ(seen.presentsBeforeClaim, (std::vector<int>{0, 1, 2})) << "the shipped section's three presents stand on the map";

    // Completing the trigger level reached the first present: given at once, and gone from the map.
    EXPECT_EQ(seen.granted, std::vector<std::string>{"50 Coin"});
    EXPECT_EQ(seen.latestClaimedAtEnd, 0);
    EXPECT_EQ(seen.presentsAtEnd, (std::vector<int>{1, 2}));
}

}  // namespace
