#include "game/ads/mediation/EditorAdSimulators.h"

#include <cmath>
#include <stdexcept>

#include "core/logging/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"
#include "ui/viewframework/IViewPresentation.h"

namespace Fablewick::IronsourceMediation {

namespace parts = widgets::template_parts;
using VantrelModules::IronsourceMediation::IronSourceLogCategory;

namespace {

template <class T>
T* CreateView(const char* templateName) {
    engine::GameObject* made = engine::Engine::Current().Instantiate(templateName);
    if (made)
        for (T* found : made->GetComponents<T>()) return found;
    if (made) engine::Engine::Current().Destroy(made);
    throw std::runtime_error(std::string("No view in the template ") + templateName);
}

}  // namespace

IInterstitialView* AssetModel::CreateEditorInterstitialView() { return CreateView<IInterstitialView>(kInterstitialTemplate); }
IRewardedVideoView* AssetModel::CreateEditorRewardedVideoView() { return CreateView<IRewardedVideoView>(kRewardedVideoTemplate); }

EditorRewardedVideoPlayer::EditorRewardedVideoPlayer(std::shared_ptr<VantrelModules::RuntimeTools::IVantrelDateTime> clock)
    : dateTime(std::move(clock)), videoStartTime(dateTime->UtcNow().AddSeconds(defaultAdDuration)) {}

float EditorRewardedVideoPlayer::TrackTime() {
    const runtime::util::DateTime now = dateTime->UtcNow();
    if (now > videoStartTime) {
        videoEnded.Invoke();
        return 0.0f;
    }
    const double left = (videoStartTime - now).TotalSeconds();
    if (left < 0) return 0.0f;
    return static_cast<float>(std::min<double>(left, defaultAdDuration));
}

void EditorInterstitialViewController::ShowView() {
    interstitialView = assetModel->CreateEditorInterstitialView();
    viewPresentation->ShowView(interstitialView->View());
    exitClicked = interstitialView->ExitButtonClicked().Subscribe([this] { Close(); });
    isShowing = true;
}

void EditorInterstitialViewController::Close() {
    if (!isShowing) return;
    isShowing = false;
    exitClicked = {};
    viewPresentation->CloseAndDestroyView(interstitialView->View(), true);
    interstitialView = nullptr;
}

Fibers::Coroutine EditorInterstitialViewController::WaitForClose() {
    while (isShowing) co_yield nullptr;
}

void EditorRewardedVideoViewController::ShowView() {
    rewardedVideoView = assetModel->CreateEditorRewardedVideoView();
    viewPresentation->ShowView(rewardedVideoView->View());
    rewardedVideoResult = ShowRewardedVideoResult{};
    editorRewardedVideoPlayer = std::make_unique<EditorRewardedVideoPlayer>(vantrelDateTime);
    subscriptions.Clear();
    subscriptions += editorRewardedVideoPlayer->VideoEnded().Subscribe([this] { rewardedVideoResult = ShowRewardedVideoResult{true, false, false}; });
    subscriptions += rewardedVideoView->ExitButtonClicked().Subscribe([this] { Close(); });
    isVideoPlaying = true;
    countdownFiber.Start(Countdown());
}

Fibers::Coroutine EditorRewardedVideoViewController::Countdown() {
    // The controller owns the fiber, so it outlives this.
    while (isVideoPlaying) {
        if (rewardedVideoView && editorRewardedVideoPlayer) rewardedVideoView->SetTimerInSeconds(editorRewardedVideoPlayer->TrackTime());
        co_yield nullptr;
    }
}

void EditorRewardedVideoViewController::Close() {
    if (!isVideoPlaying) return;
    isVideoPlaying = false;
    IRewardedVideoView* closing = std::exchange(rewardedVideoView, nullptr);
    viewPresentation->CloseAndDestroyView(closing->View(), true);
}

void EditorInterstitialProvider::RequestInterstitial() {
    VantrelModules::VantrelLogging::Log::Debug(IronSourceLogCategory::Instance(), [] { return std::string("Requesting interstitial in editor."); });
}

Fibers::Coroutine EditorInterstitialProvider::ShowInterstitial(
    std::function<void()> interstitialStarted, std::function<void(VantrelModules::Ads::InterstitialCompletedParameters)> interstitialCompleted) {
    const std::shared_ptr<IInterstitialViewController> controller = viewControllerFactory->CreateInterstitialViewController();
    controller->ShowView();
    if (interstitialStarted) interstitialStarted();
    Fibers::Coroutine wait = controller->WaitForClose();
    co_yield std::move(wait);
    if (interstitialCompleted) interstitialCompleted(VantrelModules::Ads::InterstitialCompletedParameters{false});
}

void EditorRewardedVideoProvider::RequestVideo() {
    VantrelModules::VantrelLogging::Log::Debug(IronSourceLogCategory::Instance(), [] { return std::string("Requesting video in editor."); });
}

Fibers::Coroutine EditorRewardedVideoProvider::ShowVideo(VantrelModules::Ads::Analytics::AdGroupContext,
                                                         std::function<void()> videoStarted,
                                                         std::function<void(VantrelModules::Ads::VideoCompletedParameters)> videoCompleted) {
    const std::shared_ptr<IRewardedVideoViewController> controller = viewControllerFactory->CreateRewardedVideoViewController();
    rewardedVideoViewController = controller;
    controller->ShowView();
    if (videoStarted) videoStarted();
    while (controller->IsVideoPlaying()) co_yield nullptr;
    const ShowRewardedVideoResult result = controller->GetRewardedVideoResult();
    // Closed before the countdown ran out: nothing to report.
    if (!result.DidShow) co_return;
    if (videoCompleted)
        videoCompleted(VantrelModules::Ads::VideoCompletedParameters{!result.WasAborted, result.WasForceClosed ? FORCE_CLOSE_REASON : ""});
}

EditorInterstitialView::EditorInterstitialView() {
    OnMessage<OmbrelUI::UIEvent>("OnExit", [this](const OmbrelUI::UIEvent&) { OnExit(); });
}

void EditorInterstitialView::Awake() {
    UIView::Awake();
    parts::Bind(*this, "ExitButton", gameObject(), "OnExit");
}

EditorRewardedVideoView::EditorRewardedVideoView() {
    OnMessage<OmbrelUI::UIEvent>("OnExit", [this](const OmbrelUI::UIEvent&) { OnExit(); });
}

void EditorRewardedVideoView::Awake() {
    UIView::Awake();
    parts::Bind(*this, "ExitButton", gameObject(), "OnExit");
    parts::FillIn(timeLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "TimeLabel"));
}

void EditorRewardedVideoView::ViewLoad(const OmbrelUI::ViewParameters&) {
    if (OmbrelUI::UILabel* label = timeLabel.Get()) label->gameObject()->SetActive(true);
}

void EditorRewardedVideoView::SetTimerInSeconds(float remainingSeconds) {
    OmbrelUI::UILabel* label = timeLabel.Get();
    if (!label) return;
    if (remainingSeconds <= 0.0f) {
        label->gameObject()->SetActive(false);
        return;
    }
    label->gameObject()->SetActive(true);
    label->SetText(std::to_string(static_cast<long long>(std::nearbyint(remainingSeconds))));
}

void RegisterEditorAdViews(engine::ComponentRegistry& registry) {
    registry.Describe<EditorInterstitialView>();
    registry.Describe<EditorRewardedVideoView>();
}

}  // namespace Fablewick::IronsourceMediation
