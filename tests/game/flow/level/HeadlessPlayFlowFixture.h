// The core play flow over the game's real play of a level, headless: the shipped level databases,
// the view manager, the flow's scripted controllers and lives, and the play-level implementation
// with its session factory and queue relevancy. A fixture fills in what its tests vary (the
// controllers, the music, the game events) and calls Compose; ShotReady says when to fire.
#pragma once

#include "tests/game/flow/PlayFlowFakes.h"
#include "tests/game/flow/level/PlayLevelFakes.h"
#include "tests/game/presentation/level/GameViewFixture.h"

#include "game/board/aim/GameCannon.h"
#include "game/flow/continues/RegisterGameFlowContinuesTypes.h"
#include "game/flow/level/LevelContextContainer.h"
#include "game/flow/level/LevelSessionFactory.h"
#include "game/flow/level/ManagedGameViews.h"
#include "game/flow/level/RelevantQueuePiecesCalculator.h"
#include "game/flow/level/RunnerSessionId.h"
#include "game/flow/pause/RegisterGameFlowPauseTypes.h"
#include "game/levels/LevelDatabaseSystemBuilder.h"
#include "game/levels/MapLevelDatabase.h"
#include "game/levels/RegisterGameLevelsTypes.h"
#include "game/powers/boss/BossLevelController.h"
#include "game/powers/endless/EndlessChallengeLevelDatabase.h"
#include "game/progression/quit/PlayLevelSystemBuilder.h"
#include "game/screens/widgets/RegisterGameWidgetsTypes.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <memory>

namespace playlevel_test {

class HeadlessPlayFlowTest : public gameview::testing::GameViewTest {
public:
    HeadlessPlayFlowTest() {
        levels::LevelDatabaseClassRegistry classes;
        powers::RegisterEndlessChallengeLevelDatabase(classes);
        levels::RegisterStandInLevelDatabases(classes);
        databases_ = levels::LevelDatabaseSystemBuilder(nullptr, nullptr).Build(classes);
        manager_ = OmbrelUI::UIViewManager::CreateInstance(nullptr, true, 10, 0.75f);
        // The manager takes the screen over in its first frame.
        engine.Step(gameview::testing::kFrame);
    }
    ~HeadlessPlayFlowTest() override {
        EndPlay();
        levels::ResetLevelData();
    }

    // The views let go of their sessions before the flow and the implementation go. A fixture
    // whose members the views or the flow reach calls this first in its own destructor.
    void EndPlay() {
        if (OmbrelUI::UIViewManager::Instance()) manager_->CloseAll();
        flow.reset();
        runnerIds_.reset();
    }

    // The components of the views a play shows around the board from their templates: the widgets,
    // the quit consequences, the level context, the continue offers and the pause menu. Only for a
    // fixture whose test program links those libraries.
    void RegisterPlayViewComponents() {
        auto& registry = engine.registry();
        widgets::RegisterGameWidgetsComponents(registry);
        VantrelModules::PlayLevel::RegisterQuitConsequencesComponents(registry);
        RegisterGameFlowLevelComponents(registry);
        RegisterGameFlowContinuesComponents(registry);
        RegisterGameFlowPauseComponents(registry);
    }

    // Clicks the button at `path` under `root`, a shown view.
    static void Click(engine::Component& root, const std::string& path) {
        engine::Transform* found = root.transform()->Find(path);
        ASSERT_NE(found, nullptr) << path;
        auto* button = found->gameObject()->GetComponent<OmbrelUI::UIButton>();
        ASSERT_NE(button, nullptr) << path;
        button->OnClick();
    }

    // Sessions on seeded logic, the engine's clock and the real turn logic.
    static board::LevelSessionServices SessionServices(std::shared_ptr<board::ISessionPrefs> prefs) {
        board::LevelSessionServices sessionServices;
        sessionServices.prefs = std::move(prefs);
        sessionServices.logicRandom = std::make_shared<VantrelModules::Random::SeededRandom>(3);
        sessionServices.gameTime = [] { return engine::Time::time(); };
        sessionServices.makeTurnLogic = [](board::LevelSession& s) {
            return std::unique_ptr<board::ITurnLogic>(std::make_unique<board::TurnLogic>(s));
        };
        return sessionServices;
    }

    // Makes the implementation and flow factories; `services` brings what the fixture varies.
    void Compose(PlayLevelServices services, const board::LevelSessionServices& sessionServices) {
        auto relevancy = std::make_shared<RelevantQueuePiecesCalculator>(current);
        runnerIds_ = std::make_unique<RunnerSessionId>(*flowEvents);
        RunnerSessionId* ids = runnerIds_.get();
        services.levelSessionFactory =
            std::make_shared<LevelSessionFactory>(nullptr, relevancy, relevancy, sessionServices, [ids] { return ids->Current(); });
        services.currentLevelSession = current;
        services.requestHold = hold;
        services.gameViews = std::make_shared<ManagedGameViews>();
        playLevels = std::make_shared<PlayLevelImplementationFactory>(services);
        flowFactory = std::make_shared<PlayFlowFactory>(screens, flowControllers, playLevels, flowEvents);
    }

    // What a shot needs, once the shown game view's start-up has ended and the last turn settled.
    struct Shot {
        board::LevelSession* session = nullptr;
        board::GameBoard* board = nullptr;
        board::TurnLogic* turn = nullptr;
        explicit operator bool() const { return session != nullptr; }
    };
    // Called once a frame: follows the game view the flow shows and says whether a shot may go.
    Shot ShotReady() {
        auto game = std::dynamic_pointer_cast<PlayLevelImplementation>(flow->GameImplementation());
        auto* shown = game ? dynamic_cast<ManagedGameView*>(game->GameView()) : nullptr;
        gameview::GameView* view = shown ? shown->View() : nullptr;
        if (view != watched_) {
            watched_ = view;
            started_ = false;
            if (view) startup_ = view->OnLevelObjectiveViewFinishedOverride().Subscribe([this] { started_ = true; });
        }
        if (!view || !started_ || !view->Board()) return {};
        board::LevelSession& session = *game->Session();
        auto* turn = dynamic_cast<board::TurnLogic*>(session.TurnLogic());
        if (!turn || !session.IsPlaying() || session.IsTurnResolving || turn->FloatersAreAnimating()) return {};
        // A boss between its stages, or on its way after a hit: the next shot waits for it.
        if (const powers::BossLevelController* boss = view->Boss(); boss && boss->IsBusy()) return {};
        return {&session, view->Board(), turn};
    }

    OmbrelUI::UIViewManager* Manager() const { return manager_; }
    std::shared_ptr<board::LevelSession> LastSession() const { return current->GetCurrentLevelSession(); }

    std::shared_ptr<CurrentLevelSession> current = std::make_shared<CurrentLevelSession>();
    std::shared_ptr<CountingRequestHold> hold = std::make_shared<CountingRequestHold>();
    std::shared_ptr<PlayLevelImplementationFactory> playLevels;

    flow_test::Log flowLog;
    std::shared_ptr<runtime::util::ManualDeviceClock> clock = std::make_shared<runtime::util::ManualDeviceClock>();
    runtime::util::ScopedDeviceClock scopedClock{clock};
    std::shared_ptr<flow_test::ScriptedContext> context = std::make_shared<flow_test::ScriptedContext>(&flowLog);
    std::shared_ptr<flow_test::RecordingLivesManager> lives = std::make_shared<flow_test::RecordingLivesManager>(&flowLog);
    flow_test::NoViews noViews;
    std::shared_ptr<flow_test::FixedIds> ids = std::make_shared<flow_test::FixedIds>();
    std::shared_ptr<flow_test::ScriptedControllerFactory> flowControllers = std::make_shared<flow_test::ScriptedControllerFactory>(
        &flowLog, lives, noViews, std::make_shared<NormalLivesChecker>(lives), ids);
    std::shared_ptr<flow_test::NotingFullScreenManager> screens = std::make_shared<flow_test::NotingFullScreenManager>(&flowLog);
    std::shared_ptr<PlayFlowEvents> flowEvents = std::make_shared<PlayFlowEvents>();
    std::shared_ptr<PlayFlowFactory> flowFactory;
    std::shared_ptr<ICorePlayFlow> flow;

private:
    std::shared_ptr<levels::LevelDatabaseSystem> databases_;
    OmbrelUI::UIViewManager* manager_ = nullptr;
    std::unique_ptr<RunnerSessionId> runnerIds_;
    gameview::GameView* watched_ = nullptr;
    bool started_ = false;
    engine::Subscription startup_;
};

}  // namespace playlevel_test
