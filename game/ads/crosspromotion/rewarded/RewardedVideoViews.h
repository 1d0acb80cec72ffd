// The two views of a cross-promotion rewarded video and the controller that drives them for one
// show: the video view (the camera that draws the video over the end card, the end card with its
// close and store buttons, a black sprite until playback starts) and the overlay (a frame with the
// seconds left that wraps the video area while it plays); plus their factories and the handler of
// a tap on the end card.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/EnumeratorResult.h"
#include "engine/math/Math.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "services/ads/crosspromotion/CrossPromotionAd.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class Camera;
class ComponentRegistry;
class GameObject;
class Texture2D;
class VideoPlayer;
}
namespace OmbrelUI {
class IViewPresenter;
class UIElement;
class UILabel;
class UISprite;
class UITextureQuad;
struct UIEvent;
}
namespace VantrelModules::OmbrelUi::SharedViewControllers {
class IBasicDialogViewController;
class ISpinnerViewController;
}

namespace VantrelModules::CrossPromotion::RewardedVideos {

using General::Ads::AdGroupContext;
using General::Ads::ICrossPromotionAd;

class IRewardedVideoViewExtension {
public:
    virtual ~IRewardedVideoViewExtension() = default;
    virtual void OnVideoStarted() = 0;
    virtual void OnVideoEnded() = 0;
};

class IRewardedVideoView {
public:
    virtual ~IRewardedVideoView() = default;
    virtual engine::EventView<> ClickedAd() = 0;
    virtual engine::EventView<> CloseClicked() = 0;
    virtual engine::Camera* TargetCamera() = 0;
    virtual ::OmbrelUI::UITextureQuad* EndCard() = 0;
    virtual engine::Vector2 FrameSizeModifier() = 0;
    virtual void SetupCameraFollower() = 0;
    virtual int GetViewLayer() = 0;
    virtual void ActivateTargetCamera() = 0;
    virtual void DeactivateTargetCamera() = 0;
    virtual void SetCameraDepth(int depth) = 0;
    virtual void DeactivateBlackSprite() = 0;
    virtual void EnableEndCardInput() = 0;
    virtual void DisableEndCardInput() = 0;
    virtual void SetEndCardTexture(std::shared_ptr<engine::Texture2D> texture) = 0;
    virtual void OnVideoStarted() = 0;
    virtual void OnVideoEnded() = 0;
    virtual ::OmbrelUI::UIView& View() = 0;
};

// The template's children: "TargetCamera" (a camera), "EndCard" (a texture quad) with the buttons
// "EndCard/CloseButton" and "EndCard/StoreButton", and "BlackSprite" over the video area.
class RewardedVideoView final : public ::OmbrelUI::UIView, public IRewardedVideoView {
public:
    static constexpr std::string_view ClassName = "CrossPromotion.RewardedVideoView";
    RewardedVideoView();

    engine::EventView<> ClickedAd() override { return engine::EventView<>(clickedAd); }
    engine::EventView<> CloseClicked() override { return engine::EventView<>(closeClicked); }
    engine::Camera* TargetCamera() override { return targetCamera.Get(); }
    ::OmbrelUI::UITextureQuad* EndCard() override { return endCard.Get(); }
    engine::Vector2 FrameSizeModifier() override { return frameSizeModifier; }
    void SetupCameraFollower() override;
    int GetViewLayer() override;
    void ActivateTargetCamera() override { SetCameraActive(true); }
    void DeactivateTargetCamera() override { SetCameraActive(false); }
    void SetCameraDepth(int depth) override;
    void DeactivateBlackSprite() override;
    void EnableEndCardInput() override { SetEndCardInput(true); }
    void DisableEndCardInput() override { SetEndCardInput(false); }
    void SetEndCardTexture(std::shared_ptr<engine::Texture2D> texture) override;
    void OnVideoStarted() override;
    void OnVideoEnded() override;
    ::OmbrelUI::UIView& View() override { return *this; }
    // The game attaches none; the calls go to one only when it is there.
    void SetExtension(std::shared_ptr<IRewardedVideoViewExtension> value) { extension = std::move(value); }

    void OnEndScreenCloseClicked(const ::OmbrelUI::UIEvent& event);
    void OnEndScreenDownloadClicked(const ::OmbrelUI::UIEvent& event);

    // The overlay frame's margin around the end card, in UI units.
    engine::Vector2 frameSizeModifier{24.0f, 24.0f};

protected:
    void Awake() override;

private:
    void SetCameraActive(bool active);
    void SetEndCardInput(bool enabled);

    engine::Event<> clickedAd;
    engine::Event<> closeClicked;
    engine::Ref<engine::Camera> targetCamera;
    engine::Ref<::OmbrelUI::UITextureQuad> endCard;
    engine::Ref<::OmbrelUI::UISprite> blackSprite;
    std::shared_ptr<IRewardedVideoViewExtension> extension;
};

class ICrossPromotionVideoOverlayView {
public:
    virtual ~ICrossPromotionVideoOverlayView() = default;
    virtual ::OmbrelUI::UIElement* GetFrame() = 0;
    virtual void SetTimeLabel(const std::string& text) = 0;
    virtual void ShowTimeLabel() = 0;
    virtual void HideTimeLabel() = 0;
    virtual ::OmbrelUI::UIView& View() = 0;
};

// The template's children: "Frame" and "Frame/CountDownLabel".
class CrossPromotionVideoOverlayView final : public ::OmbrelUI::UIView, public ICrossPromotionVideoOverlayView {
public:
    static constexpr std::string_view ClassName = "CrossPromotion.CrossPromotionVideoOverlayView";
    ::OmbrelUI::UIElement* GetFrame() override { return frame.Get(); }
    void SetTimeLabel(const std::string& text) override;
    void ShowTimeLabel() override { SetLabelActive(true); }
    void HideTimeLabel() override { SetLabelActive(false); }
    ::OmbrelUI::UIView& View() override { return *this; }
    ::OmbrelUI::UILabel* CountDownLabel() const { return countDownLabel.Get(); }

protected:
    void Awake() override;

private:
    void SetLabelActive(bool active);

    engine::Ref<::OmbrelUI::UILabel> countDownLabel;
    engine::Ref<::OmbrelUI::UIElement> frame;
};

void RegisterRewardedVideoComponents(engine::ComponentRegistry& registry);

class IRewardedVideoViewFactory {
public:
    virtual ~IRewardedVideoViewFactory() = default;
    // std::runtime_error naming the template when it is missing or carries no such view.
    virtual IRewardedVideoView* CreateRewardedVideoView() = 0;
    virtual ICrossPromotionVideoOverlayView* CreateRewardedVideoOverlayView() = 0;
    // "Please wait"; none when there is no view to show.
    virtual ::OmbrelUI::IUIView* ShowSpinnerView() = 0;
    // Closes with 0; a spinner already gone is ignored.
    virtual void CloseSpinnerView(::OmbrelUI::IUIView* spinner) = 0;
    // "Video aborted" with "Ok" (result 0) and "Watch again" (result 1); none when there is no view.
    virtual ::OmbrelUI::IUIView* ShowVideoAbortedDialogView() = 0;
    // Ends once the dialog closes, its result stored; a dialog that is gone stores nothing.
    [[nodiscard]] virtual Fibers::Coroutine WaitForDialogResult(::OmbrelUI::IUIView* dialog, Fibers::EnumeratorResult<std::any> result) = 0;
};

class RewardedVideoViewFactory final : public IRewardedVideoViewFactory {
public:
    static constexpr std::string_view kVideoViewTemplate = "CrossPromotion/CrossPromotionVideoView";
    static constexpr std::string_view kOverlayViewTemplate = "CrossPromotion/CrossPromotionVideoOverlayView";
    static constexpr const char* PLEASE_WAIT = "Please wait";
    static constexpr const char* ABORTED_HEADER = "Video aborted";
    static constexpr const char* ABORTED_MESSAGE = "The video was aborted, no reward will be given";
    static constexpr const char* ABORTED_OK = "Ok";
    static constexpr const char* ABORTED_WATCH_AGAIN = "Watch again";

    // Throws std::invalid_argument for a missing service.
    RewardedVideoViewFactory(std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController,
                             std::shared_ptr<OmbrelUi::SharedViewControllers::IBasicDialogViewController> basicDialogViewController);
    IRewardedVideoView* CreateRewardedVideoView() override;
    ICrossPromotionVideoOverlayView* CreateRewardedVideoOverlayView() override;
    ::OmbrelUI::IUIView* ShowSpinnerView() override;
    void CloseSpinnerView(::OmbrelUI::IUIView* spinner) override;
    ::OmbrelUI::IUIView* ShowVideoAbortedDialogView() override;
    Fibers::Coroutine WaitForDialogResult(::OmbrelUI::IUIView* dialog, Fibers::EnumeratorResult<std::any> result) override;

private:
    std::shared_ptr<OmbrelUi::SharedViewControllers::ISpinnerViewController> spinnerViewController;
    std::shared_ptr<OmbrelUi::SharedViewControllers::IBasicDialogViewController> basicDialogViewController;
    // The spinners shown, watched by their objects: one closed and gone by other means is skipped.
    std::vector<std::pair<::OmbrelUI::IUIView*, engine::Ref<engine::GameObject>>> spinners;
};

class IAdClickedHandler {
public:
    virtual ~IAdClickedHandler() = default;
    virtual void AdClicked() = 0;
};

// Reports the click and sends the player to the promoted game or its store page behind a spinner.
class AdClickedHandler final : public IAdClickedHandler {
public:
    AdClickedHandler(AdGroupContext adGroupContext, std::shared_ptr<ICrossPromotionAd> crossPromotionAd,
                     std::shared_ptr<IRewardedVideoViewFactory> viewFactory);
    void AdClicked() override;

private:
    AdGroupContext adGroupContext;
    std::shared_ptr<ICrossPromotionAd> crossPromotionAd;
    std::shared_ptr<IRewardedVideoViewFactory> viewFactory;
};

class IRewardedVideoViewController {
public:
    virtual ~IRewardedVideoViewController() = default;
    virtual bool IsViewOpen() = 0;
    virtual void ShowView() = 0;
    virtual void CloseView() = 0;
    virtual engine::VideoPlayer* AddAndGetVideoPlayer() = 0;
    virtual void RemoveVideoPlayer() = 0;
    virtual void SetVideoPlaying() = 0;
    virtual void SetVideoEnded() = 0;
    virtual void SetTimeRemaining(float secondsRemaining) = 0;
};

// One per show.
class RewardedVideoViewController final : public IRewardedVideoViewController,
                                          public std::enable_shared_from_this<RewardedVideoViewController> {
public:
    RewardedVideoViewController(std::shared_ptr<engine::Texture2D> endCardTexture, std::shared_ptr<IRewardedVideoViewFactory> viewFactory,
                                std::shared_ptr<::OmbrelUI::IViewPresenter> viewPresenter, std::shared_ptr<IAdClickedHandler> adClickedHandler);
    ~RewardedVideoViewController() override;
    // Both views are there (not destroyed by other means) and the show is on.
    bool IsViewOpen() override;
    void ShowView() override;
    void CloseView() override;
    engine::VideoPlayer* AddAndGetVideoPlayer() override;
    void RemoveVideoPlayer() override;
    void SetVideoPlaying() override;
    void SetVideoEnded() override;
    void SetTimeRemaining(float secondsRemaining) override;

    IRewardedVideoView* VideoView() const { return videoViewObject ? videoView : nullptr; }
    ICrossPromotionVideoOverlayView* OverlayView() const { return overlayViewObject ? overlayView : nullptr; }

private:
    std::shared_ptr<engine::Texture2D> endCardTexture;
    std::shared_ptr<IRewardedVideoViewFactory> viewFactory;
    std::shared_ptr<::OmbrelUI::IViewPresenter> viewPresenter;
    std::shared_ptr<IAdClickedHandler> adClickedHandler;
    bool isShowing = false;
    IRewardedVideoView* videoView = nullptr;
    ICrossPromotionVideoOverlayView* overlayView = nullptr;
    engine::Ref<engine::GameObject> videoViewObject;
    engine::Ref<engine::GameObject> overlayViewObject;
    engine::Ref<engine::Behaviour> overlaySizeModifier;
    engine::Ref<engine::Behaviour> overlayElementFollower;
    engine::Subscription closeClicked;
    engine::Subscription clickedAd;
};

class IRewardedVideoControllerFactory {
public:
    virtual ~IRewardedVideoControllerFactory() = default;
    virtual std::shared_ptr<IRewardedVideoViewController> CreateViewController(const AdGroupContext& adGroupContext,
                                                                               std::shared_ptr<ICrossPromotionAd> crossPromotionAd) = 0;
};

class RewardedVideoControllerFactory final : public IRewardedVideoControllerFactory {
public:
    // Throws std::invalid_argument for a missing service.
    RewardedVideoControllerFactory(std::shared_ptr<IRewardedVideoViewFactory> rewardedViewFactory,
                                   std::shared_ptr<::OmbrelUI::IViewPresenter> viewPresenter);
    std::shared_ptr<IRewardedVideoViewController> CreateViewController(const AdGroupContext& adGroupContext,
                                                                       std::shared_ptr<ICrossPromotionAd> crossPromotionAd) override;

private:
    std::shared_ptr<IRewardedVideoViewFactory> rewardedViewFactory;
    std::shared_ptr<::OmbrelUI::IViewPresenter> viewPresenter;
};

}  // namespace VantrelModules::CrossPromotion::RewardedVideos
