/*
 * Runs the screen side of a rewarded show: one view with the end card, one overlay with the
 * countdown frame, and a controller that opens both, switches them between playing and ended, and
 * closes them. The factory instantiates the templates, and the views find their children by path
 * in Awake. ShowView has to come first; SetVideoPlaying and SetVideoEnded then form a pair for
 * each playback until CloseView. A tap goes from the button to a message on the view, then to the
 * view's event and on to the controller's subscription. The controller watches both view objects
 * through engine references, because they can be destroyed from elsewhere.
 */
#include "game/ads/crosspromotion/rewarded/RewardedVideoViews.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/rendering/Camera.h"
#include "engine/rendering/Collider.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/video/VideoPlayer.h"
#include "services/content/assets/TypeQuery.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/elements/quads/UITextureQuad.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/SharedViewControllers.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/toolkit/widgets/UICameraWidgetFollower.h"
#include "ui/toolkit/widgets/UIElementTransformFollower.h"
#include "ui/toolkit/widgets/UISizeModifier.h"

namespace VantrelModules::CrossPromotion::RewardedVideos {

namespace {

// The path starts at the owner's own transform. A missing child gives null instead of an error, so
// a template may leave parts out.
engine::GameObject* ChildObject(const engine::Component& owner, std::string_view path) {
    engine::Transform* found = owner.transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(const engine::Component& owner, std::string_view path) {
    // Null covers both a missing child and a child without the component; callers can't tell the
    // two apart.
    engine::GameObject* child = ChildObject(owner, path);
    return child ? child->GetComponent<T>() : nullptr;
}

// A button the template wired itself is left alone.
void BindButton(const engine::Component& owner, std::string_view path, const char* method) {
    ::OmbrelUI::UIButton* button = ChildComponent<::OmbrelUI::UIButton>(owner, path);
    if (!button || button->receiver) return;
    // The view's own object is the receiver, since that is where the handlers registered with
    // OnMessage listen.
    button->receiver = owner.gameObject();
    // A method name set in the template is kept even when its receiver was empty: a button that
    // names "Foo" then sends "Foo" to this view instead of the default.
    if (button->methodName.empty()) button->methodName = method;
}

template <class View>
View* Instantiate(std::string_view templateName) {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* instance = engine.Instantiate(templateName);
    if (!instance) throw std::runtime_error("No view template \"" + std::string(templateName) + "\"");
    try {
        // The lookup reports a miss by throwing, so the address taken here is never null and
        // callers need no check.
        return &Content::Assets::TypeQuery::FindImplementationOfTypeOnAsset<View>(*instance);
    } catch (const std::runtime_error&) {
        // The instance is already in the scene at this point. Without this, a template that lacks
        // the view would leave an orphan object behind on each attempt.
        engine.DestroyImmediate(instance);
        throw;
    }
}

}  // namespace

RewardedVideoView::RewardedVideoView() {
    // The strings here and in Awake's BindButton calls must match exactly; a renamed handler would
    // leave its button without effect.
    OnMessage<::OmbrelUI::UIEvent>("OnEndScreenCloseClicked", [this](const ::OmbrelUI::UIEvent& event) { OnEndScreenCloseClicked(event); });
    OnMessage<::OmbrelUI::UIEvent>("OnEndScreenDownloadClicked", [this](const ::OmbrelUI::UIEvent& event) { OnEndScreenDownloadClicked(event); });
}

void RewardedVideoView::Awake() {
    UIView::Awake();
    targetCamera = ChildComponent<engine::Camera>(*this, "TargetCamera");
    endCard = ChildComponent<::OmbrelUI::UITextureQuad>(*this, "EndCard");
    blackSprite = ChildComponent<::OmbrelUI::UISprite>(*this, "BlackSprite");
    BindButton(*this, "EndCard/CloseButton", "OnEndScreenCloseClicked");
    BindButton(*this, "EndCard/StoreButton", "OnEndScreenDownloadClicked");
}

void RewardedVideoView::SetupCameraFollower() {
    // Adds a new follower on every call without looking for an earlier one, so call it once per
    // view, as ShowView does.
    if (!endCard || !targetCamera) return;
    auto* follower = endCard->gameObject()->AddComponent<VantrelModules::OmbrelUI::Modifiers::UICameraWidgetFollower>();
    follower->SetTargetCamera(targetCamera.Get());
}

int RewardedVideoView::GetViewLayer() { return gameObject()->layer(); }

void RewardedVideoView::SetCameraActive(bool active) {
    // Switches the camera's whole object. The reference is kept, so the camera can be turned on
    // again for another playback.
    if (engine::Camera* camera = targetCamera.Get()) camera->gameObject()->SetActive(active);
}

void RewardedVideoView::SetCameraDepth(int depth) {
    if (engine::Camera* camera = targetCamera.Get()) camera->depth = static_cast<float>(depth);
}

void RewardedVideoView::DeactivateBlackSprite() {
    if (::OmbrelUI::UISprite* sprite = blackSprite.Get()) sprite->gameObject()->SetActive(false);
}

// The end card's touch area is every collider on it and its buttons.
void RewardedVideoView::SetEndCardInput(bool enabled) {
    if (!endCard) return;
    // The colliders are looked up anew on each call, so one added since the last switch is covered
    // too.
    for (engine::Collider* collider : endCard->gameObject()->GetComponentsInChildren<engine::Collider>(true)) collider->SetEnabled(enabled);
}

void RewardedVideoView::SetEndCardTexture(std::shared_ptr<engine::Texture2D> texture) {
    if (endCard) endCard->SetTexture(std::move(texture));
}

void RewardedVideoView::OnVideoStarted() {
    if (extension) extension->OnVideoStarted();
}

void RewardedVideoView::OnVideoEnded() {
    if (extension) extension->OnVideoEnded();
}

// Only raises the event. The view doesn't close itself; that is up to whoever subscribed, here the
// controller.
void RewardedVideoView::OnEndScreenCloseClicked(const ::OmbrelUI::UIEvent&) { closeClicked.Invoke(); }

void RewardedVideoView::OnEndScreenDownloadClicked(const ::OmbrelUI::UIEvent&) { clickedAd.Invoke(); }

void CrossPromotionVideoOverlayView::Awake() {
    UIView::Awake();
    frame = ChildComponent<::OmbrelUI::UIElement>(*this, "Frame");
    countDownLabel = ChildComponent<::OmbrelUI::UILabel>(*this, "Frame/CountDownLabel");
}

void CrossPromotionVideoOverlayView::SetTimeLabel(const std::string& text) {
    if (::OmbrelUI::UILabel* label = countDownLabel.Get()) label->SetText(text);
}

void CrossPromotionVideoOverlayView::SetLabelActive(bool active) {
    if (::OmbrelUI::UILabel* label = countDownLabel.Get()) label->gameObject()->SetActive(active);
}

void RegisterRewardedVideoComponents(engine::ComponentRegistry& registry) {
    ::OmbrelUI::RegisterView<RewardedVideoView>(registry, std::string(RewardedVideoView::ClassName));
    ::OmbrelUI::RegisterView<CrossPromotionVideoOverlayView>(registry, std::string(CrossPromotionVideoOverlayView::ClassName));
}

RewardedVideoViewFactory::RewardedVideoViewFactory(
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController,
    std::shared_ptr<OmbrelUi::SharedViewControllers::IBasicDialogViewController> basicDialogViewController)
    : spinnerViewController(std::move(spinnerViewController)), basicDialogViewController(std::move(basicDialogViewController)) {
    // Needs "this->": the parameters have the same names and have already been moved from, so the
    // bare names would test empty pointers.
    if (!this->spinnerViewController || !this->basicDialogViewController)
        throw std::invalid_argument("RewardedVideoViewFactory needs the spinner and the basic dialog");
}

// Searches by interface, so the template may carry any component that implements it.
IRewardedVideoView* RewardedVideoViewFactory::CreateRewardedVideoView() { return Instantiate<IRewardedVideoView>(kVideoViewTemplate); }

ICrossPromotionVideoOverlayView* RewardedVideoViewFactory::CreateRewardedVideoOverlayView() {
    return Instantiate<ICrossPromotionVideoOverlayView>(kOverlayViewTemplate);
}

::OmbrelUI::IUIView* RewardedVideoViewFactory::ShowSpinnerView() {
    // Clears out spinners whose objects are gone. Besides keeping the list short, this stops a new
    // spinner at a reused address from being matched with a dead entry.
    std::erase_if(spinners, [](const auto& entry) { return !entry.second; });
    ::OmbrelUI::IUIView* spinner = spinnerViewController->ShowSpinnerView(Localization::L::Get(PLEASE_WAIT));
    // The watch needs a game object, so only a spinner that is a UIView is recorded. A null
    // spinner fails the cast as well and is returned without an entry.
    if (auto* view = dynamic_cast<::OmbrelUI::UIView*>(spinner)) spinners.emplace_back(spinner, engine::Ref<engine::GameObject>(view->gameObject()));
    return spinner;
}

void RewardedVideoViewFactory::CloseSpinnerView(::OmbrelUI::IUIView* spinner) {
    const auto found = std::find_if(spinners.begin(), spinners.end(), [spinner](const auto& entry) { return entry.first == spinner; });
    // Covers a null pointer, an unknown spinner and a second close of the same one.
    if (found == spinners.end()) return;
    // Read before the erase, which destroys the entry. Erasing before the close also means that a
    // nested call for the same spinner finds nothing left to do.
    const bool alive = static_cast<bool>(found->second);
    spinners.erase(found);
    if (alive) spinnerViewController->CloseSpinnerView(spinner);
}

::OmbrelUI::IUIView* RewardedVideoViewFactory::ShowVideoAbortedDialogView() {
    using Localization::L;
    // The order of the last two texts matters: callers read 0 as "Ok" and 1 as "Watch again", so
    // swapping them would swap the meaning of the answers.
    return basicDialogViewController->ShowBasicDialogView(L::Get(ABORTED_HEADER), L::Get(ABORTED_MESSAGE), L::Get(ABORTED_OK),
                                                          L::Get(ABORTED_WATCH_AGAIN));
}

Fibers::Coroutine RewardedVideoViewFactory::WaitForDialogResult(::OmbrelUI::IUIView* dialog, Fibers::EnumeratorResult<std::any> result) {
    // Hands on the dialog controller's coroutine without being one itself, so the wait adds no
    // frame that refers to this factory.
    return basicDialogViewController->WaitForClosingResult(dialog, std::move(result));
}

AdClickedHandler::AdClickedHandler(AdGroupContext adGroupContext, std::shared_ptr<ICrossPromotionAd> crossPromotionAd,
                                   std::shared_ptr<IRewardedVideoViewFactory> viewFactory)
    : adGroupContext(std::move(adGroupContext)), crossPromotionAd(std::move(crossPromotionAd)), viewFactory(std::move(viewFactory)) {}

void AdClickedHandler::AdClicked() {
    // Reported before the hand-off starts, so the click is reported however the trip to the store
    // ends.
    crossPromotionAd->ReportAsClicked(adGroupContext);
    ::OmbrelUI::IUIView* spinner = viewFactory->ShowSpinnerView();
    // Each tap runs its own sequence; its end closes its own spinner.
    crossPromotionAd->SendToStoreOrLaunchGame(adGroupContext, [factory = viewFactory, spinner] {
        // The callback holds the factory but not the handler, so it can still close the spinner
        // after the show and its handler are gone.
        if (spinner) factory->CloseSpinnerView(spinner);
    });
}

RewardedVideoViewController::RewardedVideoViewController(std::shared_ptr<engine::Texture2D> endCardTexture,
                                                         std::shared_ptr<IRewardedVideoViewFactory> viewFactory,
                                                         std::shared_ptr<::OmbrelUI::IViewPresenter> viewPresenter,
                                                         std::shared_ptr<IAdClickedHandler> adClickedHandler)
    : endCardTexture(std::move(endCardTexture)),
      viewFactory(std::move(viewFactory)),
      viewPresenter(std::move(viewPresenter)),
      adClickedHandler(std::move(adClickedHandler)) {}

// Drops the subscriptions but closes no view. The owner has to call CloseView before letting go of
// the controller.
RewardedVideoViewController::~RewardedVideoViewController() = default;

bool RewardedVideoViewController::IsViewOpen() { return isShowing && videoViewObject && overlayViewObject; }

void RewardedVideoViewController::ShowView() {
    videoView = viewFactory->CreateRewardedVideoView();
    // The raw view pointer dangles once its object is destroyed, so later calls test this
    // reference before they touch videoView.
    videoViewObject = videoView->View().gameObject();
    viewPresenter->ShowViewInstance(videoView->View());
    videoView->DeactivateTargetCamera();
    // The card's buttons stay dead until SetVideoEnded, so a tap during playback can neither close
    // the show nor open the store.
    videoView->DisableEndCardInput();
    videoView->SetEndCardTexture(endCardTexture);
    videoView->SetupCameraFollower();
    // The view's event may outlive the controller, and a strong pointer would make the controller
    // keep itself alive through its own subscription. This works only when a shared_ptr owns the
    // controller; otherwise the weak pointer is empty and a close tap does nothing.
    std::weak_ptr<RewardedVideoViewController> weak = weak_from_this();
    closeClicked = videoView->CloseClicked().Subscribe([weak] {
        if (auto self = weak.lock()) self->CloseView();
    });
    // A strong capture is fine here, as the handler holds no reference back to the controller.
    clickedAd = videoView->ClickedAd().Subscribe([handler = adClickedHandler] { handler->AdClicked(); });
    overlayView = viewFactory->CreateRewardedVideoOverlayView();
    overlayViewObject = overlayView->View().gameObject();
    viewPresenter->ShowViewInstance(overlayView->View());
    // Stays hidden until SetVideoPlaying has fitted the frame to the end card.
    overlayView->View().gameObject()->SetActive(false);
    // Set last, so if creating either view throws, IsViewOpen goes on answering false.
    isShowing = true;
}

void RewardedVideoViewController::CloseView() {
    // Each view is checked by its object and not by isShowing, so a show that opened only the
    // first view can still be closed.
    if (videoViewObject) {
        // Both subscriptions end before the close, so no further tap gets through. When the close
        // tap itself led here, the locked pointer in its handler keeps the controller alive until
        // this returns.
        closeClicked = {};
        clickedAd = {};
        videoView->View().Close(std::any(0));
    }
    if (overlayViewObject) overlayView->View().Close(std::any(0));
    isShowing = false;
}

engine::VideoPlayer* RewardedVideoViewController::AddAndGetVideoPlayer() {
    // Null means the view is gone, so the caller has to check the result.
    if (!videoViewObject) return nullptr;
    // Each call adds another component, and RemoveVideoPlayer takes away one, so call the two in
    // pairs.
    auto* component = videoViewObject->AddComponent<engine::VideoPlayer>();
    component->targetCamera = videoView->TargetCamera();
    return component;
}

void RewardedVideoViewController::RemoveVideoPlayer() {
    if (!videoViewObject) return;
    if (auto* component = videoViewObject->GetComponent<engine::VideoPlayer>()) engine::Engine::Current().DestroyImmediate(component);
}

void RewardedVideoViewController::SetVideoPlaying() {
    if (!IsViewOpen()) return;
    videoView->ActivateTargetCamera();
    // The depth is the layer number itself: a view on layer 12 gets a camera depth of 12.0.
    videoView->SetCameraDepth(videoView->GetViewLayer());
    ::OmbrelUI::UITextureQuad* endCard = videoView->EndCard();
    ::OmbrelUI::UIElement* frame = overlayView->GetFrame();
    // If the template lacks either part, the frame isn't fitted but the rest of the switch to
    // playback still happens.
    if (endCard && frame) {
        auto* sizeModifier = endCard->gameObject()->AddComponent<VantrelModules::OmbrelUi::Modifiers::UISizeModifier>();
        // The margin is added to the end card's size: a card of 800 by 450 with the default 24 by
        // 24 gives a frame of 824 by 474. The component sits on the card and sizes the frame.
        sizeModifier->SetSizeModifier(videoView->FrameSizeModifier());
        sizeModifier->SetTargetToScale(frame);
        // At once, so the frame fits before the first fill of the end card.
        frame->SetSizeAndDoLayout(endCard->Size() + videoView->FrameSizeModifier());
        // Remembered so that SetVideoEnded can remove it. Otherwise every replay would add one
        // more modifier and follower to the same card.
        overlaySizeModifier = sizeModifier;
        auto* follower = endCard->gameObject()->AddComponent<VantrelModules::OmbrelUI::Modifiers::UIElementTransformFollower>();
        follower->SetTarget(frame->transform());
        overlayElementFollower = follower;
    }
    // The controller never turns the sprite back on, so for a replay in the same view this changes
    // nothing.
    videoView->DeactivateBlackSprite();
    videoView->OnVideoStarted();
    overlayView->View().gameObject()->SetActive(true);
}

void RewardedVideoViewController::SetVideoEnded() {
    // With a view gone there is no playing state left to undo.
    if (!IsViewOpen()) return;
    videoView->DeactivateTargetCamera();
    videoView->EnableEndCardInput();
    videoView->OnVideoEnded();
    engine::Engine& engine = engine::Engine::Current();
    if (engine::Behaviour* modifier = overlaySizeModifier.Get()) engine.DestroyImmediate(modifier);
    if (engine::Behaviour* follower = overlayElementFollower.Get()) engine.DestroyImmediate(follower);
    // Cleared together with the follower, so a repeated call finds nothing to destroy.
    overlaySizeModifier = nullptr;
    overlayElementFollower = nullptr;
    // Hidden but not closed, so another playback can bring it back.
    overlayView->View().gameObject()->SetActive(false);
}

void RewardedVideoViewController::SetTimeRemaining(float secondsRemaining) {
    if (!OverlayView()) return;
    if (secondsRemaining > 0.0f) {
        // Rounds up, so 4.2 seconds show as "5" and 0.3 as "1". The label never reads "0", because
        // from zero down it is hidden.
        overlayView->SetTimeLabel(std::to_string(static_cast<int>(std::ceil(secondsRemaining))));
        overlayView->ShowTimeLabel();
    } else {
        overlayView->HideTimeLabel();
    }
}

RewardedVideoControllerFactory::RewardedVideoControllerFactory(std::shared_ptr<IRewardedVideoViewFactory> rewardedViewFactory,
                                                               std::shared_ptr<::OmbrelUI::IViewPresenter> viewPresenter)
    : rewardedViewFactory(std::move(rewardedViewFactory)), viewPresenter(std::move(viewPresenter)) {
    if (!this->rewardedViewFactory || !this->viewPresenter) throw std::invalid_argument("RewardedVideoControllerFactory needs the view factory and presenter");
}

// The ad must not be null, as its image is read right here. The end card keeps that image for the
// whole show, even if the ad gets another one later.
std::shared_ptr<IRewardedVideoViewController> RewardedVideoControllerFactory::CreateViewController(const AdGroupContext& adGroupContext,
                                                                                                   std::shared_ptr<ICrossPromotionAd> crossPromotionAd) {
    auto handler = std::make_shared<AdClickedHandler>(adGroupContext, crossPromotionAd, rewardedViewFactory);
    // Must be made as a shared_ptr: ShowView relies on weak_from_this for the close tap.
    return std::make_shared<RewardedVideoViewController>(crossPromotionAd->GetImage(), rewardedViewFactory, viewPresenter, std::move(handler));
}

}  // namespace VantrelModules::CrossPromotion::RewardedVideos
