/*
 * Carries out the story flow's screen requests, mostly by way of the view manager, which is looked
 * up afresh where it is needed and may be absent. Showing the game view stores the view together
 * with its session, and the intro later uses that pair to offer its scenes a level stage, so the
 * game view has to be shown first. The shown views are held through engine references that are
 * resolved at each use. The scenes entered by the intro and the outro go into one shared list, in
 * the order they are entered.
 */
#include "game/boot/flows/StoryScreens.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/GameObject.h"
#include "game/audio/AudioManager.h"
#include "game/audio/client/AudioClientSystemBuilder.h"
#include "game/board/session/LevelSession.h"
#include "game/boot/BootRequestHold.h"
#include "game/map/core/MainMapButtonsView.h"
#include "game/presentation/level/view/GameView.h"
#include "game/progression/mainlevels/IMainProgression.h"
#include "game/story/StoryViews.h"
#include "game/story/intro/StoryIntroViewStates.h"
#include "game/story/outro/StoryOutroView.h"
#include "game/story/stages/GameViewStoryStage.h"
#include "game/story/stages/MainMapStoryStage.h"
#include "services/accounts/api/IAccount.h"
#include "services/accounts/api/IAuthenticationController.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/views/UIViewLayer.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"

#include <typeindex>

namespace Fablewick::Flows {

namespace {

using VantrelModules::Foundation::ManagerRepository;

// Can be null, so the callers in this namespace test the result before using it.
OmbrelUI::UIViewManager* Manager() { return OmbrelUI::UIViewManager::Instance(); }

// A registered audio manager wins over the engine's instance; the result is null when there is
// neither.
std::shared_ptr<audio::IAudioManager> Audio() {
    if (auto registered = ManagerRepository::TryGet<audio::IAudioManager>()) return registered;
    // The run's manager is owned by its engine object; borrowed, not kept alive.
    audio::AudioManager* instance = audio::AudioManager::Instance();
    // This is shared_ptr's aliasing constructor with an empty owner: the pointer refers to the
    // instance but has a use count of 0, so its copies neither delete the manager nor prolong its
    // life.
    return instance ? std::shared_ptr<audio::IAudioManager>(std::shared_ptr<void>(), instance) : nullptr;
}

// What the intro's scenes call, read when the intro shows (after registration).
story::StoryIntroServices IntroServices(engine::Ref<story::StoryIntroView> intro) {
    story::StoryIntroServices services;
    services.audio = Audio();
    services.account = ManagerRepository::TryGet<VantrelModules::AccountModule::IAccount>();
    services.authentication = ManagerRepository::TryGet<VantrelModules::AccountModule::IAuthenticationControllerFactory>();
    services.requests = std::make_shared<BootRequestHold>();
    // The progression is looked up at each call, not captured, so the answer follows what is
    // registered at that time. Without one the level is 1.
    services.farthestUnlockedLevel = [] {
        auto progression = ManagerRepository::TryGet<VantrelModules::PuzzleGame::MainLevels::IMainProgression>();
        return progression ? progression->GetFarthestUnlockedLevelHumanNumber() : 1;
    };
    services.closeOtherViews = [intro] {
        OmbrelUI::UIViewManager* manager = Manager();
        if (!manager) return;
        std::vector<const OmbrelUI::IUIView*> kept;
        // The intro is put on the kept list so that CloseAll spares it. The reference is resolved
        // at call time, and a view that is gone by then simply leaves the list empty.
        if (story::StoryIntroView* view = intro.Get()) kept.push_back(view);
        manager->CloseAll(kept);
    };
    services.fadeFrontFillOpaque = [] {
        OmbrelUI::UIViewManager* manager = Manager();
        // Without a manager the caller still gets a coroutine to wait on, one with a wait of zero.
        return manager ? manager->FadeCameraFrontFill(1.0f, OmbrelUI::UIViewManager::defaultFadeDuration, 0)
                       : Fibers::FiberHelper::Wait(0.0f);
    };
    return services;
}

// Accepts null, so callers can pass a resolved reference directly. A view that the manager finds
// in no layer is left alone.
void CloseInstantly(OmbrelUI::UIView* view) {
    OmbrelUI::UIViewManager* manager = Manager();
    if (!view || !manager) return;
    if (OmbrelUI::UIViewLayer* layer = manager->GetViewLayerWithView(view)) layer->CloseInstantly();
}

// Names each scene as the view's machine enters it.
template <class Machine>
void RecordScenes(engine::GameObject* viewObject, const std::shared_ptr<std::vector<std::string>>& scenes) {
    Machine* machine = viewObject ? viewObject->GetComponent<Machine>() : nullptr;
    if (!machine) return;
    // The subscription is detached, so no handle has to be kept here, and the handler shares
    // ownership of the list, which therefore stays valid even if the StoryScreens object goes
    // first. A state without a pivot is still added, as "(unnamed)", so later entries keep their
    // place in the order.
    machine->StateEntered()
        .Subscribe([scenes](story::StoryState& state) {
            scenes->push_back(state.pivot ? state.pivot->name() : std::string("(unnamed)"));
        })
        .Detach();
}

}  // namespace

void StoryScreens::CloseAllViews() {
    if (OmbrelUI::UIViewManager* manager = Manager()) manager->CloseAll();
}

void StoryScreens::ShowGameViewBehindStory(std::shared_ptr<board::LevelSession> session) {
    OmbrelUI::UIViewManager* manager = Manager();
    // Each early return in this method leaves the stored view and session as they were; the two
    // are replaced together, once the new view is known to exist.
    if (!manager || !session) return;
    // The view parameters carry only a raw pointer to the session. Storing the shared pointer
    // below is what makes this object an owner of it.
    auto state = manager->ShowView<gameview::GameView>(OmbrelUI::ViewParameters{session.get()});
    gameview::GameView* view = state ? state->View() : nullptr;
    if (!view) return;
    gameView_ = view;
    gameViewSession_ = std::move(session);
    // The intro's reveal starts the level's start-up sequence itself.
    view->HoldStartupSequence();
    view->SetPanningPosToTargetPosition();
    view->UnhookLevelSessionListener();
    // The object is deactivated, not closed, because the intro's level stage is built on this same
    // view later.
    view->gameObject()->SetActive(false);
}

void StoryScreens::SetFrontFill(float alpha) {
    if (OmbrelUI::UIViewManager* manager = Manager()) manager->SetFrontFill(alpha);
}

// Without a manager the coroutine ends without yielding, so a flow that waits on it just
// continues.
Fibers::Coroutine StoryScreens::FadeFrontFill(float alpha, float duration, int pauseFrames) {
    OmbrelUI::UIViewManager* manager = Manager();
    if (!manager) co_return;
    Fibers::Coroutine fade = manager->FadeCameraFrontFill(alpha, duration, pauseFrames);
    co_yield std::move(fade);
}

// The view reference and the session are copied into locals for the lambdas to capture, so the
// callbacks do not depend on this object still existing.
void StoryScreens::ShowStoryIntro(std::function<void(bool)> done, std::shared_ptr<board::LevelSession> session) {
    engine::Ref<gameview::GameView> gameView = gameView_;
    std::shared_ptr<board::LevelSession> shownSession = gameViewSession_;
    story::StoryViews::Sources sources;
    sources.levelStage = [gameView, shownSession](const std::shared_ptr<board::LevelSession>& forSession)
        -> std::shared_ptr<story::IStoryLevelStage> {
        gameview::GameView* view = gameView.Get();
        // Sessions are compared by identity: a stage is given only for the very session the game
        // view was shown with. A null session, another session or a view that is gone gives no
        // stage.
        if (!view || !forSession || forSession != shownSession) return nullptr;
        return std::make_shared<story::GameViewStoryStage>(*view, forSession);
    };
    story::StoryViews views(std::move(sources));
    // The services go in once the intro is known: closing the other views must spare it.
    // A skipped story leaves no level behind it: its game view goes with the intro (a watched one
    // closes it itself, before its last scene).
    auto reported = [done = std::move(done), gameView](bool skipped) {
        // On a skip the game view is closed before the callback runs, so it has been dealt with by
        // the time the story flow sees the skip and pushes the map.
        if (skipped) CloseInstantly(gameView.Get());
        if (done) done(skipped);
    };
    story::StoryIntroView* intro = views.ShowStoryIntro(std::move(reported), std::move(session));
    // The reference is stored first because the services capture a copy of it to recognise the
    // intro later. A null result is stored too, and then neither services nor recording are set
    // up.
    intro_ = intro;
    if (intro) {
        intro->services = IntroServices(intro_);
        RecordScenes<story::StoryIntroViewStates>(intro->gameObject(), scenes_);
    }
}

void StoryScreens::ShowStoryOutro(std::function<void()> done, std::shared_ptr<screens::IFlow> mainMapFlow) {
    story::StoryViews::Sources sources;
    sources.mapStage = [](const std::shared_ptr<screens::IFlow>& flow) -> std::shared_ptr<story::IStoryMapStage> {
        return flow ? std::make_shared<story::MainMapStoryStage>(flow) : nullptr;
    };
    story::StoryViews views(std::move(sources));
    story::StoryOutroView* outro = views.ShowStoryOutro(std::move(done), std::move(mainMapFlow));
    // The outro records into the same list as the intro, so its scenes follow the intro's.
    outro_ = outro;
    if (outro) RecordScenes<story::StoryOutroViewStates>(outro->gameObject(), scenes_);
}

// The view is looked up by its type. The story flow asks this once a frame after pushing the map,
// and a missing manager counts as no view.
bool StoryScreens::MainMapButtonsViewExists() const {
    OmbrelUI::UIViewManager* manager = Manager();
    return manager && manager->FindView(typeid(VantrelModules::SagaCore::MainMapButtonsView)) != nullptr;
}

void StoryScreens::EnableCameraInput() { OmbrelUI::UICamera::EnableInput(); }

void StoryScreens::PlayMapMusicLooping() { audio::MusicSystem::PlayDatabaseMapMusic(); }

void StoryScreens::ActivateProgressMarker(const std::shared_ptr<screens::IFlow>& mainMapFlow) {
    if (!mainMapFlow) return;
    // The stage is a temporary, built only to find the marker in the flow; if no marker is found,
    // nothing happens.
    if (engine::GameObject* marker = story::MainMapStoryStage(mainMapFlow).ProgressMarker()) marker->SetActive(true);
}

}  // namespace Fablewick::Flows
