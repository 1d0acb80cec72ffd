/*
 * Wires the event together and makes its short-lived objects. Build checks the services, creates
 * the controller factory, hands the handler a map feature provider, registers three popups and
 * creates the two analytics listeners. Later the provider reaches the factory through a weak
 * pointer to open the event map, and the factory assembles a map flow and pushes it on the flow
 * stack. The objects it makes read the event's state through data providers over the weakly held
 * handler, so none of these providers keeps the handler alive.
 */
#include "game/mapevents/slidesandladders/system/SlidesAndLaddersSystem.h"

#include <stdexcept>

#include "game/mapevents/base/views/PooledViews.h"
#include "game/mapevents/slidesandladders/system/SlidesAndLaddersMapStage.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersEventViews.h"
#include "game/mapevents/slidesandladders/views/SlidesAndLaddersPopups.h"
#include "game/screens/placements/MapPopupManager.h"
#include "game/screens/flows/hooks/IFlowStack.h"
#include "ui/toolkit/panels/UIScrollablePanel.h"

namespace VantrelModules::PuzzleGame::SlidesAndLadders {

namespace {

// Runs inside the constructor's initialiser, so a factory with one of these services missing never
// comes to exist, and the other methods use them without testing again. The order of the tests
// decides which name is thrown when several are missing. A weak handler that was never set counts
// as expired too. User settings, wheel slots and the stage maker are not tested; an empty stage
// maker selects the default stage.
SlidesAndLaddersFactoryServices Checked(SlidesAndLaddersFactoryServices services) {
    if (services.handler.expired()) throw std::invalid_argument("SlidesAndLaddersControllerFactory: no handler");
    if (!services.levelDatabase) throw std::invalid_argument("SlidesAndLaddersControllerFactory: no level database");
    if (!services.rewards) throw std::invalid_argument("SlidesAndLaddersControllerFactory: no rewards");
    if (!services.lives) throw std::invalid_argument("SlidesAndLaddersControllerFactory: no lives");
    if (!services.playLevelFacade) throw std::invalid_argument("SlidesAndLaddersControllerFactory: no play flows");
    if (!services.mapFacade) throw std::invalid_argument("SlidesAndLaddersControllerFactory: no map facade");
    if (!services.fullScreenManager) throw std::invalid_argument("SlidesAndLaddersControllerFactory: no full-screen manager");
    if (!services.flowStack) throw std::invalid_argument("SlidesAndLaddersControllerFactory: no flow stack");
    return services;
}

// The reward information view's closing value: 1 is "go to the event".
Fibers::Coroutine ShowStartView(bool sessionStart, Fibers::EnumeratorResult<bool> result) {
    // The answer is false from the start, so leaving early because no view could be shown still
    // gives the caller a definite result.
    result.Set(false);
    auto state = MapEvents::ShowPooledView<SlidesAndLaddersRewardInfoView>({std::any(sessionStart)});
    if (!state) co_return;
    Fibers::Coroutine wait = state->WaitForClose();
    co_yield std::move(wait);
    // The closing value exists only once the wait has ended; the local `state` keeps it reachable
    // across the suspension.
    result.Set(SlidesAndLaddersMapFeatureProvider::ChoseToPlay(state->ClosingResult()));
}

}  // namespace

SlidesAndLaddersControllerFactory::SlidesAndLaddersControllerFactory(SlidesAndLaddersFactoryServices services) : services_(Checked(std::move(services))) {}

// Makes a new provider on every call and hands it the weak handler, so callers may keep theirs
// without extending the event's life.
std::shared_ptr<IDataProvider<SlidesAndLaddersInstanceCustomData>> SlidesAndLaddersControllerFactory::GetInstanceData() {
    return std::make_shared<FeatureDataProvider<SlidesAndLaddersInstanceCustomData>>(services_.handler);
}

std::shared_ptr<ISlidesAndLaddersFeatureProgression> SlidesAndLaddersControllerFactory::GetFeatureProgression() {
    return std::make_shared<SlidesAndLaddersFeatureProgression>(GetInstanceData(), services_.levelDatabase, services_.userSettings);
}

std::shared_ptr<ISlidesAndLaddersRewards> SlidesAndLaddersControllerFactory::GetRewards() { return services_.rewards->GetRewards(); }

std::unique_ptr<SlidesAndLaddersRewardController> SlidesAndLaddersControllerFactory::CreateRewardController() {
    return services_.rewards->CreateRewardController();
}

// Each play flow gets a progression of its own, so flows share no progression object, only the
// instance data behind it.
std::shared_ptr<SlidesAndLaddersPlayFlow> SlidesAndLaddersControllerFactory::CreatePlayFlow(const levels::LevelProxy& levelToPlay) {
    return std::make_shared<SlidesAndLaddersPlayFlow>(services_.playLevelFacade, levelToPlay, GetFeatureProgression());
}

std::unique_ptr<SlidesAndLaddersWheelWidgetController> SlidesAndLaddersControllerFactory::CreateWheelController(SlidesAndLaddersWheelWidget& wheel) {
    return std::make_unique<SlidesAndLaddersWheelWidgetController>(GetInstanceData(), services_.wheelSlots, wheel);
}

std::unique_ptr<SlidesAndLaddersWheelTutorialController> SlidesAndLaddersControllerFactory::CreateTutorialController(
    SlidesAndLaddersWheelWidget& wheel, OmbrelUI::UIScrollablePanel* scrollPanel, SlidesAndLaddersMapButtonView& buttonView) {
    SlidesAndLaddersWheelTutorialParts parts;
    parts.progression = GetFeatureProgression();
    parts.wheelWidget = engine::Ref<SlidesAndLaddersWheelWidget>(&wheel);
    // The scroll panel is the one optional part: a null pointer leaves the reference empty, while
    // the wheel and the button view come as C++ references and must exist.
    if (scrollPanel) parts.scrollablePanel = engine::Ref<OmbrelUI::UIScrollablePanel>(scrollPanel);
    parts.slidesAndLaddersMapButtonView = engine::Ref<SlidesAndLaddersMapButtonView>(&buttonView);
    return std::make_unique<SlidesAndLaddersWheelTutorialController>(std::move(parts));
}

std::shared_ptr<SlidesAndLaddersMapFlow> SlidesAndLaddersControllerFactory::CreateAndPushMapFlow() {
    const auto handler = services_.handler.lock();
    // Two cases end here with null and nothing pushed: the handler is gone, or it has no running
    // instance. The locked handler also stays alive until this method returns.
    if (!handler || !handler->InstanceCustomData()) return nullptr;
    SlidesAndLaddersMapFlowServices flow;
    flow.progression = GetFeatureProgression();
    flow.instanceData = GetInstanceData();
    flow.levelDatabase = services_.levelDatabase;
    flow.lives = services_.lives;
    flow.rewardController = CreateRewardController();
    // Either way the stage receives a reference to this factory, not ownership, so the factory has
    // to outlive every flow it pushed.
    flow.stage = services_.createStage ? services_.createStage(*this) : std::make_shared<SlidesAndLaddersMapStage>(*this, GetInstanceData());
    // Captures the bare `this`, which puts the same lifetime demand on the factory. The explicit
    // return type turns the concrete play flow into the interface the map flow expects.
    flow.createPlayFlow = [this](const levels::LevelProxy& level) -> std::shared_ptr<screens::IFlow> { return CreatePlayFlow(level); };
    // Holding the handler weakly means a flow that is still on the stack does not keep it alive;
    // deactivating after it has gone does nothing.
    flow.deactivateFeature = [weak = services_.handler] {
        if (const auto held = weak.lock()) held->DeactivateFeature();
    };
    flow.bucket = services_.flowBucket;
    // Dereferencing the manager and the stack is allowed because Checked refused null for both.
    // `flow` is moved in last and must not be read afterwards.
    auto mapFlow = std::make_shared<SlidesAndLaddersMapFlow>(levels::MapIdentifier(std::string(kMapId)), services_.mapFacade, *services_.fullScreenManager,
                                                             *services_.flowStack, std::move(flow));
    services_.flowStack->Push(mapFlow);
    return mapFlow;
}

bool SlidesAndLaddersMapFeatureProvider::ChoseToPlay(const std::any& closingResult) {
    // The pointer form of any_cast gives null instead of throwing when the value is empty or of
    // another type. The type must match exactly: int 1 gives true, while int 0, an empty value,
    // bool true and long 1 all give false.
    const int* value = std::any_cast<int>(&closingResult);
    return value && *value == 1;
}

// Does nothing once the factory has gone, and ignores the factory's null when there is no running
// instance.
void SlidesAndLaddersMapFeatureProvider::SwitchToFeatureMapView() {
    // Every call pushes another map flow: repeated taps stack event maps (kept as the owner asked).
    if (const auto factory = controllerFactory_.lock()) factory->CreateAndPushMapFlow();
}

Fibers::Coroutine SlidesAndLaddersMapFeatureProvider::ShowFeatureEndedView() {
    return MapEvents::ShowPooledViewAndWait<SlidesAndLaddersEndView>({std::any(true)});
}

// Differs from the session-start variant only in the flag passed to the view; both report their
// result through the same coroutine.
Fibers::Coroutine SlidesAndLaddersMapFeatureProvider::ShowFeatureStartView(Fibers::EnumeratorResult<bool> viewClosingResult) {
    return ShowStartView(false, std::move(viewClosingResult));
}

Fibers::Coroutine SlidesAndLaddersMapFeatureProvider::ShowFeatureStartSessionView(Fibers::EnumeratorResult<bool> viewClosingResult) {
    return ShowStartView(true, std::move(viewClosingResult));
}

std::shared_ptr<SlidesAndLaddersSystem> SlidesAndLaddersSystemBuilder::Build(SlidesAndLaddersSystemServices services, placements::IMapPopupManager& mapPopups) {
    if (!services.handler) throw std::invalid_argument("SlidesAndLaddersSystemBuilder: no handler");
    if (!services.config) throw std::invalid_argument("SlidesAndLaddersSystemBuilder: no configuration");
    // Copied out before the services are moved into the factory, because the analytics below still
    // need it. Its null test happens in the factory's constructor, ahead of the dereference.
    screens::IFlowStack* flowStack = services.factory.flowStack;
    // Replaces whatever handler the caller put into the factory services, so the factory and the
    // system work on the same one.
    services.factory.handler = services.handler;
    // The last step that tests services: it throws before the handler or the popup manager is
    // touched, so a missing service leaves no half-registered event behind.
    auto factory = std::make_shared<SlidesAndLaddersControllerFactory>(std::move(services.factory));
    services.handler->SetMapFeatureProvider(std::make_shared<SlidesAndLaddersMapFeatureProvider>(factory));
    mapPopups.RegisterPopupObject(std::make_shared<SlidesAndLaddersEndPopup>(services.handler));
    mapPopups.RegisterPopupObject(std::make_shared<SlidesAndLaddersSessionStartPopup>(services.handler));
    mapPopups.RegisterPopupObject(
        std::make_shared<SlidesAndLaddersStartPopup>(services.handler, services.config, std::move(services.farthestCompletedLevelHumanNumber)));
    auto system = std::make_shared<SlidesAndLaddersSystem>();
    system->Handler = services.handler;
    // This is the shared reference that keeps the factory alive for the provider's weak one. When
    // the system is released, opening the event map through the provider stops having an effect.
    system->controllerFactory = factory;
    system->wheelAnalytics = std::make_unique<SlidesAndLaddersWheelAnalytics>(*flowStack, services.analytics, services.handler->LevelDatabase(),
                                                                              factory->GetFeatureProgression(), factory->GetRewards());
    system->gameSessionAnalytics = std::make_unique<SlidesAndLaddersGameSessionAnalytics>(*flowStack, services.analytics, services.handler->LevelDatabase());
    return system;
}

}  // namespace VantrelModules::PuzzleGame::SlidesAndLadders
