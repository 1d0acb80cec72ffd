/*
 * Shows one cross-promotion ad full screen and reports to that ad when it is shown, clicked and
 * closed. InterstitialProvider makes a new controller for each show and returns a coroutine that
 * shows the view, waits for its end and runs the callbacks. The controller takes the ad from the
 * retriever and the view from the view factory, then listens to the view's two events; its
 * isShowing flag guards both handlers and ends the wait. The view itself only turns button
 * messages into events.
 */
#include "game/ads/crosspromotion/CrossPromotionInterstitials.h"

#include <algorithm>
#include <stdexcept>

#include "engine/rendering/Material.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "services/content/assets/TypeQuery.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/SharedViewControllers.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::CrossPromotion::Interstitials {

namespace {

// Gives null for a missing child, so callers can treat parts of the template as optional.
engine::GameObject* ChildObject(const engine::Component& owner, std::string_view path) {
    engine::Transform* found = owner.transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

// A button the template wired itself is left alone.
void BindButton(const engine::Component& owner, std::string_view path, const char* method) {
    engine::GameObject* child = ChildObject(owner, path);
    OmbrelUI::UIButton* button = child ? child->GetComponent<OmbrelUI::UIButton>() : nullptr;
    if (!button || button->receiver) return;
    button->receiver = owner.gameObject();
    // A method name set in the template is kept even when its receiver was empty. Such a button
    // sends that name to the view, and this class registers handlers only for "AdClicked" and
    // "CloseView".
    if (button->methodName.empty()) button->methodName = method;
}

}  // namespace

// The two message names must equal the strings Awake hands to BindButton; change one without the
// other and the button's message finds no handler here.
CrossPromotionInterstitialView::CrossPromotionInterstitialView() {
    OnMessage<OmbrelUI::UIEvent>("AdClicked", [this](const OmbrelUI::UIEvent& event) { AdClicked(event); });
    OnMessage<OmbrelUI::UIEvent>("CloseView", [this](const OmbrelUI::UIEvent& event) { CloseView(event); });
}

// Finds the quad that Initialize fills later. Before Awake has run, or without an "Image" child,
// Initialize skips the texture without an error.
void CrossPromotionInterstitialView::Awake() {
    UIView::Awake();
    if (engine::GameObject* child = ChildObject(*this, "Image")) image = child->GetComponent<OmbrelUI::UITextureQuad>();
    BindButton(*this, "AdButton", "AdClicked");
    BindButton(*this, "CloseButton", "CloseView");
}

void CrossPromotionInterstitialView::Initialize(ICrossPromotionAd& crossPromotionAd) {
    if (image) image->SetTexture(crossPromotionAd.GetImage());
}

void CrossPromotionInterstitialView::AdClicked(const OmbrelUI::UIEvent&) { clickedAd.Invoke(); }

void CrossPromotionInterstitialView::CloseView(const OmbrelUI::UIEvent&) { closed.Invoke(); }

void RegisterCrossPromotionInterstitialComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<CrossPromotionInterstitialView>(registry, std::string(CrossPromotionInterstitialView::ClassName));
}

CrossPromotionInterstitialViewFactory::CrossPromotionInterstitialViewFactory(
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController)
    : spinnerViewController(std::move(spinnerViewController)) {
    // The this-> matters: the parameter of the same name has been moved from and is null by now,
    // so testing it would throw each time.
    if (!this->spinnerViewController) throw std::invalid_argument("CrossPromotionInterstitialViewFactory needs the spinner");
}

// The caller gets a plain pointer and no ownership; the view lives and dies with its game object,
// which is why the controller watches that object.
ICrossPromotionInterstitialView* CrossPromotionInterstitialViewFactory::CreateInterstitialView() {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(kViewTemplate);
    if (!instance) throw std::runtime_error("No view template \"" + std::string(kViewTemplate) + "\"");
    try {
        return &Content::Assets::TypeQuery::FindImplementationOfTypeOnAsset<ICrossPromotionInterstitialView>(*instance);
    } catch (const std::runtime_error&) {
        // Removes the fresh instance before the error goes on, so a template without the view
        // component leaves no stray object in the scene.
        engine.DestroyImmediate(instance);
        throw;
    }
}

OmbrelUI::IUIView* CrossPromotionInterstitialViewFactory::ShowSpinnerView() {
    // Drops the entries whose object is gone. Besides keeping the list short, this stops a dead
    // entry from matching a new spinner that happens to get the same address.
    std::erase_if(spinners, [](const auto& entry) { return !entry.second; });
    OmbrelUI::IUIView* spinner = spinnerViewController->ShowSpinnerView(Localization::L::Get(PLEASE_WAIT));
    // Only a UIView gives access to a game object to watch. A null spinner, or one of another
    // kind, is returned untracked, and CloseSpinnerView then ignores it.
    if (auto* view = dynamic_cast<OmbrelUI::UIView*>(spinner)) spinners.emplace_back(spinner, engine::Ref<engine::GameObject>(view->gameObject()));
    return spinner;
}

void CrossPromotionInterstitialViewFactory::CloseSpinnerView(OmbrelUI::IUIView* spinner) {
    // Compares addresses without touching the spinner, which may already have been destroyed.
    const auto found = std::find_if(spinners.begin(), spinners.end(), [spinner](const auto& entry) { return entry.first == spinner; });
    if (found == spinners.end()) return;
    // Read before the erase, which invalidates the iterator. The entry goes before the spinner is
    // closed, so a second call for it finds nothing.
    const bool alive = static_cast<bool>(found->second);
    spinners.erase(found);
    if (alive) spinnerViewController->CloseSpinnerView(spinner);
}

InterstitialViewController::InterstitialViewController(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                                       std::shared_ptr<ICrossPromotionInterstitialViewFactory> viewFactory,
                                                       std::shared_ptr<ICrossPromotionAdRetriever> interstitialAdRetriever,
                                                       std::shared_ptr<ICrossPromotionAdUpdater> interstitialAdUpdater,
                                                       std::shared_ptr<IAdSession> interstitialSession)
    : viewPresenter(std::move(viewPresenter)),
      viewFactory(std::move(viewFactory)),
      interstitialAdRetriever(std::move(interstitialAdRetriever)),
      interstitialAdUpdater(std::move(interstitialAdUpdater)),
      interstitialSession(std::move(interstitialSession)) {}

// Returns false with isShowing untouched when there is no ad, so on a new controller WaitForClose
// then ends at its first check.
bool InterstitialViewController::ShowViewIfPossible(const AdGroupContext& adGroupContext) {
    ad = interstitialAdRetriever->GetPresentablePromotion();
    if (!ad) {
        // Asks for an ad now, so that a later attempt may find one.
        interstitialAdUpdater->UpdateCrossPromotionAd();
        return false;
    }
    // The retriever lets go of this ad and fetches the next while this one is on screen.
    interstitialAdRetriever->RequestNewPromotion();
    // Set before the view is put on screen, so that an event raised during the show passes the
    // guards in OnClosed and OnClickedAd.
    isShowing = true;
    view = viewFactory->CreateInterstitialView();
    // The plain view pointer cannot tell whether the view still exists; this reference can, and it
    // is tested before the view is used again.
    viewObject = view->View().gameObject();
    view->Initialize(*ad);
    // A weak capture keeps the handlers from prolonging the controller's life; once it is gone,
    // lock() gives null and the event is dropped. The placement is captured by value because the
    // events come after this call has returned.
    std::weak_ptr<InterstitialViewController> weak = weak_from_this();
    closed = view->Closed().Subscribe([weak, adGroupContext] {
        if (auto self = weak.lock()) self->OnClosed(adGroupContext);
    });
    clicked = view->ClickedAd().Subscribe([weak, adGroupContext] {
        if (auto self = weak.lock()) self->OnClickedAd(adGroupContext);
    });
    // Comes after both subscriptions, so an event raised while the view is being shown is not
    // missed.
    viewPresenter->ShowViewInstance(view->View());
    ad->ReportAsShown(adGroupContext);
    // Counted at the show, so the interstitials' per-session limit holds as configured.
    interstitialSession->IncrementNumberOfTimesShown();
    return true;
}

void InterstitialViewController::OnClosed(const AdGroupContext& adGroupContext) {
    if (!isShowing) return;
    ad->ReportAsClosed(adGroupContext);
    // Cleared before the view is closed below, so a further close event from that step stops at
    // the guard and the ad is reported closed once. It also ends WaitForClose.
    isShowing = false;
    clicked = {};
    closed = {};
    if (viewObject) view->View().Close(std::any(0));
}

// A click leaves the interstitial open: isShowing stays true, and the wait goes on until the view
// is closed or destroyed.
void InterstitialViewController::OnClickedAd(const AdGroupContext& adGroupContext) {
    if (!isShowing) return;
    ad->ReportAsClicked(adGroupContext);
    OmbrelUI::IUIView* spinner = viewFactory->ShowSpinnerView();
    // Each tap runs its own sequence; its end closes its own spinner.
    ad->SendToStoreOrLaunchGame(adGroupContext, [factory = viewFactory, spinner] {
        if (spinner) factory->CloseSpinnerView(spinner);
    });
}

Fibers::Coroutine InterstitialViewController::WaitForClose() {
    // The coroutine keeps its controller.
    std::shared_ptr<InterstitialViewController> self = shared_from_this();
    // A view destroyed by other means ends the wait too.
    while (self->isShowing && self->viewObject) co_yield nullptr;
    // Matters when the view was destroyed without a close event: late events then stop at the
    // guards.
    self->isShowing = false;
}

InterstitialControllerFactory::InterstitialControllerFactory(std::shared_ptr<OmbrelUI::IViewPresenter> viewPresenter,
                                                             std::shared_ptr<ICrossPromotionInterstitialViewFactory> viewFactory,
                                                             std::shared_ptr<ICrossPromotionAdRetriever> interstitialAdRetriever,
                                                             std::shared_ptr<ICrossPromotionAdUpdater> interstitialAdUpdater,
                                                             std::shared_ptr<IAdSession> interstitialSession)
    : viewPresenter(std::move(viewPresenter)),
      viewFactory(std::move(viewFactory)),
      interstitialAdRetriever(std::move(interstitialAdRetriever)),
      interstitialAdUpdater(std::move(interstitialAdUpdater)),
      interstitialSession(std::move(interstitialSession)) {
    // Checked once here, so the controllers made below can use all five services without null
    // checks.
    if (!this->viewPresenter || !this->viewFactory || !this->interstitialAdRetriever || !this->interstitialAdUpdater || !this->interstitialSession)
        throw std::invalid_argument("InterstitialControllerFactory needs the view presenter, view factory, retriever, updater and session");
}

// The services are shared, but a controller holds the ad, view and flag of a single show, so each
// call makes a new one.
std::shared_ptr<IInterstitialViewController> InterstitialControllerFactory::CreateViewController() {
    return std::make_shared<InterstitialViewController>(viewPresenter, viewFactory, interstitialAdRetriever, interstitialAdUpdater, interstitialSession);
}

// The retriever should be the one the controllers use; otherwise IsInterstitialAvailable would
// answer for a different ad than the one ShowViewIfPossible takes.
InterstitialProvider::InterstitialProvider(std::shared_ptr<IInterstitialControllerFactory> controllerFactory,
                                           std::shared_ptr<ICrossPromotionAdRetriever> crossPromotionAdRetriever,
                                           std::shared_ptr<ICrossPromotionAdUpdater> crossPromotionAdUpdater)
    : controllerFactory(std::move(controllerFactory)),
      crossPromotionAdRetriever(std::move(crossPromotionAdRetriever)),
      crossPromotionAdUpdater(std::move(crossPromotionAdUpdater)) {
    if (!this->controllerFactory || !this->crossPromotionAdRetriever || !this->crossPromotionAdUpdater)
        throw std::invalid_argument("InterstitialProvider needs its controller factory, retriever and updater");
}

namespace {

// A free function with parameters by value: the coroutine's frame owns the controller and the
// callbacks across its pauses and does not depend on the provider staying alive.
Fibers::Coroutine ShowThroughController(std::shared_ptr<IInterstitialViewController> controller, std::function<void()> interstitialStarted,
                                        std::function<void(VantrelModules::Ads::InterstitialCompletedParameters)> interstitialCompleted) {
    const bool shown = controller->ShowViewIfPossible(AdGroupContext(AdGroupContext::POPUP));
    if (shown && interstitialStarted) interstitialStarted();
    // Waits in both cases; when nothing was shown, the wait has nothing to hold it and both
    // callbacks are left out.
    Fibers::Coroutine wait = controller->WaitForClose();
    co_yield std::move(wait);
    if (shown && interstitialCompleted) interstitialCompleted(VantrelModules::Ads::InterstitialCompletedParameters{false});
}

}  // namespace

Fibers::Coroutine InterstitialProvider::ShowInterstitial(std::function<void()> interstitialStarted,
                                                         std::function<void(VantrelModules::Ads::InterstitialCompletedParameters)> interstitialCompleted) {
    // The controller is made during this call and not inside the coroutine, so an error from the
    // factory reaches the caller directly.
    return ShowThroughController(controllerFactory->CreateViewController(), std::move(interstitialStarted), std::move(interstitialCompleted));
}

}  // namespace VantrelModules::CrossPromotion::Interstitials
