// GameView: the view that hosts one played level. It builds the board for the level kind, hands
// board and cannon to the session, initialises the in-level components, answers the turn's events
// with sounds and points, and runs the start-up sequence (intro pan, pre-game boosters, tutorial,
// hot-streak and scheduled boosters, the level objective) and, once the session is ready for its
// aftermath, the level-completed sequence that ends with the session Completed.
#pragma once

#include "core/fibers/FiberRunner.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/board/session/NestedEnabler.h"
#include "game/board/tutorial/TutorialLogic.h"
#include "game/powers/boosters/BoosterLogic.h"
#include "game/powers/boosters/PaintbrushBooster.h"
#include "game/powers/boosters/PindleJarBoosters.h"
#include "game/presentation/level/view/GameViewParts.h"
#include "game/presentation/level/view/GameViewServices.h"
#include "game/presentation/level/view/UIInputHold.h"
#include "ui/toolkit/views/UIView.h"

#include <functional>
#include <memory>
#include <string>

namespace board {
class FWPiece;
class GameBoard;
class IEnclosingElement;
class IGameBoardView;
class ISessionCannon;
class LevelSession;
class SessionCannonAdapter;
class TemplatePiecePool;
class TurnLogic;
struct HitMark;
struct TutorialStep;
}  // namespace board
namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine
namespace effects {
class SpawnedEffect;
}
namespace powers {
class BeehiveBeeCountPredictor;
struct EndlessBoardServices;
class BeehiveScript;
class BossLevelController;
class BossLevelGameBoard;
}  // namespace powers

namespace cannonview {
class BubbleAimingAid;
class CannonOperator;
class CannonTracerDots;
}  // namespace cannonview
namespace ballqueue {
class CannonBallQueue;
}
namespace boardcamera {
class BoardCamera;
}
namespace bosspresentation {
class BossLevelAreas;
}

namespace OmbrelUI {
class InstantiatorBase;
}

namespace gameview {
class SuperAimLens;
class UIElementBounds;

// Life cycle, as the view manager drives it: ViewLoad with the session as parameter 0, then
// ViewWillAppear (builds and wires the level), ViewDidAppear (starts the start-up sequence),
// ViewDidDisappear (ends the sequences and lets go of everything that outlives the level: the
// cannon, the effect pool, the session and its turn; then ends the crash care of the boosters). A pooled view then serves the next level.
// The session belongs to the play flow and must outlive the view's showing; the board is the
// view's and goes when the view disappears, before the play flow drops the session. Main thread only.
class GameView : public OmbrelUI::UIView,
                 public powers::IBoosterGameView,
                 public board::ITutorialGameView,
                 public powers::IPaintbrushGameView,
                 public powers::IPindleJarGameView {
public:
    static constexpr const char* ClassName = "GameView";
    static constexpr const char* FullTypeName = "Ombrel.GameView";
    static void Describe(engine::ComponentRegistry& registry);

    // The boss level's controller for a boss board, made as the view builds the board (the
    // board's root exists, the view's parts do not yet hold the level); the caller wires its
    // services, over the view's objects when it presents the boss. None leaves the level without a boss.
    using BossFactory = std::function<std::unique_ptr<powers::BossLevelController>(
        GameView&, board::LevelSession&, powers::BossLevelGameBoard&, board::TurnLogic*)>;

    // What the composition (or a test) hands every game view: services, the template's parts and
    // the cannon. Read at ViewLoad, so set before the first showing.
    struct Environment {
        GameViewServices services;
        GameViewParts parts;
        // Not owned; outlives every view that uses it. None: the template's cannon (a GameCannon
        // under the view, its muzzle the "Muzzle" child), or a game cannon the view makes without one.
        board::ISessionCannon* cannon = nullptr;
        BossFactory makeBoss;
    };
    static void SetEnvironment(std::shared_ptr<Environment> environment);
    static std::shared_ptr<Environment> CurrentEnvironment();
    // The same, without taking a hold on it: for a per-frame reader that keeps nothing.
    static const Environment* PeekEnvironment();

    GameView();
    ~GameView() override;

    // UIView
    engine::Vector2 CalculateViewSizeForScreen(engine::Vector2 screenSize) const override;
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewDidAppear() override;
    void ViewDidDisappear() override;

    // IBoosterGameView
    powers::IUiInput& UiInput() override { return boosterUiInput_; }
    void ActivateSuperAim() override;
    // ITutorialGameView
    bool PowerAreaHasChargedPowers() const override;
    // IPaintbrushGameView, IPindleJarGameView: the parts' painter and jar while a level shows.
    powers::IPaintbrushView* PaintbrushView() override;
    powers::IPindleJarView* PindleJarView() override;

    // The sequences; each runs on the view's runner (see Run) and takes its references from the
    // view, which terminates the runner before any of them goes.
    [[nodiscard]] Fibers::Coroutine StartupSequence(bool moveCameraInstantly);
    [[nodiscard]] Fibers::Coroutine PanLevelToBottom();
    [[nodiscard]] Fibers::Coroutine LevelCompletedFlow();
    // Waits while the board camera pans, the turn's floaters fall or the boss is busy, then while
    // any pooled effect plays.
    [[nodiscard]] Fibers::Coroutine WaitForBoardEffects();
    void SetPanningPosToTargetPosition();
    // Ends the level-completed sequence wherever it is and completes the level.
    void SkipButtonClicked();

    // The level's start-up sequence on the view's runner (the view starts it itself when it
    // appears, unless held).
    void StartStartupSequence();
    // Until the view disappears, its appearance leaves the start-up sequence to
    // StartStartupSequence; one already started ends (the story's level waits under the intro).
    void HoldStartupSequence();
    void UnhookLevelSessionListener();
    void DisablePointsEffects() { pointEffectsDisabled = true; }
    void ChangeCannonSwappingEnabled(bool shouldBeEnabled);

    engine::EventView<> OnPauseButtonClicked() { return onPauseButtonClicked_; }
    engine::EventView<> OnLevelObjectiveViewFinished() { return onLevelObjectiveViewFinished_; }
    engine::EventView<> OnLevelObjectiveViewFinishedOverride() { return onLevelObjectiveViewFinishedOverride_; }

    board::LevelSession* Session() const { return levelSession; }
    board::GameBoard* Board() const { return board_.get(); }
    board::ISessionCannon& Cannon();
    // The template's game cannon (one made under the view when the template has none) as the session's.
    void AdoptTemplateCannon();
    powers::BossLevelController* Boss() const { return boss_.get(); }
    powers::BeehiveScript* Beehive() const { return beehive_.get(); }
    powers::BeehiveBeeCountPredictor* BeeCountPredictor() const { return beeCountPredictor_.get(); }
    // The hive's object beside the cannon: `beehiveObject`, else "Beehive" under the cannon cat,
    // else under the cannon; none when the template has none.
    engine::Transform* BeehiveObject() const;
    engine::Transform* PanningRoot() const { return panningRoot.Get(); }
    engine::Transform* EffectsPanningRoot() const { return effectsPanningRoot.Get(); }
    const GameViewParts& Parts() const { return environment_->parts; }
    // From ViewLoad on.
    const GameViewServices& Services() const { return environment_->services; }
    Fibers::FiberRunner& Runner() { return fiberRunner; }
    bool IsPanning() const { return isPanning; }
    bool IsTutorialActive() const { return isTutorialActive; }
    bool SkipButtonShown() const { return skipButtonShown_; }

    // Template roles; found by name under the view when the template leaves them unset.
    engine::Ref<engine::Transform> panningRoot;
    // The reference point of the sky's parallax, under the panning root or the view.
    engine::Ref<engine::Transform> topOfShipRailing;
    // The umbrella's object ("Shield"), handed to the shield part; may be absent.
    engine::Ref<engine::Transform> shieldUmbrella;
    // The host of the sky's instance ("Background"), handed to the sky part; may be absent.
    engine::Ref<OmbrelUI::InstantiatorBase> backgroundInstantiator;
    // The hosts of the paintbrush's painter ("Paintbrush") and the pindle jar ("PindleJar"),
    // whose instances go to those parts; each may be absent.
    engine::Ref<OmbrelUI::InstantiatorBase> paintbrushInstantiator;
    engine::Ref<OmbrelUI::InstantiatorBase> pindleJarInstantiator;
    // The hive's object, handed to the hive's pictures; found as BeehiveObject says when unset.
    engine::Ref<engine::Transform> beehiveObject;
    // The cannon cat, the ball-queue view, the tracer dots and the aiming aid, found under the
    // view when the template leaves them unset; each may be absent.
    engine::Ref<cannonview::CannonOperator> cannonOperator;
    engine::Ref<ballqueue::CannonBallQueue> cannonBallQueue;
    engine::Ref<cannonview::CannonTracerDots> tracerDots;
    engine::Ref<cannonview::BubbleAimingAid> aimingAid;
    // The boss levels' kitten slots and introduction points, found under the view when the
    // template leaves it unset; may be absent.
    engine::Ref<bosspresentation::BossLevelAreas> bossLevelAreas;
    // Pans the board with shots and clusters; without one the board pans whenever it asks.
    engine::Ref<boardcamera::BoardCamera> boardCamera;
    // The rectangle the board is fitted into; none leaves the board where the pool put it. Left
    // unset, it is the element "BoardPortraitBounds" under the panning root, when there is one.
    board::IEnclosingElement* boardPortraitBounds = nullptr;
    // The super aim's lens, made under the view on each activation when the inventory says the
    // lens is in use (and the board stands in its rectangle).
    std::string superAimMonocularTemplate = "LevelPlaying/SuperAimMonocular";
    SuperAimLens* SuperAimLensShown() const { return superAimMonocularInitializer.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void BuildBoard();
    // The view's piece pool, its spawns going under `parent` (the new board's pool object).
    std::shared_ptr<board::TemplatePiecePool> PiecePoolUnder(engine::Transform& parent);
    // Where the pool's pieces wait between levels: an inactive object under the view.
    engine::Transform* IdlePieces();
    // The endless board's handler, checkpoint lines, inventory and boosters, kept here for the board.
    powers::EndlessBoardServices EndlessServices(board::LevelSession& session);
    void WireTurn(board::TurnLogic& turn);
    void SetUpBeehiveScreen(board::LevelSession& session);
    void SetUpBeehive(board::LevelSession& session);
    void ShowSuperAimLens();
    void EndSuperAimLens();
    void Release();
    void HandleSessionStateChanged(board::LevelSession& session);
    // The aim tracer's colour by the piece about to be shot.
    engine::Color TracerDotColour(float distance) const;
    void HandlePieceCleared(board::FWPiece* piece, int pointsToGive, const board::HitMark& hit);
    void HandlePieceDiscarded(board::FWPiece* piece);
    void HandleResolveCompleted(board::TurnLogic& turn);
    void HandleTutorialChangedStep(const board::TutorialStep* step);
    void EffectPool_EffectSpawned(const std::string& name, effects::SpawnedEffect* effect);
    void BoosterActivated(const board::InventoryItem& item);
    // An in-level ad's reward: extra moves of the count given, any other item as a booster.
    void BoosterActivated(const board::InventoryItem& item, int amount);
    void SetPanningPosToLevelTop();
    void SetSessionCompleted();
    [[nodiscard]] Fibers::OnExit PanExitHandler(std::shared_ptr<UIInputHold> hold);
    [[nodiscard]] Fibers::Coroutine ResolveBooster(board::InventoryItem item);
    [[nodiscard]] Fibers::Coroutine ResolveExtraMoves(int amount);
    [[nodiscard]] Fibers::Coroutine WaitForTutorial();
    [[nodiscard]] Fibers::Coroutine WaitForAftermath();
    [[nodiscard]] Fibers::Coroutine WaitForTurnToSettle();
    void PlaySound(const board::SoundDefinitionRef board::SoundDatabase::*sound, bool sequential = false);

    Fibers::FiberRunner fiberRunner{Fibers::FiberBucket::Update};
    std::shared_ptr<Environment> environment_;
    std::unique_ptr<UIElementBounds> templateBounds_;
    board::LevelSession* levelSession = nullptr;
    // The board's side of the view; it outlives the board it was handed to.
    std::unique_ptr<board::IGameBoardView> boardView_;
    // What the endless board was handed; it outlives the board too.
    struct EndlessParts;
    std::unique_ptr<EndlessParts> endless_;
    // The boards' pieces outlive each board in a pooled view: the next level takes the last one's
    // pieces back instead of copying their templates again (each level's set-up copied over a
    // hundred, most of them for its prewarmed idle stock). Declared before the board, which
    // holds it too, so that the board goes first.
    std::shared_ptr<board::TemplatePiecePool> piecePool_;
    engine::Ref<engine::Transform> idlePieces_;
    std::unique_ptr<board::GameBoard> board_;
    std::unique_ptr<powers::BossLevelController> boss_;
    std::unique_ptr<IAchievementsListener> achievements_;
    // The level's hive beside the cannon; the cat, tracer and aiming aid point at it while it lives.
    std::unique_ptr<powers::BeehiveScript> beehive_;
    // The level's pictures of the hive (none without the part) and the count shown while aiming the
    // honey ball.
    BeehiveScreen beehiveScreen_;
    std::unique_ptr<powers::BeehiveBeeCountPredictor> beeCountPredictor_;
    engine::Ref<SuperAimLens> superAimMonocularInitializer;
    engine::Ref<engine::Transform> effectsPanningRoot;
    bool isPanning = false;
    bool isTutorialActive = false;
    bool pointEffectsDisabled = false;
    bool startupHeld_ = false;
    bool skipButtonShown_ = false;
    bool completed_ = false;
    // The level-completed sequence runs once per level, however often the state is announced.
    bool levelCompletedStarted_ = false;
    int swappingHolds_ = 0;
    // The boosters' disables of UI input, given back when the view disappears.
    UICameraInput boosterUiInput_;
    // The start-up sequence's hold on UI input, given back however the sequence ends.
    std::shared_ptr<UIInputHold> inputHold_;
    // The template's cannon as the session's, when the environment gives none.
    std::unique_ptr<board::SessionCannonAdapter> templateCannon_;
    engine::Event<> onPauseButtonClicked_;
    engine::Event<> onLevelObjectiveViewFinished_;
    engine::Event<> onLevelObjectiveViewFinishedOverride_;
    // Everything that outlives one level (session, turn, cannon, effect pool, parts): released
    // when the view disappears, so a pooled view's last level is not called into afterwards.
    engine::Subscription sessionStateSubscription_;
    engine::Subscriptions levelSubscriptions_;
};

}  // namespace gameview
