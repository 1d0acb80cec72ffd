// The ranked tournament over the whole game booted headless, as `bubbles map` runs it, against the
// run's own game web service with two rivals seeded in its folder: the map player plays the main
// map until the map's popups show the tournament's unlock (the 3 free Bronze tickets, then the
// tournament map); Bronze is joined from the select view, dot 0 is won through the real play flow
// and its score submitted on the return to the tournament map, and the standings show the player
// between the rivals. A second run, three days later and past the period's end, opens the
// tournament map as its button would: the end flow presents the standings, gives the band's prize
// and the player is out of the tournament again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "apps/GameRun.h"
#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/bootstrap/ManagerRepository.h"
#include "game/boot/Boot.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/start/FBWLevelStartView.h"
#include "game/presentation/views/LevelStartDialog.h"
#include "game/map/core/MainMapFlow.h"
#include "game/map/core/SagaMapView.h"
#include "game/map/streaming/dots/MapDot.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/tournaments/map/flows/TournamentFlows.h"
#include "game/tournaments/ranked/cloud/ITournamentCloud.h"
#include "game/tournaments/views/leaderboard/TournamentLeaderboardView.h"
#include "game/tournaments/views/messages/TournamentMessageViews.h"
#include "game/tournaments/views/select/TournamentSelectViews.h"
#include "peers/gameweb/RankedTournaments.h"
#include "runtime/json/MiniJSON.h"
#include "services/economy/ports/IInventoryManager.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "tests/e2e/support/DeviceClock.h"
#include "tests/e2e/support/MapPopupPlay.h"

namespace {

namespace T = VantrelModules::Tournament;
namespace JSON = VantrelModules::JSON;
using apps::player::IRunPlayer;
using e2e_test::Lines;
using VantrelModules::Foundation::ManagerRepository;

// 2026-01-01 09:00 UTC, where a fresh play folder's device clock starts.
constexpr std::int64_t kRunStart = 1767258000;
constexpr int kPeriod = 77;
// Frames the player may take in all before it gives up.
constexpr int kFrameBudget = 60 * 60 * 40;
constexpr int kTapGap = 10;

// A rival far ahead on dot 0 and one behind: the player's win places it second.
const char* kRivals = R"([{"userId":"u-ahead","deviceId":"rival-ahead","scores":{"0":9999999}},
                          {"userId":"u-behind","deviceId":"rival-behind","scores":{"0":10}}])";
const char* kUsers = R"([{"_id":"u-ahead","displayName":"Ada Ahead"},{"_id":"u-behind","displayName":"Bo Behind"}])";

std::filesystem::path ServiceFolder(const std::filesystem::path& play) { return play / "game-web-service"; }

// Seeds the play folder's service: the period running for two days from the run's start, and the
// rivals of every Bronze tournament.
void SeedService(const std::filesystem::path& play) {
    std::filesystem::create_directories(ServiceFolder(play));
    peers::RankedTournamentsService service([] { return kRunStart; }, ServiceFolder(play).string());
    service.SetTournamentPeriod(kPeriod, kRunStart + 2 * 86400, kRunStart + 86400);
    service.SetTournamentRivals(1, JSON::MiniJSON::jsonDecode(kRivals).asArrayList(), JSON::MiniJSON::jsonDecode(kUsers).asArrayList());
}

struct TournamentSeen {
    int ticketsAfterUnlock = -1;
    bool joined = false;
    int dot0Score = 0;
    bool nextDotOpenedByItself = false;
    // The standings as the leaderboard showed them: each row's position and name.
    std::vector<std::string> rows;
    std::string ownPosition;
    bool endedViewShown = false;
    bool standingsAfterEnd = false;
    std::vector<std::string> granted;
    bool joinedAtEnd = true;
    bool leftTheMap = false;
};

// The map player with the tournament's own screens answered: the unlock, the select view (join in
// the first run, dismiss afterwards), the tutorial, dot 0 tapped and won, the next dot's start view
// closed, the standings opened from the overlay and read, and the map left by its back button. In
// the second run the tournament map is opened as the main map's button would.
class TournamentRunPlayer final : public IRunPlayer {
public:
    TournamentRunPlayer(engine::Engine& engine, const Fablewick::Boot& boot, TournamentSeen& seen, Lines& lines, bool endRun)
        : engine_(engine), seen_(seen), lines_(lines), endRun_(endRun) {
        const auto& results = *boot.BuildResults();
        flows_ = VantrelModules::Foundation::GetBuildResult<screens::IFlowStack>(results);
        inventory_ = VantrelModules::Foundation::GetBuildResult<economy::IInventoryManager>(results);
        granted_ = inventory_->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
            if (change && change->ChangeByAmount > 0)
                seen_.granted.push_back(std::to_string(change->ChangeByAmount) + " " + change->Item.ToString() + " " + change->ProductOrCause.value_or(""));
        });
        map_ = std::make_unique<apps::player::MapPlayer>(
            engine, *flows_, *OmbrelUI::UIViewManager::Instance(),
            *VantrelModules::Foundation::GetBuildResult<VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents>(results),
            VantrelModules::Foundation::GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(results), 50, lines,
            "tournament");
    }

    State AfterFrame() override {
        if (++frames_ > kFrameBudget) {
            std::fprintf(stderr, "tournament: out of frames\n%s", lines_.told.c_str());
            return State::Stuck;
        }
        if (released_) {
            engine_.input().ReleaseMouseButton(0);
            released_ = false;
        }
        OmbrelUI::UIViewManager& views = *OmbrelUI::UIViewManager::Instance();
        OmbrelUI::IUIView* top = views.GetTopLayerView();
        const auto tournamentMap = std::dynamic_pointer_cast<T::TournamentMapFlow>(flows_->Top());
        if (tournamentMap) onTournamentMap_ = true;
        if (tournamentMap && !tournamentMap_) tournamentMap_ = tournamentMap;

        if (auto* unlocked = dynamic_cast<T::TournamentUnlockedView*>(top); unlocked && !unlocked->IsClosing()) {
            if (seen_.ticketsAfterUnlock < 0) seen_.ticketsAfterUnlock = inventory_->GetAmount(economy::InventoryItem("TicketBronze"));
            return Tap(*unlocked, "ContinueButton", "tournament  unlocked view  continued");
        }
        if (auto* select = dynamic_cast<T::TournamentSelectView*>(top); select && !select->IsClosing()) {
            if (!endRun_ && !seen_.joined) {
                const State state = Tap(*select, "JoinablePivot/JoinButton", "tournament  select view  join");
                return state;
            }
            if (endRun_) seen_.joinedAtEnd = Cloud()->TournamentJoined();
            return Tap(*select, "DismissButton", "tournament  select view dismissed");
        }
        if (auto* tutorial = dynamic_cast<T::TournamentTutorialView*>(top); tutorial && !tutorial->IsClosing()) {
            if (Cloud()->TournamentJoined()) seen_.joined = true;
            return Tap(*tutorial, "ContinueButton", "tournament  tutorial  continued");
        }
        if (auto* ended = dynamic_cast<T::TournamentEndedView*>(top); ended && !ended->IsClosing()) {
            seen_.endedViewShown = true;
            return Tap(*ended, "ClaimButton", "tournament  ended view  claimed");
        }
        if (auto* board = dynamic_cast<T::TournamentLeaderboardView*>(top); board && !board->IsClosing()) {
            if (endRun_) {
                // After the end it scrolls to the player's row and closes by itself.
                seen_.standingsAfterEnd = true;
                return State::Playing;
            }
            if (seen_.rows.empty()) ReadStandings(*board);
            return Tap(*board, "DismissButton", "tournament  standings closed");
        }
        if (auto* start = dynamic_cast<VantrelModules::PuzzleCore::LevelPlaying::FBWLevelStartView*>(top);
            start && !start->IsClosing() && onTournamentMap_ && !endRun_ && Cloud()->GetMyLeaderboardScore(LeaderboardOfDot(0)).score > 0) {
            // The next dot opened by itself after the win, its score submitted: the player stops here.
            seen_.nextDotOpenedByItself = true;
            dot0Won_ = true;
            seen_.dot0Score = Cloud()->GetMyLeaderboardScore(LeaderboardOfDot(0)).score;
            return Tap(static_cast<engine::Component&>(*start->Dialog()), "ButtonClose", "tournament  next dot's start view closed");
        }
        if (tournamentMap && tournamentMap->IsMapIdle() && !tournamentMap->EndSequenceRunning() && OnlyTheOverlay(top)) {
            // The return's refresh and fetch run behind an idle map: the end run gives them time.
            if (++idle_ < (endRun_ && !seen_.endedViewShown ? 600 : 30)) return State::Playing;
            idle_ = 0;
            auto* overlay = dynamic_cast<T::TournamentViewButtons*>(top);
            if (!endRun_ && !dot0Tapped_) return TapDot(*tournamentMap, 0);
            if (!endRun_ && !dot0Won_) {
                const auto tournament = ManagerRepository::TryGet<T::ITournament>();
                if (tournament && tournament->PersistedUnsubmittedScore()) return State::Playing;
                seen_.dot0Score = Cloud()->GetMyLeaderboardScore(LeaderboardOfDot(0)).score;
                dot0Won_ = seen_.dot0Score > 0;
                if (!dot0Won_) dot0Tapped_ = false;  // lost: again
                return State::Playing;
            }
            if (!endRun_ && seen_.rows.empty() && overlay) return TapOverlay(*overlay, "LeaderboardButton", "tournament  standings opened");
            if (overlay) return TapOverlay(*overlay, "BackButton", "tournament  map left");
        }
        // Back on the main map after the tournament's map: the run's play is over.
        if (onTournamentMap_ && !tournamentMap && std::dynamic_pointer_cast<VantrelModules::SagaCore::MainMapFlow>(flows_->Top())) {
            seen_.leftTheMap = true;
            return State::Done;
        }
        // The second run opens the tournament map from the idle main map, as its button would.
        if (endRun_ && !pushed_ && map_->MapShown() && map_->Map()->IsMapIdle() && flows_->Top().get() == static_cast<screens::IFlow*>(map_->Map())) {
            if (++idle_ < 30) return State::Playing;
            pushed_ = true;
            lines_.Line("tournament  map opened from the main map");
            ManagerRepository::TryGet<T::ITournamentControllerFactory>()->CreateAndPushMapFlow();
            return State::Playing;
        }
        if (onTournamentMap_ && tournamentMap && !map_->InLevel()) return State::Playing;
        if (endRun_ && !onTournamentMap_ && map_->MapShown() && map_->Map()->IsMapIdle()) return State::Playing;
        const State state = map_->AfterFrame();
        return state == State::Done ? State::Stuck : state;
    }
    bool InLevel() const override { return map_->InLevel(); }
    int LevelsCompleted() const override { return map_->LevelsCompleted(); }

private:
    std::shared_ptr<T::ITournamentCloud> Cloud() const { return ManagerRepository::TryGet<T::ITournamentCloud>(); }
    static int LeaderboardOfDot(int dot) {
        const auto tournament = ManagerRepository::TryGet<T::ITournament>();
        return tournament ? tournament->GetLevelFromDotId(dot).Index() : dot;
    }
    static bool OnlyTheOverlay(OmbrelUI::IUIView* top) { return !top || dynamic_cast<T::TournamentViewButtons*>(top); }

    // Taps `button` of `view` a tap gap after it opened, and again while it stays.
    State Tap(engine::Component& view, const char* button, const std::string& line) {
        if (seenView_.Get() != &view) {
            seenView_ = engine::Ref<engine::Component>(&view);
            wait_ = kTapGap;
            return State::Playing;
        }
        if (--wait_ > 0) return State::Playing;
        if (wait_ < -3000) {
            std::fprintf(stderr, "tournament: %s stays after its taps\n%s", button, lines_.told.c_str());
            return State::Stuck;
        }
        // Again every few tap gaps while it stays: the tutorial goes on step by step.
        if (wait_ % (3 * kTapGap) == 0) {
            if (wait_ == 0) lines_.Line(line);
            if (!apps::player::Click(view, button)) {
                std::fprintf(stderr, "tournament: no %s\n", button);
                return State::Stuck;
            }
        }
        return State::Playing;
    }
    State TapOverlay(T::TournamentViewButtons& overlay, const char* button, const std::string& line) {
        lines_.Line(line);
        return apps::player::Click(overlay, button) ? State::Playing : State::Stuck;
    }
    State TapDot(T::TournamentMapFlow& map, int dot) {
        auto* view = map.GetMapContentController().MapView();
        auto* streamer = view ? view->MapStreamer() : nullptr;
        if (streamer)
            for (const auto& [index, spawner] : streamer->SpawnedObjects()) {
                engine::Transform* object = spawner->SpawnedObject();
                auto* placed = object ? object->gameObject()->GetComponent<VantrelModules::PuzzleGame::MapStreaming::MapDotBase>() : nullptr;
                if (!placed || placed->LevelId() != dot) continue;
                lines_.Line("tournament  tap dot " + std::to_string(dot));
                dot0Tapped_ = true;
                streamer->DebugMapDotClick(placed);
                return State::Playing;
            }
        std::fprintf(stderr, "tournament: dot %d is not placed on the tournament map\n", dot);
        return State::Stuck;
    }
    void ReadStandings(T::TournamentLeaderboardView& board) {
        for (auto* row : board.gameObject()->GetComponentsInChildren<T::TournamentLeaderboardItem>(true)) {
            const std::string position = row->positionNumber ? row->positionNumber->Text() : "?";
            const std::string name = row->userName ? row->userName->Text() : "?";
            seen_.rows.push_back(position + " " + name);
            if (row->IsMe()) seen_.ownPosition = position;
        }
    }

    engine::Engine& engine_;
    TournamentSeen& seen_;
    Lines& lines_;
    const bool endRun_;
    std::shared_ptr<screens::IFlowStack> flows_;
    std::shared_ptr<economy::IInventoryManager> inventory_;
    engine::Subscription granted_;
    std::unique_ptr<apps::player::MapPlayer> map_;
    std::shared_ptr<T::TournamentMapFlow> tournamentMap_;
    engine::Ref<engine::Component> seenView_;
    int wait_ = 0;
    int idle_ = 0;
    int frames_ = 0;
    bool released_ = false;
    bool onTournamentMap_ = false;
    bool dot0Tapped_ = false;
    bool dot0Won_ = false;
    bool pushed_ = false;
};

class TournamentEndToEndTest : public e2e_test::PlayFolderTest {
protected:
    TournamentEndToEndTest() : PlayFolderTest("tournament-e2e") {}

    static int Held(const apps::GameRunEnd& end, const std::string& item) {
        const auto found = end.inventory.find(item);
        return found == end.inventory.end() ? 0 : found->second;
    }
    apps::GameRunEnd Run(TournamentSeen& seen, std::string& told, bool endRun) {
        Lines lines(told);
        return e2e_test::PlayMap(folder, lines, [&](engine::Engine& engine, const Fablewick::Boot& boot) {
            return std::make_unique<TournamentRunPlayer>(engine, boot, seen, lines, endRun);
        });
    }
};

TEST_F(TournamentEndToEndTest, TheUnlockGivesTicketsBronzeIsJoinedDotZeroWonAndSubmittedAndTheEndPaysTheBandAndResets) {
    SeedService(folder);
    TournamentSeen seen;
    std::string told;
    const apps::GameRunEnd end = Run(seen, told, false);
    ASSERT_TRUE(e2e_test::PlayedThrough(end, {}, told));

    EXPECT_EQ(seen.ticketsAfterUnlock, 3) << "the unlock gives the free Bronze tickets before it shows";
    EXPECT_TRUE(seen.joined) << told;
    EXPECT_GT(seen.dot0Score, 0) << "the won dot's score came back from the service";
    EXPECT_TRUE(seen.nextDotOpenedByItself) << told;
    EXPECT_EQ(seen.ownPosition, "#2") << "between the rival ahead and the one behind\n" << told;
    EXPECT_EQ(seen.rows.size(), 3u);
    EXPECT_TRUE(seen.leftTheMap);
    EXPECT_EQ(Held(end, "TicketBronze"), 2) << "one ticket spent on the join";
    {
        peers::RankedTournamentsService service([] { return kRunStart; }, ServiceFolder(folder).string());
        EXPECT_TRUE(service.PeriodRunning());
    }

    // Three days later the period has ended; the service is on to the next one.
    ASSERT_TRUE(e2e::ComeBackDaysLater(folder, 3)) << "the run keeps its device clock";
    TournamentSeen after;
    std::string toldAfter;
    const apps::GameRunEnd second = Run(after, toldAfter, true);
    ASSERT_TRUE(e2e_test::PlayedThrough(second, {}, toldAfter));
    EXPECT_TRUE(after.endedViewShown) << toldAfter;
    EXPECT_TRUE(after.standingsAfterEnd);
    EXPECT_FALSE(after.joinedAtEnd) << "the end resets the player out of the tournament";
    EXPECT_TRUE(after.leftTheMap);
    // Second place of Bronze: the shipped band 2-3; three days away also earn the shipped welcome
    // back's 100 coins.
    EXPECT_EQ(Held(second, "Coin") - Held(end, "Coin"), 150 + 100) << toldAfter;
}

}  // namespace
