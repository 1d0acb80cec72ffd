// The season's eight screens besides the main view, the extra-stages purchase button they share,
// and the flow that follows a pass purchase with the purchase reward and the main view. The views
// are passive: a controller fills them and listens to their events. Each closes with the integer 0.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "game/screens/widgets/views/ExtensibleView.h"
#include "game/seasonpass/model/SeasonPassActivation.h"
#include "game/seasonpass/model/SeasonPassProgression.h"
#include "game/seasonpass/views/mainview/SeasonPassTemplateParts.h"
#include "game/seasonpass/views/assets/SeasonPassViewContracts.h"
#include "game/seasonpass/views/controllers/SeasonPassViewControllers.h"
#include "runtime/util/time/DateTime.h"
#include "ui/toolkit/views/UIView.h"

namespace engine {
// Passed only by reference below, so a declaration is enough here.
class ComponentRegistry;
}
namespace OmbrelUI {
// Both are named below only as targets of engine::Ref, so code that calls into them needs their
// own headers.
class UIElement;
class UILabel;
}  // namespace OmbrelUI

namespace VantrelModules::SeasonPass {

// Views close with this result.
inline constexpr int kSeasonPassViewResult = 0;

// Base of the five screens that take no extension: buy pass, reminder, intro, ended and update to
// play. Interface is the side a controller sees and UIView the side the toolkit loads and closes,
// so one object serves both. A new screen passes its interface as the argument and supplies
// ViewName.
template <class Interface>
class SeasonPassScreen : public OmbrelUI::UIView, public Interface {
public:
    // A controller may hold nothing but the interface, so this is its way to the toolkit's
    // pointer. It points at the same object and passes no ownership.
    OmbrelUI::UIView* AsUIView() override { return this; }
    // A member of a template, so its definition has to be visible or explicitly instantiated for
    // each Interface in use; otherwise the screen does not link.
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

protected:
    // The base cannot name the ClassName of a class derived from it, so each screen hands its own
    // up through this call.
    virtual std::string_view ViewName() const = 0;
    // std::any stores the constant as a plain int, without the const. A reader has to cast to
    // exactly int: a cast to bool or long fails even though the value is 0.
    void CloseWithResult() { Close(std::any(kSeasonPassViewResult)); }
    SeasonPassTemplateParts parts;
};

// Counterpart of SeasonPassScreen for the three screens that accept an Extension: info, points
// info and purchase reward. Their UIView side comes through ExtensibleView, so the two templates
// share no code, and a change to the common members has to be made in both.
template <class Interface, class Extension>
class SeasonPassExtensibleScreen : public widgets::ExtensibleView<Extension>, public Interface {
public:
    OmbrelUI::UIView* AsUIView() override { return this; }
    void ViewLoad(const OmbrelUI::ViewParameters& parameters) override;

protected:
    virtual std::string_view ViewName() const = 0;
    // The base class depends on a template parameter, so a bare Close would not be looked up in
    // it. Writing this-> puts the lookup off until Extension is known.
    void CloseWithResult() { this->Close(std::any(kSeasonPassViewResult)); }
    SeasonPassTemplateParts parts;
};

// What an extension of the purchase button has to implement. The calls take the same arguments as
// the button's SetTooltipActive and UpdateButtonInfo, but the button does not derive from this
// class, and SetToolTipActive is spelled with a capital T, so a mix-up of the two names does not
// compile.
class ISeasonPassExtraStagesPurchaseButtonExtension {
public:
    virtual ~ISeasonPassExtraStagesPurchaseButtonExtension() = default;
    virtual void SetToolTipActive(bool tooltipActive) = 0;
    virtual void UpdateButtonInfo(int extraStages, int expirationStage) = 0;
};

// Parts: "ExtraStagesLabel", "PriceLabel"; buttons "Button" (ButtonPressed) and "InfoButton" (InfoButtonPressed).
class SeasonPassExtraStagesPurchaseButton final : public widgets::ExtensibleVisual<ISeasonPassExtraStagesPurchaseButtonExtension>,
                                                  public engine::MessageReceiver,
                                                  public ISeasonPassExtraStagesPurchaseButton {
public:
    using IExtension = ISeasonPassExtraStagesPurchaseButtonExtension;
    static constexpr std::string_view ClassName = "SeasonPassExtraStagesPurchaseButton";
    SeasonPassExtraStagesPurchaseButton();
    engine::EventView<> OnButtonPressed() override { return onButtonPressed; }
    engine::EventView<> OnInfoButtonPressed() override { return onInfoButtonPressed; }
    void SetActive(bool active) override;
    void SetTooltipActive(bool tooltipActive) override;
    // The translated label text of the template, formatted with the extra stages as {0}.
    void UpdateButtonInfo(int extraStages, int expirationStage) override;
    void SetPriceText(const std::string& priceText) override;
    void ButtonPressed();
    void InfoButtonPressed();

    // The text this label holds when the source is taken becomes the format of later updates, so
    // nothing should write to it before that.
    engine::Ref<OmbrelUI::UILabel> extraStagesLabel;
    engine::Ref<OmbrelUI::UILabel> priceLabel;

protected:
    void Awake() override;

private:
    // The template's label text, kept so that every update formats the source and not the last result.
    std::string extraStagesSource;
    // Tells a source that has not been read yet from one that is empty, which the string alone
    // cannot. Reading the label twice would lose the placeholder: a source of "+{0}" with 5 stages
    // shows "+5", and formatting "+5" with 10 would still give "+5".
    bool sourceTaken = false;
    // These two start without a handler, unlike the screens' events.
    engine::Event<> onButtonPressed;
    engine::Event<> onInfoButtonPressed;
};

// Parts: "SpecialRewardContainer", "BuyButton" (its UI element; BuyClicked), "ExtraStagesButton",
// "PriceText", "SeasonName", "PreviewRewards"; buttons "InfoButton" (InfoClicked) and "ContinueButton" (ContinueClicked).
class SeasonPassBuyPassView final : public SeasonPassScreen<ISeasonPassBuyPassView> {
public:
    static constexpr std::string_view ClassName = "SeasonPassBuyPassView";
    SeasonPassBuyPassView();
    engine::GameObject* SpecialRewardPivot() override { return specialRewardContainer.Get(); }
    ISeasonPassRewardsWidget* SeasonPassPreviewRewardsWidget() override { return previewRewardsWidget; }
    ISeasonPassExtraStagesPurchaseButton* SeasonPassExtraStagesPurchaseButton() override { return extraStagesPurchaseButton.Get(); }
    void SetPriceText(const std::string& priceText) override;
    void SetSeasonName(const std::string& seasonName) override;
    // Without extra stages the buy button moves to x 0 and the extra-stages button hides.
    void SetExtraStagesPurchaseAvailable(bool available) override;
    engine::EventView<> OnBuyButtonPressed() override { return onBuyButtonPressed; }
    engine::EventView<> OnInfoButtonPressed() override { return onInfoButtonPressed; }
    engine::EventView<> OnCloseClicked() override { return onCloseClicked; }
    void BuyClicked();
    void InfoClicked();
    void ContinueClicked();

    engine::Ref<engine::GameObject> specialRewardContainer;
    // Kept as an element besides its click handler because the button's position changes with the
    // availability of extra stages.
    engine::Ref<OmbrelUI::UIElement> purchaseButtonUIElement;
    // The accessor above has the same name as the button's class and hides it inside this screen,
    // so the type has to be qualified with its namespace. Without SeasonPass:: the name would mean
    // the method and the line would not compile.
    engine::Ref<SeasonPass::SeasonPassExtraStagesPurchaseButton> extraStagesPurchaseButton;
    engine::Ref<OmbrelUI::UILabel> priceText;
    engine::Ref<OmbrelUI::UILabel> seasonName;
    // A plain interface pointer, unlike the Refs beside it. It is null until assigned and owns
    // nothing, so it must not be used after the widget is gone.
    ISeasonPassRewardsWidget* previewRewardsWidget = nullptr;

protected:
    void Awake() override;
    std::string_view ViewName() const override { return ClassName; }

private:
    engine::Event<> onBuyButtonPressed;
    engine::Event<> onInfoButtonPressed;
    engine::Event<> onCloseClicked;
    // Keeps the handlers that the screen's events start with. Members are destroyed in reverse
    // order, so its place below the events means these subscriptions go first, while the events
    // still exist.
    engine::Subscriptions placeholders;
};

// Parts: "BuyButton" (its UI element; BuyPassClicked), "PriceText", "SeasonName", "TimerText",
// "ExtraStagesButton", "Rewards"; buttons "InfoButton" (InfoClicked) and "CloseButton" (CloseClicked).
class SeasonPassReminderView final : public SeasonPassScreen<ISeasonPassReminderView> {
public:
    static constexpr std::string_view ClassName = "SeasonPassReminderView";
    static constexpr const char* kEnded = "Ended";
    SeasonPassReminderView();
    engine::EventView<> OnBuyPassClicked() override { return onBuyPassClicked; }
    engine::EventView<> OnInfoClicked() override { return onInfoClicked; }
    engine::EventView<> OnViewClosed() override { return onViewClosed; }
    ISeasonPassRewardsWidget* SeasonPassRewardsWidget() override { return rewardsWidget; }
    ISeasonPassExtraStagesPurchaseButton* SeasonPassExtraStagesPurchaseButton() override { return extraStagesPurchaseButton.Get(); }
    void SetPurchaseWithExtraStagesAvailable(bool available) override;
    void UpdatePriceText(const std::string& priceText) override;
    void UpdateSeasonName(const std::string& seasonName) override;
    // Writes the label now and then once a second while the view exists.
    void UpdateTimer(runtime::util::DateTime endsAtTime) override;
    void BuyPassClicked();
    void InfoClicked();
    void CloseClicked();

    engine::Ref<OmbrelUI::UIElement> purchaseButtonUIElement;
    engine::Ref<OmbrelUI::UILabel> priceText;
    engine::Ref<OmbrelUI::UILabel> seasonName;
    engine::Ref<OmbrelUI::UILabel> timerText;
    // Qualified for the same reason as on the buy-pass screen: the accessor's name hides the
    // class.
    engine::Ref<SeasonPass::SeasonPassExtraStagesPurchaseButton> extraStagesPurchaseButton;
    ISeasonPassRewardsWidget* rewardsWidget = nullptr;

protected:
    void Awake() override;
    // Ends the loop together with the view, so that it does not wake a second later and write to
    // the label of a destroyed screen.
    void OnDestroy() override { timer.Terminate(); }
    std::string_view ViewName() const override { return ClassName; }

private:
    // Takes no argument: the end time reaches it through endsAtTime, which therefore has to be set
    // before the first call.
    void UpdateTimerLabel();
    // Static, with the view passed by value, because a coroutine copies its parameters into its
    // frame but would hold only a bare this pointer as a member function. The Ref stays valid as
    // an object across each wait.
    static Fibers::Coroutine TimerLoop(engine::Ref<SeasonPassReminderView> self);
    engine::Event<> onBuyPassClicked;
    engine::Event<> onInfoClicked;
    engine::Event<> onViewClosed;
    engine::Subscriptions placeholders;
    // Built with a bucket but no coroutine, so there is nothing to run until UpdateTimer supplies
    // the loop.
    Fibers::Fiber timer{Fibers::FiberBucket::Update};
    runtime::util::DateTime endsAtTime;
};

// Parts: "TimeLeftLabel"; buttons "CloseButton" (CloseClicked) and "ContinueButton" (ContinueClicked).
class SeasonPassIntroView final : public SeasonPassScreen<ISeasonPassIntroView> {
public:
    static constexpr std::string_view ClassName = "SeasonPassIntroView";
    SeasonPassIntroView();
    engine::EventView<> OnCloseClicked() override { return onCloseClicked; }
    engine::EventView<> OnContinueClicked() override { return onContinueClicked; }
    // Has to come before the countdown is shown, since the activation is null until then.
    void Initialize(std::shared_ptr<ISeasonPassActivation> activation) override;
    void CloseClicked();
    void ContinueClicked();

    engine::Ref<OmbrelUI::UILabel> timeLeftLabel;

protected:
    void Awake() override;
    // The same rule as on the reminder screen: the countdown must not outlive the label it writes.
    void OnDestroy() override { timer.Terminate(); }
    std::string_view ViewName() const override { return ClassName; }

private:
    void UpdateTimerLabel();
    static Fibers::Coroutine TimerLoop(engine::Ref<SeasonPassIntroView> self);
    engine::Event<> onCloseClicked;
    engine::Event<> onContinueClicked;
    engine::Subscriptions placeholders;
    // The reminder screen is given a fixed end time, while this one keeps the activation itself.
    // Sharing ownership keeps it alive for as long as the countdown may ask it for the time.
    std::shared_ptr<ISeasonPassActivation> activation;
    Fibers::Fiber timer{Fibers::FiberBucket::Update};
};

// An extension of the info screen has to implement both calls. Close takes no argument here and is
// unrelated to the view's Close, which carries the std::any result.
class SeasonPassInfoViewExtensionBase {
public:
    virtual ~SeasonPassInfoViewExtensionBase() = default;
    virtual void Show() = 0;
    virtual void Close() = 0;
};

// Parts: "SpecialRewardContainer"; button "ContinueButton" (ContinueClicked).
class SeasonPassInfoView final : public SeasonPassExtensibleScreen<ISeasonPassInfoView, SeasonPassInfoViewExtensionBase> {
public:
    using IExtension = SeasonPassInfoViewExtensionBase;
    static constexpr std::string_view ClassName = "SeasonPassInfoView";
    SeasonPassInfoView();
    engine::GameObject* SpecialRewardPivot() override { return specialRewardContainer.Get(); }
    void Show() override;
    // The class declares no event of its own, unlike the other two extensible screens, so there is
    // no OnContinue for a controller to listen to here.
    void ContinueClicked();

    engine::Ref<engine::GameObject> specialRewardContainer;

protected:
    void Awake() override;
    std::string_view ViewName() const override { return ClassName; }
};

// The same two calls as the info screen's extension, yet a separate type, so an extension written
// for one screen is not accepted by the other.
class SeasonPassPointsInfoViewExtensionBase {
public:
    virtual ~SeasonPassPointsInfoViewExtensionBase() = default;
    virtual void Show() = 0;
    virtual void Close() = 0;
};

// Parts: "SeasonName"; button "ContinueButton" (ContinueClicked).
class SeasonPassPointsInfoView final : public SeasonPassExtensibleScreen<ISeasonPassPointsInfoView, SeasonPassPointsInfoViewExtensionBase> {
public:
    using IExtension = SeasonPassPointsInfoViewExtensionBase;
    static constexpr std::string_view ClassName = "SeasonPassPointsInfoView";
    SeasonPassPointsInfoView();
    void Initialize(const std::string& seasonName) override;
    engine::EventView<> OnContinue() override { return onContinue; }
    void Show() override;
    void ContinueClicked();

    engine::Ref<OmbrelUI::UILabel> seasonName;

protected:
    void Awake() override;
    std::string_view ViewName() const override { return ClassName; }

private:
    engine::Event<> onContinue;
    engine::Subscriptions placeholders;
};

// The view declares no label of its own and its Initialize takes the same five values, so showing
// them is left to the extension. A parameter added to one signature has to be added to the other.
class SeasonPassPurchaseRewardViewExtensionBase {
public:
    virtual ~SeasonPassPurchaseRewardViewExtensionBase() = default;
    virtual void Initialize(const std::string& seasonName, const std::string& playerName, int currentNumberOfLives, int newNumberOfLives,
                            bool activateEffects) = 0;
};

// Button "ContinueButton" (ContinueClicked).
class SeasonPassPurchaseRewardView final
    : public SeasonPassExtensibleScreen<ISeasonPassPurchaseRewardView, SeasonPassPurchaseRewardViewExtensionBase> {
public:
    using IExtension = SeasonPassPurchaseRewardViewExtensionBase;
    static constexpr std::string_view ClassName = "SeasonPassPurchaseRewardView";
    SeasonPassPurchaseRewardView();
    engine::EventView<> OnContinue() override { return onContinue; }
    // The two life counts are both int and sit side by side: the current number goes first, the
    // new one second. Swapped arguments would compile without a warning.
    void Initialize(const std::string& seasonName, const std::string& playerName, int currentNumberOfLives, int newNumberOfLives,
                    bool activateEffects) override;
    void ContinueClicked();

protected:
    void Awake() override;
    std::string_view ViewName() const override { return ClassName; }

private:
    engine::Event<> onContinue;
    engine::Subscriptions placeholders;
};

// Parts: "PassText", "SeasonName", "Rewards"; buttons "ClaimButton" (OnClaimClicked) and "InfoButton" (InfoClicked).
// No close button: the controller waits for ClaimPressed.
class SeasonPassEndedView final : public SeasonPassScreen<ISeasonPassEndedView> {
public:
    static constexpr std::string_view ClassName = "SeasonPassEndedView";
    static constexpr const char* kGoldenPassText = "Here you can claim all the rewards you have earned and not claimed during the Golden Pass!";
    static constexpr const char* kFreePassText = "Here you can claim all the rewards you have earned and not claimed during the Free Pass!";
    SeasonPassEndedView();
    // A state to be polled and not an event, so a press that comes before the controller starts to
    // wait is still seen.
    bool ClaimPressed() const override { return claimPressed; }
    ISeasonPassRewardsWidget* SeasonPassRewardsWidget() override { return rewardsWidget; }
    void UpdateSeasonName(const std::string& seasonName) override;
    // Takes the fact and not a text: kGoldenPassText and kFreePassText are the wordings for true
    // and false.
    void UpdateGoldenPass(bool boughtSeasonPass) override;
    engine::EventView<> OnInfoButtonPressed() override { return onInfoButtonPressed; }
    void OnClaimClicked();
    void InfoClicked();

    engine::Ref<OmbrelUI::UILabel> passText;
    engine::Ref<OmbrelUI::UILabel> seasonName;
    ISeasonPassRewardsWidget* rewardsWidget = nullptr;

protected:
    void Awake() override;
    std::string_view ViewName() const override { return ClassName; }

private:
    // False for every new view, so a screen that has just opened never counts as claimed.
    bool claimPressed = false;
    engine::Event<> onInfoButtonPressed;
    engine::Subscriptions placeholders;
};

// Parts: "SeasonName"; buttons "UpdateButton" (UpdateClicked) and "ContinueButton" (ContinueClicked).
class SeasonPassUpdateToPlayView final : public SeasonPassScreen<ISeasonPassUpdateToPlayView> {
public:
    static constexpr std::string_view ClassName = "SeasonPassUpdateToPlayView";
    SeasonPassUpdateToPlayView();
    void SetSeasonName(const std::string& seasonName) override;
    // Nothing in this class knows how an update is obtained, so acting on the press is left to the
    // listener.
    engine::EventView<> OnUpdateButtonPressed() override { return onUpdateButtonPressed; }
    engine::EventView<> OnClosePressed() override { return onClosePressed; }
    void UpdateClicked();
    void ContinueClicked();

    engine::Ref<OmbrelUI::UILabel> seasonName;

protected:
    void Awake() override;
    std::string_view ViewName() const override { return ClassName; }

private:
    engine::Event<> onUpdateButtonPressed;
    engine::Event<> onClosePressed;
    engine::Subscriptions placeholders;
};

// After every pass purchase: the purchase reward, then the main view. A purchase while it still
// runs ends that run (exit handlers included) and starts over.
class SeasonPassPurchasedRewardFlow final {
public:
    // The factory is kept for later runs, but no member holds the progression. What remains of it
    // after construction is the subscription in purchased.
    SeasonPassPurchasedRewardFlow(std::shared_ptr<ISeasonPassViewControllersFactory> seasonPassViewControllersFactory,
                                  ISeasonPassProgression& seasonPassProgression);
    // The body runs before any member is destroyed, so a run in progress ends while the factory
    // and the subscription still exist.
    ~SeasonPassPurchasedRewardFlow() { fiber.Terminate(); }
    void OnSeasonPassPurchased();
    // Read from the fiber itself, so there is no separate flag that could disagree with it after a
    // restart or an early end.
    bool IsRunning() const { return !fiber.IsTerminated(); }

private:
    // Static, with its own shared_ptr by value, so a suspended run holds the factory in its frame
    // and does not reach back into the flow object.
    static Fibers::Coroutine ShowSeasonPassPurchasedRewardFlow(std::shared_ptr<ISeasonPassViewControllersFactory> factory);
    std::shared_ptr<ISeasonPassViewControllersFactory> factory;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
    // Declared last and so destroyed first: no purchase can be delivered through it once the fiber
    // and the factory start to go.
    engine::Subscription purchased;
};

void RegisterSeasonPassScreenComponents(engine::ComponentRegistry& registry);

}  // namespace VantrelModules::SeasonPass
