/*
 * Builds the reward views from templates and runs each from showing to destruction. A press on the
 * button sends the "CloseView" message, whose handler only raises a flag in the view; the
 * controller's coroutine polls that flag and does the closing itself. The factory joins the two
 * halves, giving each new controller a freshly instantiated view.
 */
#include "game/rewards/engagement/EngagementRewardViews.h"

#include <stdexcept>
#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace Fablewick::EngagementRewards {

// The message name must match the one Awake binds to the button, or presses would never reach the
// handler.
EngagementRewardView::EngagementRewardView() {
    OnMessage<OmbrelUI::UIEvent>("CloseView", [this](const OmbrelUI::UIEvent& event) { CloseView(event); });
}

void EngagementRewardView::Awake() {
    UIView::Awake();
    widgets::template_parts::Bind(*this, "Button", gameObject(), "CloseView");
}

// Destroys nothing itself: the view stays up until ViewController::Show next looks at the flag.
// Further presses change nothing, and the flag is never lowered, so an instance serves for one
// showing.
void EngagementRewardView::CloseView(const OmbrelUI::UIEvent&) { readyToClose_ = true; }

void RegisterEngagementRewardViewComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<EngagementRewardView>(registry, std::string(EngagementRewardView::ClassName));
}

}  // namespace Fablewick::EngagementRewards

namespace VantrelModules::EngagementRewardsFlow {

namespace {

// Returns a plain pointer into the new scene object, not an owner; ViewController::Show later has
// that object destroyed.
IEngagementRewardView* Instantiate(std::string_view templateName) {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(templateName);
    if (!instance) throw std::runtime_error("No view template \"" + std::string(templateName) + "\"");
    if (auto* view = instance->GetComponent<Fablewick::EngagementRewards::EngagementRewardView>()) return view;
    // The instance is already in the scene at this point, so it is removed before the throw and no
    // stray object is left behind.
    engine.DestroyImmediate(instance);
    throw std::runtime_error("The template \"" + std::string(templateName) + "\" carries no engagement reward view");
}

}  // namespace

IEngagementRewardView* AssetModelResources::CreateEngagementRewardsClaimView() { return Instantiate(kClaimView); }
IEngagementRewardView* AssetModelResources::CreateEngagementRewardsAlreadyClaimedView() { return Instantiate(kAlreadyClaimedView); }
IEngagementRewardView* AssetModelResources::CreateEngagementRewardsFailedView() { return Instantiate(kFailedView); }

ViewController::ViewController(std::shared_ptr<ViewFramework::IViewPresentation> presentation, IEngagementRewardView* view)
    : presentation_(std::move(presentation)), view_(view) {
    // Tests the members, as the presentation parameter has been moved from by now.
    if (!presentation_ || !view_) throw std::invalid_argument("An engagement reward view controller needs the view presentation and a view");
}

// Hands over copies of both members, so the coroutine does not touch the controller once it is
// created. Callers can therefore use a temporary controller, as ClaimFlow does.
Fibers::Coroutine ViewController::ShowView() { return Show(presentation_, view_); }

Fibers::Coroutine ViewController::Show(std::shared_ptr<ViewFramework::IViewPresentation> presentation, IEngagementRewardView* view) {
    // A view destroyed by someone else ends the wait rather than being read after it is gone.
    engine::Ref<engine::GameObject> object = view->FrameworkView().gameObject();
    // The reference to the object is taken before this call, so even a view destroyed while being
    // shown is noticed by the loop. The loop tests the object first and reads the view only while
    // it exists.
    presentation->ShowView(view->FrameworkView());
    while (object && !view->IsReadyToClose()) co_yield nullptr;
    // The loop also ends when the object is gone, and then there is nothing left to close.
    if (object) presentation->CloseAndDestroyView(view->FrameworkView(), true);
}

ViewControllerFactory::ViewControllerFactory(std::shared_ptr<IAssetModelResources> resources,
                                             std::shared_ptr<ViewFramework::IViewPresentation> presentation)
    : resources_(std::move(resources)), presentation_(std::move(presentation)) {
    if (!resources_ || !presentation_) throw std::invalid_argument("The engagement reward views need their resources and the view presentation");
}

// The view is instantiated here, not in ShowView, so a missing template throws at creation, before
// any coroutine exists. Each call makes a new view.
std::shared_ptr<IViewController> ViewControllerFactory::CreateClaimViewController() {
    return std::make_shared<ViewController>(presentation_, resources_->CreateEngagementRewardsClaimView());
}

std::shared_ptr<IViewController> ViewControllerFactory::CreateAlreadyClaimedViewController() {
    return std::make_shared<ViewController>(presentation_, resources_->CreateEngagementRewardsAlreadyClaimedView());
}

std::shared_ptr<IViewController> ViewControllerFactory::CreateFailedViewController() {
    return std::make_shared<ViewController>(presentation_, resources_->CreateEngagementRewardsFailedView());
}

}  // namespace VantrelModules::EngagementRewardsFlow
