// The one-life challenge over the whole game booted headless, as `bubbles map` runs it: a run in
// the schedule of the run's own game web service; as the main map takes the screen the start popup
// activates it and shows its start view, whose button opens the challenge's map; there the first
// dot is tapped, two chain levels are won by the scripted map player through the real play flow
// and the aimer (the second opening by itself after the first's result view), and the third is
// lost with every shot wide: its result view shows the failure and the chain is back at its start,
// with the record's revision raised at each step.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/GameRun.h"
#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "core/reflection/Constants.h"
#include "game/boot/Boot.h"
#include "game/map/core/MapContentController.h"
#include "game/map/core/SagaMapView.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/map/streaming/streamer/MapStreamer.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/sidefeatures/onelifechallenge/flows/OneLifeChallengeFlows.h"
#include "game/sidefeatures/onelifechallenge/model/OneLifeChallengeManager.h"
#include "game/sidefeatures/onelifechallenge/views/OneLifeChallengeViews.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "tests/e2e/support/MapPopupPlay.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace {

namespace OLC = Shared::OneLifeChallenge;
namespace JSON = VantrelModules::JSON;
using apps::player::IRunPlayer;
using e2e_test::Lines;

// 2026-01-01 09:00 UTC, where a fresh play folder's device clock starts.
constexpr std::int64_t kRunStart = 1767258000;
// One above kLevelRequired, 11 against 10, so the climb's level requirement is already met when
// the main map first shows.
constexpr int kCompletedUpTo = 11;
// The shipped section waits for level 20 of a map of 12: the run's section asks for level 10, as
// a configuration download would.
constexpr int kLevelRequired = 10;
// Also switches the aim: shots go wide exactly while this many results are recorded, which makes
// the third level the lost one.
constexpr int kLevelsWon = 2;
constexpr int kTapGap = 10;
// A level that opens by itself has to leave the idle map in fewer than 30 frames; otherwise a
// second dot is tapped and the expectation of dot 0 alone fails.
constexpr int kIdleBeforeTap = 30;
// Long enough to notice a level that wrongly opens after the loss: leaving the idle map sets the
// count back to 0, so the run ends only after 120 idle frames.
constexpr int kIdleAfterLoss = 120;
// 108,000 frames, half an hour of play at 60 frames a second; the frame after that ends the run as
// stuck.
constexpr int kMaxFrames = 60 * 60 * 30;

// Has to run before the game starts. The peer lives only inside this function, so what reaches the
// run is the schedule left in the folder's game-web-service directory.
void ScheduleRun(const std::filesystem::path& folder) {
    const std::filesystem::path service = folder / "game-web-service";
    std::filesystem::create_directories(service);
    peers::GameWebServicePeer peer(Constants::SHARED_GAME_SECRET, service.string());
    peer.ServeScheduledFeatures(peers::GameWebServicePeer::ScheduleLists::ByClock);
    // The window opens an hour before the device clock's start and closes two days after it, so
    // the instance is already running on the first frame.
    const JSON::HashtablePtr run = JSON::Hashtable::Make({{"id", "olc-1"}, {"type", "one-life-challenge"}, {"name", "kitty climb"},
                                                          {"startAt", kRunStart - 3600}, {"endAt", kRunStart + 2 * 86400}, {"maxDuration", 0},
                                                          {"minDuration", 0}, {"meta", JSON::Hashtable::Make({})}, {"metaVersion", 0}});
    peer.SetSchedule(JSON::Hashtable::Make({{"available", JSON::ArrayList::Make({JSON::JsonValue(run)})}}));
}

// Owned by the test and filled by ClimbPlayer through a reference, so it can still be read after
// the run has ended.
struct ClimbSeen {
    std::string instanceId;
    int startViewsShown = 0;
    bool mapShown = false;
    std::vector<int> dotsTapped;
    // After each result view: failed, the progress, the revision.
    struct Result {
        bool failed;
        int progress;
        int revision;
    };
    std::vector<Result> results;
    // -2 means no challenge manager was found. It differs from -1, the value expected for a chain
    // back at its start, so a missing manager cannot pass for a reset climb.
    int progressAtEnd = -2;
    int revisionAtEnd = -1;
    bool activeAtEnd = false;
    std::string stuckAt;
};

// Decides each frame by what is on top: the challenge's start or result view is tapped, its idle
// map gets a dot tap, and everything else goes to the wrapped map player, which plays the levels.
class ClimbPlayer final : public IRunPlayer {
public:
    ClimbPlayer(engine::Engine& engine, const Fablewick::Boot& boot, ClimbSeen& seen, Lines& lines) : seen_(seen), lines_(lines) {
        const auto progression = boot.GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>();
        progression->Developer_CompleteLevels(kCompletedUpTo, 3, true);
        const auto section = boot.GetBuildResult<VantrelModules::Configuration::IConfigurationGetterFactory>()
                                 ->GetConfiguration<Fablewick::OneLifeChallengeConfig>()
                                 ->Get();
        // Changed in place, before the first frame is played. A null section is passed over, and
        // the shipped requirement then stays.
        if (section) section->LevelRequired = kLevelRequired;
        features_ = std::dynamic_pointer_cast<VantrelModules::FeatureManager::FeatureManager>(
            boot.GetBuildResult<VantrelModules::FeatureManager::IFeatureManager>());
        flows_ = boot.GetBuildResult<screens::IFlowStack>();
        map_ = std::make_unique<apps::player::MapPlayer>(engine, *flows_, *OmbrelUI::UIViewManager::Instance(),
                                                         *boot.GetBuildResult<VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents>(),
                                                         progression, kLevelsWon + 1, lines, "one-life challenge");
        // No main level is played: the chain's are the run's.
        map_->HoldDotTaps([] { return true; });
        // Asked again as results arrive: with 0 or 1 recorded the aimer plays to win, with 2 every
        // shot goes wide.
        map_->AimWide([this] { return seen_.results.size() == kLevelsWon; });
    }

    State AfterFrame() override {
        if (++frames_ > kMaxFrames) return Stuck("the run's frames");
        // Comes before the early returns below, so the instance and the map are noticed even on
        // frames that only tap a view.
        Watch();
        if (auto* start = Shown<Fablewick::OneLifeChallengeStartInfoView>()) return Tap(*start, "Button", "start view  Begin!", true);
        if (auto* result = Shown<Fablewick::OneLifeChallengeLevelResultView>()) return TapResult(*result);
        if (const auto climbMap = MapOnTop(); climbMap && climbMap->IsMapIdle()) {
            // Three results mean the loss is in, so no more dots are tapped; the player only waits
            // to see that nothing starts.
            if (seen_.results.size() > kLevelsWon) return ++idle_ >= kIdleAfterLoss ? Finish() : State::Playing;
            if (++idle_ < kIdleBeforeTap) return State::Playing;
            idle_ = 0;
            return TapFarthestDot(*climbMap);
        }
        // Reached when the challenge's map is not on top or not idle; the idle count has to be
        // unbroken to lead to a tap or to the end.
        idle_ = 0;
        const State state = map_->AfterFrame();
        // The map player finishing is a failure here, because only Finish, after the loss and the
        // idle wait, ends the run properly.
        if (state == State::Done) return Stuck("the map player ended before the loss");
        return state;
    }
    bool InLevel() const override { return map_->InLevel(); }
    int LevelsCompleted() const override { return map_->LevelsCompleted(); }

private:
    std::shared_ptr<Fablewick::OneLifeChallengeManager> Climb() const {
        return features_ ? features_->GetFeatureHandler<Fablewick::OneLifeChallengeManager>() : nullptr;
    }
    State Stuck(const char* where) {
        // Copies the text, so a caller may pass the characters of a string that lives only as long
        // as its call.
        seen_.stuckAt = where;
        return State::Stuck;
    }
    // Reads the manager while the game is still up, since the test looks at the values only after
    // the run is over.
    State Finish() {
        const auto climb = Climb();
        seen_.activeAtEnd = climb && climb->IsActive();
        seen_.progressAtEnd = climb ? climb->FarthestCompletedLevel() : -2;
        seen_.revisionAtEnd = climb && climb->CustomData() ? climb->CustomData()->Revision : -1;
        return State::Done;
    }
    void Watch() {
        const auto climb = Climb();
        // Keeps the first instance id seen; a later instance would not replace it.
        if (climb && seen_.instanceId.empty())
            if (const auto instance = climb->ActiveInstance()) seen_.instanceId = instance->Id();
        if (MapOnTop()) seen_.mapShown = true;
    }
    std::shared_ptr<OLC::OneLifeChallengeMapFlow> MapOnTop() const { return std::dynamic_pointer_cast<OLC::OneLifeChallengeMapFlow>(flows_->Top()); }

    template <class View>
    static View* Shown() {
        OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
        auto* view = views ? dynamic_cast<View*>(views->GetTopLayerView()) : nullptr;
        // A closing view counts as gone, so the frame goes on to the map or the map player instead
        // of tapping it again.
        return view && !view->IsClosing() ? view : nullptr;
    }
    // Taps `button` of a view a tap gap after it showed; once per view.
    State Tap(OmbrelUI::UIView& view, const char* button, const std::string& line, bool start) {
        if (tapped_.Get() == &view) return State::Playing;
        // First frame of this view: the wait starts at 10 and is lowered in the same frame, so the
        // click falls on the tenth frame the view is seen.
        if (waiting_.Get() != &view) {
            waiting_ = engine::Ref<engine::Component>(&view);
            wait_ = kTapGap;
            if (start) ++seen_.startViewsShown;
        }
        if (--wait_ > 0) return State::Playing;
        lines_.Line("one-life challenge  " + line);
        if (!apps::player::Click(view, button)) return Stuck(line.c_str());
        tapped_ = engine::Ref<engine::Component>(&view);
        return State::Playing;
    }
    State TapResult(Fablewick::OneLifeChallengeLevelResultView& view) {
        // Has to be checked before Tap, which sets waiting_ to this view; that way each result
        // view adds one row, however many frames it stays up.
        if (waiting_.Get() != &view && tapped_.Get() != &view) {
            const auto climb = Climb();
            seen_.results.push_back({view.failed, climb ? climb->FarthestCompletedLevel() : -2,
                                     climb && climb->CustomData() ? climb->CustomData()->Revision : -1});
        }
        return Tap(view, "Button", view.failed ? "result  Try Again!" : "result  Continue!", false);
    }
    State TapFarthestDot(OLC::OneLifeChallengeMapFlow& climbMap) {
        const int dot = climbMap.GetFarthestUnlockedDotIndex();
        if (!e2e_test::TapMapDot(climbMap, dot)) return Stuck("the challenge's dots");
        // Recorded only after the tap succeeded, so the list holds real taps.
        seen_.dotsTapped.push_back(dot);
        lines_.Line("one-life challenge  tap  dot " + std::to_string(dot));
        return State::Playing;
    }

    ClimbSeen& seen_;
    Lines& lines_;
    std::shared_ptr<VantrelModules::FeatureManager::FeatureManager> features_;
    std::shared_ptr<screens::IFlowStack> flows_;
    // Built from *flows_ and declared after it, so it is destroyed first.
    std::unique_ptr<apps::player::MapPlayer> map_;
    // The view last seen and the view last clicked; the start and result views share both, as only
    // one view is on top at a time.
    engine::Ref<engine::Component> waiting_, tapped_;
    int wait_ = 0;
    int idle_ = 0;
    int frames_ = 0;
};

class OneLifeChallengeEndToEndTest : public e2e_test::PlayFolderTest {
protected:
    OneLifeChallengeEndToEndTest() : PlayFolderTest("one-life-e2e") {}
};

TEST_F(OneLifeChallengeEndToEndTest, TwoChainLevelsWonThenALossSendsTheClimbBackToItsStart) {
    ScheduleRun(folder);
    ClimbSeen seen;
    std::string told;
    Lines lines(told);
    const apps::GameRunEnd end = e2e_test::PlayMap(
        folder, lines, [&](engine::Engine& engine, const Fablewick::Boot& boot) { return std::make_unique<ClimbPlayer>(engine, boot, seen, lines); });
    ASSERT_TRUE(e2e_test::PlayedThrough(end, seen.stuckAt, told));

    EXPECT_EQ(seen.instanceId, "olc-1") << told;
    EXPECT_EQ(seen.startViewsShown, 1) << told;
    ASSERT_TRUE(seen.mapShown) << told;
    // The first dot was tapped; the next two levels opened by themselves.
    EXPECT_EQ(seen.dotsTapped, std::vector<int>{0}) << told;
    // Stops the test here on a wrong count, as the lines below index three rows.
    ASSERT_EQ(seen.results.size(), 3u) << told;
    EXPECT_FALSE(seen.results[0].failed);
    // Progress is the index of the farthest level won: 0 after the first win, 1 after the second,
    // -1 once the loss has cleared it.
    EXPECT_EQ(seen.results[0].progress, 0);
    EXPECT_FALSE(seen.results[1].failed);
    EXPECT_EQ(seen.results[1].progress, 1);
    EXPECT_TRUE(seen.results[2].failed);
    EXPECT_EQ(seen.results[2].progress, -1) << "the loss sends the climb back";
    EXPECT_EQ(seen.results[2].revision, seen.results[1].revision + 1);
    EXPECT_EQ(seen.results[1].revision, seen.results[0].revision + 1);
    // The lost third level is not counted.
    EXPECT_EQ(end.levelsCompleted, kLevelsWon) << told;
    EXPECT_EQ(seen.progressAtEnd, -1) << "nothing started by itself after the loss\n" << told;
    EXPECT_EQ(seen.revisionAtEnd, 3);
    EXPECT_TRUE(seen.activeAtEnd) << "the run goes on";
}

}  // namespace
