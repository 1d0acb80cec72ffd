// The endless challenge over the whole game booted headless, as `bubbles map` runs it: an instance
// in the schedule of the run's own game web service; as the main map takes the screen its start
// popup activates the instance (joining its leaderboard) and shows the start view, whose Ok plays
// `endless-01` through the real play flow and the aimer; the end view after the attempt is closed,
// the best row goes to the service with the leaderboard that follows, and that leaderboard shows
// the player's row among the instance's participants.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/GameRun.h"
#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "core/reflection/Constants.h"
#include "engine/audio/AudioSystem.h"
#include "game/audio/AudioManager.h"
#include "game/boot/Boot.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/map/core/MainMapFlow.h"
#include "game/mapevents/endless/EndlessChallengeHandler.h"
#include "game/mapevents/endless/views/EndlessChallengeLeaderboardView.h"
#include "game/mapevents/endless/views/EndlessChallengeViews.h"
#include "game/powers/endless/EndlessChallengeGameBoard.h"
#include "game/presentation/level/endless/EndlessCheckpointView.h"
#include "game/presentation/level/view/GameView.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "peers/GameWebServicePeer.h"
#include "peers/StateFile.h"
#include "runtime/json/MiniJSON.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "tests/e2e/support/MapPopupPlay.h"

namespace {

namespace EC = VantrelModules::PuzzleGames::EndlessChallenge;
namespace JSON = VantrelModules::JSON;
using apps::player::IRunPlayer;
using e2e_test::Lines;

// 2026-01-01 09:00 UTC, where a fresh play folder's device clock starts.
constexpr std::int64_t kRunStart = 1767258000;
constexpr const char* kInstance = "endless-week";
// Past the shipped section's level 10, within the shipped map of 12.
constexpr int kCompletedUpTo = 11;
constexpr int kTapGap = 10;
// Frames the leaderboard stays up before it is closed, and frames the map is watched after it.
constexpr int kLeaderboardShown = 30;
constexpr int kWatchAfter = 120;
constexpr int kMaxFrames = 60 * 60 * 30;

// The instance, two days long, with a checkpoint every 5 rows; two rivals already on its board.
void ScheduleChallenge(const std::filesystem::path& folder) {
    const std::filesystem::path service = folder / "game-web-service";
    std::filesystem::create_directories(service);
    peers::GameWebServicePeer peer(Constants::SHARED_GAME_SECRET, service.string());
    peer.ServeScheduledFeatures(peers::GameWebServicePeer::ScheduleLists::ByClock);
    peer.ServeGenericTournaments();
    const JSON::HashtablePtr challenge = JSON::Hashtable::Make(
        {{"id", kInstance}, {"type", "endless-challenge"}, {"name", "endless week"}, {"startAt", kRunStart - 3600}, {"endAt", kRunStart + 2 * 86400},
         {"maxDuration", 0}, {"minDuration", 0},
         {"meta", JSON::MiniJSON::jsonDecode(
                      R"({"EndlessChallengeCheckpoints":[{"PositionAtRow":5,"EndlessChallengeBonuses":[],"InventoryBonuses":[{"Type":"Coin","Amount":10}]}]})")},
         {"metaVersion", 1}});
    peer.SetSchedule(JSON::Hashtable::Make({{"available", JSON::ArrayList::Make({JSON::JsonValue(challenge)})}}));
    peer.SetGenericTournamentGroup(kInstance,
                                   JSON::MiniJSON::jsonDecode(R"([{"_id":"ana","device":"d-ana","score":{"maxRows":400}},)"
                                                              R"({"_id":"bo","device":"d-bo","score":{"maxRows":0}}])")
                                       .tryArrayList(),
                                   JSON::MiniJSON::jsonDecode(R"([{"_id":"ana","displayName":"Ana Long"},{"_id":"bo","displayName":"Bo"}])").tryArrayList());
}

struct ChallengeSeen {
    bool activated = false;
    int startViewsShown = 0;
    int endViewsShown = 0;
    bool levelPlayed = false;
    int highestRow = -1;
    // The most checkpoint lines the board showed under its root at once, and the checkpoints the
    // attempt reached.
    int checkpointLines = 0;
    int checkpointsReached = 0;
    // The leaderboard after the attempt: its rows, whether others showed, and the own row's place.
    int leaderboardRows = -1;
    bool othersShown = false;
    int ownRowAt = -1;
    int ownRowBest = -1;
    // The music on the frame before the end view showed and on its frame, and the sounds played between.
    bool musicBeforeEndView = false;
    bool musicAtEndView = true;
    std::vector<std::string> soundsAtEndView;
    std::string stuckAt;
};

class ChallengePlayer final : public IRunPlayer {
public:
    ChallengePlayer(engine::Engine& engine, const Fablewick::Boot& boot, ChallengeSeen& seen, Lines& lines) : seen_(seen), lines_(lines) {
        const auto progression = boot.GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>();
        progression->Developer_CompleteLevels(kCompletedUpTo, 3, true);
        features_ = std::dynamic_pointer_cast<VantrelModules::FeatureManager::FeatureManager>(
            boot.GetBuildResult<VantrelModules::FeatureManager::IFeatureManager>());
        flows_ = boot.GetBuildResult<screens::IFlowStack>();
        map_ = std::make_unique<apps::player::MapPlayer>(engine, *flows_, *OmbrelUI::UIViewManager::Instance(),
                                                         *boot.GetBuildResult<VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents>(),
                                                         progression, 1, lines, "endless challenge");
        // No main level is played: the endless one is the run's.
        map_->HoldDotTaps([] { return true; });
    }

    State AfterFrame() override {
        if (++frames_ > kMaxFrames) return Stuck("the run's frames");
        const auto handler = Handler();
        if (handler && handler->IsEndlessChallengeActive()) seen_.activated = true;
        if (map_->InLevel()) seen_.levelPlayed = true;
        OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
        auto* top = views ? dynamic_cast<OmbrelUI::UIView*>(views->GetTopLayerView()) : nullptr;
        WatchCheckpoints(top);
        if (top && !top->IsClosing()) {
            if (auto* start = dynamic_cast<EC::EndlessChallengeStartPopupView*>(top)) return TapOnce(*start, "Ok", seen_.startViewsShown, "start view  Ok");
            if (auto* end = dynamic_cast<EC::EndlessChallengeEndView*>(top)) {
                if (seen_.endViewsShown == 0) EndViewAudio();
                return TapOnce(*end, "Close", seen_.endViewsShown, "end view  Close");
            }
            if (auto* board = dynamic_cast<EC::EndlessChallengeLeaderboardView*>(top)) return Leaderboard(*board);
        }
        if (seen_.endViewsShown == 0) {
            musicPlaying_ = MusicPlaying();
            soundEvents_ = engine::AudioSystem::Current().events().size();
        }
        if (leaderboardClosed_) {
            if (++after_ >= kWatchAfter) return Finish();
            return State::Playing;
        }
        const State state = map_->AfterFrame();
        if (state == State::Done && !leaderboardClosed_) return State::Playing;
        return state;
    }
    bool InLevel() const override { return map_->InLevel(); }
    int LevelsCompleted() const override { return map_->LevelsCompleted(); }

private:
    std::shared_ptr<EC::EndlessChallengeHandler> Handler() const {
        return features_ ? features_->GetFeatureHandler<EC::EndlessChallengeHandler>() : nullptr;
    }
    static bool MusicPlaying() {
        audio::AudioManager* manager = audio::AudioManager::Instance();
        engine::AudioSource* music = manager ? manager->backgroundMusic() : nullptr;
        return music && music->clip && music->isPlaying();
    }
    void EndViewAudio() {
        seen_.musicBeforeEndView = musicPlaying_;
        seen_.musicAtEndView = MusicPlaying();
        const auto& events = engine::AudioSystem::Current().events();
        for (std::size_t i = std::min(soundEvents_, events.size()); i < events.size(); ++i)
            if (events[i].kind == engine::AudioEvent::Kind::Play && events[i].object != audio::AudioManager::kObjectName)
                seen_.soundsAtEndView.push_back(events[i].clip);
    }
    // Read from the game view while it shows: the view's board goes when it disappears.
    void WatchCheckpoints(OmbrelUI::UIView* top) {
        auto* view = dynamic_cast<gameview::GameView*>(top);
        auto* board = view && view->Session() ? dynamic_cast<powers::EndlessChallengeGameBoard*>(view->Board()) : nullptr;
        if (!board) return;
        int lines = 0;
        for (const auto& checkpoint : board->endlessCheckPoints())
            if (auto* line = dynamic_cast<levelscreen::EndlessCheckpointView*>(checkpoint->View()))
                if (line->Line() && line->Line()->transform()->parent() == board->Root()) ++lines;
        seen_.checkpointLines = std::max(seen_.checkpointLines, lines);
        seen_.checkpointsReached = board->EndlessChallengeStats().CheckpointsReached();
    }
    State Stuck(const char* where) {
        seen_.stuckAt = where;
        return State::Stuck;
    }
    State Finish() {
        if (const auto handler = Handler()) seen_.highestRow = handler->HighestRow();
        return State::Done;
    }

    // Taps `button` a tap gap after `view` first showed; the view may stay up until the screen changes.
    State TapOnce(OmbrelUI::UIView& view, const char* button, int& shown, const char* line) {
        if (seenView_.Get() != &view) {
            seenView_ = engine::Ref<engine::Component>(&view);
            ++shown;
            wait_ = kTapGap;
        }
        if (wait_ < 0) return State::Playing;
        if (--wait_ > 0) return State::Playing;
        lines_.Line(std::string("endless challenge  ") + line);
        if (!apps::player::Click(view, button)) return Stuck(line);
        wait_ = -1;
        return State::Playing;
    }

    State Leaderboard(EC::EndlessChallengeLeaderboardView& view) {
        if (seenView_.Get() != &view) {
            seenView_ = engine::Ref<engine::Component>(&view);
            wait_ = kLeaderboardShown;
        }
        if (wait_ < 0) return State::Playing;
        if (--wait_ > 0) return State::Playing;
        const EC::LeaderboardTable& table = view.Table();
        seen_.leaderboardRows = static_cast<int>(view.Rows().size());
        seen_.othersShown = !table.notConnectedShown;
        for (std::size_t i = 0; i < table.rows.size(); ++i)
            if (table.rows[i].isMe) {
                seen_.ownRowAt = static_cast<int>(i);
                seen_.ownRowBest = table.rows[i].entry.Score.MaxRows;
            }
        lines_.Line("endless challenge  leaderboard  " + std::to_string(seen_.leaderboardRows) + " rows  Close");
        if (!apps::player::Click(view, "Close")) return Stuck("the leaderboard's close button");
        wait_ = -1;
        leaderboardClosed_ = true;
        return State::Playing;
    }

    ChallengeSeen& seen_;
    Lines& lines_;
    std::shared_ptr<VantrelModules::FeatureManager::FeatureManager> features_;
    std::shared_ptr<screens::IFlowStack> flows_;
    std::unique_ptr<apps::player::MapPlayer> map_;
    engine::Ref<engine::Component> seenView_;
    bool leaderboardClosed_ = false;
    int wait_ = 0;
    int frames_ = 0;
    int after_ = 0;
    bool musicPlaying_ = false;
    std::size_t soundEvents_ = 0;
};

class EndlessChallengeEndToEndTest : public e2e_test::PlayFolderTest {
protected:
    EndlessChallengeEndToEndTest() : PlayFolderTest("endless-challenge-e2e") {}
};

TEST_F(EndlessChallengeEndToEndTest, TheStartPopupPlaysTheEndlessLevelWhoseBestRowReachesTheServiceAndTheLeaderboard) {
    ScheduleChallenge(folder);
    ChallengeSeen seen;
    std::string told;
    Lines lines(told);
    const apps::GameRunEnd end = e2e_test::PlayMap(
        folder, lines, [&](engine::Engine& engine, const Fablewick::Boot& boot) { return std::make_unique<ChallengePlayer>(engine, boot, seen, lines); });
    ASSERT_TRUE(e2e_test::PlayedThrough(end, seen.stuckAt, told));

    EXPECT_TRUE(seen.activated) << told;
    EXPECT_EQ(seen.startViewsShown, 1) << told;
    EXPECT_TRUE(seen.levelPlayed) << told;
    EXPECT_EQ(seen.endViewsShown, 1) << told;
    // The level's music plays up to the end view, which stops it and plays the level-failed sound.
    EXPECT_TRUE(seen.musicBeforeEndView);
    EXPECT_FALSE(seen.musicAtEndView);
    EXPECT_EQ(seen.soundsAtEndView, std::vector<std::string>{"chime"}) << "the shipped levelFailed's clip";
    ASSERT_GT(seen.highestRow, 0) << "the attempt cleared rows\n" << told;
    // The board showed the checkpoints, every 5 rows, as lines, and reached those it cleared.
    EXPECT_GT(seen.checkpointLines, 0) << told;
    EXPECT_EQ(seen.checkpointsReached, seen.highestRow / 5) << told;

    // The leaderboard after the attempt: the two rivals and the player, who is second.
    EXPECT_TRUE(seen.othersShown) << told;
    EXPECT_EQ(seen.leaderboardRows, 3) << told;
    EXPECT_EQ(seen.ownRowBest, seen.highestRow);
    EXPECT_EQ(seen.ownRowAt, seen.highestRow < 400 ? 1 : 0);

    // The service holds the submitted best row for the player's device.
    peers::GameWebServicePeer service(Constants::SHARED_GAME_SECRET, (folder / "game-web-service").string());
    service.ServeGenericTournaments();
    const auto group = peers::ReadStateFile((folder / "game-web-service").string(), "generic-tournaments.json");
    ASSERT_TRUE(group && group->getHashtable(kInstance)) << told;
    const JSON::HashtablePtr members = group->getHashtable(kInstance)->getHashtable("members");
    ASSERT_TRUE(members && members->size() == 1) << told;
    for (const auto& [device, entry] : *members) {
        EXPECT_EQ(service.GenericTournamentMaxRows(kInstance, device), seen.highestRow) << device;
    }
}

}  // namespace
