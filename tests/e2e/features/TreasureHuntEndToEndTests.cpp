// The treasure hunt over the whole game booted headless, as `bubbles map` runs it: a hunt in the
// schedule of the run's own game web service; as the main map takes the screen its popups activate
// the hunt and show its information view, whose Continue opens the hunt's map; there the first dot
// is tapped and both levels are played by the scripted map player through the real play flow and
// the aimer (the second opening by itself); the chest after them pays the section's reward through
// the game's gift, ends the hunt and hands the screen back to the main map, which is then watched
// for a second payment or offer.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/GameRun.h"
#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "core/bootstrap/ManagerRepository.h"
#include "core/reflection/Constants.h"
#include "game/boot/Boot.h"
#include "game/boot/glue/GluePorts.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/map/core/MainMapFlow.h"
#include "game/map/core/MapContentController.h"
#include "game/map/core/SagaMapView.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/map/streaming/streamer/MapStreamer.h"
#include "game/mapevents/treasurehunt/TreasureHuntManager.h"
#include "game/mapevents/treasurehunt/TreasureHuntMapFlow.h"
#include "game/mapevents/treasurehunt/views/TreasureHuntViews.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/json/MiniJSON.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "tests/e2e/support/MapPopupPlay.h"

namespace {

namespace TH = VantrelModules::PuzzleGames::TreasureHunt;
namespace JSON = VantrelModules::JSON;
using apps::player::IRunPlayer;
using e2e_test::Lines;

// 2026-01-01 09:00 UTC, where a fresh play folder's device clock starts.
constexpr std::int64_t kRunStart = 1767258000;
// The player has played most of the shipped map.
constexpr int kCompletedUpTo = 11;
// The shipped section waits for level 30 of a map of 12: the run's section asks for level 10,
// as a configuration download would.
constexpr int kLevelRequired = 10;
// The hunt's two.
constexpr int kLevelsPlayed = 2;
// Frames a view is up before it is tapped, and frames the hunt's map stays idle before its dot is.
constexpr int kTapGap = 10;
constexpr int kIdleBeforeTap = 30;
// Idle frames the main map is watched once the hunt has handed it back, for a second payment.
constexpr int kWatchAfterHunt = 600;
constexpr int kMaxFrames = 60 * 60 * 20;
// Frames a tapped view may stay up.
constexpr int kStepWait = 60 * 60;

// The hunt, two days long, playing the first set of the shipped database.
void ScheduleHunt(const std::filesystem::path& folder) {
    const std::filesystem::path service = folder / "game-web-service";
    std::filesystem::create_directories(service);
    peers::GameWebServicePeer peer(Constants::SHARED_GAME_SECRET, service.string());
    peer.ServeScheduledFeatures(peers::GameWebServicePeer::ScheduleLists::ByClock);
    const JSON::HashtablePtr hunt = JSON::Hashtable::Make(
        {{"id", "hunt-1"}, {"type", "treasure-hunt"}, {"name", "winter hunt"}, {"startAt", kRunStart - 3600}, {"endAt", kRunStart + 2 * 86400},
         {"maxDuration", 0}, {"minDuration", 0},
         {"meta", JSON::MiniJSON::jsonDecode(R"({"levelSetOverrideIndex":1,"ThemedTreasureHuntAssetBundleName":""})")}, {"metaVersion", 3}});
    peer.SetSchedule(JSON::Hashtable::Make({{"available", JSON::ArrayList::Make({JSON::JsonValue(hunt)})}}));
}

struct HuntSeen {
    int infoViewsShown = 0;
    std::string instanceId;
    // The hunt's dots tapped by the player, and the progress as the chest was reached.
    std::vector<int> dotsTapped;
    int progressAtChest = -2;
    bool huntMapShown = false;
    bool huntMapEnded = false;
    // The analytics master context while the hunt's map or one of its levels had the screen, and
    // once the main map had it back.
    std::set<std::string> contextsInHunt;
    std::set<std::string> contextsAfter;
    // What the inventory received under the hunt's tag, and the hunt's state at the end.
    std::vector<std::string> granted;
    bool activeAtEnd = true;
    bool offeredAgain = false;
    std::string stuckAt;
};

// The map player plays the levels and their views; this one adds the hunt's parts: Continue on the
// information view, the first dot of the hunt's map, and the watch over what the hunt does.
class HuntPlayer final : public IRunPlayer {
public:
    HuntPlayer(engine::Engine& engine, const Fablewick::Boot& boot, HuntSeen& seen, Lines& lines) : engine_(engine), seen_(seen), lines_(lines) {
        const auto progression = boot.GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>();
        progression->Developer_CompleteLevels(kCompletedUpTo, 3, true);
        const auto section = boot.GetBuildResult<VantrelModules::Configuration::IConfigurationGetterFactory>()
                                 ->GetConfiguration<TH::TreasureHuntConfig>()
                                 ->Get();
        if (section) section->LevelRequired = kLevelRequired;
        features_ = std::dynamic_pointer_cast<VantrelModules::FeatureManager::FeatureManager>(
            boot.GetBuildResult<VantrelModules::FeatureManager::IFeatureManager>());
        flows_ = boot.GetBuildResult<screens::IFlowStack>();
        granted_ = boot.GetBuildResult<economy::IInventoryManager>()->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
            if (change && change->ProductOrCause == std::string(TH::kRewardTag))
                seen_.granted.push_back(std::to_string(change->ChangeByAmount) + " " + change->Item.ToString());
        });
        map_ = std::make_unique<apps::player::MapPlayer>(engine, *flows_, *OmbrelUI::UIViewManager::Instance(),
                                                         *boot.GetBuildResult<VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents>(),
                                                         progression, kLevelsPlayed, lines, "treasure hunt");
        // No main level is played: the hunt's are the run's.
        map_->HoldDotTaps([] { return true; });
    }

    State AfterFrame() override {
        if (++frames_ > kMaxFrames) return Stuck("the run's frames");
        Watch();
        if (auto* info = ShownInfoView()) return TapInfoView(*info);
        if (const auto huntMap = HuntMapOnTop(); huntMap && huntMap->IsMapIdle()) {
            if (++idle_ < kIdleBeforeTap) return State::Playing;
            idle_ = 0;
            return TapFarthestDot(*huntMap);
        }
        idle_ = 0;
        const State state = map_->AfterFrame();
        if (seen_.huntMapEnded) {
            // Back on the main map: watched a while for a second payment or offer, then done.
            if (state == State::Stuck || state == State::Refused) return state;
            if (map_->Map() && map_->Map()->IsMapIdle() && ++afterHunt_ >= kWatchAfterHunt) return Finish();
            return State::Playing;
        }
        if (state == State::Done) return Stuck("the map player ended before the hunt");
        return state;
    }
    bool InLevel() const override { return map_->InLevel(); }
    int LevelsCompleted() const override { return map_->LevelsCompleted(); }

private:
    std::shared_ptr<TH::TreasureHuntManager> Hunt() const { return features_ ? features_->GetFeatureHandler<TH::TreasureHuntManager>() : nullptr; }

    State Stuck(const char* where) {
        seen_.stuckAt = where;
        return State::Stuck;
    }
    State Finish() {
        const auto hunt = Hunt();
        seen_.activeAtEnd = hunt && features_->HasActiveFeature(*hunt);
        return State::Done;
    }

    void Watch() {
        const auto hunt = Hunt();
        if (hunt && seen_.instanceId.empty())
            if (const auto instance = hunt->ActiveInstance()) seen_.instanceId = instance->Id();
        const auto top = HuntMapOnTop();
        if (top) {
            seen_.huntMapShown = true;
            huntMap_ = top;
        }
        const auto held = huntMap_.lock();
        if (held && held->Ended() && !seen_.huntMapEnded) {
            seen_.huntMapEnded = true;
            lines_.Line("treasure hunt  map ended");
        }
        if (held && !held->Ended() && seen_.progressAtChest == -2 && hunt && hunt->CustomData() && hunt->CustomData()->rewardClaimed)
            seen_.progressAtChest = hunt->FarthestCompletedLevel();
        const auto analytics = VantrelModules::Foundation::ManagerRepository::TryGet<Fablewick::IAnalyticsMasterContext>();
        if (!analytics) return;
        // The hunt's map flow stays in the stack under its levels until it ends.
        if (held && !held->Ended()) seen_.contextsInHunt.insert(analytics->MasterContextValue());
        if (seen_.huntMapEnded && !held) seen_.contextsAfter.insert(analytics->MasterContextValue());
    }

    std::shared_ptr<TH::TreasureHuntMapFlow> HuntMapOnTop() const { return std::dynamic_pointer_cast<TH::TreasureHuntMapFlow>(flows_->Top()); }

    static TH::TreasureHuntRewardInfoView* ShownInfoView() {
        OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
        auto* view = views ? dynamic_cast<TH::TreasureHuntRewardInfoView*>(views->GetTopLayerView()) : nullptr;
        return view && !view->IsClosing() ? view : nullptr;
    }

    // The first showing is the start popup's: Continue. A later one would be a second offer: Dismiss.
    State TapInfoView(TH::TreasureHuntRewardInfoView& view) {
        if (seenInfo_.Get() != &view) {
            seenInfo_ = engine::Ref<engine::Component>(&view);
            ++seen_.infoViewsShown;
            if (seen_.infoViewsShown > 1) seen_.offeredAgain = true;
            wait_ = kTapGap;
            tappedInfo_ = false;
        }
        // Continue leaves the view up until the hunt's map has taken the screen.
        if (tappedInfo_) return ++wait_ > kStepWait ? Stuck("the information view after its tap") : State::Playing;
        if (--wait_ > 0) return State::Playing;
        const bool first = seen_.infoViewsShown == 1;
        lines_.Line(std::string("treasure hunt  information view  ") + (first ? "Continue" : "Dismiss"));
        if (!apps::player::Click(view, first ? "Continue" : "Dismiss")) return Stuck("the information view's buttons");
        tappedInfo_ = true;
        wait_ = 0;
        return State::Playing;
    }

    State TapFarthestDot(TH::TreasureHuntMapFlow& huntMap) {
        const int dot = huntMap.GetFarthestUnlockedDotIndex();
        if (!e2e_test::TapMapDot(huntMap, dot)) return Stuck("the hunt's dots");
        seen_.dotsTapped.push_back(dot);
        lines_.Line("treasure hunt  tap  dot " + std::to_string(dot));
        return State::Playing;
    }

    engine::Engine& engine_;
    HuntSeen& seen_;
    Lines& lines_;
    std::shared_ptr<VantrelModules::FeatureManager::FeatureManager> features_;
    std::shared_ptr<screens::IFlowStack> flows_;
    engine::Subscription granted_;
    std::unique_ptr<apps::player::MapPlayer> map_;
    std::weak_ptr<TH::TreasureHuntMapFlow> huntMap_;
    engine::Ref<engine::Component> seenInfo_;
    bool tappedInfo_ = false;
    int wait_ = 0;
    int idle_ = 0;
    int frames_ = 0;
    int afterHunt_ = 0;
};

class TreasureHuntEndToEndTest : public e2e_test::PlayFolderTest {
protected:
    TreasureHuntEndToEndTest() : PlayFolderTest("treasure-hunt-e2e") {}
};

TEST_F(TreasureHuntEndToEndTest, TheStartPopupOpensTheHuntsMapWhoseTwoLevelsArePlayedAndWhoseChestPaysOnce) {
    ScheduleHunt(folder);
    HuntSeen seen;
    std::string told;
    Lines lines(told);
    const apps::GameRunEnd end = e2e_test::PlayMap(
        folder, lines, [&](engine::Engine& engine, const Fablewick::Boot& boot) { return std::make_unique<HuntPlayer>(engine, boot, seen, lines); });
    ASSERT_TRUE(e2e_test::PlayedThrough(end, seen.stuckAt, told));

    // The main level's end found the hunt on offer: activated, its information view shown once.
    EXPECT_EQ(seen.instanceId, "hunt-1") << told;
    EXPECT_EQ(seen.infoViewsShown, 1) << told;
    ASSERT_TRUE(seen.huntMapShown) << told;

    // The first dot was tapped; the second level opened by itself after the first was won.
    EXPECT_EQ(seen.dotsTapped, std::vector<int>{0}) << told;
    EXPECT_EQ(end.levelsCompleted, kLevelsPlayed) << told;
    EXPECT_EQ(seen.progressAtChest, 1) << "both levels completed before the chest\n" << told;

    // The chest paid the shipped section's reward once, ended the hunt and closed its map.
    EXPECT_EQ(seen.granted, (std::vector<std::string>{"300 Coin", "1 BoosterSuperAim"})) << told;
    EXPECT_TRUE(seen.huntMapEnded);
    EXPECT_FALSE(seen.activeAtEnd);
    EXPECT_FALSE(seen.offeredAgain) << "an ended hunt is not offered again\n" << told;

    EXPECT_EQ(seen.contextsInHunt, std::set<std::string>{"treasurehunt"});
    EXPECT_EQ(seen.contextsAfter, std::set<std::string>{"main"});

    // Each view shown, as the collector received it, names the context of the flow it showed in.
    ASSERT_TRUE(end.collector);
    std::map<std::string, std::set<std::string>> contextsByFlow;
    for (const std::string& text : end.collector->accepted) {
        const JSON::HashtablePtr event = JSON::MiniJSON::jsonDecode(text).tryHashtable();
        if (!event || event->getString("eventName") != "viewShown") continue;
        const std::string path = event->getString("s_param4");
        const std::string flow = path.find("TreasureHuntMapFlow") != std::string::npos ? "hunt" : path == "MainMapFlow" ? "main map" : "other";
        contextsByFlow[flow].insert(event->getString("s_param3"));
    }
    EXPECT_EQ(contextsByFlow["hunt"], std::set<std::string>{"treasurehunt"});
    EXPECT_EQ(contextsByFlow["main map"], std::set<std::string>{"main"});
}

}  // namespace
