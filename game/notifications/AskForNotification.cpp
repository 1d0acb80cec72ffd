/*
 * Asks the player a yes-or-no question from a placement and waits for the answer by polling. The
 * button messages only set two flags on the view; the controller's coroutine checks them each time
 * it resumes, reports an acceptance and closes the view. The view comes from the factory, which
 * has the asset model instantiate the template and look up the component behind the view
 * interface.
 */
#include "game/notifications/AskForNotification.h"

#include "services/content/assets/TypeQuery.h"

#include <stdexcept>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace Fablewick::Notifications {

// The message names must match the ones Awake binds the buttons to, or a press reaches no handler.
AskForNotificationView::AskForNotificationView() {
    OnMessage<OmbrelUI::UIEvent>("OnAccept", [this](const OmbrelUI::UIEvent& event) { OnAccept(event); });
    OnMessage<OmbrelUI::UIEvent>("OnDismiss", [this](const OmbrelUI::UIEvent& event) { OnDismiss(event); });
}

void AskForNotificationView::Awake() {
    UIView::Awake();
    widgets::template_parts::Bind(*this, "AcceptButton", gameObject(), "OnAccept");
    widgets::template_parts::Bind(*this, "DismissButton", gameObject(), "OnDismiss");
}

// Only records the answer. The view stays open until the waiting coroutine sees viewIsRunning
// false, reads the answer and closes it.
void AskForNotificationView::OnAccept(const OmbrelUI::UIEvent&) {
    viewIsRunning = false;
    userAcceptedNotifications = true;
}

void AskForNotificationView::OnDismiss(const OmbrelUI::UIEvent&) {
    viewIsRunning = false;
    userAcceptedNotifications = false;
}

void RegisterAskForNotificationComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<AskForNotificationView>(registry, std::string(AskForNotificationView::ClassName));
}

// Returns a component that lives on the new instance, so the pointer is valid only as long as that
// game object is.
IAskForNotificationView* AssetsModel::CreateAskForNotificationView() {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(kViewTemplate);
    if (!instance) throw std::runtime_error("No view template \"" + std::string(kViewTemplate) + "\"");
    try {
        return &VantrelModules::Content::Assets::TypeQuery::FindImplementationOfTypeOnAsset<IAskForNotificationView>(*instance);
    } catch (const std::runtime_error&) {
        // The instance already exists when the lookup fails; without this it would stay behind
        // with nobody holding it. The caller still gets the original error.
        engine.DestroyImmediate(instance);
        throw;
    }
}

AskForNotificationController::AskForNotificationController(
    std::shared_ptr<VantrelModules::Notifications::IAskForNotifications> askForNotifications,
    std::shared_ptr<VantrelModules::PuzzleGames::GameCore::IMainLevels> mainLevels, std::shared_ptr<IAskForNotificationsViewFactory> viewFactory)
    : askForNotifications(std::move(askForNotifications)), mainLevels(std::move(mainLevels)), viewFactory(std::move(viewFactory)) {}

Fibers::Coroutine AskForNotificationController::Run(std::shared_ptr<placements::IPlacementViewMediator> placementViewMediator) {
    // The runner keeps this runnable alive until the coroutine ends.
    AskForNotificationController* self = this;
    // The rule is asked about the human level number, not the level index.
    const int level = self->mainLevels->GetHumanNumberFromLevelIndex(self->mainLevels->GetFarthestUnlockedLevelIndex());
    if (!self->askForNotifications->ShouldShow(level)) co_return;
    Fibers::Coroutine show = ShowAskForNotificationView(std::move(placementViewMediator), self->askForNotifications, self->viewFactory);
    // Yielding the inner coroutine makes the placement wait until the prompt is finished.
    co_yield std::move(show);
}

// Static, with its shared pointers taken by value: they live in the coroutine frame and stay valid
// across every suspension without touching the controller.
Fibers::Coroutine AskForNotificationController::ShowAskForNotificationView(
    std::shared_ptr<placements::IPlacementViewMediator> mediator,
    std::shared_ptr<VantrelModules::Notifications::IAskForNotifications> askForNotifications,
    std::shared_ptr<IAskForNotificationsViewFactory> viewFactory) {
    IAskForNotificationView* view = viewFactory->CreateView();
    // A view destroyed by someone else ends the wait rather than being read after it is gone.
    engine::Ref<engine::GameObject> object = view->View().gameObject();
    mediator->ShowViewInstance(view->View());
    while (object && view->ViewIsRunning()) co_yield nullptr;
    // A view that vanished counts as no acceptance, and there is nothing left to close.
    if (!object) co_return;
    // The answer is read before Close, so nothing depends on the view afterwards.
    if (view->UserAcceptedNotifications()) askForNotifications->UserNotificationAcceptance();
    view->Close();
}

}  // namespace Fablewick::Notifications
