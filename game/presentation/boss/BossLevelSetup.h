// The boss of a boss level as the level screen sets it up: the controller that places the stages
// one after another over the session, its board and its turn, and the screen's side of it (the
// figure, the kittens, the introduction's camera and cannon moves, the sounds and the music). Every
// composition that shows the game view for a boss level hands the view this factory; without a
// controller no stage is ever placed and the level cannot be played.
#pragma once

#include "engine/scene/Object.h"
#include "game/powers/boss/BossLevelController.h"
#include "game/presentation/boss/BossLevelPresentation.h"
#include "game/presentation/boss/BossVisuals.h"
#include "game/sidefeatures/gameevents/GameEventsFwd.h"
#include "game/presentation/level/view/GameView.h"

#include <memory>
#include <string>

namespace board {
using GameEventBus = VantrelModules::GameEvents::GameEventManager;
}

namespace bosspresentation {

// The screen's side of one boss level, over the objects of the game view that shows it. Made as
// the view builds the board: the figure (the boss level database's `bossVisuals` template) is
// made then under the board's root, on the view's layer. The rest is made as the level begins: the
// kittens in the view's areas, the camera zoomed on the railing, the cannon and its queue out of
// view, the figure at the introduction's start. Sounds and music are the view's, found in its
// sound database by name. Lives inside the level's boss controller (BossLevelOnScreen) and goes
// with it, before the view lets go of the board; the figure goes with it, and kittens, camera and
// cannon are put back when the level goes before its introduction ended.
class BossLevelScreen final : public powers::IBossLevelPresentation {
public:
    // How far toward the camera from the board's pieces the figure stands (board-local).
    static constexpr float kFigureDepth = -2.0f;

    BossLevelScreen(gameview::GameView& view, powers::BossLevelGameBoard& board, std::shared_ptr<IBossLoopSounds> loops);
    ~BossLevelScreen() override;
    BossLevelScreen(const BossLevelScreen&) = delete;
    BossLevelScreen& operator=(const BossLevelScreen&) = delete;

    // The level's controller, whose boss the introduction lands where its walk starts.
    void SetController(const powers::BossLevelController* controller) { controller_ = controller; }

    // None when the template is missing or carries no figure.
    BossVisuals* Figure() const { return figure_.Get(); }
    // None before Begin.
    BossLevelPresentation* Presentation() const { return presentation_.get(); }
    BossKittenController* Kittens() const { return kittens_.get(); }

    void Begin() override;
    Fibers::Coroutine Introduction() override;
    // An event of the view's sound database by name; the single bubbles blown at a stage rise
    // in pitch, from the first step again with each stage's wind.
    void PlaySound(const std::string& name) override;
    // An empty name silences the music.
    void SetMusic(const std::string& name) override;
    void ShowPiece(board::Piece& piece) override;
    void StopNoiseLoop() override;

private:
    const board::SoundDefinitionRef* Sound(const std::string& name) const;
    std::shared_ptr<INoiseLoop> StartLoop(const std::string& name);
    // The world point of the boss's board-local position, where its first walk starts.
    engine::Vector3 WalkStart() const;

    gameview::GameView& view_;
    powers::BossLevelGameBoard& board_;
    std::shared_ptr<IBossLoopSounds> loops_;
    const powers::BossLevelController* controller_ = nullptr;
    engine::Ref<BossVisuals> figure_;
    engine::Ref<engine::Transform> boardRoot_;
    std::unique_ptr<BossKittenController> kittens_;
    std::unique_ptr<BossCameraController> camera_;
    std::unique_ptr<BossCannonController> cannon_;
    std::unique_ptr<BossLevelPresentation> presentation_;
    bool introductionEnded_ = false;
};

namespace detail {
// Made before the controller, which is handed the screen's pointers, and gone after it.
struct BossLevelScreenHolder {
    std::unique_ptr<BossLevelScreen> screen;
};
}  // namespace detail

// The boss level's controller with the screen's side of the level.
class BossLevelOnScreen final : private detail::BossLevelScreenHolder, public powers::BossLevelController {
public:
    BossLevelOnScreen(std::unique_ptr<BossLevelScreen> screen, board::LevelSession& session, powers::BossLevelGameBoard& board,
                      board::TurnLogic* turn, std::shared_ptr<board::GameEventBus> gameEvents);
    BossLevelScreen& Screen() const { return *screen; }
};

// Reads the boss tuning from `dataDir` as each boss level is built (a missing or broken file
// leaves the built-in values). `gameEvents` receives the stage introductions' events and `loops`
// plays the boss's noise loop; either may be none.
gameview::GameView::BossFactory MakeBossFactory(std::string dataDir, std::shared_ptr<board::GameEventBus> gameEvents,
                                                std::shared_ptr<IBossLoopSounds> loops = nullptr);

}  // namespace bosspresentation
