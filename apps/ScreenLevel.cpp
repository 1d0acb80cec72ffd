// A shipped level played through the level screen, for `bubbles play`.
#include "apps/ScreenLevel.h"

#include "apps/player/CannonTouches.h"

#include "engine/rendering/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "game/audio/AudioManager.h"
#include "game/audio/client/GameSounds.h"
#include "game/board/aim/GameCannon.h"
#include "game/board/grid/BubbleTopology.h"
#include "game/board/headless/AutoAimer.h"
#include "game/board/pieces/FWPiece.h"
#include "game/board/session/GameBallQueue.h"
#include "game/board/session/LevelSession.h"
#include "game/board/session/LevelSessionStatsJson.h"
#include "game/board/setup/GameBoard.h"
#include "game/board/setup/LevelVisuals.h"
#include "game/board/setup/TuningAssetsJson.h"
#include "game/board/turn/HitMark.h"
#include "game/board/turn/TurnLogic.h"
#include "game/board/tutorial/GameEventType.h"
#include "game/board/tutorial/TutorialLogic.h"
#include "game/levels/assets/LevelAsset.h"
#include "game/powers/boss/BossLevelBoard.h"
#include "game/powers/boss/BossLevelController.h"
#include "game/presentation/boss/BossLevelSetup.h"
#include "game/presentation/level/RegisterLevelPresentationTypes.h"
#include "game/presentation/effects/EffectPool.h"
#include "game/presentation/level/camera/BoardCamera.h"
#include "game/presentation/level/hud/BoosterBar.h"
#include "game/presentation/level/hud/BuySpecialBooster.h"
#include "game/presentation/level/beehive/BeehiveVisuals.h"
#include "game/presentation/level/boosters/BoosterParts.h"
#include "game/presentation/level/hud/GameHud.h"
#include "game/presentation/level/hud/PowerArea.h"
#include "game/presentation/level/hud/SavedKittens.h"
#include "game/presentation/level/screen/ShieldVisuals.h"
#include "game/presentation/level/screen/SkyBackground.h"
#include "game/presentation/views/BoosterDialogServices.h"
#include "game/presentation/views/ViewBoosterDialogs.h"
#include "game/powers/boosters/BoosterItems.h"
#include "game/powers/boosters/BoosterLogic.h"
#include "services/economy/ports/StandInShop.h"
#include "game/presentation/views/RegisterLevelDialogTypes.h"
#include "game/presentation/views/TutorialViews.h"
#include "game/sidefeatures/achievements/listener/AchievementsLevelSessionListener.h"
#include "game/presentation/level/cannon/CannonTouchInput.h"
#include "game/presentation/level/view/GameView.h"
#include "game/presentation/views/LevelResultView.h"
#include "game/presentation/views/LevelViewsPresenter.h"
#include "runtime/util/random/SeededRandom.h"
#include "ui/toolkit/ToolkitRegistration.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string_view>

namespace apps {

namespace {

// The level as the play flow would know it: a main level, not completed, normal difficulty.
class PlayedProxy final : public board::ILevelProxy {
public:
    explicit PlayedProxy(std::shared_ptr<const levels::LevelAssetBase> asset) : asset_(std::move(asset)) {}
    const levels::LevelAssetBase* LevelAsset() const override { return asset_.get(); }
    int Index() const override { return 1; }
    bool IsCompleted() const override { return false; }
    board::LevelDifficulty Difficulty() const override { return board::LevelDifficulty::Normal; }
    bool IsMainLevel() const override { return true; }
    std::vector<int> StarThresholds() const override {
        const auto* level = dynamic_cast<const levels::LevelAsset*>(asset_.get());
        if (level && !level->starThresholds.empty()) return level->starThresholds;
        return {0};
    }

private:
    std::shared_ptr<const levels::LevelAssetBase> asset_;
};

// The tutorial's real views, shown through the view manager; as a step waits on one, the headless
// player taps its button away (a hint without a button waits for the game event it asks for).
class TappedTutorialView final : public board::ITutorialView {
public:
    TappedTutorialView(std::shared_ptr<board::ITutorialView> shown, engine::Ref<OmbrelUI::UIView> view)
        : shown_(std::move(shown)), view_(std::move(view)) {}
    bool IsClosed() const override {
        if (!shown_->IsClosed())
            if (OmbrelUI::UIView* view = view_.Get()) {
                if (auto* message = dynamic_cast<leveldialogs::TutorialMessageView*>(view)) message->ButtonDimiss();
                if (auto* hint = dynamic_cast<leveldialogs::TutorialHintArrowView*>(view); hint && hint->ButtonShown()) hint->ButtonClicked();
            }
        return shown_->IsClosed();
    }
    void Close(int closeResult) override { shown_->Close(closeResult); }

private:
    std::shared_ptr<board::ITutorialView> shown_;
    engine::Ref<OmbrelUI::UIView> view_;
};

class TappedTutorialViews final : public board::ITutorialViews {
public:
    std::shared_ptr<board::ITutorialView> Show(const std::string& viewName, board::LevelSession* session) override {
        OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::Instance();
        std::shared_ptr<board::ITutorialView> shown = leveldialogs::ViewTutorialViews(manager).Show(viewName, session);
        // The view just shown, found by its class.
        OmbrelUI::UIView* view = nullptr;
        if (manager) {
            const std::type_index type = viewName == leveldialogs::TutorialMessageView::ClassName
                                             ? std::type_index(typeid(leveldialogs::TutorialMessageView))
                                             : std::type_index(typeid(leveldialogs::TutorialHintArrowView));
            view = dynamic_cast<OmbrelUI::UIView*>(manager->FindView(type));
        }
        return std::make_shared<TappedTutorialView>(std::move(shown), view);
    }
};

// The player's boosters as the booster bar reads them: amounts in memory, each use recorded. The
// metadata is the booster framework's, titled by the id without its "Booster" prefix.
// Stands in for the rewards subsystem's inventory, which is not built.
class PlayBoosterInventory final : public hud::IBoosterInventory {
public:
    PlayBoosterInventory() { powers::RegisterBoosterTemplates(catalog_); }
    int GetAmount(const hud::InventoryItem& item) const override {
        const auto found = amounts.find(item);
        return found == amounts.end() ? 0 : found->second;
    }
    void Consume(const hud::InventoryItem& item, int amount, const std::string& analyticsTag) override {
        amounts[item] = std::max(0, GetAmount(item) - amount);
        consumed.push_back(item + " " + analyticsTag);
        changed_(item);
    }
    engine::EventView<const hud::InventoryItem&> InventoryChanged() override { return changed_; }
    std::optional<hud::BoosterMetaData> GetBoosterMetaData(const hud::InventoryItem& item) const override {
        const powers::FWBoosterMetaData* known = catalog_.MetaData(item);
        if (!known) return std::nullopt;
        hud::BoosterMetaData meta = *known;
        constexpr std::string_view kPrefix = "Booster";
        meta.Id = item;
        meta.title = item.rfind(kPrefix, 0) == 0 ? item.substr(kPrefix.size()) : item;
        return meta;
    }
    std::vector<hud::InventoryItem> GetUnlockedBoosters() const override {
        std::vector<hud::InventoryItem> unlocked;
        for (const powers::BoosterItem& booster : powers::BoosterItems()) unlocked.emplace_back(booster.id);
        return unlocked;
    }

    std::map<hud::InventoryItem, int> amounts;
    std::vector<std::string> consumed;

private:
    powers::BoosterCatalog catalog_;
    engine::Event<const hud::InventoryItem&> changed_;
};

// A level played on its own has every in-level booster unlocked; the saga's unlock levels belong
// to the map (the paintbrush still waits for its tutorial, which a play never runs).
class InLevelBoostersUnlocked final : public board::IBoostersForSaga {
public:
    bool IsInventoryItemABooster(const board::InventoryItem& item) const override { return powers::FindBoosterItem(item) != nullptr; }
    bool IsBoosterUnlocked(const board::InventoryItem& item, int) const override {
        const powers::BoosterItem* booster = powers::FindBoosterItem(item);
        return booster && booster->group == powers::BoosterGroup::InLevel;
    }
};

// The game view's boosters run through the booster framework; a booster counts as running from
// its start to its end, so that a headless player waits for it.
class CountedFrameworkBoosters final : public gameview::IGameViewBoosterResolver {
public:
    CountedFrameworkBoosters() { powers::RegisterBoosterTemplates(catalog_); }
    Fibers::Coroutine ResolveBooster(board::InventoryItem item, board::LevelSession& session, powers::IBoosterGameView* view) override {
        return Counted(running_, powers::BoosterLogic::ResolveBooster(std::move(item), session, view, Environment()));
    }
    Fibers::Coroutine ResolveBoosterTemplate(std::string name, board::LevelSession& session, powers::IBoosterGameView* view) override {
        return Counted(running_, powers::BoosterLogic::ResolveBoosterTemplate(std::move(name), session, view, Environment()));
    }
    Fibers::Coroutine ResolveFreeGift(bool, board::LevelSession&, powers::IBoosterGameView*) override { co_return; }
    Fibers::Coroutine ResolveExtraMoves(board::InventoryItem item, board::LevelSession& session, powers::IBoosterGameView* view,
                                        int amount) override {
        return Counted(running_, powers::BoosterLogic::ResolveExtraMoves(std::move(item), session, view, Environment(), amount));
    }
    bool Running() const { return *running_ > 0; }

private:
    // Nothing is given back in a headless play: the bar took the item from a stock of the play's own.
    class NoRefund final : public powers::IBoosterRefund {
    public:
        void GiveBack(const board::InventoryItem&, const std::string&) override {}
    };
    static Fibers::Coroutine Counted(std::shared_ptr<int> running, Fibers::Coroutine booster) {
        ++*running;
        // A local, not a temporary of the co_yield (which GCC 12 may destroy twice).
        Fibers::OnExit ended([running] { --*running; });
        co_yield std::move(ended);
        co_yield std::move(booster);
    }
    powers::BoosterEnvironment Environment() { return {&catalog_, &refund_}; }
    powers::BoosterCatalog catalog_;
    NoRefund refund_;
    std::shared_ptr<int> running_ = std::make_shared<int>(0);
};

}  // namespace

struct ScreenLevel::BoosterStandIns {
    std::shared_ptr<PlayBoosterInventory> inventory = std::make_shared<PlayBoosterInventory>();
    // Nothing for sale: a tap on a booster the player has none of buys nothing.
    std::shared_ptr<economy::StandInShop> shop = std::make_shared<economy::StandInShop>();
    std::shared_ptr<CountedFrameworkBoosters> resolver = std::make_shared<CountedFrameworkBoosters>();
};

ScreenLevel::ScreenLevel(std::shared_ptr<const levels::LevelAssetBase> asset, std::shared_ptr<const board::PieceDatabase> database,
                         int seed, const std::string& dataDir)
    : ScreenLevel(std::make_shared<PlayedProxy>(std::move(asset)), std::move(database), seed, dataDir) {}

ScreenLevel::ScreenLevel(std::shared_ptr<board::ILevelProxy> level, std::shared_ptr<const board::PieceDatabase> database, int seed,
                         const std::string& dataDir)
    : levelScope_(levelContext_),
      pieceScope_(pieceContext_),
      // The proxy holds the asset; the alias keeps the proxy alive with it.
      asset_(level, level->LevelAsset()),
      proxy_(std::move(level)) {
    engine::Engine& engine = engine::Engine::Current();
    OmbrelUI::RegisterUIToolkitComponents(engine.registry());
    gameview::GameView::Describe(engine.registry());
    // The classes of the game view's template: its cannon element among them.
    leveleffects::RegisterLevelPresentationTypes(engine.registry());
    // The objective card before the first shot and the goal-achieved banner.
    leveldialogs::RegisterLevelDialogTypes(engine.registry());
    pieceContext_.levelVisuals = std::make_shared<board::LevelVisuals>(board::LoadTuningAsset<board::LevelVisuals>(dataDir).asset);
    gameEvents_ = std::make_shared<board::GameEventBus>();

    board::LevelSessionServices services;
    services.prefs = std::make_shared<board::MemorySessionPrefs>();
    services.logicRandom = std::make_shared<VantrelModules::Random::SeededRandom>(seed);
    services.gameTime = [] { return engine::Time::time(); };
    services.makeSessionId = [] { return std::string("headless"); };
    // A tutorial level runs its steps; the player taps every message and hint away.
    board::TutorialServices tutorial;
    tutorial.events = gameEvents_;
    tutorial.views = std::make_shared<TappedTutorialViews>();
    tutorial.findGameView = [this]() -> board::ITutorialGameView* { return view_; };
    tutorial.findBoss = [this]() -> board::ITutorialBoss* {
        return view_ && view_->Boss() ? view_->Boss()->TutorialBoss() : nullptr;
    };
    services.makeTutorial = board::MakeTutorialFactory(tutorial);
    services.makeTurnLogic = [](board::LevelSession& s) {
        return std::unique_ptr<board::ITurnLogic>(std::make_unique<board::TurnLogic>(s));
    };
    boosters_ = std::make_shared<BoosterStandIns>();
    session_ = std::make_unique<board::LevelSession>(proxy_, std::make_shared<InLevelBoostersUnlocked>(), nullptr, nullptr, services);
    session_->SetPreGameBoosters({});

    auto environment = std::make_shared<gameview::GameView::Environment>();
    environment->services.pieceDatabase = std::move(database);
    // Sounds and music play from their definitions when the run has its audio manager.
    if (audio::AudioManager::Instance()) {
        environment->services.sounds = std::make_shared<audio::DefinitionSounds>();
        environment->services.soundDatabase = std::make_shared<board::SoundDatabase>(board::LoadTuningAsset<board::SoundDatabase>(dataDir).asset);
    }
    // The power cats' slots, one per colour; the shot of the template's cannon ends a power.
    hud::PowerAreaServices powerServices;
    powerServices.sounds = environment->services.sounds;
    powerServices.soundDatabase = environment->services.soundDatabase;
    powerServices.gameEvents = gameEvents_;
    powerServices.pieceDatabase = environment->services.pieceDatabase;
    powerServices.spawnEffect = [](const std::string& name, engine::Vector3 at, int layer, effects::EffectParameters parameters) {
        if (const std::shared_ptr<effects::EffectPool>& pool = effects::EffectPool::Instance) pool->SpawnEffect(name, at, layer, std::move(parameters));
    };
    powerArea_ = std::make_shared<hud::PowerArea>(powerServices);
    for (const board::MatchFlag& colour : {board::MatchFlag::Yellow, board::MatchFlag::Red, board::MatchFlag::Blue, board::MatchFlag::Green})
        powerArea_->AddSlot(colour);
    environment->parts.powerArea = powerArea_;
    environment->services.boosters = boosters_->resolver;
    // No cannon of the environment's: the session fires through the template's.
    environment->cannon = nullptr;
    environment->makeBoss = bosspresentation::MakeBossFactory(dataDir, gameEvents_, std::make_shared<audio::BossLoopSounds>());
    // The session's shots, swaps, settled turns and powers reach the level's bus, and so the
    // tutorial's waits, through the game's level-session listener, as in the composed game.
    environment->services.makeAchievementsListener = [events = gameEvents_, prefs = services.prefs]() -> std::unique_ptr<gameview::IAchievementsListener> {
        return std::make_unique<VantrelModules::Achievements::AchievementsLevelSessionListener>(
            VantrelModules::Achievements::AchievementsListenerServices{events, prefs, {}});
    };
    gameview::GameView::SetEnvironment(environment);

    // The view starts the level-completed sequence as the session gets ready for its aftermath,
    // and its first step may send a ball out at once: the balls left are read just before, by a
    // listener subscribed ahead of the view's.
    turnSubscriptions_ += session_->StateChanged().Subscribe([this](board::LevelSession& s) {
        if (s.IsReadyForAftermath() && ballsLeftForAftermath_ < 0) ballsLeftForAftermath_ = s.BallQueue() ? s.BallQueue()->BallsLeft() : 0;
    });
    OmbrelUI::UIViewManager* manager = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
    if (!manager) throw std::runtime_error("the view manager could not be made");
    manager_ = manager->gameObject();
    viewManager_ = manager;
    environment->parts.dialogs = std::make_shared<leveldialogs::LevelViewsPresenter>(manager);
    // The HUD with its booster bar, the special-booster offer, the saved kittens, the shield's
    // umbrella, the sky, the boosters' and the hive's pictures; the bar's confirmation is the
    // shipped dialog, and the shop has nothing to sell.
    hud::BoosterBarServices barServices;
    barServices.inventory = boosters_->inventory;
    barServices.shop = boosters_->shop;
    barServices.dialogs = std::make_shared<leveldialogs::ViewBoosterDialogs>(manager);
    barServices.gameEvents = gameEvents_;
    boosterBar_ = std::make_shared<hud::BoosterBar>(barServices);
    hud_ = std::make_shared<hud::GameHud>(boosterBar_);
    environment->parts.boosterBar = boosterBar_;
    environment->parts.hud = hud_;
    environment->parts.specialBooster = std::make_shared<hud::BuySpecialBooster>(barServices);
    environment->parts.savedKittens = std::make_shared<hud::SavedKittens>();
    environment->parts.shield = std::make_shared<levelscreen::ShieldVisuals>();
    environment->parts.sky = std::make_shared<levelscreen::SkyBackground>();
    levelboosters::ComposeBoosterParts(environment->parts, dataDir);
    environment->parts.beehive = std::make_shared<beehiveview::BeehiveVisuals>();
    auto dialogServices = std::make_shared<leveldialogs::BoosterDialogServices>();
    dialogServices->shop = boosters_->shop;
    dialogServices->shopHelper = boosters_->shop;
    dialogServices->inventory = boosters_->inventory;
    dialogServices->gameEvents = gameEvents_;
    leveldialogs::BoosterDialogServices::Set(dialogServices);
    // The manager takes the screen's orientation over in its first frame.
    engine.Step(kFrameTime);
    viewState_ = manager->ShowView<gameview::GameView>(OmbrelUI::ViewParameters{session_.get()});
    view_ = viewState_ ? dynamic_cast<gameview::GameView*>(viewState_->View()) : nullptr;
    if (!view_ || !view_->Board()) throw std::runtime_error("the game view could not be shown");
    cannon_ = view_->gameObject()->GetComponentInChildren<board::GameCannon>(true);
    if (!cannon_ || !cannon_->muzzlePivot || !view_->ViewCamera())
        throw std::runtime_error("the game view has no cannon with a muzzle, or no camera");

    bool started = false;
    auto startup = view_->OnLevelObjectiveViewFinishedOverride().Subscribe([&started] { started = true; });
    int frames = 0;
    while (!started) {
        if (frames++ > kMaxFramesPerTurn) throw std::runtime_error("the level's start-up sequence did not end");
        engine.Step(kFrameTime);
    }

    auto* turn = dynamic_cast<board::TurnLogic*>(session_->TurnLogic());
    tally_.Watch(*turn, turnSubscriptions_);
    goalsAtStart_ = board::GoalsAtStart(Board(), *session_);
}

ScreenLevel::~ScreenLevel() {
    turnSubscriptions_.Clear();
    // The view lets go of the board, the boss and the session before the session goes (a switch
    // to the victory screen has made it do so already).
    if (view_) view_->ViewDidDisappear();
    // The manager goes with its layers, cameras and the view, so that a level made after this one
    // in the same engine gets the only UI camera and cannon that touches reach.
    if (engine::GameObject* manager = manager_.Get()) engine::Object::DestroyImmediate(manager);
    view_ = nullptr;
    cannon_ = nullptr;
    session_.reset();
    gameview::GameView::SetEnvironment(nullptr);
    leveldialogs::BoosterDialogServices::Set(nullptr);
}

void ScreenLevel::OwnBoosters(const std::string& item, int amount) { boosters_->inventory->amounts[item] += amount; }

const std::vector<std::string>& ScreenLevel::BoostersConsumed() const { return boosters_->inventory->consumed; }

bool ScreenLevel::BoosterRunning() const { return boosters_->resolver->Running(); }

bool ScreenLevel::TapThroughPointer(engine::GameObject& object, const std::function<bool()>& done) {
    OmbrelUI::UICamera* camera = viewManager_ ? viewManager_->FindCameraFromObjectLayer(object.layer()) : nullptr;
    engine::Camera* lens = camera ? camera->gameObject()->GetComponent<engine::Camera>() : nullptr;
    if (!lens) return false;
    engine::Engine& engine = engine::Engine::Current();
    engine.input().SetMousePosition(lens->WorldToScreenPoint(object.transform()->position()));
    engine.input().PressMouseButton(0);
    engine.Step(kFrameTime);
    engine.input().ReleaseMouseButton(0);
    for (int frame = 0; frame < kTapFrames && !done(); ++frame) engine.Step(kFrameTime);
    return done();
}

board::GameBoard& ScreenLevel::Board() { return *view_->Board(); }

bool ScreenLevel::IsBossBusy() const {
    const powers::BossLevelController* boss = view_->Boss();
    return boss && boss->IsBusy() && !session_->IsLevelFailed();
}

bool ScreenLevel::IsOver() const { return session_->IsLevelEnded(); }

engine::Vector2 ScreenLevel::MuzzlePosition() {
    const engine::Vector3 muzzle = cannon_->muzzlePivot->position();
    engine::Transform* root = Board().Root();
    const engine::Vector3 local = root ? root->InverseTransformPoint(muzzle) : muzzle;
    return {local.x, local.y};
}

bool ScreenLevel::WaitUntilCannonIsReady() {
    const auto ready = [this] {
        const boardcamera::BoardCamera* camera = view_->boardCamera.Get();
        return cannon_->InputEnabled.Enabled() && !OmbrelUI::UICamera::InputDisabled() && !session_->IsTurnResolving &&
               !(camera && camera->IsAnimating());
    };
    engine::Engine& engine = engine::Engine::Current();
    for (int frames = 0; !ready(); ++frames) {
        if (frames > kMaxFramesPerTurn || IsOver()) return false;
        engine.Step(kFrameTime);
    }
    return true;
}

// The view layers' UI cameras read the pointer only: a finger reaches them through the engine's
// mouse made from the first touch.
void ScreenLevel::Touch(engine::Vector3 world, int heldFrames) {
    engine::Engine& engine = engine::Engine::Current();
    const engine::Vector3 screen = view_->ViewCamera()->WorldToScreenPoint(world);
    engine::Touch touch;
    touch.position = engine::Vector2(screen.x, screen.y);
    for (int frame = 0; frame <= heldFrames; ++frame) {
        touch.phase = frame == 0 ? engine::TouchPhase::Began : frame == heldFrames ? engine::TouchPhase::Ended : engine::TouchPhase::Stationary;
        touch.deltaTime = frame == 0 ? 0.0f : kFrameTime;
        engine.input().AddTouch(touch);
        engine.Step(kFrameTime);
    }
    engine.Step(kFrameTime);
}

bool ScreenLevel::StartShot(float angleDegrees) {
    if (IsOver() || !WaitUntilCannonIsReady()) return false;
    const int movesBefore = session_->MovesUsed;
    const std::optional<engine::Vector3> aimPoint = player::CannonTouches::AimPoint(*cannon_, angleDegrees);
    if (!aimPoint) return false;
    Touch(*aimPoint, kHeldFrames);
    return session_->MovesUsed != movesBefore;
}

bool ScreenLevel::Fire(float angleDegrees, board::TurnReport& report) {
    if (IsOver() || !WaitUntilCannonIsReady()) return false;
    auto* turn = dynamic_cast<board::TurnLogic*>(session_->TurnLogic());
    const int pointsBefore = session_->Points;
    tally_.StartTurn();
    const board::PieceId ball = session_->GetNextPieceToShoot();
    if (!StartShot(angleDegrees)) return false;
    engine::Engine& engine = engine::Engine::Current();
    int frames = 0;
    while (session_->IsTurnResolving || turn->FloatersAreAnimating() || IsBossBusy()) {
        if (++frames > kMaxFramesPerTurn) return false;
        engine.Step(kFrameTime);
    }
    board::EndLostTurn(*session_, endReason_);
    report = board::ReportTurn(*session_, *turn, Board(), tally_, ball, angleDegrees, ++turns_, pointsBefore);
    if (!session_->IsReadyForAftermath()) return true;
    report.movesLeft = ballsLeftForAftermath_;

    // The bonus round is the view's level-completed sequence, begun when the session got ready
    // for its aftermath: the board falls, the balls left fly out, and the level completes.
    board::BonusReport bonus;
    bonus.balls = std::max(0, ballsLeftForAftermath_);
    bonus.inked = session_->IsDeathTriggered && !session_->ShieldActive;
    const int pointsBeforeBonus = session_->Points;
    tally_.StartBonusRound();
    for (int bonusFrames = 0; !session_->IsLevelCompleted(); ++bonusFrames) {
        if (bonusFrames > kMaxFramesPerTurn) return false;
        engine.Step(kFrameTime);
    }
    board::CountBonusRound(bonus, tally_, session_->Points - pointsBeforeBonus);
    report.bonus = bonus;
    return true;
}

void ScreenLevel::Abandon(const std::string& reason) {
    if (IsOver()) return;
    endReason_ = reason;
    session_->SetState(board::LevelSessionState::Abandoned);
}

board::PlayResult ScreenLevel::Result() {
    return board::ReportResult(*session_, Board(), asset_.get(), turns_, goalsAtStart_, endReason_);
}

std::optional<ScreenLevel::Victory> ScreenLevel::ShowVictory(std::string& why) {
    if (!session_->IsLevelCompleted() || !manager_) {
        why = "the level was not won";
        return std::nullopt;
    }
    engine::Engine& engine = engine::Engine::Current();
    viewManager_->FadeAndSwitchView<leveldialogs::LevelResultView>(OmbrelUI::ViewParameters{session_.get()});
    const auto shownView = [this]() -> leveldialogs::LevelResultView* {
        return dynamic_cast<leveldialogs::LevelResultView*>(viewManager_->GetTopLayerView());
    };
    // The last step has run and the fill has faded up again (no touch reaches a view before).
    int frames = 0;
    for (; frames <= kMaxFramesPerTurn; ++frames) {
        const leveldialogs::LevelResultView* view = shownView();
        if (view && view->FinalStepShown() && !OmbrelUI::UICamera::InputDisabled()) break;
        engine.Step(kFrameTime);
    }
    leveldialogs::LevelResultView* view = shownView();
    if (frames > kMaxFramesPerTurn || !view) {
        why = "the victory screen did not show its last step";
        return std::nullopt;
    }
    // The game view has let go of the level with the switch.
    view_ = nullptr;
    cannon_ = nullptr;
    Victory victory;
    victory.score = view->ScoreText();
    victory.stars = view->StarsEarned();
    engine::GameObject* map = view->buttonMap.Get();
    engine::GameObject* button = map && map->activeInHierarchy() ? map : view->buttonNext.Get();
    engine::Ref<leveldialogs::LevelResultView> tapped(view);
    if (!button || !TapThroughPointer(*button, [&tapped] { return !tapped || tapped->IsClosing(); }) || !tapped) {
        why = "the tap missed the victory screen's button";
        return std::nullopt;
    }
    const auto* chosen = std::any_cast<VantrelModules::PuzzleGames::GameCore::PostLevelPlayedAction>(&tapped->ClosingResult());
    if (!chosen) {
        why = "the victory screen closed without a choice";
        return std::nullopt;
    }
    victory.closedWith = *chosen;
    return victory;
}

bool ScreenLevel::Swap() {
    if (IsOver() || !WaitUntilCannonIsReady()) return false;
    engine::Transform* box = cannon_->transform()->Find("QueueBox");
    if (!box) return false;
    bool swapped = false;
    auto watch = cannon_->Swapped().Subscribe([&swapped] { swapped = true; });
    Touch(box->position(), 1);
    return swapped;
}

float ScreenLevel::ChooseAutoAngle() {
    // The muzzle is read where the board rests for the shot.
    WaitUntilCannonIsReady();
    auto* turn = dynamic_cast<board::TurnLogic*>(session_->TurnLogic());
    return board::AutoAimer(*session_, Board(), *turn).ChooseAngle(MuzzlePosition());
}

}  // namespace apps
