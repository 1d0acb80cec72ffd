// The season on the main map, over the whole game booted in-process as `bubbles game` boots it: a
// fresh play folder whose in-process game web service schedules a season (and nothing else, which
// the map player would not answer). The season starts at the map's placement once the first level
// returns, its intro and main view come up and are closed by their own buttons through the engine's
// pointer, and a won level earns points. A schedule answered with HTTP 500 or with a body
// that is not JSON starts no season while the levels play on; a later run over the same folder,
// its schedule served again, starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/GameRun.h"
#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "core/bootstrap/BuildResultAccess.h"
#include "engine/scene/Engine.h"
#include "game/boot/Boot.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/views/mainview/SeasonPassMainView.h"
#include "game/seasonpass/views/screens/SeasonPassScreens.h"
#include "peers/GameWebServicePeer.h"
#include "tests/e2e/support/MapPopupPlay.h"
#include "tests/e2e/support/SeasonSchedule.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace {

namespace SP = VantrelModules::SeasonPass;
namespace LP = VantrelModules::PuzzleCore::LevelPlaying;

constexpr int kLevels = 2;
// Presses of one view's button before the player gives up on it.
constexpr int kPressesPerView = 3;

// The season alone in the service's schedule (kept in its folder for the later runs).
void ScheduleOnlyTheSeason(peers::GameWebServicePeer& service) { service.SetSchedule(e2e::SeasonSchedule()); }

// What a run showed of the season.
struct SeasonSeen {
    // "intro" or "main", in the order they came to the top.
    std::vector<std::string> views;
    int presses = 0;
    // At the player's first tap on a dot: whether the season ran.
    std::optional<bool> activeAtFirstDot;
    // Levels played when the first season view came up, and whether the season ran then.
    std::optional<int> levelsBeforeFirstView;
    bool activeAtFirstView = false;
    bool active = false;
    int points = 0;
    // What the map player told, for a failure's message.
    std::vector<std::string> lines;
    std::string Told() const {
        std::string told;
        for (std::size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i) told += lines[i] + "\n";
        for (const std::string& view : views) told += "season view " + view + "\n";
        return told;
    }
};

// Hands the map player's lines on to the player that watches for them.
class QuietGame final : public apps::GameRunListener {
public:
    void Line(const std::string& line) override {
        if (onLine) onLine(line);
    }
    void LevelPlayed(const apps::player::PlayedLevel&) override {}
    std::function<void(const std::string&)> onLine;
};

// The map player of `bubbles game`, except that the season's intro and main view are closed by a
// press of the pointer on their own buttons, through the engine's input, lifted a frame later.
class SeasonByPointer final : public apps::player::IRunPlayer {
public:
    SeasonByPointer(engine::Engine& engine, const Fablewick::Boot& boot, QuietGame& game, SeasonSeen& seen)
        : engine_(engine), views_(*OmbrelUI::UIViewManager::Instance()), game_(game), seen_(seen) {
        const auto& results = *boot.BuildResults();
        activation_ = VantrelModules::Foundation::GetBuildResult<SP::ISeasonPassActivation>(results);
        map_ = std::make_unique<apps::player::MapPlayer>(
            engine, *boot.GetBuildResult<screens::IFlowStack>(), views_, *boot.GetBuildResult<LP::IPlayFlowEvents>(),
            boot.GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(), kLevels, game, "season e2e");
        game_.onLine = [this](const std::string& line) {
            seen_.lines.push_back(line);
            if (seen_.activeAtFirstDot || line.rfind("tap  dot", 0) != 0) return;
            seen_.activeAtFirstDot = activation_->HasActiveFeature();
        };
    }
    ~SeasonByPointer() override { game_.onLine = nullptr; }

    State AfterFrame() override {
        seen_.active = activation_->HasActiveFeature();
        if (const auto record = activation_->GetInstanceCustomData()) seen_.points = record->AccumulatedPoints;
        if (pressed_) {
            engine_.input().ReleaseMouseButton(0);
            pressed_ = false;
            return State::Playing;
        }
        auto* top = dynamic_cast<OmbrelUI::UIView*>(views_.GetTopLayerView());
        const char* name = dynamic_cast<SP::SeasonPassIntroView*>(top) ? "intro" : dynamic_cast<SP::SeasonPassMainView*>(top) ? "main" : nullptr;
        if (!name || top->IsClosing()) return map_->AfterFrame();
        if (shown_.Get() != top) {
            // A tap gap after it opened, as the map player keeps, so the view has appeared.
            shown_ = engine::Ref<OmbrelUI::UIView>(top);
            if (seen_.views.empty()) {
                seen_.levelsBeforeFirstView = map_->LevelsCompleted();
                seen_.activeAtFirstView = activation_->HasActiveFeature();
            }
            seen_.views.push_back(name);
            wait_ = apps::player::MapPlayer::kTapGap;
            pressesHere_ = 0;
            return State::Playing;
        }
        if (--wait_ > 0) return State::Playing;
        engine::Transform* button = top->transform()->Find(name == std::string("intro") ? "ContinueButton" : "CloseButton");
        const char* fault = !button                            ? "has no button"
                            : ++pressesHere_ > kPressesPerView ? "does not close by its button"
                            : !apps::player::TapWithPointer(engine_, views_, *button->gameObject()) ? "shows its button to no camera"
                                                                                                      : nullptr;
        if (fault) {
            std::fprintf(stderr, "season e2e: the season's %s view %s\n", name, fault);
            return State::Stuck;
        }
        ++seen_.presses;
        pressed_ = true;
        wait_ = apps::player::MapPlayer::kTapGap;
        return State::Playing;
    }
    bool InLevel() const override { return map_->InLevel(); }
    int LevelsCompleted() const override { return map_->LevelsCompleted(); }

private:
    engine::Engine& engine_;
    OmbrelUI::UIViewManager& views_;
    QuietGame& game_;
    SeasonSeen& seen_;
    std::shared_ptr<SP::ISeasonPassActivation> activation_;
    std::unique_ptr<apps::player::MapPlayer> map_;
    engine::Ref<OmbrelUI::UIView> shown_;
    int wait_ = 0;
    int pressesHere_ = 0;
    bool pressed_ = false;
};

class SeasonPassMapEndToEndTest : public e2e_test::PlayFolderTest {
protected:
    SeasonPassMapEndToEndTest()
        : PlayFolderTest(std::string("season-pass-map-e2e-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()) {}

    // One run over the folder; `steer` sets the in-process service up (the first run's schedule).
    apps::GameRunEnd Run(SeasonSeen& seen, std::function<void(peers::GameWebServicePeer&)> steer = {}) {
        apps::GameRunOptions run;
        run.command = "game";
        run.levels = kLevels;
        run.data = folder.string();
        run.steerService = std::move(steer);
        QuietGame game;
        run.player = [&](engine::Engine& engine, const Fablewick::Boot& boot) { return std::make_unique<SeasonByPointer>(engine, boot, game, seen); };
        return apps::PlayGameRun(run, game);
    }
};

TEST_F(SeasonPassMapEndToEndTest, TheSeasonStartsAtTheMapItsIntroThenMainViewCloseByTheirButtonsAndAWonLevelEarnsPoints) {
    SeasonSeen seen;
    const apps::GameRunEnd end = Run(seen, ScheduleOnlyTheSeason);
    ASSERT_TRUE(e2e_test::PlayedThrough(end, {}, seen.Told()));
    ASSERT_TRUE(seen.activeAtFirstDot.has_value()) << "the player reached the map's dots";
    EXPECT_FALSE(*seen.activeAtFirstDot) << "the boot starts no season: the map's placement does";
    EXPECT_EQ(seen.levelsBeforeFirstView, std::optional<int>(1)) << "the placement runs once the avatar walks on after the first level";
    EXPECT_TRUE(seen.activeAtFirstView);
    ASSERT_GE(seen.views.size(), 2u) << seen.Told();
    EXPECT_EQ(seen.views[0], "intro");
    EXPECT_EQ(seen.views[1], "main") << "the first main view of a season comes after its intro";
    EXPECT_EQ(std::count(seen.views.begin(), seen.views.end(), "intro"), 1) << "the intro comes once a season";
    EXPECT_EQ(seen.presses, static_cast<int>(seen.views.size())) << "each closed by one press of its button";
    EXPECT_EQ(end.levelsCompleted, kLevels);
    EXPECT_TRUE(seen.active);
    EXPECT_GT(seen.points, 0) << "the level won after the intro earned the season's points";
    EXPECT_TRUE(end.seasonPassBundleCached);
}

TEST_F(SeasonPassMapEndToEndTest, AScheduleAnsweredBadlyStartsNoSeasonTheLevelsPlayOnAndALaterRunStartsIt) {
    struct Case {
        const char* name;
        peers::PeerScript script;
    };
    peers::PeerScript serverError;
    serverError.httpStatus = 500;
    peers::PeerScript notJson;
    notJson.rawBody = "<html>maintenance</html>";
    for (const Case& c : {Case{"HTTP 500", serverError}, Case{"a body that is not JSON", notJson}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        SeasonSeen failed;
        const apps::GameRunEnd first = Run(failed, [&c](peers::GameWebServicePeer& service) {
            ScheduleOnlyTheSeason(service);
            service.Script(peers::GameWebServicePeer::kScheduledFeaturesGetPath, c.script);
        });
        ASSERT_TRUE(e2e_test::PlayedThrough(first, {}, failed.Told()));
        EXPECT_EQ(first.levelsCompleted, kLevels) << "the levels play on";
        EXPECT_FALSE(failed.active);
        EXPECT_TRUE(failed.views.empty());
        EXPECT_EQ(failed.points, 0);

        SeasonSeen later;
        const apps::GameRunEnd second = Run(later);
        ASSERT_TRUE(e2e_test::PlayedThrough(second, {}, later.Told()));
        EXPECT_TRUE(later.active) << "the schedule, served again, starts the season";
        EXPECT_TRUE(second.seasonPassBundleCached);
        ASSERT_FALSE(later.views.empty()) << later.Told();
        EXPECT_EQ(later.views[0], "intro");
    }
}

}  // namespace
