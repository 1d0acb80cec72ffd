// Find the difference over the whole game booted headless, as `bubbles map` runs it: at the
// required level the main map's start popup starts the local run and shows the start view; its
// Play opens the puzzle screen, where both shipped puzzles are solved by taps at their circles'
// centres sent through the UI camera; the won run is claimed by the reward popup as the map takes
// the screen back, and the inventory holds the built-in reward once.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/GameRun.h"
#include "apps/player/MapPlayer.h"
#include "apps/player/ViewTaps.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Collider2D.h"
#include "game/boot/Boot.h"
#include "game/map/core/MainMapFlow.h"
#include "game/mapevents/findthedifference/flow/FindTheDifferenceViews.h"
#include "game/mapevents/findthedifference/model/FindTheDifferenceFeatureHandler.h"
#include "game/mapevents/findthedifference/puzzle/FindTheDifferenceGameView.h"
#include "game/mapevents/findthedifference/puzzle/FindTheDifferencePuzzle.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "services/economy/ports/IInventoryManager.h"
#include "services/liveops/features/manager/FeatureManager.h"
#include "tests/e2e/support/MapPopupPlay.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace {

namespace FTD = VantrelModules::PuzzleGame::FindTheDifference;
using apps::player::IRunPlayer;
using e2e_test::Lines;

// Beyond kLevelRequired, so the level condition is already met when the map first takes the
// screen.
constexpr int kCompletedUpTo = 11;
// The shipped local game waits for level 12; the run's section asks for 10.
constexpr int kLevelRequired = 10;
// Frames between the player's actions; a new puzzle gets three times as many before its first tap.
constexpr int kTapGap = 10;
// Idle map frames watched after the reward, so that a second grant or a reopened start view would
// still show up in Seen.
constexpr int kWatchAfterClaim = 600;
// 72,000 frames, twenty minutes at 60 frames a second; the bound that ends a run in which nothing
// moves on.
constexpr int kMaxFrames = 60 * 60 * 20;

// Filled by the player during the run and checked by the test afterwards, so it must outlive the
// player, which holds it by reference.
struct Seen {
    int startViewsShown = 0;
    std::vector<std::string> puzzlesShown;
    int taps = 0;
    int failedViews = 0;
    std::vector<std::string> granted;
    // Starts as true so that a run which never reaches Finish() cannot pass for one whose feature
    // has ended.
    bool activeAtEnd = true;
    std::string stuckAt;
};

// Handles the event's own views itself and leaves the other frames to a MapPlayer. Each frame goes
// to the first that applies: releasing a held tap, the start view, a failed view, the puzzle, then
// the map.
class DifferencePlayer final : public IRunPlayer {
public:
    DifferencePlayer(engine::Engine& engine, const Fablewick::Boot& boot, Seen& seen, Lines& lines) : engine_(engine), seen_(seen), lines_(lines) {
        const auto progression = boot.GetBuildResult<VantrelModules::PuzzleGame::MainLevels::IMainProgression>();
        progression->Developer_CompleteLevels(kCompletedUpTo, 3, true);
        const auto section = boot.GetBuildResult<VantrelModules::Configuration::IConfigurationGetterFactory>()
                                 ->GetConfiguration<FTD::Data::FindTheDifferenceConfig>()
                                 ->Get();
        // Written into the configuration object the game itself reads, before the first frame is
        // played.
        if (section) section->LocalGameConfig.RequiredLevel = kLevelRequired;
        // The concrete manager is kept because Finish() looks the handler up by its type.
        features_ = std::dynamic_pointer_cast<VantrelModules::FeatureManager::FeatureManager>(
            boot.GetBuildResult<VantrelModules::FeatureManager::IFeatureManager>());
        // Keeps only inventory changes caused by this event, as text such as "150 Coin", so the
        // test can compare the whole list in order. The subscription captures this and is held in
        // granted_ for the player's life.
        granted_ = boot.GetBuildResult<economy::IInventoryManager>()->InventoryChanged().Subscribe([this](const economy::ItemChangeInfo* change) {
            if (change && change->ProductOrCause == "Findthedifference")
                seen_.granted.push_back(std::to_string(change->ChangeByAmount) + " " + change->Item.ToString());
        });
        map_ = std::make_unique<apps::player::MapPlayer>(engine, *boot.GetBuildResult<screens::IFlowStack>(), *OmbrelUI::UIViewManager::Instance(),
                                                         *boot.GetBuildResult<VantrelModules::PuzzleCore::LevelPlaying::IPlayFlowEvents>(),
                                                         progression, 0, lines, "find the difference");
        map_->HoldDotTaps([] { return true; });
    }

    State AfterFrame() override {
        if (++frames_ > kMaxFrames) return Stuck("the run's frames");
        // A tap takes two frames: the press is left in place for one whole frame and released at
        // the start of the next, where nothing else is done.
        if (pressed_) {
            engine_.input().ReleaseMouseButton(0);
            pressed_ = false;
            return State::Playing;
        }
        OmbrelUI::UIViewManager* views = OmbrelUI::UIViewManager::Instance();
        OmbrelUI::IUIView* top = views ? views->GetTopLayerView() : nullptr;
        // A start view that is already closing is passed over, so it is neither counted nor tapped
        // again.
        if (auto* start = dynamic_cast<FTD::FindTheDifferenceStartView*>(top); start && !start->IsClosing()) return TapStart(*start);
        if (auto* failed = dynamic_cast<FTD::FindTheDifferenceFailedView*>(top); failed && !failed->IsClosing()) {
            ++seen_.failedViews;
            return Stuck("a failed view");
        }
        if (auto* game = dynamic_cast<FTD::FindTheDifferenceGameView*>(top)) return PlayPuzzle(*views, *game);
        // Only the map player's failures are passed on; any other state is dropped, since this
        // class decides when the run is over.
        const State state = map_->AfterFrame();
        if (state == State::Stuck || state == State::Refused) return state;
        // The counter stands last in the condition, so it rises only on frames with a reward
        // granted and the map idle. The run finishes on the 600th such frame, and they need not be
        // consecutive.
        if (!seen_.granted.empty() && map_->Map() && map_->Map()->IsMapIdle() && ++afterClaim_ >= kWatchAfterClaim) return Finish();
        return State::Playing;
    }
    bool InLevel() const override { return map_->InLevel(); }
    int LevelsCompleted() const override { return map_->LevelsCompleted(); }

private:
    State Stuck(const char* where) {
        seen_.stuckAt = where;
        return State::Stuck;
    }
    State Finish() {
        const auto handler = features_ ? features_->GetFeatureHandler<FTD::FindTheDifferenceFeatureHandler>() : nullptr;
        seen_.activeAtEnd = handler && features_->HasActiveFeature(*handler);
        return State::Done;
    }

    State TapStart(FTD::FindTheDifferenceStartView& view) {
        // Another view than the last one seen counts as a new showing and restarts the wait. With
        // a gap of 10 the first call already lowers it to 9, so Play is pressed on the tenth
        // frame.
        if (seenStart_.Get() != &view) {
            seenStart_ = engine::Ref<engine::Component>(&view);
            ++seen_.startViewsShown;
            wait_ = kTapGap;
        }
        if (--wait_ > 0) return State::Playing;
        lines_.Line("find the difference  start view  Play");
        if (!apps::player::Click(view, "StartGame")) return Stuck("the start view's button");
        // 1,048,576 frames, more than kMaxFrames allows, so the same view is never clicked twice.
        wait_ = 1 << 20;
        return State::Playing;
    }

    // One tap every few frames at the centre of the first unfound difference of the bottom picture.
    State PlayPuzzle(OmbrelUI::UIViewManager& views, FTD::FindTheDifferenceGameView& game) {
        FTD::FindTheDifferencePuzzle* bottom = game.BottomPuzzle();
        if (!bottom) return Stuck("the puzzle's pictures");
        // The second puzzle brings a different bottom picture, and that change is what records its
        // name and restarts the wait.
        if (seenGame_.Get() != bottom) {
            seenGame_ = engine::Ref<engine::Component>(bottom);
            seen_.puzzlesShown.push_back(bottom->gameObject()->name());
            lines_.Line("find the difference  puzzle  " + bottom->gameObject()->name());
            gameWait_ = kTapGap * 3;
        }
        // The screen takes no taps while it fades in.
        if (OmbrelUI::UICamera::InputDisabled()) return State::Playing;
        // The wait runs down only while the puzzle is in progress and input is on, so a fade does
        // not use it up. After a tap, one frame goes to the release and ten to the wait, which
        // puts the next tap eleven frames later.
        if (game.Result() != FTD::FindTheDifferenceGameResult::InProgress || --gameWait_ > 0) return State::Playing;
        gameWait_ = kTapGap;
        for (const auto& held : bottom->Items()) {
            FTD::FindTheDifferenceItem* item = held.Get();
            // Found differences are skipped, so each tap goes to the next open one. A tap that
            // missed would be repeated on the same item and raise the tap count.
            if (!item || item->IsFound() || !item->hitArea) continue;
            // The picture's layer picks the camera that draws it, and the screen point has to be
            // worked out through that camera's lens.
            OmbrelUI::UICamera* camera = views.FindCameraFromObjectLayer(bottom->gameObject()->layer());
            engine::Camera* lens = camera ? camera->gameObject()->GetComponent<engine::Camera>() : nullptr;
            if (!lens) return Stuck("the puzzle's camera");
            const engine::Vector3 at = item->transform()->position();
            const engine::Vector2 offset = item->hitArea->offset;
            // The tap aims at the collider's centre and not the item's origin: an item at (2, 1)
            // with offset (0.5, -0.25) is tapped at world point (2.5, 0.75).
            engine_.input().SetMousePosition(lens->WorldToScreenPoint({at.x + offset.x, at.y + offset.y, at.z}));
            engine_.input().PressMouseButton(0);
            pressed_ = true;
            ++seen_.taps;
            return State::Playing;
        }
        return State::Playing;
    }

    engine::Engine& engine_;
    Seen& seen_;
    Lines& lines_;
    std::shared_ptr<VantrelModules::FeatureManager::FeatureManager> features_;
    engine::Subscription granted_;
    std::unique_ptr<apps::player::MapPlayer> map_;
    // These two references serve only to recognise a view or picture already met; nothing is
    // called through them.
    engine::Ref<engine::Component> seenStart_;
    engine::Ref<engine::Component> seenGame_;
    bool pressed_ = false;
    int wait_ = 0;
    int gameWait_ = 0;
    int frames_ = 0;
    int afterClaim_ = 0;
};

class FindTheDifferenceEndToEndTest : public e2e_test::PlayFolderTest {
protected:
    FindTheDifferenceEndToEndTest() : PlayFolderTest("find-the-difference-e2e") {}
};

TEST_F(FindTheDifferenceEndToEndTest, TheLocalRunIsStartedSolvedByTapsAndItsRewardGrantedOnce) {
    // Seen, the text and the lines are declared before the run because the player writes to them
    // through references until it ends.
    Seen seen;
    std::string told;
    Lines lines(told);
    const apps::GameRunEnd end = e2e_test::PlayMap(
        folder, lines, [&](engine::Engine& engine, const Fablewick::Boot& boot) { return std::make_unique<DifferencePlayer>(engine, boot, seen, lines); });
    ASSERT_TRUE(e2e_test::PlayedThrough(end, seen.stuckAt, told));

    EXPECT_EQ(seen.startViewsShown, 1) << told;
    EXPECT_EQ(seen.puzzlesShown, (std::vector<std::string>{"Kitchen", "Garden"})) << told;
    // Nine is the total over both puzzles; a missed tap would make it ten or more.
    EXPECT_EQ(seen.taps, 9) << "one tap per difference\n" << told;
    EXPECT_EQ(seen.failedViews, 0);
    // Comparing the whole list also proves the reward came once, since a second grant would add
    // entries.
    EXPECT_EQ(seen.granted, (std::vector<std::string>{"150 Coin", "1 BoosterSuperAim"})) << told;
    EXPECT_FALSE(seen.activeAtEnd);
}

}  // namespace
