// `bubbles play` on the level screen: the view manager shows the game view with the session as its
// parameter, the start-up sequence runs, shots and swaps are touches on the template's cannon
// through the view's camera, and a won level ends through the view's level-completed sequence.
#pragma once

#include "game/sidefeatures/gameevents/GameEventsFwd.h"
#include "apps/player/CannonTouches.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/headless/PlaySupport.h"
#include "game/board/pieces/PieceContext.h"

#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "game/flow/api/PlayFlowValues.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace levels {
class LevelAssetBase;
}
namespace board {
class GameBoard;
class GameCannon;
using GameEventBus = VantrelModules::GameEvents::GameEventManager;
class FWPiece;
class ILevelProxy;
class LevelSession;
class PieceDatabase;
}  // namespace board
namespace gameview {
class GameView;
}
namespace hud {
class BoosterBar;
class GameHud;
class PowerArea;
}
namespace OmbrelUI {
class UIViewManager;
class UIViewState;
}

namespace apps {

// Needs a current engine prepared with board::PrepareHeadlessEngine, which must outlive the level.
// Installs its own level and piece contexts, the view manager and the game view's environment for
// its lifetime. Main thread only.
class ScreenLevel {
public:
    static constexpr float kFrameTime = 1.0f / 60.0f;
    // A turn (or the start-up sequence) that takes longer than this many frames is taken for a hang.
    static constexpr int kMaxFramesPerTurn = 60 * 120;

    // Shows the level and steps frames until its start-up sequence has ended. A level file played
    // on its own is a main level, not completed, of normal difficulty.
    ScreenLevel(std::shared_ptr<const levels::LevelAssetBase> asset, std::shared_ptr<const board::PieceDatabase> database,
                int seed, const std::string& dataDir);
    // The level as its map's proxy knows it (a DatabaseLevelProxy), which must hold its asset.
    ScreenLevel(std::shared_ptr<board::ILevelProxy> level, std::shared_ptr<const board::PieceDatabase> database, int seed,
                const std::string& dataDir);
    ~ScreenLevel();
    ScreenLevel(const ScreenLevel&) = delete;
    ScreenLevel& operator=(const ScreenLevel&) = delete;

    board::LevelSession& Session() { return *session_; }
    board::GameBoard& Board();
    // The template's cannon, which the session fires through.
    board::GameCannon& Cannon() { return *cannon_; }
    gameview::GameView& View() { return *view_; }
    // The power cats' slots of the level screen.
    hud::PowerArea& PowerArea() { return *powerArea_; }
    // The HUD and its booster bar, whose buttons offer the level's in-level boosters.
    hud::GameHud& Hud() { return *hud_; }
    hud::BoosterBar& BoosterBar() { return *boosterBar_; }
    // The player's stock of a booster, which the bar's buttons use up.
    void OwnBoosters(const std::string& item, int amount);
    // The booster items the bar consumed, in order, with their inventory tags ("BoosterBar").
    const std::vector<std::string>& BoostersConsumed() const;
    // A booster the game view runs (one the bar or the special button announced) has not ended.
    bool BoosterRunning() const;

    // Waits until the cannon takes input, then touches the screen on the cannon along the angle
    // from its muzzle: pressed, held kHeldFrames frames (the cannon aims at the mean of the last
    // three touch positions) and released; then steps frames until the turn is over. A won
    // level's bonus round is the view's level-completed sequence. False when the cannon did not
    // take the shot or the turn did not end.
    bool Fire(float angleDegrees, board::TurnReport& report);
    // The touches of a shot alone, once the cannon takes input; true when the session took the
    // shot. The turn goes on in the frames stepped after.
    bool StartShot(float angleDegrees);
    // A tap on the queue box; false when the cannon did not swap.
    bool Swap();
    void Abandon(const std::string& reason = "abandoned");
    bool IsOver() const;
    board::PlayResult Result();
    // What the victory screen showed once its last step had run, and how it was closed.
    struct Victory {
        std::string score;
        int stars = 0;
        VantrelModules::PuzzleGames::GameCore::PostLevelPlayedAction closedWith{};
    };
    // After a won level, as the main level flow does: fades and switches from the game view to
    // the victory screen over the session, waits for its last step and taps its map button
    // through the pointer (the next button on a first completion, where it is the only one).
    // The switch releases the board: read Result() first. None, with the reason in `why`, when
    // the screen did not show, did not end its steps or missed the tap.
    std::optional<Victory> ShowVictory(std::string& why);

    // Presses the primary pointer on the object through the UI camera of its layer, releases it a
    // frame later and steps up to kTapFrames frames until `done` answers true. False when no
    // camera sees the object or `done` stayed false.
    bool TapThroughPointer(engine::GameObject& object, const std::function<bool()>& done);
    // Steps frames until the cannon takes input and the board camera is still; false after
    // kMaxFramesPerTurn or once the level is over.
    bool WaitUntilCannonIsReady();

    // The aimer's angle from the cannon's muzzle, once the cannon takes input.
    float ChooseAutoAngle();
    // The cannon's muzzle in board space.
    engine::Vector2 MuzzlePosition();

    static constexpr int kHeldFrames = player::CannonTouches::kHeldFrames;
    // Frames a tapped view has to start closing.
    static constexpr int kTapFrames = 10;

private:
    bool IsBossBusy() const;
    // One finger at the world point: down, `heldFrames` frames in place, up, and a frame after.
    void Touch(engine::Vector3 world, int heldFrames);

    board::LevelContext levelContext_;
    board::LevelContext::Scope levelScope_;
    board::PieceContext pieceContext_;
    board::PieceContext::Scope pieceScope_;
    std::shared_ptr<const levels::LevelAssetBase> asset_;
    std::shared_ptr<board::ILevelProxy> proxy_;
    std::shared_ptr<board::GameEventBus> gameEvents_;
    std::unique_ptr<board::LevelSession> session_;
    std::shared_ptr<OmbrelUI::UIViewState> viewState_;
    std::shared_ptr<hud::PowerArea> powerArea_;
    struct BoosterStandIns;
    std::shared_ptr<BoosterStandIns> boosters_;
    std::shared_ptr<hud::BoosterBar> boosterBar_;
    std::shared_ptr<hud::GameHud> hud_;
    // The view manager's object, made for this level and destroyed with it.
    engine::Ref<engine::GameObject> manager_;
    OmbrelUI::UIViewManager* viewManager_ = nullptr;
    gameview::GameView* view_ = nullptr;
    board::GameCannon* cannon_ = nullptr;
    int turns_ = 0;
    int goalsAtStart_ = 0;
    // -1 until the session is first ready for its aftermath.
    int ballsLeftForAftermath_ = -1;
    std::string endReason_;
    // Declared before the subscriptions that point at it.
    board::ShotTally tally_;
    engine::Subscriptions turnSubscriptions_;
};

}  // namespace apps
