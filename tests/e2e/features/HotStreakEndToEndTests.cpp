// The hot streak over the whole game booted headless, as `bubbles level` runs it: the composed
// feature manager synchronised with the run's own loopback game web service, whose schedule also
// lists a scheduled hot streak; the local run started once the player has reached the required
// level; two main levels won through the real play flow and level screen, each level after a win
// starting with the tier's booster; the third level's start view offering it; and that level
// lost, which resets the streak.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/bootstrap/ManagerRepository.h"
#include "game/tournaments/ranked/model/ITournament.h"
#include "apps/GameRun.h"
#include "apps/player/LevelPlayer.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/reflection/Constants.h"
#include "game/board/aim/GameCannon.h"
#include "game/boot/Boot.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/flow/api/ILevelAttempt.h"
#include "game/flow/start/FBWLevelStartView.h"
#include "game/mapevents/hotstreak/HotStreakManager.h"
#include "game/notifications/AskForNotification.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "game/mapevents/hotstreak/ui/HotStreakProgressView.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "game/presentation/views/LevelStartDialog.h"
#include "game/sidefeatures/livesexchange/views/LivesExchangeViews.h"
#include "apps/player/ViewTaps.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "peers/GameWebServicePeer.h"
#include "runtime/json/MiniJSON.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "tests/e2e/support/MapPopupPlay.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace {

namespace HS = VantrelModules::PuzzleGame::HotStreak;
namespace LP = VantrelModules::PuzzleCore::LevelPlaying;
namespace JSON = VantrelModules::JSON;

// 2026-01-01 09:00 UTC, where a fresh play folder's device clock starts.
constexpr std::int64_t kRunStart = 1767258000;
// The built-in section's level for the local run.
constexpr int kLevelRequiredLocal = 8;
constexpr int kServerTimeWait = 60 * 60;

// A scheduled run is on the service's schedule from the start: it must wait for the local one.
void ScheduleHotStreak(const std::filesystem::path& folder) {
    const std::filesystem::path service = folder / "game-web-service";
    std::filesystem::create_directories(service);
    peers::GameWebServicePeer peer(Constants::SHARED_GAME_SECRET, service.string());
    peer.ServeScheduledFeatures(peers::GameWebServicePeer::ScheduleLists::ByClock);
    const JSON::HashtablePtr streak = JSON::Hashtable::Make(
        {{"id", "streak-1"}, {"type", "hot-streak"}, {"name", "streak"}, {"startAt", kRunStart - 3600}, {"endAt", kRunStart + 7 * 86400},
         {"maxDuration", 0}, {"minDuration", 0},
         {"meta", JSON::MiniJSON::jsonDecode(R"({"Tiers":[{"RequiredWins":1,"Bonuses":[{"Type":"BoosterShield","Amount":1}]}]})")},
         {"metaVersion", 1}});
    peer.SetSchedule(JSON::Hashtable::Make({{"available", JSON::ArrayList::Make({JSON::JsonValue(streak)})}}));
}

// Keeps what the run told, for a failure's message.
class QuietLines final : public apps::player::LevelLines, public apps::GameRunListener {
public:
    void Line(const std::string& text, const std::string&) override { told += text + "\n"; }
    void Turn(const board::TurnReport&) override {}
    void Line(const std::string& text) override { told += text + "\n"; }
    void LevelPlayed(const apps::player::PlayedLevel&) override {}
    std::string told;
};

struct StreakSeen {
    bool scheduledWaitedForLocal = true;
    bool localStarted = false;
    std::string localMarker;
    // After each attempt: completed, the streak.
    std::vector<std::pair<bool, int>> attempts;
    // The start views of the lost level: the boosters they mark as the streak's, the add-on shown.
    std::vector<std::string> markedOnLastStart;
    bool addonOnLastStart = false;
    std::vector<std::string> bonusBeforeLoss;
    int progressViews = 0;
    std::vector<std::string> progressViewTexts;
    // The level's cannon had the super aim of the tier's bonus.
    std::vector<bool> superAimByLevel = std::vector<bool>(3, false);
};

// Reaches the required level as the map would have stored it, starts the local run as the start
// popup's step does once the feature manager knows the server's time, then plays the levels in turn.
class StreakPlayer final : public apps::player::IRunPlayer {
public:
    StreakPlayer(engine::Engine& engine, const Fablewick::Boot& boot, StreakSeen& seen, QuietLines& lines)
        : engine_(engine), boot_(boot), seen_(seen), lines_(lines) {
        const auto& results = *boot.BuildResults();
        featureManager_ = std::dynamic_pointer_cast<VantrelModules::FeatureManager::FeatureManager>(
            VantrelModules::Foundation::GetBuildResult<VantrelModules::FeatureManager::IFeatureManager>(results));
        progression_ = VantrelModules::Foundation::GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(results);
        for (int index = 0; index < 2 * kLevelRequiredLocal && progression_->GetFarthestUnlockedLevelHumanNumber() < kLevelRequiredLocal; ++index)
            progression_->SaveLevelAccomplishments(levels::LevelProxy(levels::MapIdentifier("Main"), std::vector<int>{index}), 1000);
        firstLevel_ = progression_->GetFarthestUnlockedLevelHumanNumber();
        // A player this far has seen the tournament's unlock long ago: its popup, which opens the
        // tournament map, stays out of the streak's way.
        if (const auto tournament = VantrelModules::Foundation::ManagerRepository::TryGet<VantrelModules::Tournament::ITournament>())
            tournament->SetPersistedTournamentUnlocked();
        created_ = VantrelModules::Foundation::GetBuildResult<LP::IPlayFlowEvents>(results)->PlayFlowCreated().Subscribe(
            [this](std::shared_ptr<LP::ICorePlayFlow> flow) {
                (void)flow->LevelEndedHook().Register([this](LP::AttemptPtr attempt) -> Fibers::Coroutine {
                    // The hot streak's hook ran before: it joined the flow first.
                    seen_.attempts.emplace_back(attempt && attempt->Completed(), Streak() ? Streak()->Progress() : -1);
                    if (attempt && attempt->Completed()) {
                        const auto stats = attempt->Stats();
                        progression_->SaveLevelAccomplishments(attempt->LevelProxy(), stats ? stats->Score() : 0);
                    }
                    return {};
                });
            });
    }

    State AfterFrame() override {
        const auto streak = Streak();
        if (!streak) {
            lines_.Line("the feature manager has no hot streak");
            return State::Stuck;
        }
        if (!seen_.localStarted) {
            if (streak->ShouldActivateHotStreak()) seen_.scheduledWaitedForLocal = false;
            if (!streak->ShouldActiveLocalHotStreak()) {
                if (++waited_ <= kServerTimeWait) return State::Playing;
                lines_.Line("the local run was never due; farthest unlocked " + std::to_string(progression_->GetFarthestUnlockedLevelHumanNumber()));
                return State::Stuck;
            }
            streak->ActivateHotStreak(true);
            seen_.localStarted = streak->IsHotStreakActive();
            if (!seen_.localStarted) {
                lines_.Line("the local run did not start");
                return State::Stuck;
            }
            const auto instance = featureManager_->GetActivatedFeature(*streak);
            seen_.localMarker = instance && instance->FeatureData() ? JSON::MiniJSON::jsonEncode(instance->FeatureData()->MetaData) : "";
        }
        // The map's popups show the streak; the player closes the view as a tap on its button would.
        if (CloseMapViews()) return State::Playing;
        if (!level_) {
            if (played_ == 3) return State::Done;
            apps::player::LevelScript script;
            script.map = "Main";
            script.number = firstLevel_ + played_;
            // The third level: every shot wide until the moves run out, the continue declined.
            if (played_ == 2) {
                script.angles.assign(200, 15.0f);
                seen_.bonusBeforeLoss.clear();
                for (const auto& item : streak->CurrentTierBonus()) seen_.bonusBeforeLoss.push_back(item.ItemId);
            }
            lines_.Line("playing level " + std::to_string(script.number) + " with the streak at " + std::to_string(streak->Progress()));
            level_ = std::make_unique<apps::player::LevelPlayer>(engine_, boot_, script, lines_, outcome_, "level");
        }
        if (played_ == 2) WatchStartView();
        if (const auto* cannon = engine_.FindObjectOfType<board::GameCannon>(); cannon && cannon->HasSuperAim())
            seen_.superAimByLevel[static_cast<std::size_t>(played_)] = true;
        if (++levelFrames_ == 60 * 60) {
            OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
            auto* top = views ? dynamic_cast<engine::Component*>(views->GetTopLayerView()) : nullptr;
            lines_.Line("a minute into the level, the top view is " + (top ? top->gameObject()->name() : std::string("none")));
        }
        const State state = level_->AfterFrame();
        if (state != State::Done) return state;
        lines_.Line("level done after " + std::to_string(seen_.attempts.size()) + " attempts");
        level_.reset();
        levelFrames_ = 0;
        ++played_;
        return State::Playing;
    }
    bool InLevel() const override { return level_ && level_->InLevel(); }
    int LevelsCompleted() const override { return 0; }

private:
    std::shared_ptr<HS::HotStreakManager> Streak() const {
        return featureManager_ ? featureManager_->GetFeatureHandler<HS::HotStreakManager>() : nullptr;
    }
    bool CloseMapViews() {
        OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
        // The notification prompt of the level reached is declined, as the map player declines it.
        if (auto* prompt = views ? dynamic_cast<Fablewick::Notifications::AskForNotificationView*>(views->GetTopLayerView()) : nullptr;
            prompt && !prompt->IsClosing() && prompt->ViewIsRunning()) {
            if (promptView_.Get() != prompt) {
                promptView_ = engine::Ref<engine::Component>(prompt);
                dismissWait_ = apps::player::LevelPlayer::kTapGap;
            }
            if (--dismissWait_ == 0)
                if (engine::Transform* button = prompt->transform()->Find("DismissButton"))
                    if (auto* tap = button->gameObject()->GetComponent<OmbrelUI::UIButton>()) tap->OnClick();
            return true;
        }
        // The lives exchange's tutorial, offered once, is closed as a player who has read it.
        if (auto* tutorial = views ? dynamic_cast<VantrelModules::LivesExchange::LivesExchangeTutorialView*>(views->GetTopLayerView()) : nullptr;
            tutorial && !tutorial->IsClosing()) {
            if (tutorialView_.Get() != tutorial) {
                tutorialView_ = engine::Ref<engine::Component>(tutorial);
                dismissWait_ = apps::player::LevelPlayer::kTapGap;
            }
            if (--dismissWait_ == 0) apps::player::Click(*tutorial, "CloseButton");
            return true;
        }
        auto* shown = views ? dynamic_cast<HS::UI::FBWHotStreakProgressView*>(views->GetTopLayerView()) : nullptr;
        if (!shown || shown->IsClosing()) return false;
        if (progressView_.Get() != shown) {
            progressView_ = engine::Ref<engine::Component>(shown);
            ++seen_.progressViews;
            seen_.progressViewTexts.push_back(shown->description ? shown->description->Text() : std::string());
            dismissWait_ = apps::player::LevelPlayer::kTapGap;
        }
        if (--dismissWait_ == 0) shown->Dismiss();
        return true;
    }
    void WatchStartView() {
        OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
        auto* start = views ? dynamic_cast<LP::FBWLevelStartView*>(views->GetTopLayerView()) : nullptr;
        leveldialogs::LevelStartDialog* dialog = start ? start->Dialog() : nullptr;
        if (!dialog) return;
        std::vector<std::string> marked;
        for (const auto& button : dialog->boosterButtons)
            if (button.Get() && button->IsHotStreakReward) marked.push_back(button->BoosterId);
        seen_.markedOnLastStart = marked;
        seen_.addonOnLastStart = start->HotStreakAddon() != nullptr;
    }

    engine::Engine& engine_;
    const Fablewick::Boot& boot_;
    StreakSeen& seen_;
    QuietLines& lines_;
    apps::player::LevelOutcome outcome_;
    std::shared_ptr<VantrelModules::FeatureManager::FeatureManager> featureManager_;
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> progression_;
    engine::Subscription created_;
    std::unique_ptr<apps::player::LevelPlayer> level_;
    engine::Ref<engine::Component> progressView_, promptView_, tutorialView_;
    int dismissWait_ = 0;
    int firstLevel_ = 0;
    int levelFrames_ = 0;
    int played_ = 0;
    int waited_ = 0;
};

class HotStreakEndToEndTest : public e2e_test::PlayFolderTest {
protected:
    HotStreakEndToEndTest() : PlayFolderTest("hot-streak-e2e") {}
};

TEST_F(HotStreakEndToEndTest, TheLocalRunCountsTwoFirstWinsOffersTheTiersBoostersAtTheNextStartAndALossResetsIt) {
    ScheduleHotStreak(folder);
    QuietLines lines;
    StreakSeen seen;
    apps::GameRunOptions run;
    run.command = "level";
    run.data = folder.string();
    // A seed whose first two levels the aimer wins.
    run.seed = 2;
    run.player = [&](engine::Engine& engine, const Fablewick::Boot& boot) { return std::make_unique<StreakPlayer>(engine, boot, seen, lines); };
    const apps::GameRunEnd end = apps::PlayGameRun(run, lines);
    ASSERT_TRUE(e2e_test::PlayedThrough(end, {}, lines.told));

    ASSERT_TRUE(seen.localStarted) << "the local run started at the required level";
    EXPECT_TRUE(seen.scheduledWaitedForLocal) << "the scheduled run was never offered before the local one";
    EXPECT_EQ(seen.localMarker, R"({"isLocal":true})");
    ASSERT_GE(seen.progressViews, 1) << "the map's popups showed the streak";
    EXPECT_EQ(seen.progressViewTexts.front(), "Beat levels without losing and get a boost!");
    ASSERT_EQ(seen.attempts.size(), 3u);
    EXPECT_EQ(seen.attempts[0], std::make_pair(true, 1));
    EXPECT_EQ(seen.attempts[1], std::make_pair(true, 2));
    EXPECT_EQ(seen.bonusBeforeLoss, std::vector<std::string>{"BoosterSuperAim"}) << "two wins reach the first tier";
    EXPECT_EQ(seen.markedOnLastStart, std::vector<std::string>{"BoosterSuperAim"}) << "the start view marks the tier's booster";
    EXPECT_TRUE(seen.addonOnLastStart) << "with the jug beside the play button";
    EXPECT_EQ(seen.superAimByLevel, (std::vector<bool>{false, true, true})) << "each main level after a win starts with the tier's booster";
    EXPECT_EQ(seen.attempts[2], std::make_pair(false, 0)) << "the loss reset the streak\n" << lines.told;
}

}  // namespace
