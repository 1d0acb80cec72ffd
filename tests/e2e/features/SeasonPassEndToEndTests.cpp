// Season points over the whole game booted headless, as `bubbles level` runs it: the real play flow
// and level screen, the composed season pass, and a season scheduled through the loopback game web
// service, which the run's own in-process service serves from the play folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "apps/GameRun.h"
#include "apps/player/LevelPlayer.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "core/reflection/Constants.h"
#include "game/boot/Boot.h"
#include "game/inventory/items/GameItems.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/seasonpass/points/SeasonPassLevelAttempts.h"
#include "game/seasonpass/points/SeasonPassPoints.h"
#include "game/store/lives/ILivesManager.h"
#include "peers/GameWebServicePeer.h"
#include "services/sync/settings/UserSettingsGetter.h"
#include "tests/e2e/support/MapPopupPlay.h"
#include "tests/e2e/support/SeasonSchedule.h"

namespace {

namespace SP = VantrelModules::SeasonPass;
namespace LP = VantrelModules::PuzzleCore::LevelPlaying;

constexpr int kLevel = 3;
// Frames the map may wait for the scheduled season before the player gives up.
constexpr int kSeasonWait = 60 * 60;

// Writes the season into the schedule the play folder's game web service serves.
void ScheduleSeason(const std::filesystem::path& folder) {
    const std::filesystem::path service = folder / "game-web-service";
    std::filesystem::create_directories(service);
    peers::GameWebServicePeer peer(Constants::SHARED_GAME_SECRET, service.string());
    peer.ServeScheduledFeatures(peers::GameWebServicePeer::ScheduleLists::ByClock);
    peer.SetSchedule(e2e::SeasonSchedule());
}

// What each attempt left behind as the flow's level-ended hook saw it (after the season pass's own).
struct AttemptSeen {
    bool completed = false;
    std::string key;
    int latestLevel = -1;
    int attempts = 0;
    int seasonPoints = 0;
};

struct SeasonSeen {
    bool activated = false;
    std::vector<AttemptSeen> attempts;
    std::vector<std::pair<int, int>> pointEvents;
};

class QuietLines final : public apps::player::LevelLines, public apps::GameRunListener {
public:
    void Line(const std::string& text, const std::string&) override { lines.push_back(text); }
    void Turn(const board::TurnReport&) override {}
    void Line(const std::string&) override {}
    void LevelPlayed(const apps::player::PlayedLevel&) override {}
    std::vector<std::string> lines;
};

// Starts the season as the season's lifecycle will once it is built (activated when the season
// pass says it should be, its intro marked seen), then hands the run to the level player, and
// watches every attempt. `bubbles level` calls the play flow in the map's place and stores no
// result; here a won attempt is stored as the map's main level flow stores it, at the level-ended
// hook after the season pass's, so a replay is of a completed level.
class SeasonLevelPlayer final : public apps::player::IRunPlayer {
public:
    SeasonLevelPlayer(engine::Engine& engine, const Fablewick::Boot& boot, apps::player::LevelScript script, QuietLines& lines,
                      apps::player::LevelOutcome& outcome, SeasonSeen& seen)
        : engine_(engine), boot_(boot), script_(std::move(script)), lines_(lines), outcome_(outcome), seen_(seen) {
        const auto& results = *boot.BuildResults();
        activation_ = VantrelModules::Foundation::GetBuildResult<SP::ISeasonPassActivation>(results);
        controller_ = VantrelModules::Foundation::GetBuildResult<SP::ISeasonPassPlayLevelController>(results);
        attemptsState_ = VantrelModules::Foundation::GetBuildResult<Vantrel::IUserSettingsGetterFactory>(results)
                             ->GetUserSettings<SP::LevelAttemptsState>();
        points_ = controller_->PointsForLevelAttemptCalculated().Subscribe([this](int points, int level) { seen_.pointEvents.emplace_back(points, level); });
        progression_ = VantrelModules::Foundation::GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(results);
        created_ = VantrelModules::Foundation::GetBuildResult<LP::IPlayFlowEvents>(results)->PlayFlowCreated().Subscribe(
            [this](std::shared_ptr<LP::ICorePlayFlow> flow) {
                (void)flow->LevelEndedHook().Register([this](LP::AttemptPtr attempt) -> Fibers::Coroutine {
                    Record(attempt);
                    if (attempt && attempt->Completed()) {
                        const auto stats = attempt->Stats();
                        progression_->SaveLevelAccomplishments(attempt->LevelProxy(), stats ? stats->Score() : 0);
                    }
                    return {};
                });
            });
    }

    State AfterFrame() override {
        if (!level_) {
            if (!activation_->HasActiveFeature()) {
                if (!activation_->ShouldActivateFeature()) return ++waited_ > kSeasonWait ? State::Stuck : State::Playing;
                activation_->ActivateFeature();
                seen_.activated = activation_->HasActiveFeature();
            }
            if (const auto record = activation_->GetInstanceCustomData()) record->HasSeenIntroView = true;
            level_ = std::make_unique<apps::player::LevelPlayer>(engine_, boot_, script_, lines_, outcome_, "level");
        }
        return level_->AfterFrame();
    }
    bool InLevel() const override { return level_ && level_->InLevel(); }
    int LevelsCompleted() const override { return level_ ? level_->LevelsCompleted() : 0; }

private:
    void Record(const LP::AttemptPtr& attempt) {
        AttemptSeen seen;
        seen.completed = attempt && attempt->Completed();
        const auto state = attemptsState_->Get();
        if (state && state->Data.size() == 1) {
            seen.key = state->Data.begin()->first;
            seen.latestLevel = state->Data.begin()->second.LatestLevelHumanNumber;
            seen.attempts = state->Data.begin()->second.LatestLevelNumberOfAttempts;
        }
        if (const auto record = activation_->GetInstanceCustomData()) seen.seasonPoints = record->AccumulatedPoints;
        seen_.attempts.push_back(seen);
    }

    engine::Engine& engine_;
    const Fablewick::Boot& boot_;
    apps::player::LevelScript script_;
    QuietLines& lines_;
    apps::player::LevelOutcome& outcome_;
    SeasonSeen& seen_;
    std::shared_ptr<SP::ISeasonPassActivation> activation_;
    std::shared_ptr<SP::ISeasonPassPlayLevelController> controller_;
    std::shared_ptr<Vantrel::IUserSettingsGetter<SP::LevelAttemptsState>> attemptsState_;
    std::shared_ptr<VantrelModules::PuzzleGame::MainLevels::IMainProgression> progression_;
    engine::Subscription points_;
    engine::Subscription created_;
    std::unique_ptr<apps::player::LevelPlayer> level_;
    int waited_ = 0;
};

struct DeliverySeen {
    bool activated = false;
    int maxLivesBefore = 0;
    int maxLivesAfter = 0;
    bool purchased = false;
    int points = 0;
    std::vector<int> premiumCollected;
};

// Starts the season as SeasonLevelPlayer does, then hands the game's registry of supported game
// items what the store delivers for the pass with extra stages, as a purchase's delivery would.
class PassDeliveryPlayer final : public apps::player::IRunPlayer {
public:
    PassDeliveryPlayer(const Fablewick::Boot& boot, DeliverySeen& seen) : seen_(seen) {
        const auto& results = *boot.BuildResults();
        activation_ = VantrelModules::Foundation::GetBuildResult<SP::ISeasonPassActivation>(results);
        items_ = VantrelModules::Foundation::GetBuildResult<VantrelModules::GameItems::ISupportedGameItemsRegistry>(results);
        lives_ = VantrelModules::Foundation::GetBuildResult<Fablewick::Lives::ILivesManager>(results);
    }
    State AfterFrame() override {
        if (!activation_->HasActiveFeature()) {
            if (!activation_->ShouldActivateFeature()) return ++waited_ > kSeasonWait ? State::Stuck : State::Playing;
            activation_->ActivateFeature();
            seen_.activated = activation_->HasActiveFeature();
            if (!seen_.activated) return State::Stuck;
        }
        seen_.maxLivesBefore = lives_->LifeRegenerationMaxCount();
        items_->GiveItems({{"season-pass-points", "season-pass-points", 120}, {"season-pass", "SeasonPassExtra", 1}}, {});
        seen_.maxLivesAfter = lives_->LifeRegenerationMaxCount();
        const auto record = activation_->GetInstanceCustomData();
        seen_.purchased = record->SeasonPassPurchased;
        seen_.points = record->AccumulatedPoints;
        seen_.premiumCollected = record->PremiumRewardsStagesCollected;
        return State::Done;
    }
    bool InLevel() const override { return false; }
    int LevelsCompleted() const override { return 0; }

private:
    DeliverySeen& seen_;
    std::shared_ptr<SP::ISeasonPassActivation> activation_;
    std::shared_ptr<VantrelModules::GameItems::ISupportedGameItemsRegistry> items_;
    std::shared_ptr<Fablewick::Lives::ILivesManager> lives_;
    int waited_ = 0;
};

class SeasonPassEndToEndTest : public e2e_test::PlayFolderTest {
protected:
    SeasonPassEndToEndTest() : PlayFolderTest("season-pass-e2e") {}
};

TEST_F(SeasonPassEndToEndTest, ALostAttemptCountsAndEarnsNothingTheWinAfterItEarnsTheSecondRowAndAReplayNothing) {
    ScheduleSeason(folder);
    apps::player::LevelScript script;
    script.map = "Main";
    script.number = kLevel;
    // Every shot wide to the right until the moves run out; the continue is declined, the level
    // is retried, won by the aimer, and replayed from the victory screen.
    script.angles.assign(25, 15.0f);
    script.retries = true;
    script.victory = LP::PostLevelPlayedAction::Retry;

    QuietLines lines;
    apps::player::LevelOutcome outcome;
    SeasonSeen seen;
    apps::GameRunOptions run;
    run.command = "level";
    run.data = folder.string();
    // As `bubbles level` does: the story's shots would change the level's draws.
    run.skipStory = true;
    run.player = [&](engine::Engine& engine, const Fablewick::Boot& boot) {
        return std::make_unique<SeasonLevelPlayer>(engine, boot, script, lines, outcome, seen);
    };
    const apps::GameRunEnd end = apps::PlayGameRun(run, lines);
    ASSERT_TRUE(e2e_test::PlayedThrough(end));
    ASSERT_TRUE(seen.activated) << "the scheduled season was taken up and started";
    // The activation fetched the season's bundle from the run's own content host, into the cache.
    EXPECT_EQ(end.seasonPassBundleFetches, 1);
    EXPECT_TRUE(end.seasonPassBundleCached);

    ASSERT_EQ(seen.attempts.size(), 3u);
    EXPECT_FALSE(seen.attempts[0].completed);
    EXPECT_EQ(seen.attempts[0].key, R"({"type":"Main","guid":"no_instances"})") << "the main map has no instances of its own";
    EXPECT_EQ(seen.attempts[0].latestLevel, kLevel);
    EXPECT_EQ(seen.attempts[0].attempts, 1) << "counted once, at the first shot";
    EXPECT_EQ(seen.attempts[0].seasonPoints, 0);

    EXPECT_TRUE(seen.attempts[1].completed);
    EXPECT_EQ(seen.attempts[1].attempts, 2);
    EXPECT_EQ(seen.attempts[1].seasonPoints, 60) << "the second row of {1: 100, 2: 60, 3: 30}";

    EXPECT_TRUE(seen.attempts[2].completed);
    EXPECT_EQ(seen.attempts[2].attempts, 2) << "a completed level's attempts are not counted";
    EXPECT_EQ(seen.attempts[2].seasonPoints, 60) << "a replay of a completed level earns nothing";

    EXPECT_EQ(seen.pointEvents, (std::vector<std::pair<int, int>>{{60, kLevel}}));
}

TEST_F(SeasonPassEndToEndTest, TheComposedSeasonPassReceivesThePassAndItsPointsFromTheGamesItemsRegistry) {
    ScheduleSeason(folder);
    QuietLines lines;
    DeliverySeen seen;
    apps::GameRunOptions run;
    run.command = "level";
    run.data = folder.string();
    run.player = [&](engine::Engine&, const Fablewick::Boot& boot) { return std::make_unique<PassDeliveryPlayer>(boot, seen); };
    const apps::GameRunEnd end = apps::PlayGameRun(run, lines);
    ASSERT_TRUE(e2e_test::PlayedThrough(end));
    ASSERT_TRUE(seen.activated);
    EXPECT_TRUE(seen.purchased);
    EXPECT_EQ(seen.points, 120);
    EXPECT_EQ(seen.maxLivesAfter, 8) << "the built-in section's maximum for a pass holder, from " << seen.maxLivesBefore;
    EXPECT_EQ(seen.premiumCollected, std::vector<int>{1}) << "the Stage value 1 comes with the pass";
}

}  // namespace
