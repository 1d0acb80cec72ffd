/*
 * Runs the story as one coroutine: the story level's game view goes up under the front fill, the
 * intro plays over it, and then the main map follows, with the outro only if the intro was
 * watched. The coroutine learns that a view has finished by polling a small shared record, once a
 * frame, which the view's callback fills in. The level session is made current before any view
 * receives it, and the map flow is pushed before the outro is shown with it.
 */
#include "game/boot/flows/StoryFlow.h"

#include "core/fibers/FiberHelper.h"
#include "game/board/session/DatabaseLevelProxy.h"
#include "game/board/session/LevelSession.h"
#include "game/flow/level/CurrentLevelSession.h"
#include "game/flow/level/PlayLevelPorts.h"
#include "game/map/core/SagaCorePorts.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "game/screens/flows/hooks/IFullScreenManager.h"
#include "game/screens/tutorials/SagaTutorials.h"

namespace Fablewick::Flows {

StoryFlow::StoryFlow(levels::LevelProxy storyLevel, FlowServices services,
                     std::shared_ptr<VantrelModules::SagaCore::IMainMapFlowFactory> mainMapFlowFactory)
    : storyLevel(std::move(storyLevel)), services(std::move(services)), mainMapFlowFactory(std::move(mainMapFlowFactory)) {}

// The flow must already be owned by a shared_ptr, since shared_from_this throws std::bad_weak_ptr
// otherwise.
Fibers::Coroutine StoryFlow::Logic() { return Run(shared_from_this()); }

// Static, with the owner passed by value: the pointer lives in the coroutine's frame, so the
// members used after each yield stay valid even if the caller drops the flow.
Fibers::Coroutine StoryFlow::Run(std::shared_ptr<StoryFlow> self) {
    co_yield nullptr;

    IFlowScreens& screens = *self->services.screens;
    screens.CloseAllViews();
    // A makeLevel function in the services takes precedence; the database proxy is the fallback
    // when it is empty.
    std::shared_ptr<board::ILevelProxy> level = self->services.makeLevel ? self->services.makeLevel(self->storyLevel)
                                                                          : std::make_shared<board::DatabaseLevelProxy>(self->storyLevel);
    std::shared_ptr<board::LevelSession> session = self->services.levelSessionFactory->CreateLevelSession(std::move(level));
    self->services.levelSessionSetter->SetCurrentLevelSession(session);
    session->SetPreGameBoosters({});

    screens.ShowGameViewBehindStory(session);
    screens.SetFrontFill(1.0f);
    // Shared with the views' callbacks, which may outlive a terminated flow.
    struct Progress {
        bool introDone = false;
        bool didSkip = false;
        bool outroDone = false;
    };
    auto progress = std::make_shared<Progress>();
    screens.ShowStoryIntro(
        [progress](bool skipped) {
            progress->introDone = true;
            progress->didSkip = skipped;
        },
        session);
    {
        // The fill set to 1.0 above drops to 0.0 with a duration of 0, but only after the intro
        // has been requested, so the screens beneath are not uncovered before it.
        Fibers::Coroutine fade = screens.FadeFrontFill(0.0f, 0.0f, 0);
        co_yield std::move(fade);
    }
    while (!progress->introDone) co_yield nullptr;

    std::shared_ptr<screens::IFlow> mainMapFlow = self->mainMapFlowFactory->CreateMainMapFlow();
    // The skip branch returns here, so the outro, the map music, the camera input and the progress
    // marker steps below belong to the watched story alone.
    if (progress->didSkip) {
        self->storyLevel.SaveSessionAccomplishment(kSkippedStoryPoints, false);
        self->services.fullScreenManager->PopInstantly();
        screens.SetAutomaticPushToFullScreen(mainMapFlow);
        self->services.flowStack->Push(mainMapFlow);
        co_return;
    }
    // The points are read only now, after the intro has reported its end, so they are what the
    // session holds at that moment.
    self->storyLevel.SaveSessionAccomplishment(session->Points, false);
    self->services.flowStack->Push(mainMapFlow);

    // At least one frame passes after the push, more until the map's buttons view is up.
    for (;;) {
        // The check is made before the yield and acted on after it. A view present at the first
        // check costs one frame; one that appears during that frame is seen by the second check
        // and costs two.
        const bool exists = screens.MainMapButtonsViewExists();
        co_yield nullptr;
        if (exists) break;
    }

    VantrelModules::ViewTutorials::PlayButtonTutorialCondition::SetAllowTutorial(true);
    screens.ShowStoryOutro([progress] { progress->outroDone = true; }, mainMapFlow);
    {
        Fibers::Coroutine fade = screens.FadeFrontFill(0.0f, 0.0f, 0);
        co_yield std::move(fade);
    }
    while (!progress->outroDone) co_yield nullptr;

    screens.MarkIntroAnimationFinished();
    screens.PlayMapMusicLooping();
    {
        // The music has already been requested when this wait of 0.4 begins; input and the
        // progress marker come after it.
        Fibers::Coroutine wait = Fibers::FiberHelper::Wait(kWaitBeforeInput);
        co_yield std::move(wait);
    }
    screens.EnableCameraInput();
    screens.ActivateProgressMarker(mainMapFlow);
}

}  // namespace Fablewick::Flows
