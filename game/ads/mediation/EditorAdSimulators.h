// Simulated providers for builds where the mediation SDK does not run: a placeholder interstitial
// that stays until its exit button, and a placeholder video with a five-second countdown that
// completes only when the countdown ran out before it was closed.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "engine/scene/Object.h"
#include "runtime/util/time/DateTime.h"
#include "services/ads/InterstitialPresenter.h"
#include "services/ads/RewardedVideoPresenter.h"
#include "services/ads/mediation/IronsourceRewardedVideoProvider.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
class ComponentRegistry;
}
namespace OmbrelUI {
class UILabel;
}
namespace VantrelModules::RuntimeTools {
class IVantrelDateTime;
}
namespace VantrelModules::ViewFramework {
class IViewPresentation;
class IView;
}  // namespace VantrelModules::ViewFramework

namespace Fablewick::IronsourceMediation {

using VantrelModules::IronsourceMediation::ShowRewardedVideoResult;

// What the interstitial controller needs from a view, kept apart from the concrete UIView class;
// EditorInterstitialView implements both.
class IInterstitialView {
public:
    virtual ~IInterstitialView() = default;
    virtual engine::EventView<> ExitButtonClicked() = 0;
    // Gives the same object as the view framework's type, so that code holding just this interface
    // can pass it to framework calls.
    virtual VantrelModules::ViewFramework::IView& View() = 0;
};

// The interstitial contract plus a timer setter, so a countdown can drive the label without
// knowing the label or the concrete view class.
class IRewardedVideoView {
public:
    virtual ~IRewardedVideoView() = default;
    virtual engine::EventView<> ExitButtonClicked() = 0;
    // Takes fractional seconds; the implementing view decides how they are shown and when the
    // label is hidden.
    virtual void SetTimerInSeconds(float remainingSeconds) = 0;
    virtual VantrelModules::ViewFramework::IView& View() = 0;
};

// Source of the placeholder views. The controllers hold it through this interface, so the way a
// view is made can change without touching them. Both methods return raw pointers, so the return
// type passes no ownership to the caller.
class IAssetModel {
public:
    virtual ~IAssetModel() = default;
    // Throw std::runtime_error when the template has no such view.
    virtual IInterstitialView* CreateEditorInterstitialView() = 0;
    virtual IRewardedVideoView* CreateEditorRewardedVideoView() = 0;
};

// One interstitial from show to close, as the provider sees it. WaitForClose is a coroutine, so a
// caller on a fiber can wait for the player without blocking the frame.
class IInterstitialViewController {
public:
    virtual ~IInterstitialViewController() = default;
    virtual void ShowView() = 0;
    // Ends once the view has closed; the controller outlives it (the provider holds it).
    [[nodiscard]] virtual Fibers::Coroutine WaitForClose() = 0;
};

// One simulated video as the provider sees it. There is no wait method here, unlike the
// interstitial contract: the state is read through IsVideoPlaying and the outcome through
// GetRewardedVideoResult.
class IRewardedVideoViewController {
public:
    virtual ~IRewardedVideoViewController() = default;
    virtual bool IsVideoPlaying() const = 0;
    virtual void ShowView() = 0;
    virtual ShowRewardedVideoResult GetRewardedVideoResult() const = 0;
};

// Makes the controller for one ad. The providers depend on this interface alone and so never
// handle the view presentation, the asset model or the clock.
class IViewControllerFactory {
public:
    virtual ~IViewControllerFactory() = default;
    virtual std::shared_ptr<IRewardedVideoViewController> CreateRewardedVideoViewController() = 0;
    virtual std::shared_ptr<IInterstitialViewController> CreateInterstitialViewController() = 0;
};

// The views, from the templates "Ads/EditorInterstitialView" and "Ads/EditorRewardedVideoView".
class AssetModel final : public IAssetModel {
public:
    // Template paths, held as constants beside the methods that create the views. The template
    // behind each path has to carry the matching view component, or creation throws.
    static constexpr const char* kInterstitialTemplate = "Ads/EditorInterstitialView";
    static constexpr const char* kRewardedVideoTemplate = "Ads/EditorRewardedVideoView";
    IInterstitialView* CreateEditorInterstitialView() override;
    IRewardedVideoView* CreateEditorRewardedVideoView() override;
};

// The countdown of one simulated video.
class EditorRewardedVideoPlayer {
public:
    // Length of the simulated video in seconds; it is also the upper bound of what TrackTime
    // returns.
    static constexpr float defaultAdDuration = 5.0f;
    // The clock is passed in rather than read from a global, so the countdown follows whatever
    // time the given IVantrelDateTime reports.
    explicit EditorRewardedVideoPlayer(std::shared_ptr<VantrelModules::RuntimeTools::IVantrelDateTime> dateTime);
    // Hands out a view of the event while the Event object itself stays private to the player. A
    // handler has to tolerate repeated calls, because TrackTime raises the event again on each
    // call after the end.
    engine::EventView<> VideoEnded() { return videoEnded; }
    // The seconds left, 0 to 5; once the end has passed every call raises VideoEnded.
    float TrackTime();

private:
    std::shared_ptr<VantrelModules::RuntimeTools::IVantrelDateTime> dateTime;
    // Reference point of the countdown. With a duration of 5, a clock 2 seconds past this point
    // leaves 3 seconds, and one 7 seconds past it leaves 0 rather than -2.
    runtime::util::DateTime videoStartTime;
    engine::Event<> videoEnded;
};

// Runs one placeholder interstitial: it takes the view from the asset model, shows it through the
// view presentation and listens for the exit button. The view pointer, the subscription and the
// showing flag together describe a single show, which is why the factory makes a new controller
// for each request.
class EditorInterstitialViewController final : public IInterstitialViewController {
public:
    EditorInterstitialViewController(std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation,
                                     std::shared_ptr<IAssetModel> assetModel)
        : viewPresentation(std::move(viewPresentation)), assetModel(std::move(assetModel)) {}
    void ShowView() override;
    Fibers::Coroutine WaitForClose() override;

private:
    void Close();

    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation;
    std::shared_ptr<IAssetModel> assetModel;
    // Raw pointer without ownership, null until a view has been created.
    IInterstitialView* interstitialView = nullptr;
    // Held as a member so that the subscription to the exit event can last beyond the call that
    // made it.
    engine::Subscription exitClicked;
    bool isShowing = false;
};

// Runs one placeholder video: a view with a timer, a player that measures the time left, and a
// fiber for the countdown. The result and the playing flag are plain fields that the provider
// reads through the getters.
class EditorRewardedVideoViewController final : public IRewardedVideoViewController {
public:
    EditorRewardedVideoViewController(std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation,
                                      std::shared_ptr<IAssetModel> assetModel,
                                      std::shared_ptr<VantrelModules::RuntimeTools::IVantrelDateTime> vantrelDateTime)
        : viewPresentation(std::move(viewPresentation)), assetModel(std::move(assetModel)), vantrelDateTime(std::move(vantrelDateTime)) {}
    // Countdown is a member coroutine and works on this object, so its fiber is ended before any
    // field is destroyed. Without that, a later resume could touch a controller that is gone.
    ~EditorRewardedVideoViewController() override { countdownFiber.Terminate(); }
    bool IsVideoPlaying() const override { return isVideoPlaying; }
    void ShowView() override;
    ShowRewardedVideoResult GetRewardedVideoResult() const override { return rewardedVideoResult; }

private:
    void Close();
    Fibers::Coroutine Countdown();

    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation;
    std::shared_ptr<IAssetModel> assetModel;
    std::shared_ptr<VantrelModules::RuntimeTools::IVantrelDateTime> vantrelDateTime;
    IRewardedVideoView* rewardedVideoView = nullptr;
    // Owned by this controller alone. The player's event is a member of the player, so replacing
    // or resetting this pointer destroys the event as well.
    std::unique_ptr<EditorRewardedVideoPlayer> editorRewardedVideoPlayer;
    // Plural form, as the controller has more than one event source to listen to: the view's exit
    // button and the player's end.
    engine::Subscriptions subscriptions;
    ShowRewardedVideoResult rewardedVideoResult;
    bool isVideoPlaying = false;
    // Ticks in the Update bucket. It is declared last and therefore destroyed first, ahead of the
    // view pointer, player and subscriptions that the countdown can use.
    Fibers::Fiber countdownFiber{Fibers::FiberBucket::Update};
};

// Holds the shared services once and copies the pointers into each controller it makes, so a
// controller stays usable even if the factory is released first.
class EditorViewControllerFactory final : public IViewControllerFactory {
public:
    EditorViewControllerFactory(std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation,
                                std::shared_ptr<IAssetModel> assetModel,
                                std::shared_ptr<VantrelModules::RuntimeTools::IVantrelDateTime> vantrelDateTime)
        : viewPresentation(std::move(viewPresentation)), assetModel(std::move(assetModel)), vantrelDateTime(std::move(vantrelDateTime)) {}
    // A new controller per call, so the result and the playing flag of an earlier video cannot
    // leak into the next one.
    std::shared_ptr<IRewardedVideoViewController> CreateRewardedVideoViewController() override {
        return std::make_shared<EditorRewardedVideoViewController>(viewPresentation, assetModel, vantrelDateTime);
    }
    // The clock is not passed on, since an interstitial has no countdown and stays until its exit
    // button is pressed.
    std::shared_ptr<IInterstitialViewController> CreateInterstitialViewController() override {
        return std::make_shared<EditorInterstitialViewController>(viewPresentation, assetModel);
    }

private:
    std::shared_ptr<VantrelModules::ViewFramework::IViewPresentation> viewPresentation;
    std::shared_ptr<IAssetModel> assetModel;
    std::shared_ptr<VantrelModules::RuntimeTools::IVantrelDateTime> vantrelDateTime;
};

// Offers the placeholder interstitial through the same provider interface as a real ad source, so
// the code that presents ads needs no special case for it.
class EditorInterstitialProvider final : public VantrelModules::Ads::IInterstitialProvider {
public:
    explicit EditorInterstitialProvider(std::shared_ptr<IViewControllerFactory> viewControllerFactory)
        : viewControllerFactory(std::move(viewControllerFactory)) {}
    // Reads a flag that starts as true and changes through SetInterstitialAvailable, which lets a
    // caller simulate having no ad.
    bool IsInterstitialAvailable() override { return isInterstitialAvailable; }
    void SetInterstitialAvailable(bool value) { isInterstitialAvailable = value; }
    // A constant answer, independent of whether RequestInterstitial has been called.
    bool IsRequestingInterstitial() override { return true; }
    void RequestInterstitial() override;
    int Priority() const override { return 2; }
    std::string AdProviderDisplayName() const override { return "EditorInterstitial"; }
    std::string ToString() const override { return "EditorInterstitialProvider"; }
    VantrelModules::Ads::InterstitialCompletedParameters GetInterstitialParameters() const { return {false}; }
    Fibers::Coroutine ShowInterstitial(std::function<void()> interstitialStarted,
                                       std::function<void(VantrelModules::Ads::InterstitialCompletedParameters)> interstitialCompleted) override;

private:
    std::shared_ptr<IViewControllerFactory> viewControllerFactory;
    bool isInterstitialAvailable = true;
};

// Offers the placeholder video through the rewarded provider interface. Both availability queries
// ignore the ad group context, so each placement gets the same answer.
class EditorRewardedVideoProvider final : public VantrelModules::Ads::IRewardedVideoProvider {
public:
    static constexpr const char* FORCE_CLOSE_REASON = "xpromo-auto";
    explicit EditorRewardedVideoProvider(std::shared_ptr<IViewControllerFactory> viewControllerFactory)
        : viewControllerFactory(std::move(viewControllerFactory)) {}
    bool IsVideoAvailableForContext(const VantrelModules::Ads::Analytics::AdGroupContext&) override { return true; }
    bool IsPreparingVideoForContext(const VantrelModules::Ads::Analytics::AdGroupContext&) override { return IsPreparingVideo; }
    void RequestVideo() override;
    int Priority() const override { return 2; }
    std::string AdProviderDisplayName() const override { return "EditorRewardedVideo"; }
    // Separate from availability: with the flag off this returns false, while
    // IsVideoAvailableForContext still returns true. A caller that wants to respect the switch has
    // to ask both.
    bool AreVideosEnabled() const override { return areVideosEnabled; }
    void SetVideosEnabled(bool value) { areVideosEnabled = value; }
    std::string ToString() const override { return "EditorRewardedVideoProvider"; }
    Fibers::Coroutine ShowVideo(VantrelModules::Ads::Analytics::AdGroupContext context, std::function<void()> videoStarted,
                                std::function<void(VantrelModules::Ads::VideoCompletedParameters)> videoCompleted) override;

    // Being a const data member, it is fixed for the life of the object and also rules out
    // assigning one provider to another.
    const bool IsPreparingVideo = true;

private:
    std::shared_ptr<IViewControllerFactory> viewControllerFactory;
    // Kept as a field so that the controller can outlive the call that created it. Its destructor
    // ends the countdown, so dropping the last reference stops a running video.
    std::shared_ptr<IRewardedVideoViewController> rewardedVideoViewController;
    bool areVideosEnabled = true;
};

// The placeholder views. Their "ExitButton" child sends "OnExit".
class EditorInterstitialView final : public OmbrelUI::UIView, public IInterstitialView {
public:
    // Name of the component type, which has to stay in step with the name the template uses for
    // it.
    static constexpr std::string_view ClassName = "EditorInterstitialView";
    EditorInterstitialView();
    engine::EventView<> ExitButtonClicked() override { return exitButtonClicked; }
    // The object is itself the framework view, so this is a plain upcast and the reference is
    // valid as long as the component is.
    VantrelModules::ViewFramework::IView& View() override { return *this; }
    // Target of the button's message. It passes the press on as an event, so the view needs no
    // knowledge of the controller that closes it.
    void OnExit() { exitButtonClicked.Invoke(); }

protected:
    void Awake() override;

private:
    engine::Event<> exitButtonClicked;
};

// Its "TimeLabel" child shows the whole seconds left.
class EditorRewardedVideoView final : public OmbrelUI::UIView, public IRewardedVideoView {
public:
    static constexpr std::string_view ClassName = "EditorRewardedVideoView";
    EditorRewardedVideoView();
    engine::EventView<> ExitButtonClicked() override { return exitButtonClicked; }
    VantrelModules::ViewFramework::IView& View() override { return *this; }
    // Hides the label at 0 or less.
    void SetTimerInSeconds(float remainingSeconds) override;
    // Raised at any point of the countdown. The view does not judge whether the video was
    // finished; that is left to the listener.
    void OnExit() { exitButtonClicked.Invoke(); }

    // Public reference to the label, which SetTimerInSeconds writes to and hides.
    engine::Ref<OmbrelUI::UILabel> timeLabel;

protected:
    void Awake() override;
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

private:
    engine::Event<> exitButtonClicked;
};

// Makes both placeholder view classes known to the component registry.
// RegisterAdsMediationComponents calls it together with the settings component.
void RegisterEditorAdViews(engine::ComponentRegistry& registry);

}  // namespace Fablewick::IronsourceMediation
