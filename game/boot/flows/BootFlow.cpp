/*
 * Runs the first flow of the game as a coroutine. It blocks requests, then uses the completion of
 * the main map's first level to tell a new player from a returning one. A new player's story flow
 * is queued and this flow ends; a returning player goes through the intro, and the main map flow
 * is pushed once the intro closes.
 */
#include "game/boot/flows/BootFlow.h"

#include "core/fibers/Fiber.h"
#include "game/boot/Boot.h"
#include "game/boot/flows/StoryFlow.h"
#include "game/levels/ILevelDatabaseCollection.h"
#include "game/levels/LevelDatabase.h"
#include "game/map/core/SagaCorePorts.h"
#include "game/screens/flows/hooks/IFlowStack.h"

namespace Fablewick::Flows {

BootFlow::BootFlow(FlowServices services, std::shared_ptr<VantrelModules::SagaCore::IMainMapFlowFactory> mainMapFlowFactory,
                   std::shared_ptr<IFlowFactory> flowFactory)
    : services(std::move(services)), mainMapFlowFactory(std::move(mainMapFlowFactory)), flowFactory(std::move(flowFactory)) {}

// Needs the flow to be owned by a shared_ptr already, as the factory makes it. The coroutine takes
// that pointer by value, so its frame keeps the flow alive across the waits.
Fibers::Coroutine BootFlow::Logic() { return Run(shared_from_this()); }

Fibers::Coroutine BootFlow::ForceLoginIfNeeded() { co_return; }

Fibers::Coroutine BootFlow::Run(std::shared_ptr<BootFlow> self) {
    Boot::IsRequestsBlocked = Boot::IsRequestsBlocked + true;
    {
        // Runs however the logic stops: at its end, or when its fiber is terminated mid-wait.
        Fibers::OnExitHandler release = [] { Boot::IsRequestsBlocked = Boot::IsRequestsBlocked + false; };
        // Handed to the fiber before the first wait, so the early return for a new player and the
        // exception below come after the release is in place.
        Fibers::Fiber::OnExit onExit(std::move(release));
        co_yield std::move(onExit);
    }
    {
        Fibers::Coroutine login = ForceLoginIfNeeded();
        co_yield std::move(login);
    }
    const auto mainDatabase = self->services.levelDatabaseCollection->GetLevelDatabase(levels::MapIdentifier("Main"));
    if (!mainDatabase) throw std::logic_error("BootFlow: the level database collection has no main map");
    levels::LevelProxy storyLevel = mainDatabase->GetLevel(0);
    // Level index 0 decides: not completed means the story, and the intro is never shown.
    if (!storyLevel.IsCompleted()) {
        Fibers::Flow::Enqueue(self->flowFactory->CreateStoryFlow(storyLevel));
        co_return;
    }

    IFlowScreens& screens = *self->services.screens;
    screens.FadeAndSwitchToIntro();
    {
        Fibers::Coroutine fadeDown = screens.WaitForFadeDown();
        co_yield std::move(fadeDown);
    }
    {
        Fibers::Coroutine fadeUp = screens.WaitForFadeUp();
        co_yield std::move(fadeUp);
    }
    bool closed = false;
    {
        // Subscribes after both fades because the screens look up the shown intro view at the
        // moment of the call. The handler writes to a local by reference; the subscription sits in
        // the inner scope, so it is destroyed before that local.
        engine::Subscription introClosed = screens.SubscribeIntroClosed([&closed](IntroResult) { closed = true; });
        while (!closed) co_yield nullptr;
    }
    std::shared_ptr<screens::IFlow> mainMapFlow = self->mainMapFlowFactory->CreateMainMapFlow();
    self->services.flowStack->Push(std::move(mainMapFlow));
}

}  // namespace Fablewick::Flows
