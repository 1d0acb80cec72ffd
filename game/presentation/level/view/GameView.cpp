// The game view: level set-up, the turn's sounds and points, the start-up and level-completed
// sequences and skip.
#include "game/presentation/level/view/GameView.h"

#include "core/fibers/FiberHelper.h"
#include "engine/device/Screen.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectCast.h"
#include "game/board/grid/LevelContext.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/aim/SessionCannonAdapter.h"
#include "game/board/pieces/PieceContext.h"
#include "game/board/pieces/PieceKinds.h"
#include "game/board/pieces/TemplatePiecePool.h"
#include "game/board/modules/Seagull.h"
#include "game/board/modules/TurnModuleContext.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/turn/AfterMath.h"
#include "game/board/turn/HitMark.h"
#include "game/board/turn/TurnLogic.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/levels/assets/PuzzleLevel.h"
#include "game/powers/beehive/BeehiveBeeCountPredictor.h"
#include "game/powers/beehive/BeehiveScript.h"
#include "game/powers/boss/BossLevelController.h"
#include "game/powers/boss/BossLevelBoard.h"
#include "game/presentation/boss/BossVisuals.h"
#include "game/powers/endless/EndlessChallengeGameBoard.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/effects/SpawnedEffect.h"
#include "game/presentation/level/camera/BoardBeeCamera.h"
#include "game/presentation/level/camera/BoardCamera.h"
#include "game/presentation/level/cannon/BubbleAimingAid.h"
#include "game/presentation/level/cannon/CannonOperator.h"
#include "game/presentation/level/cannon/CannonTracerDots.h"
#include "game/presentation/level/effects/ModuleEffects.h"
#include "game/presentation/level/endless/EndlessCheckpointView.h"
#include "game/presentation/level/queue/CannonBallQueue.h"
#include "game/presentation/level/view/BoardTemplateView.h"
#include "game/presentation/level/view/GameViewRules.h"
#include "game/presentation/level/view/TracerColour.h"
#include "game/presentation/level/view/SuperAimLens.h"
#include "game/presentation/level/view/UIElementBounds.h"
#include "ui/toolkit/elements/templates/InstantiatorBase.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/views/UIViewManager.h"

#include <algorithm>
#include <cmath>

namespace gameview {

namespace {

constexpr float kTileSize = 100.0f;
constexpr float kHotStreakWait = 1.3f;
// An ad's extra moves come as the booster item and resolve through the variable-count logic.
constexpr const char* kExtraMovesBooster = "BoosterExtraMoves";
constexpr const char* kVariableExtraMoves = "VariableExtraMoves";

std::shared_ptr<GameView::Environment>& EnvironmentSlot() {
    static std::shared_ptr<GameView::Environment> environment;
    return environment;
}

// Ease in and out over 0..1.
float EaseInOut(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

board::TurnLogic* TurnOf(board::LevelSession& session) { return dynamic_cast<board::TurnLogic*>(session.TurnLogic()); }

OmbrelUI::InstantiatorBase* HostNamed(engine::Transform& view, const char* name) {
    engine::Transform* host = view.Find(name);
    return host ? host->gameObject()->GetComponent<OmbrelUI::InstantiatorBase>() : nullptr;
}

engine::Transform* InstanceOf(const engine::Ref<OmbrelUI::InstantiatorBase>& host) {
    const OmbrelUI::InstantiatorBase* h = host.Get();
    engine::GameObject* instance = h ? h->GetInstance() : nullptr;
    return instance ? instance->transform() : nullptr;
}

// The features' A/B test of the hive, as the hive asks it.
class FeaturesBeehiveTest final : public board::IBeehiveAbTest {
public:
    explicit FeaturesBeehiveTest(std::shared_ptr<IGameViewFeatures> features) : features_(std::move(features)) {}
    bool BeehiveEnabled() const override { return features_->BeehiveEnabled(); }

private:
    std::shared_ptr<IGameViewFeatures> features_;
};

// An endless checkpoint's in-level bonus through the view's booster resolver: extra moves of the
// bonus's count, any other bonus by its logic template. The session and the view outlive it.
class ResolverEndlessBoosters final : public powers::IEndlessBoosterRunner {
public:
    ResolverEndlessBoosters(std::shared_ptr<IGameViewBoosterResolver> resolver, board::LevelSession& session, powers::IBoosterGameView* view)
        : resolver_(std::move(resolver)), session_(session), view_(view) {}
    Fibers::Coroutine ResolveBooster(powers::EndlessChallengeBonusInfo booster) override {
        if (!resolver_) co_return;
        Fibers::Coroutine run = booster.type == powers::EndlessChallengeBonusType::VariableExtraMoves
                                    ? resolver_->ResolveExtraMoves(kVariableExtraMoves, session_, view_, booster.variableExtraMoves)
                                    : resolver_->ResolveBoosterTemplate(booster.logicPrefab, session_, view_);
        co_yield std::move(run);
    }

private:
    std::shared_ptr<IGameViewBoosterResolver> resolver_;
    board::LevelSession& session_;
    powers::IBoosterGameView* view_;
};

}  // namespace

struct GameView::EndlessParts {
    std::shared_ptr<const powers::IEndlessChallengeHandler> handler;
    std::shared_ptr<powers::IEndlessInventory> inventory;
    std::unique_ptr<levelscreen::EndlessCheckpointViews> checkpointViews;
    std::unique_ptr<ResolverEndlessBoosters> boosters;
};

void GameView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<GameView>(registry, ClassName, FullTypeName);
    registry.RegisterField(ClassName, "superAimMonocularTemplate", &GameView::superAimMonocularTemplate);
}

void GameView::SetEnvironment(std::shared_ptr<Environment> environment) { EnvironmentSlot() = std::move(environment); }

std::shared_ptr<GameView::Environment> GameView::CurrentEnvironment() { return EnvironmentSlot(); }

const GameView::Environment* GameView::PeekEnvironment() { return EnvironmentSlot().get(); }

GameView::GameView() = default;

GameView::~GameView() {
    // Exit handlers of the sequences reach into the view; they run while it is whole.
    fiberRunner.Terminate();
    // The pieces go with the view: no next level takes them back.
    piecePool_.reset();
    Release();
}

void GameView::Awake() {
    UIView::Awake();
    if (!panningRoot) panningRoot = transform()->Find("PanningRoot");
    if (!topOfShipRailing) topOfShipRailing = transform()->Find("TopOfShipRailing");
    // The railing pans with the board, so the sky's layers slide as the board does.
    if (!topOfShipRailing && panningRoot) topOfShipRailing = panningRoot->Find("TopOfShipRailing");
    if (!shieldUmbrella) shieldUmbrella = transform()->Find("Shield");
    if (!backgroundInstantiator) backgroundInstantiator = HostNamed(*transform(), "Background");
    if (!paintbrushInstantiator) paintbrushInstantiator = HostNamed(*transform(), "Paintbrush");
    if (!pindleJarInstantiator) pindleJarInstantiator = HostNamed(*transform(), "PindleJar");
    if (!cannonOperator) cannonOperator = gameObject()->GetComponentInChildren<cannonview::CannonOperator>(true);
    if (!cannonBallQueue) cannonBallQueue = gameObject()->GetComponentInChildren<ballqueue::CannonBallQueue>(true);
    if (!tracerDots) tracerDots = gameObject()->GetComponentInChildren<cannonview::CannonTracerDots>(true);
    if (!aimingAid) aimingAid = gameObject()->GetComponentInChildren<cannonview::BubbleAimingAid>(true);
    if (!boardCamera) boardCamera = gameObject()->GetComponentInChildren<boardcamera::BoardCamera>(true);
    if (!bossLevelAreas) bossLevelAreas = gameObject()->GetComponentInChildren<bosspresentation::BossLevelAreas>(true);
    // The booster bar slides out of the way while the camera pans the board up.
    if (boardcamera::BoardCamera* camera = boardCamera.Get(); camera && !camera->boosterBarPivot)
        camera->boosterBarPivot = transform()->Find("BoosterBar");
    // A template without a panning root pans the view's own children under a made one.
    if (!panningRoot) {
        engine::GameObject* root = engine::Engine::Current().CreateGameObject("PanningRoot");
        root->transform()->SetParent(transform(), false);
        root->SetLayer(gameObject()->layer());
        panningRoot = root->transform();
    }
    // The board's rectangle pans with the root, and the board with it.
    if (!boardPortraitBounds)
        if (engine::Transform* bounds = panningRoot->Find("BoardPortraitBounds"))
            if (auto* element = bounds->gameObject()->GetComponent<OmbrelUI::UIElement>()) {
                templateBounds_ = std::make_unique<UIElementBounds>(*element, *transform());
                boardPortraitBounds = templateBounds_.get();
            }
}

engine::Vector2 GameView::CalculateViewSizeForScreen(engine::Vector2 screenSize) const {
    const bool endless = levelSession && levels::KindOf(levelSession->LevelAssetOfSession()) == levels::LevelKind::Endless;
    return gameview::CalculateViewSizeForScreen(OriginalSize(), screenSize, endless).size;
}

board::ISessionCannon& GameView::Cannon() {
    if (environment_ && environment_->cannon) return *environment_->cannon;
    if (!templateCannon_) AdoptTemplateCannon();
    return *templateCannon_;
}

void GameView::AdoptTemplateCannon() {
    auto* cannon = gameObject()->GetComponentInChildren<board::GameCannon>(true);
    // A template without a cannon gets one of its own under the view, so the session, boosters and
    // super aim always reach a game cannon.
    if (!cannon) {
        engine::GameObject* object = engine::Engine::Current().CreateGameObject("GameCannon");
        object->transform()->SetParent(transform(), false);
        object->SetLayer(gameObject()->layer());
        cannon = object->AddComponent<board::GameCannon>();
    }
    if (!cannon->muzzlePivot) cannon->muzzlePivot = cannon->transform()->Find("Muzzle");
    templateCannon_ = std::make_unique<board::SessionCannonAdapter>(*cannon);
}

void GameView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    environment_ = CurrentEnvironment();
    if (!environment_) environment_ = std::make_shared<Environment>();
    if (!environment_->cannon && !templateCannon_) AdoptTemplateCannon();
    levelSession = nullptr;
    if (!parameters.empty())
        if (auto* const* session = std::any_cast<board::LevelSession*>(&parameters.front())) levelSession = *session;
    completed_ = false;
    levelCompletedStarted_ = false;
    if (!levelSession) return;
    sessionStateSubscription_ =
        levelSession->StateChanged().Subscribe([this](board::LevelSession& s) { HandleSessionStateChanged(s); });
    levelSubscriptions_ += levelSession->InGameBoosterUsed().Subscribe([this] {
        if (auto& piggy = environment_->services.piggyBank; piggy && piggy->IsActive()) piggy->CollectBoosterUsed();
    });
    const auto& services = environment_->services;
    if (services.sounds && services.soundDatabase) services.sounds->SetMusic(&services.soundDatabase->ingameMusic, true);
}

void GameView::BuildBoard() {
    board::LevelSession& session = *levelSession;
    boss_.reset();
    board_.reset();
    powers::BossLevelGameBoard* bossBoard = nullptr;
    // The boards take their tile size from the pieces' templates and their top line from the
    // level visuals'.
    const std::shared_ptr<const board::LevelVisuals>& visuals = board::PieceContext::Current().levelVisuals;
    boardView_ = std::make_unique<BoardTemplateView>(visuals ? visuals->topLine : std::string());
    board::IGameBoardView* view = boardView_.get();
    switch (levels::KindOf(session.LevelAssetOfSession())) {
        case levels::LevelKind::Endless:
            board_ = std::make_unique<powers::EndlessChallengeGameBoard>(session, EndlessServices(session), view);
            break;
        case levels::LevelKind::Boss: {
            auto boss = std::make_unique<powers::BossLevelGameBoard>(session, view);
            bossBoard = boss.get();
            board_ = std::move(boss);
            break;
        }
        case levels::LevelKind::Plain: board_ = std::make_unique<board::GameBoard>(session, view); break;
    }
    board_->SetTileSize(kTileSize);
    // The board gets a root of its own under the panning root only when there is a rectangle to
    // fit it into: without one its scroll position is always zero, and an endless board, which
    // reads that position to decide when to grow, would grow after every turn. Without one the
    // board keeps no root and its pieces stand in board space, as in headless play. With one the
    // pieces stand under the root's pool object, so that they pan and scale with the board.
    if (boardPortraitBounds)
        board_->InitializePool(
            *panningRoot,
            [this](engine::GameObject& poolObject) { return PiecePoolUnder(*poolObject.transform()); },
            environment_->services.pieceDatabase);
    else
        board_->InitializePool(std::make_shared<board::TemplatePiecePool>(), environment_->services.pieceDatabase);
    // The turn modules begin with the session: the seagull flies and the one-turn stamp shows on
    // the view's layer; their effects come from the effect pool.
    board::TurnModuleContext& modules = board::TurnModuleContext::Current();
    if (const std::shared_ptr<board::SeagullServices>& seagull = environment_->services.seagull) {
        seagull->gameViewLayer = gameObject()->layer();
        modules.seagull = seagull;
    }
    modules.gameViewLayer = gameObject()->layer();
    if (effects::EffectPool::Instance) modules.effects = std::make_shared<leveleffects::ModuleEffects>(effects::EffectPool::Instance);
    // Effects that must not pan stand under the rectangle's transform.
    session.Initialize(*board_, Cannon(), boardPortraitBounds ? &boardPortraitBounds->ElementTransform() : transform());
    if (boardPortraitBounds) board_->FitToEnclosingElement(*boardPortraitBounds);
    if (bossBoard && environment_->makeBoss) boss_ = environment_->makeBoss(*this, session, *bossBoard, TurnOf(session));
}

powers::EndlessBoardServices GameView::EndlessServices(board::LevelSession& session) {
    endless_ = std::make_unique<EndlessParts>();
    powers::EndlessBoardServices services;
    // The side pillars are what the widened view has beside the HUD, which spans the view's
    // original width when the template gives it no element of its own.
    services.levelElementWidth = GetElementSize().x;
    const engine::Transform* hud = transform()->Find("Hud");
    const OmbrelUI::UIElement* hudElement = hud ? OmbrelUI::UIElementExtensions::GetElement(hud->gameObject()) : nullptr;
    services.hudElementWidth = hudElement ? hudElement->Size().x : OriginalSize().x;
    services.screenWidth = static_cast<float>(engine::Screen::width());
    services.screenHeight = static_cast<float>(engine::Screen::height());
    const std::shared_ptr<IGameViewEndlessChallenge>& feature = environment_->services.endless;
    if (!feature) return services;
    endless_->handler = feature->Handler();
    endless_->inventory = feature->Inventory();
    // The lines stand under the board's root, which the board makes after it has been handed them.
    endless_->checkpointViews = std::make_unique<levelscreen::EndlessCheckpointViews>(
        feature->CheckpointTemplate(), [this]() -> engine::Transform* { return board_ ? board_->Root() : nullptr; });
    endless_->boosters = std::make_unique<ResolverEndlessBoosters>(environment_->services.boosters, session, this);
    services.handler = endless_->handler.get();
    services.levelInEndlessDatabase = feature->InEndlessChallengeDatabase(session.Level());
    services.checkpointViews = endless_->checkpointViews.get();
    services.inventory = endless_->inventory.get();
    services.boosters = endless_->boosters.get();
    return services;
}

std::shared_ptr<board::TemplatePiecePool> GameView::PiecePoolUnder(engine::Transform& parent) {
    if (piecePool_) piecePool_->SetParent(&parent);
    else piecePool_ = std::make_shared<board::TemplatePiecePool>(&parent);
    return piecePool_;
}

engine::Transform* GameView::IdlePieces() {
    if (!idlePieces_) {
        engine::GameObject* holder = engine::GameObject::Create("IdlePieces");
        holder->SetActive(false);
        holder->transform()->SetParent(transform(), false);
        idlePieces_ = holder->transform();
    }
    return idlePieces_.Get();
}

void GameView::ViewWillAppear() {
    if (!levelSession) return;
    fiberRunner.Terminate();
    BuildBoard();
    board::LevelSession& session = *levelSession;
    GameViewParts& parts = environment_->parts;
    const auto& services = environment_->services;

    parts.hud->Initialize(session);
    parts.savedKittens->Initialize(session);
    // Each hit on the boss frees a kitten there and raises the goal.
    if (boss_)
        levelSubscriptions_ += boss_->OnBossHit().Subscribe([&parts](engine::Vector3 position) {
            parts.hud->BossHit(position);
            parts.savedKittens->BossHit(position);
        });
    SetUpBeehiveScreen(session);
    parts.powerArea->Initialize(session);
    if (auto* dots = tracerDots.Get()) {
        dots->Initialize(board_->Root() ? board_->Root() : panningRoot.Get());
        dots->ColorRetriever = [this](float distance) { return TracerDotColour(distance); };
    }
    SetUpBeehive(session);
    if (auto* cat = cannonOperator.Get()) cat->Initialize(session);
    if (auto* queue = cannonBallQueue.Get()) queue->Initialize(session);
    if (auto* aid = aimingAid.Get()) aid->Initialize(board_.get());

    board::TurnLogic* turn = TurnOf(session);
    if (turn) WireTurn(*turn);
    engine::Ref<boardcamera::BoardCamera> camera = boardCamera;
    if (camera && turn) {
        if (!camera->panningRoot) camera->panningRoot = panningRoot.Get();
        // The camera's pan limit is the board's rectangle; its top band lies in the view's own.
        // Rows are measured from the rectangle's bottom edge: the root's origin is the view's
        // centre, and measured from there a top row's pan would move the board up, out of sight.
        if (camera->boardBoundsHeight <= 0.0f && boardPortraitBounds) {
            camera->boardBoundsHeight = boardPortraitBounds->Size().y;
            const engine::Rect area = boardPortraitBounds->GetRectInWorldPos();
            camera->boardBoundsBottom = panningRoot->InverseTransformPoint(engine::Vector3(area.center().x, area.yMin(), 0.0f)).y;
        }
        if (camera->ownHeight <= 0.0f) camera->ownHeight = GetElementSize().y;
        camera->Initialize(*turn);
    }
    // The board pans itself only while the camera does not.
    board_->allowedToPanFunction = [camera] { return !camera || !camera->IsAnimating(); };

    levelSubscriptions_ += parts.boosterBar->BoosterActivated().Subscribe([this](const board::InventoryItem& item) { BoosterActivated(item); });
    levelSubscriptions_ +=
        parts.specialBooster->BoosterActivated().Subscribe([this](const board::InventoryItem& item) { BoosterActivated(item); });
    if (services.inLevelAds)
        levelSubscriptions_ += services.inLevelAds->BoosterActivated().Subscribe(
            [this](const board::InventoryItem& item, int amount) { BoosterActivated(item, amount); });
    if (auto* tutorial = dynamic_cast<board::TutorialLogicBase*>(session.Tutorial()))
        levelSubscriptions_ += tutorial->ChangedStep().Subscribe([this](const board::TutorialStep* step) { HandleTutorialChangedStep(step); });

    SetPanningPosToLevelTop();
    parts.boosterBar->SetShown(false);
    if (parts.shield) {
        parts.shield->UseTemplate(shieldUmbrella.Get());
        parts.shield->UseQueueView(cannonBallQueue.Get());
        parts.shield->Initialize(session);
    }
    parts.specialBooster->Initialize(session);

    if (services.sounds && services.soundDatabase) {
        services.sounds->ResetSequence(services.soundDatabase->poppedByPower);
        services.sounds->ResetSequence(services.soundDatabase->bubblePop);
    }
    if (services.inventory) services.inventory->StartBoosterCare();
    // One listener per session: a view that appears again over it keeps the one it has, which
    // ignores a second Initialize for the same session.
    if (!achievements_ && services.makeAchievementsListener) achievements_ = services.makeAchievementsListener();
    if (achievements_) achievements_->Initialize(session);
    if (parts.sky) {
        parts.sky->UseTemplate(InstanceOf(backgroundInstantiator));
        parts.sky->Initialize(topOfShipRailing.Get());
    }
    // The boosters' pictures: the painter and the jar over this view, and the rainbow's look for
    // the rainbow shots of this level.
    if (parts.paintbrush) {
        parts.paintbrush->UseTemplate(InstanceOf(paintbrushInstantiator));
        parts.paintbrush->Initialize(session);
    }
    if (parts.pindleJar) {
        parts.pindleJar->UseTemplate(InstanceOf(pindleJarInstantiator));
        parts.pindleJar->Initialize(session);
    }
    if (parts.rainbow) powers::RainbowEffectOnPieces::SetPresenter(parts.rainbow, parts.rainbow->FlashCurve());

    // Floaters fall to a fixed point of the panning root, wherever it has panned to.
    engine::Ref<engine::Transform> root = panningRoot;
    board::LevelContext::Current().FloorWorldPositionFunction = [root] {
        engine::Transform* t = root.Get();
        return t ? t->TransformPoint(kFloaterFloorInPanningRoot) : kFloaterFloorInPanningRoot;
    };

    engine::GameObject* effects = engine::Engine::Current().CreateGameObject("Effects");
    effects->SetLayer(gameObject()->layer());
    effects->transform()->SetParent(board_->Root() ? board_->Root() : panningRoot.Get(), true);
    effectsPanningRoot = effects->transform();
    if (effects::EffectPool::Instance)
        levelSubscriptions_ += effects::EffectPool::Instance->EffectSpawned().Subscribe(
            [this](const std::string& name, effects::SpawnedEffect* effect) { EffectPool_EffectSpawned(name, effect); });

    board::ISessionCannon& cannon = Cannon();
    if (services.inventory && services.inventory->ShouldUseSuperAimMonocular())
        levelSubscriptions_ += cannon.SuperAimActivated().Subscribe([this] { ShowSuperAimLens(); });
    levelSubscriptions_ += cannon.SuperAimDeactivated().Subscribe([this] { EndSuperAimLens(); });

    if (levels::KindOf(session.LevelAssetOfSession()) == levels::LevelKind::Endless) parts.savedKittens->Disable();
    if (boss_) boss_->Begin();
    skipButtonShown_ = false;
}

engine::Transform* GameView::BeehiveObject() const {
    if (engine::Transform* hive = beehiveObject.Get()) return hive;
    if (cannonview::CannonOperator* cat = cannonOperator.Get())
        if (engine::Transform* hive = cat->transform()->Find("Beehive")) return hive;
    const board::GameCannon* cannon = gameObject()->GetComponentInChildren<board::GameCannon>(true);
    return cannon ? cannon->transform()->Find("Beehive") : nullptr;
}

void GameView::SetUpBeehiveScreen(board::LevelSession& session) {
    beehiveScreen_ = {};
    if (const std::shared_ptr<IBeehiveVisuals>& visuals = environment_->parts.beehive) {
        visuals->UseTemplate(BeehiveObject(), board_->Root());
        // The part lets go of the tap in Release, before the hive goes.
        beehiveScreen_ = visuals->Initialize([this] {
            if (beehive_) beehive_->ChargerClicked();
        });
    }
    beeCountPredictor_ = std::make_unique<powers::BeehiveBeeCountPredictor>();
    beeCountPredictor_->Initialize(session, beehiveScreen_.countLabel);
}

void GameView::SetUpBeehive(board::LevelSession& session) {
    beehive_ = std::make_unique<powers::BeehiveScript>();
    const GameViewServices& services = environment_->services;
    powers::BeehivePorts ports = services.beehive;
    if (!ports.abTest && services.features) ports.abTest = std::make_shared<FeaturesBeehiveTest>(services.features);
    ports.camera = std::make_shared<boardcamera::BoardBeeCamera>(boardCamera, engine::Ref<engine::Camera>(ViewCamera()));
    if (!ports.view) ports.view = beehiveScreen_.view;
    if (!ports.bees) ports.bees = beehiveScreen_.bees;
    if (auto* dots = tracerDots.Get()) dots->beehive = beehive_.get();
    if (auto* aid = aimingAid.Get()) aid->beehive = beehive_.get();
    // The cat sets the hive up with itself as the hive's cannon operator; without a cat the hive
    // fills the session's queue itself.
    if (auto* cat = cannonOperator.Get()) {
        cat->beehive = beehive_.get();
        cat->beehivePorts = std::move(ports);
    } else {
        beehive_->Initialize(session, std::move(ports));
    }
}

void GameView::ShowSuperAimLens() {
    EndSuperAimLens();
    board::GameCannon* aiming = Cannon().AimingCannon();
    // The lens reads the path in the board's space and the rectangle the board stands in.
    if (!aiming || !levelSession || !board_ || !board_->Root() || !boardPortraitBounds) return;
    engine::GameObject* object = engine::Engine::Current().Instantiate(superAimMonocularTemplate, transform(), false);
    if (!object) return;
    object->transform()->SetLocalPosition(engine::Vector3::zero());
    auto* lens = object->GetComponent<SuperAimLens>();
    if (!lens) {
        engine::Object::Destroy(object);
        return;
    }
    superAimMonocularInitializer = lens;
    lens->Initialize(*levelSession, aiming->AimingStarted(), aiming->AimingEnded(), *board_->Root(), *boardPortraitBounds,
                     gameObject()->layer());
}

void GameView::EndSuperAimLens() {
    if (SuperAimLens* lens = superAimMonocularInitializer.Get()) lens->EndAndDestroySuperAim();
    superAimMonocularInitializer = nullptr;
}

void GameView::WireTurn(board::TurnLogic& turn) {
    levelSubscriptions_ += turn.ResolveCompleted().Subscribe([this](board::TurnLogic& t) { HandleResolveCompleted(t); });
    levelSubscriptions_ += turn.PieceCleared().Subscribe(
        [this](board::FWPiece* piece, int points, const board::HitMark& hit) { HandlePieceCleared(piece, points, hit); });
    levelSubscriptions_ += turn.PieceDiscarded().Subscribe([this](board::FWPiece* piece) { HandlePieceDiscarded(piece); });
}

void GameView::ViewDidAppear() {
    if (!startupHeld_) StartStartupSequence();
}

void GameView::StartStartupSequence() {
    if (!levelSession) return;
    const auto kind = levels::KindOf(levelSession->LevelAssetOfSession());
    fiberRunner.Run(StartupSequence(kind != levels::LevelKind::Plain), true);
}

void GameView::HoldStartupSequence() {
    startupHeld_ = true;
    fiberRunner.Terminate();
}

void GameView::ViewDidDisappear() {
    startupHeld_ = false;
    fiberRunner.Terminate();
    Release();
    if (environment_ && environment_->services.inventory) environment_->services.inventory->StopBoosterCare();
}

void GameView::Release() {
    boosterUiInput_.GiveBackAll();
    // The lens reads the session and the board; it goes first.
    EndSuperAimLens();
    // The template's cannon outlives the level's board and session in a pooled view.
    if (templateCannon_)
        if (board::GameCannon* cannon = templateCannon_->AimingCannon()) cannon->Release();
    sessionStateSubscription_.Unsubscribe();
    levelSubscriptions_.Clear();
    // The in-level parts listen to the session, its turn, queue and cannon: they let go of them
    // here, so a pooled view's parts never call into the last level.
    if (environment_) {
        GameViewParts& parts = environment_->parts;
        parts.hud->Release();
        parts.powerArea->Release();
        if (parts.shield) parts.shield->Release();
        // The painter leaves the board's root before the root goes, and the rainbow gives the
        // pieces their materials back before the pieces go.
        if (parts.paintbrush) parts.paintbrush->Release();
        if (parts.pindleJar) parts.pindleJar->Release();
        if (parts.rainbow) {
            parts.rainbow->Restore();
            powers::RainbowEffectOnPieces::SetPresenter(nullptr);
        }
        if (parts.beehive) parts.beehive->Release();
        parts.specialBooster->Release();
        parts.savedKittens->Release();
    }
    achievements_.reset();
    // The cat and the queue view let go of the session, its queue and its turn.
    if (auto* cat = cannonOperator.Get()) {
        cat->Destroy();
        cat->beehive = nullptr;
        cat->beehivePorts = {};
    }
    if (auto* queue = cannonBallQueue.Get()) queue->Destroy();
    if (auto* dots = tracerDots.Get()) dots->beehive = nullptr;
    if (auto* aid = aimingAid.Get()) aid->beehive = nullptr;
    // The hive leaves the turn, and the count the cannon, before the session goes.
    beehive_.reset();
    beeCountPredictor_.reset();
    beehiveScreen_ = {};
    // The boss and the board go before the play flow drops the session, which they reach into;
    // the session forgets them in Destroy. The boss lets go of the turn logic first.
    if (boss_) boss_->End();
    boss_.reset();
    if (levelSession) {
        levelSession->Destroy();
        levelSession = nullptr;
    }
    // The board's root object goes with the board, so that a view reused from its pool holds one
    // board's objects, not one more per level; the pieces leave it first for the next level.
    if (piecePool_ && board_) piecePool_->ReclaimAll(IdlePieces());
    engine::Ref<engine::Transform> boardRoot(board_ ? board_->Root() : nullptr);
    board_.reset();
    endless_.reset();
    if (engine::Transform* root = boardRoot.Get()) engine::Object::Destroy(root->gameObject());
    if (engine::Transform* effects = effectsPanningRoot.Get()) engine::Object::Destroy(effects->gameObject());
    effectsPanningRoot = nullptr;
    if (board::LevelContext* context = &board::LevelContext::Current()) context->FloorWorldPositionFunction = nullptr;
}

void GameView::Update() {
    if (beehive_) beehive_->Update(engine::Time::deltaTime());
    if (levelSession && environment_) {
        const float dt = engine::Time::deltaTime();
        GameViewParts& parts = environment_->parts;
        parts.hud->Update(dt);
        parts.powerArea->Update(dt);
        if (parts.shield) parts.shield->Update(dt);
        if (parts.sky) parts.sky->Update(dt);
        parts.boosterBar->Update(dt);
        parts.specialBooster->Update(dt);
        parts.savedKittens->Update(dt);
    }
    if (auto* manager = OmbrelUI::UIViewManager::Instance())
        if (manager->IsEscapeKeyDownAndAvailable(gameObject()->layer())) onPauseButtonClicked_();
}

void GameView::SetPanningPosToLevelTop() {
    const float lowest = board_->GetBoardRowNrInWorldSpace(board_->GetLowestRowIndex());
    const float h = lowest + GetElementSize().y * 0.5f;
    panningRoot->SetLocalPosition(engine::Vector3(0.0f, -h, 0.0f));
}

// ---- sequences ----

// Made outside the coroutine: GCC 12 destroys a lambda built inside a co_yield expression twice.
Fibers::OnExit GameView::PanExitHandler(std::shared_ptr<UIInputHold> hold) {
    engine::Ref<engine::Transform> root = panningRoot;
    // However the pan ends: at the bottom, input back, and the time scale the taps raised back
    // to 1, so a pan cut short does not leave the game running fast.
    return Fibers::OnExit([this, hold = std::move(hold), root] {
        if (engine::Transform* t = root.Get()) t->SetLocalPosition(engine::Vector3::zero());
        isPanning = false;
        hold->Enable();
        engine::Time::SetTimeScale(1.0f);
    });
}

Fibers::Coroutine GameView::PanLevelToBottom() {
    auto hold = std::make_shared<UIInputHold>();
    engine::Ref<engine::Transform> root = panningRoot;
    co_yield PanExitHandler(hold);
    isPanning = true;
    hold->Disable();
    const engine::Vector3 from = root->localPosition();
    const auto& visuals = board::PieceContext::Current().levelVisuals;
    const float speed = visuals && visuals->boardPanningInUnitsPerSecond > 0.0f ? visuals->boardPanningInUnitsPerSecond : 400.0f;
    const float duration = std::abs(from.y) / speed;
    engine::InputState& input = engine::Engine::Current().input();
    for (float t = 0.0f; t < duration;) {
        co_yield nullptr;
        if (isPanning && input.GetMouseButtonDown(0)) IntroPanSpeedUp::Press();
        t += engine::Time::deltaTime();
        if (engine::Transform* r = root.Get()) r->SetLocalPosition(from * (1.0f - EaseInOut(t / duration)));
    }
}

Fibers::Coroutine GameView::ResolveBooster(board::InventoryItem item) {
    if (auto& resolver = environment_->services.boosters) co_yield resolver->ResolveBooster(std::move(item), *levelSession, this);
}

Fibers::Coroutine GameView::WaitForTutorial() {
    auto* tutorial = dynamic_cast<board::TutorialLogicBase*>(levelSession->Tutorial());
    if (!tutorial || !tutorial->HasSteps()) co_return;
    // Set before Begin: a tutorial whose steps all end at once clears it within Begin, and
    // setting it afterwards would wait for ever.
    isTutorialActive = true;
    tutorial->Begin();
    while (isTutorialActive) co_yield nullptr;
}

Fibers::Coroutine GameView::StartupSequence(bool moveCameraInstantly) {
    board::LevelSession& session = *levelSession;
    GameViewParts& parts = environment_->parts;
    const GameViewServices& services = environment_->services;
    // The sequence switches UI input off at two steps; closing the view mid-way gives it back.
    auto hold = inputHold_ = std::make_shared<UIInputHold>();
    co_yield UIInputHold::GiveBackOnExit(hold);

    if (moveCameraInstantly) {
        panningRoot->SetLocalPosition(engine::Vector3::zero());
    } else {
        parts.boosterBar->SetShown(false);
        co_yield PanLevelToBottom();
    }
    parts.boosterBar->SetShown(true);
    engine::Time::SetTimeScale(1.0f);
    hold->Disable();

    if (boss_) co_yield boss_->LevelIntroduction();

    const std::vector<board::BoosterInfo> pregame = session.PregameBoosters;
    for (const board::BoosterInfo& info : pregame) {
        if (!(info.isFree && info.isUnlimited) && services.inventory) services.inventory->Consume(info.id, 1, "LevelStarted");
        co_yield ResolveBooster(info.id);
    }

    hold->Enable();
    const levels::LevelAsset* asset = session.Asset();
    const bool beehiveDisabled = asset && asset->beehiveAbTest && services.features && !services.features->BeehiveEnabled();
    if (!beehiveDisabled) co_yield WaitForTutorial();

    hold->Disable();
    if (services.levelData && services.levelData->IsMainLevelDatabase(session.Level()) && services.features) {
        const std::vector<board::InventoryItem> bonus = services.features->HotStreakTierBonus();
        if (!bonus.empty()) {
            if (effects::EffectPool::Instance)
                effects::EffectPool::Instance->SpawnEffect("HotStreakEffect", engine::Vector3::zero(), gameObject()->layer());
            co_yield Fibers::Wait(kHotStreakWait);
            for (const board::InventoryItem& item : bonus) co_yield ResolveBooster(item);
        }
    }

    if (services.inventory) {
        const std::string context = services.levelData ? services.levelData->ContextWithFeatures(session.Level()) : std::string();
        const std::vector<std::string> templates = services.inventory->UseScheduledBooster(
            ScheduledBoosterLocation::PreGame, session.Level(), session.SessionId.id, context);
        for (const std::string& name : templates)
            if (auto& resolver = services.boosters) co_yield resolver->ResolveBoosterTemplate(name, session, this);
    }

    hold->Enable();
    auto* tutorial = dynamic_cast<board::TutorialLogicBase*>(session.Tutorial());
    if (tutorial && tutorial->HasSteps()) {
        onLevelObjectiveViewFinishedOverride_();
        if (services.inLevelAds) services.inLevelAds->StartSequenceIfPossible();
        co_return;
    }

    Fibers::EnumeratorResult<std::optional<int>> closing;
    co_yield parts.dialogs->ShowLevelObjective(session, closing);
    const ObjectiveResult result = ObjectiveResultOr(closing.value());
    if (GrantsFreeGift(result))
        if (auto& resolver = services.boosters) co_yield resolver->ResolveFreeGift(FreeGiftWasBought(result), session, this);

    onLevelObjectiveViewFinished_();
    onLevelObjectiveViewFinishedOverride_();
    if (services.inLevelAds) services.inLevelAds->StartSequenceIfPossible();
}

Fibers::Coroutine GameView::WaitForAftermath() {
    if (effects::EffectPool::Instance) co_yield effects::EffectPool::Instance->WaitForNoEffectWithNamePlaying("SavedKittenEffect");
    board::AftermathPresentation presentation;
    presentation.ballQueue = cannonBallQueue.Get();
    presentation.sounds = environment_->services.sounds.get();
    presentation.soundDatabase = environment_->services.soundDatabase;
    co_yield board::AfterMath::Run(levelSession, presentation);
}

Fibers::Coroutine GameView::WaitForTurnToSettle() {
    board::TurnLogic* turn = TurnOf(*levelSession);
    while ((turn && turn->FloatersAreAnimating()) || (boss_ && boss_->IsBusy())) co_yield nullptr;
}

Fibers::Coroutine GameView::WaitForBoardEffects() {
    // The camera's pans and return count too: the flows that wait here open views over the board.
    while (boardCamera && boardCamera->IsAnimating()) co_yield nullptr;
    co_yield WaitForTurnToSettle();
    while (effects::EffectPool::Instance && effects::EffectPool::Instance->AnyEffectsPlaying()) co_yield nullptr;
}

void GameView::SetPanningPosToTargetPosition() {
    if (engine::Transform* root = panningRoot.Get()) root->SetLocalPosition(engine::Vector3::zero());
}

Fibers::Coroutine GameView::LevelCompletedFlow() {
    GameViewParts& parts = environment_->parts;
    // The runner steps a new sequence at once, inside the state change: wait a frame so that every
    // listener of the change (the attempt's statistics among them) sees the queue as the turn
    // left it, before the first ball flies out.
    co_yield nullptr;
    // The winning turn's floaters (and a boss hit) play out first: detaching the board under
    // pieces still falling lost their points.
    co_yield WaitForTurnToSettle();
    if (auto* queue = cannonBallQueue.Get()) queue->HideAllBallsExceptMain();
    // The two halves of the aftermath run side by side; the sequence waits for both. Operands
    // are built before the co_yield (GCC 12 may destroy a co_yield's temporaries twice).
    Fibers::Coroutine both = Fibers::FiberHelper::RunParallel(board::AfterMath::DetachRemainingPieces(levelSession), WaitForAftermath());
    co_yield std::move(both);
    co_yield parts.savedKittens->WaitForAllLanded();
    if (auto& piggy = environment_->services.piggyBank; piggy && piggy->IsActive()) piggy->CollectEndGame();
    co_yield parts.dialogs->ShowLevelCompleteSlideIn();
    while (effects::EffectPool::Instance && effects::EffectPool::Instance->AnyEffectsPlaying()) co_yield nullptr;
    SetSessionCompleted();
    if (auto& analytics = environment_->services.analytics) analytics->LogLevelCompletedExternal(*levelSession);
}

void GameView::SetSessionCompleted() {
    if (completed_ || !levelSession) return;
    completed_ = true;
    levelSession->SetState(board::LevelSessionState::Completed);
}

void GameView::SkipButtonClicked() {
    if (!levelSession || completed_) return;
    fiberRunner.Terminate();
    if (auto& piggy = environment_->services.piggyBank; piggy && piggy->IsActive()) piggy->CollectEndGame();
    if (auto& analytics = environment_->services.analytics) analytics->LogTapToSkipButtonClicked();
    levelSession->skipLevelResultFlow = true;
    skipButtonShown_ = false;
    SetSessionCompleted();
}

// ---- listeners ----

engine::Color GameView::TracerDotColour(float distance) const {
    if (!levelSession) return engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    // Read in place: the dots ask once each, every frame of the aim.
    const board::PieceId& next = levelSession->GetNextPieceToShoot();
    const std::string_view kind = next.TypeNameView();
    const TracerPiece piece = kind == "BeehivePiece" ? TracerPiece::Beehive : kind == "RainbowPiece" ? TracerPiece::Rainbow : TracerPiece::Normal;
    const auto& visuals = board::PieceContext::Current().levelVisuals;
    const engine::Color aim = visuals ? visuals->GetAimColorFromMatchColor(next.MatchFlag()) : engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    return TracerColour(piece, distance, engine::Time::time(), aim);
}

void GameView::HandleSessionStateChanged(board::LevelSession& session) {
    if (session.SessionState != board::LevelSessionState::ReadyForAftermath || levelCompletedStarted_) return;
    levelCompletedStarted_ = true;
    skipButtonShown_ = session.GetLevelImprovementConfig().TapToSkip.ShowTapToSkip;
    fiberRunner.Run(LevelCompletedFlow());
}

void GameView::UnhookLevelSessionListener() { sessionStateSubscription_.Unsubscribe(); }

void GameView::ChangeCannonSwappingEnabled(bool shouldBeEnabled) {
    if (!levelSession || !levelSession->BallQueue()) return;
    board::NestedEnabler& swapping = levelSession->BallQueue()->SwappingEnabled;
    if (shouldBeEnabled) {
        if (swappingHolds_ == 0) return;
        --swappingHolds_;
    } else {
        ++swappingHolds_;
    }
    swapping += shouldBeEnabled;
}

void GameView::ActivateSuperAim() {
    board::ISessionCannon& cannon = Cannon();
    if (board::GameCannon* aiming = cannon.AimingCannon()) aiming->ActivateSuperAim();
}

powers::IPaintbrushView* GameView::PaintbrushView() {
    return levelSession && environment_ ? environment_->parts.paintbrush.get() : nullptr;
}

powers::IPindleJarView* GameView::PindleJarView() {
    return levelSession && environment_ ? environment_->parts.pindleJar.get() : nullptr;
}

bool GameView::PowerAreaHasChargedPowers() const { return environment_ && environment_->parts.powerArea->HasChargedPowers(); }

void GameView::BoosterActivated(const board::InventoryItem& item) {
    if (levelSession) fiberRunner.Run(ResolveBooster(item), true);
}

void GameView::BoosterActivated(const board::InventoryItem& item, int amount) {
    if (!levelSession) return;
    if (item != kExtraMovesBooster) {
        BoosterActivated(item);
        return;
    }
    fiberRunner.Run(ResolveExtraMoves(amount), true);
}

Fibers::Coroutine GameView::ResolveExtraMoves(int amount) {
    if (auto& resolver = environment_->services.boosters)
        co_yield resolver->ResolveExtraMoves(kVariableExtraMoves, *levelSession, this, amount);
}

void GameView::HandleTutorialChangedStep(const board::TutorialStep* step) {
    IBoosterBar& bar = *environment_->parts.boosterBar;
    if (step) {
        isTutorialActive = true;
        bar.SetButtonsEnabled(false);
        if (step->dismissType == board::DismissType::UseBooster) bar.EnableOnly(step->useBoosterType);
    } else {
        isTutorialActive = false;
        bar.SetButtonsEnabled(true);
    }
}

void GameView::PlaySound(const board::SoundDefinitionRef board::SoundDatabase::*sound, bool sequential) {
    const auto& services = environment_->services;
    if (!services.sounds || !services.soundDatabase) return;
    const board::SoundDefinitionRef& definition = (*services.soundDatabase).*sound;
    sequential ? services.sounds->PlaySequential(definition) : services.sounds->Play(definition);
}

void GameView::HandlePieceCleared(board::FWPiece* piece, int pointsToGive, const board::HitMark& hit) {
    if (!piece) return;
    engine::Transform* pieceTransform = piece->cachedTransform();
    if (ShowsDriftingPoints(pointsToGive, hit.cause, pointEffectsDisabled) && effects::EffectPool::Instance && pieceTransform) {
        effects::EffectParameters parameters{std::to_string(pointsToGive), piece->MatchFlag()};
        const int layer = pieceTransform->gameObject()->layer();
        effects::SpawnedEffect* effect = effects::EffectPool::Instance->SpawnEffect(
            "DriftingPoints", pieceTransform->position() + kDriftingPointsOffset, layer, std::move(parameters));
        if (effect && levelSession->NonMovingEffectRoot) effect->transform()->SetParent(levelSession->NonMovingEffectRoot, true);
    }
    using SD = board::SoundDatabase;
    const bool death = engine::ObjectCast<board::DeathPiece>(piece) != nullptr;
    if (death)
        PlaySound(&SD::deathBubblePop, true);
    else
        PlaySound(hit.cause == board::HitCause::Power ? &SD::poppedByPower : &SD::bubblePop, true);
    if (engine::ObjectCast<board::GoalPiece>(piece)) {
        PlaySound(&SD::kittenReleased);
        if (levelSession->GetGoalPiecesRemaining() < 1) {
            PlaySound(&SD::victoriousMotif);
            if (auto& sounds = environment_->services.sounds) sounds->SetMusic(nullptr, false);
        }
    }
}

void GameView::HandlePieceDiscarded(board::FWPiece* piece) {
    if (!piece || !effects::EffectPool::Instance) return;
    engine::Transform* pieceTransform = piece->cachedTransform();
    if (!pieceTransform) return;
    effects::EffectPool::Instance->SpawnEffect("BubblePopSmoke", pieceTransform->position(), pieceTransform->gameObject()->layer());
}

void GameView::HandleResolveCompleted(board::TurnLogic& turn) {
    const auto& services = environment_->services;
    if (services.sounds && services.soundDatabase) {
        services.sounds->ResetSequence(services.soundDatabase->poppedByPower);
        services.sounds->ResetSequence(services.soundDatabase->bubblePop);
    }
    const auto& summary = turn.pointsThisTurn();
    const auto text = SummaryPointsText(summary.totalPoints, turn.StreakMultiplier(), pointEffectsDisabled);
    if (!text) return;
    PlaySound(&board::SoundDatabase::receivePoints);
    if (!effects::EffectPool::Instance) return;
    const auto& area = summary.areaOfGivenPoints;
    const engine::Rect rect(area.min.x, area.min.y, area.max.x - area.min.x, area.max.y - area.min.y);
    std::string awesome;
    const auto& pieces = board::PieceContext::Current();
    if (pieces.levelVisuals && pieces.cosmeticRandom) awesome = pieces.levelVisuals->GetAwesomeText(turn.StreakMultiplier(), pieces.Cosmetic());
    effects::EffectParameters parameters{*text, board::MatchFlag(), awesome};
    effects::EffectPool::Instance->SpawnEffect("SummaryPoints", SummaryPointsPosition(rect), gameObject()->layer(), std::move(parameters));
}

void GameView::EffectPool_EffectSpawned(const std::string& name, effects::SpawnedEffect* effect) {
    if (!effect || !IsBoardBoundEffect(name)) return;
    if (engine::Transform* root = effectsPanningRoot.Get()) effect->transform()->SetParent(root, true);
}

}  // namespace gameview
