// The map player over the whole game booted in-process, as `bubbles map` runs it, left idle on the
// main map (its dot taps held off): the map's own view on top is none the player answers, and it
// skips that view while it stays; a message box shown over it is still answered (closed with its
// first button), and so is a second one shown once the first has gone.
#include <gtest/gtest.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/GameRun.h"
#include "apps/player/MapPlayer.h"
#include "engine/scene/ObjectCast.h"
#include "game/boot/Boot.h"
#include "game/flow/api/ICorePlayFlow.h"
#include "game/map/core/MainMapFlow.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/menus/Dialogs.h"
#include "tests/e2e/support/MapPopupPlay.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace map_player_views_e2e {

using apps::player::IRunPlayer;

// Frames the same view stays on top before a box is shown over it: well past the player's first
// look at it.
constexpr int kSettled = 120;
constexpr int kBoxes = 2;
constexpr int kBoxPatience = 600;
constexpr int kMaxFrames = 60 * 120;

struct Seen {
    std::vector<std::string> lines;
    int boxesShown = 0;
    int boxesClosed = 0;
    std::string stuckAt;
};

class KeptLines final : public apps::GameRunListener {
public:
    explicit KeptLines(Seen& seen) : seen_(seen) {}
    void Line(const std::string& text) override { seen_.lines.push_back(text); }
    void LevelPlayed(const apps::player::PlayedLevel&) override {}

private:
    Seen& seen_;
};

// The map player on the idle main map; once a view other than a box has stayed on top a while, a
// box is shown over it, and the next once the first has closed.
class BoxesOverTheMap final : public IRunPlayer {
public:
    BoxesOverTheMap(engine::Engine& engine, const Fablewick::Boot& boot, apps::GameRunListener& listener, Seen& seen) : seen_(seen) {
        map_ = std::make_unique<apps::player::MapPlayer>(engine, *boot.GetBuildResult<screens::IFlowStack>(), *OmbrelUI::UIViewManager::Instance(),
                                                         *boot.GetBuildResult<VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents>(),
                                                         boot.GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>(), 1,
                                                         listener, "map");
        map_->HoldDotTaps([] { return true; });
    }

    State AfterFrame() override {
        if (++frames_ > kMaxFrames) return Stuck(box_ ? "a box left open" : "a settled map");
        const State state = map_->AfterFrame();
        if (state != State::Playing) return Stuck("the map player ended");
        OmbrelUI::UIViewManager& views = *OmbrelUI::UIViewManager::Instance();
        OmbrelUI::IUIView* top = views.GetTopLayerView();
        if (box_) {
            if (views.FindView<menus::MessageBoxView>()) return ++open_ > kBoxPatience ? Stuck("a box left open") : State::Playing;
            ++seen_.boxesClosed;
            box_ = false;
            settled_ = 0;
            if (seen_.boxesClosed == kBoxes) return State::Done;
        }
        if (!map_->MapShown() || map_->InLevel() || !map_->Map()->IsMapIdle() || !top || engine::ObjectCast<menus::MessageBoxView>(top))
            return State::Playing;
        if (top != settledOn_) {
            settledOn_ = top;
            settled_ = 0;
        }
        if (++settled_ < kSettled) return State::Playing;
        const std::string title = "Box " + std::to_string(seen_.boxesShown + 1);
        views.ShowView<menus::MessageBoxView>(OmbrelUI::ViewParameters{std::any(title), std::any(std::string("over the map"))});
        ++seen_.boxesShown;
        box_ = true;
        open_ = 0;
        return State::Playing;
    }
    bool InLevel() const override { return map_->InLevel(); }
    int LevelsCompleted() const override { return map_->LevelsCompleted(); }

private:
    State Stuck(const char* where) {
        seen_.stuckAt = where;
        return State::Stuck;
    }

    Seen& seen_;
    std::unique_ptr<apps::player::MapPlayer> map_;
    OmbrelUI::IUIView* settledOn_ = nullptr;
    int frames_ = 0;
    int settled_ = 0;
    int open_ = 0;
    bool box_ = false;
};

class MapPlayerViewsEndToEnd : public e2e_test::PlayFolderTest {
protected:
    MapPlayerViewsEndToEnd() : PlayFolderTest("map-player-views-e2e") {}
};

TEST_F(MapPlayerViewsEndToEnd, BoxesShownOverTheViewTheIdleMapKeepsOnTopAreEachAnswered) {
    Seen seen;
    KeptLines lines(seen);
    const apps::GameRunEnd end = e2e_test::PlayMap(
        folder, lines, [&](engine::Engine& engine, const Fablewick::Boot& boot) { return std::make_unique<BoxesOverTheMap>(engine, boot, lines, seen); });
    ASSERT_TRUE(e2e_test::PlayedThrough(end, seen.stuckAt));

    EXPECT_EQ(seen.boxesShown, kBoxes);
    EXPECT_EQ(seen.boxesClosed, kBoxes);
    std::vector<std::string> closed;
    for (const std::string& line : seen.lines)
        if (line.rfind("message box  Box ", 0) == 0) closed.push_back(line.substr(0, line.find("  closed")));
    EXPECT_EQ(closed, (std::vector<std::string>{"message box  Box 1", "message box  Box 2"})) << "each box over the skipped view is answered";
}

}  // namespace map_player_views_e2e
