/*
 * Implements the season pass screens, the extra-stages button they share, and the flow that runs
 * after a purchase. Each screen's constructor ties message names to handlers; Awake then finds the
 * template's parts, notes the required ones and binds buttons to those names. ViewLoad checks the
 * notes and throws if a part is missing, before the base class loads the view. From then on
 * setters write labels, and button handlers close the view, raise events or call the screen's
 * extension. The reminder and intro screens also run a coroutine that refreshes their countdown
 * every second.
 */
#include "game/seasonpass/views/screens/SeasonPassScreens.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "game/seasonpass/views/mainview/SeasonPassRewardsWidgetView.h"
#include "services/localisation/L.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::SeasonPass {

namespace parts = widgets::template_parts;

namespace {

// Works on its own copy of the text and replaces only the first "{0}": "+{0} stages" with "5"
// gives "+5 stages". A text without the placeholder comes back unchanged.
std::string ReplaceFirstPlaceholder(std::string text, const std::string& value) {
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// The rewards widget is any component of the object at `path` that implements the widget's interface.
ISeasonPassRewardsWidget* FindRewardsWidget(const engine::Component& owner, std::string_view path) {
    engine::GameObject* object = parts::Child(owner, path);
    if (!object) return nullptr;
    // The widget interface is not itself a component type, so the object's components are tried
    // one by one with a dynamic cast. The first match wins; no object or no match gives null.
    for (const std::shared_ptr<engine::Component>& component : object->components())
        if (auto* widget = dynamic_cast<ISeasonPassRewardsWidget*>(component.get())) return widget;
    return nullptr;
}

// Looks up a required part and records the outcome. The note reads the reference after FillIn, not
// the lookup's own result. `name` and `path` both end up in the error: a missing price label is
// reported as "the template has no priceText (PriceText)".
template <class T>
void Find(SeasonPassTemplateParts& notes, engine::Ref<T>& part, const engine::Component& owner, const char* name, const char* path) {
    parts::FillIn(part, parts::ChildComponent<T>(owner, path));
    notes.Note(static_cast<bool>(part), name, path);
}

// The same as Find for parts that are plain game objects, which have no component type to search
// for.
void FindObject(SeasonPassTemplateParts& notes, engine::Ref<engine::GameObject>& part, const engine::Component& owner, const char* name,
                const char* path) {
    parts::FillIn(part, parts::Child(owner, path));
    notes.Note(static_cast<bool>(part), name, path);
}

void SetLabel(const engine::Ref<OmbrelUI::UILabel>& label, const std::string& text) { parts::SetText(label, text); }

// Without the extra-stages offer the buy button takes the middle.
void LayOutExtraStages(bool available, const engine::Ref<OmbrelUI::UIElement>& buyButton,
                       const engine::Ref<SeasonPassExtraStagesPurchaseButton>& extraStages) {
    // With the offer available nothing is touched, so the positions set in the template stand.
    if (available) return;
    if (OmbrelUI::UIElement* element = buyButton.Get()) {
        engine::Vector3 position = element->transform()->localPosition();
        // Only x changes, so the button keeps its height and depth. The position is local, which
        // makes 0 the origin of the button's parent.
        position.x = 0.0f;
        element->transform()->SetLocalPosition(position);
    }
    if (SeasonPassExtraStagesPurchaseButton* button = extraStages.Get()) button->SetActive(false);
}

std::string EndedText() { return Localization::L::Get(SeasonPassReminderView::kEnded); }

}  // namespace

template <class Interface>
void SeasonPassScreen<Interface>::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    // Must come before the base call, so that a template with a missing part throws before any
    // base loading has begun. Awake has to have run by now, because the notes are written there.
    parts.Require(ViewName());
    UIView::ViewLoad(parameters);
}

// Repeats the check for screens with an extension, whose base is ExtensibleView instead of UIView;
// each version has to pass the call on to its own base.
template <class Interface, class Extension>
void SeasonPassExtensibleScreen<Interface, Extension>::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    parts.Require(ViewName());
    widgets::ExtensibleView<Extension>::ViewLoad(parameters);
}

// ---- Extra-stages purchase button ----

SeasonPassExtraStagesPurchaseButton::SeasonPassExtraStagesPurchaseButton() {
    // These names must match the ones Awake passes to Bind, since the string is all that connects
    // a button to its handler. The same holds for every screen below.
    OnMessage("ButtonPressed", [this] { ButtonPressed(); });
    OnMessage("InfoButtonPressed", [this] { InfoButtonPressed(); });
}

void SeasonPassExtraStagesPurchaseButton::Awake() {
    parts::FillIn(extraStagesLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "ExtraStagesLabel"));
    parts::FillIn(priceLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "PriceLabel"));
    parts::Bind(*this, "Button", gameObject(), "ButtonPressed");
    parts::Bind(*this, "InfoButton", gameObject(), "InfoButtonPressed");
}

void SeasonPassExtraStagesPurchaseButton::SetActive(bool active) { gameObject()->SetActive(active); }

void SeasonPassExtraStagesPurchaseButton::SetTooltipActive(bool tooltipActive) {
    if (IExtension* extension = Extension()) extension->SetToolTipActive(tooltipActive);
}

void SeasonPassExtraStagesPurchaseButton::UpdateButtonInfo(int extraStages, int expirationStage) {
    if (OmbrelUI::UILabel* label = extraStagesLabel.Get()) {
        // The label's first text is the key to translate, and the label is overwritten with the
        // result, so the key is saved once. If the translation is "+{0}" and there are 5 stages,
        // the label then reads "+5"; reading it again on the next call would look up "+5" instead
        // of the key.
        if (!sourceTaken) {
            extraStagesSource = label->Text();
            sourceTaken = true;
        }
        label->SetText(ReplaceFirstPlaceholder(Localization::L::Get(extraStagesSource), std::to_string(extraStages)));
    }
    // Runs even when the label is missing. The expiration stage is used only by the extension.
    if (IExtension* extension = Extension()) extension->UpdateButtonInfo(extraStages, expirationStage);
}

void SeasonPassExtraStagesPurchaseButton::SetPriceText(const std::string& priceText) { SetLabel(priceLabel, priceText); }

void SeasonPassExtraStagesPurchaseButton::ButtonPressed() {
    // This button checks for subscribers before raising its events; the screens below subscribe
    // empty handlers in their constructors instead.
    if (!onButtonPressed.empty()) onButtonPressed.Invoke();
}

void SeasonPassExtraStagesPurchaseButton::InfoButtonPressed() {
    if (!onInfoButtonPressed.empty()) onInfoButtonPressed.Invoke();
}

// ---- Buy pass ----

SeasonPassBuyPassView::SeasonPassBuyPassView() {
    // Gives each event a handler that does nothing, so the click handlers can call Invoke without
    // checking for subscribers. `placeholders` holds these subscriptions; a new event raised
    // without a check needs to be in this list as well.
    for (engine::Event<>* event : {&onBuyButtonPressed, &onInfoButtonPressed, &onCloseClicked}) placeholders += event->Subscribe([] {});
    OnMessage("BuyClicked", [this] { BuyClicked(); });
    OnMessage("InfoClicked", [this] { InfoClicked(); });
    OnMessage("ContinueClicked", [this] { ContinueClicked(); });
}

void SeasonPassBuyPassView::Awake() {
    UIView::Awake();
    // `parts` followed by a dot or passed as an argument is the screen's member holding the notes,
    // while `parts::` is the namespace alias. Both can be used in one function because a name
    // before `::` is looked up only among namespaces and types.
    FindObject(parts, specialRewardContainer, *this, "specialRewardContainer", "SpecialRewardContainer");
    Find(parts, purchaseButtonUIElement, *this, "purchaseButtonUIElement", "BuyButton");
    Find(parts, extraStagesPurchaseButton, *this, "extraStagesPurchaseButton", "ExtraStagesButton");
    Find(parts, priceText, *this, "priceText", "PriceText");
    Find(parts, seasonName, *this, "seasonName", "SeasonName");
    // A widget that is already set is kept. It is a plain pointer to an interface, not a component
    // reference, so Find cannot handle it and the note is written by hand on the next line.
    if (!previewRewardsWidget) previewRewardsWidget = FindRewardsWidget(*this, "PreviewRewards");
    parts.Note(previewRewardsWidget != nullptr, "seasonPassPreviewRewardsWidget", "PreviewRewards");
    // Buttons are bound without a note, so ViewLoad does not report a missing one as it does a
    // missing label.
    parts::Bind(*this, "BuyButton", gameObject(), "BuyClicked");
    parts::Bind(*this, "InfoButton", gameObject(), "InfoClicked");
    parts::Bind(*this, "ContinueButton", gameObject(), "ContinueClicked");
}

void SeasonPassBuyPassView::SetPriceText(const std::string& text) { SetLabel(priceText, text); }
void SeasonPassBuyPassView::SetSeasonName(const std::string& name) { SetLabel(seasonName, name); }
void SeasonPassBuyPassView::SetExtraStagesPurchaseAvailable(bool available) {
    LayOutExtraStages(available, purchaseButtonUIElement, extraStagesPurchaseButton);
}

void SeasonPassBuyPassView::BuyClicked() {
    // Closes first, so subscribers to the buy event run after the close has been requested. The
    // info button raises its event and leaves the view open.
    CloseWithResult();
    onBuyButtonPressed.Invoke();
}

void SeasonPassBuyPassView::InfoClicked() { onInfoButtonPressed.Invoke(); }

void SeasonPassBuyPassView::ContinueClicked() {
    CloseWithResult();
    onCloseClicked.Invoke();
}

// ---- Reminder ----

SeasonPassReminderView::SeasonPassReminderView() {
    for (engine::Event<>* event : {&onBuyPassClicked, &onInfoClicked, &onViewClosed}) placeholders += event->Subscribe([] {});
    OnMessage("BuyPassClicked", [this] { BuyPassClicked(); });
    OnMessage("InfoClicked", [this] { InfoClicked(); });
    OnMessage("CloseClicked", [this] { CloseClicked(); });
}

void SeasonPassReminderView::Awake() {
    UIView::Awake();
    Find(parts, purchaseButtonUIElement, *this, "purchaseButtonUIElement", "BuyButton");
    Find(parts, priceText, *this, "priceText", "PriceText");
    Find(parts, seasonName, *this, "seasonName", "SeasonName");
    Find(parts, timerText, *this, "timerText", "TimerText");
    Find(parts, extraStagesPurchaseButton, *this, "seasonPassExtraStagesPurchaseButton", "ExtraStagesButton");
    if (!rewardsWidget) rewardsWidget = FindRewardsWidget(*this, "Rewards");
    parts.Note(rewardsWidget != nullptr, "seasonPassRewardsWidget", "Rewards");
    parts::Bind(*this, "BuyButton", gameObject(), "BuyPassClicked");
    parts::Bind(*this, "InfoButton", gameObject(), "InfoClicked");
    parts::Bind(*this, "CloseButton", gameObject(), "CloseClicked");
}

void SeasonPassReminderView::SetPurchaseWithExtraStagesAvailable(bool available) {
    LayOutExtraStages(available, purchaseButtonUIElement, extraStagesPurchaseButton);
}
void SeasonPassReminderView::UpdatePriceText(const std::string& text) { SetLabel(priceText, text); }
void SeasonPassReminderView::UpdateSeasonName(const std::string& name) { SetLabel(seasonName, name); }

void SeasonPassReminderView::UpdateTimer(runtime::util::DateTime time) {
    // The end time is stored first because the label update reads it. The label is then written
    // directly, since the loop waits a second before its first refresh and would leave the old
    // text up until then.
    endsAtTime = time;
    UpdateTimerLabel();
    timer.Start(TimerLoop(engine::Ref<SeasonPassReminderView>(this)));
}

void SeasonPassReminderView::UpdateTimerLabel() {
    const std::int64_t ticks = endsAtTime.Ticks() - runtime::util::DateTime::UtcNow().Ticks();
    // Whole seconds, with the fraction dropped: 90.7 seconds left counts as 90, and 0.9 as 0,
    // which already shows the ended text. An end time in the past gives zero or less and takes the
    // same branch.
    const std::int64_t seconds = ticks / runtime::util::TimeSpan::TicksPerSecond;
    const std::string ended = EndedText();
    if (seconds > 0)
        SetLabel(timerText, Localization::L::FormatSecondsAsColumnSeparated(static_cast<int>(std::min<std::int64_t>(seconds, INT32_MAX)), ended,
                                                                            Localization::TimeFormatOptions::None));
    else
        SetLabel(timerText, ended);
}

// Takes a reference object instead of using `this`, because the view can be destroyed while the
// coroutine waits. The copy lives in the coroutine's own frame.
Fibers::Coroutine SeasonPassReminderView::TimerLoop(engine::Ref<SeasonPassReminderView> self) {
    while (true) {
        co_yield Fibers::FiberHelper::Wait(1.0f);
        // Fetched again after every wait; a pointer kept from an earlier round could be stale. The
        // loop ends only when the view is gone, so after the end time it goes on writing the ended
        // text.
        SeasonPassReminderView* view = self.Get();
        if (!view) co_return;
        view->UpdateTimerLabel();
    }
}

void SeasonPassReminderView::BuyPassClicked() {
    // The order matters to subscribers: the purchase is announced while the view is still open,
    // then it closes, then onViewClosed follows. The close button raises onViewClosed as well, so
    // that event alone does not tell whether the player chose to buy.
    onBuyPassClicked.Invoke();
    CloseWithResult();
    onViewClosed.Invoke();
}

void SeasonPassReminderView::InfoClicked() { onInfoClicked.Invoke(); }

void SeasonPassReminderView::CloseClicked() {
    CloseWithResult();
    onViewClosed.Invoke();
}

// ---- Intro ----

SeasonPassIntroView::SeasonPassIntroView() {
    for (engine::Event<>* event : {&onCloseClicked, &onContinueClicked}) placeholders += event->Subscribe([] {});
    OnMessage("CloseClicked", [this] { CloseClicked(); });
    OnMessage("ContinueClicked", [this] { ContinueClicked(); });
}

void SeasonPassIntroView::Awake() {
    UIView::Awake();
    Find(parts, timeLeftLabel, *this, "timeLeftLabel", "TimeLeftLabel");
    parts::Bind(*this, "CloseButton", gameObject(), "CloseClicked");
    parts::Bind(*this, "ContinueButton", gameObject(), "ContinueClicked");
}

void SeasonPassIntroView::Initialize(std::shared_ptr<ISeasonPassActivation> seasonActivation) {
    // The activation is kept because every refresh asks it for the seconds left; this screen
    // stores no end time of its own. It must be set before the first label update, which does
    // nothing without it.
    activation = std::move(seasonActivation);
    UpdateTimerLabel();
    timer.Start(TimerLoop(engine::Ref<SeasonPassIntroView>(this)));
}

void SeasonPassIntroView::UpdateTimerLabel() {
    if (!activation) return;
    // The ended text is passed along for the formatter to use, so there is no separate branch for
    // a finished season as in the reminder.
    SetLabel(timeLeftLabel, Localization::L::FormatSecondsAsColumnSeparated(activation->GetSecondsLeft(), EndedText(), Localization::TimeFormatOptions::None));
}

// Follows the reminder's loop: it holds a reference, fetches the view after each wait and stops
// once the view no longer exists.
Fibers::Coroutine SeasonPassIntroView::TimerLoop(engine::Ref<SeasonPassIntroView> self) {
    while (true) {
        co_yield Fibers::FiberHelper::Wait(1.0f);
        SeasonPassIntroView* view = self.Get();
        if (!view) co_return;
        view->UpdateTimerLabel();
    }
}

void SeasonPassIntroView::CloseClicked() {
    // Both intro buttons raise their event before closing, unlike the buy screen, so subscribers
    // run while the view has not yet been asked to close.
    onCloseClicked.Invoke();
    CloseWithResult();
}

void SeasonPassIntroView::ContinueClicked() {
    onContinueClicked.Invoke();
    CloseWithResult();
}

// ---- Info ----

SeasonPassInfoView::SeasonPassInfoView() { OnMessage("ContinueClicked", [this] { ContinueClicked(); }); }

void SeasonPassInfoView::Awake() {
    UIView::Awake();
    FindObject(parts, specialRewardContainer, *this, "specialRewardContainer", "SpecialRewardContainer");
    parts::Bind(*this, "ContinueButton", gameObject(), "ContinueClicked");
}

void SeasonPassInfoView::Show() {
    // What appears here is up to the extension; without one the call has no effect.
    if (IExtension* extension = Extension()) extension->Show();
}

void SeasonPassInfoView::ContinueClicked() {
    // The extension is told to close before the view itself does, so it can still act on an open
    // view. The view closes whether or not there is an extension.
    if (IExtension* extension = Extension()) extension->Close();
    CloseWithResult();
}

// ---- Points info ----

SeasonPassPointsInfoView::SeasonPassPointsInfoView() {
    placeholders += onContinue.Subscribe([] {});
    OnMessage("ContinueClicked", [this] { ContinueClicked(); });
}

void SeasonPassPointsInfoView::Awake() {
    UIView::Awake();
    Find(parts, seasonName, *this, "seasonName", "SeasonName");
    parts::Bind(*this, "ContinueButton", gameObject(), "ContinueClicked");
}

void SeasonPassPointsInfoView::Initialize(const std::string& name) { SetLabel(seasonName, name); }

void SeasonPassPointsInfoView::Show() {
    if (IExtension* extension = Extension()) extension->Show();
}

void SeasonPassPointsInfoView::ContinueClicked() {
    // Same order as the info screen: the extension first, then the view.
    if (IExtension* extension = Extension()) extension->Close();
    CloseWithResult();
}

// ---- Purchase reward ----

SeasonPassPurchaseRewardView::SeasonPassPurchaseRewardView() {
    placeholders += onContinue.Subscribe([] {});
    OnMessage("ContinueClicked", [this] { ContinueClicked(); });
}

void SeasonPassPurchaseRewardView::Awake() {
    UIView::Awake();
    parts::Bind(*this, "ContinueButton", gameObject(), "ContinueClicked");
}

void SeasonPassPurchaseRewardView::Initialize(const std::string& seasonName, const std::string& playerName, int currentNumberOfLives,
                                              int newNumberOfLives, bool activateEffects) {
    // The screen has no labels of its own for these values and passes all five to the extension;
    // without one they are dropped.
    if (IExtension* extension = Extension()) extension->Initialize(seasonName, playerName, currentNumberOfLives, newNumberOfLives, activateEffects);
}

void SeasonPassPurchaseRewardView::ContinueClicked() {
    // Subscribers to onContinue run after the close has been requested, so they can go on to the
    // next step without closing this view themselves.
    CloseWithResult();
    onContinue.Invoke();
}

// ---- Ended ----

SeasonPassEndedView::SeasonPassEndedView() {
    placeholders += onInfoButtonPressed.Subscribe([] {});
    OnMessage("OnClaimClicked", [this] { OnClaimClicked(); });
    OnMessage("InfoClicked", [this] { InfoClicked(); });
}

void SeasonPassEndedView::Awake() {
    UIView::Awake();
    Find(parts, passText, *this, "passText", "PassText");
    Find(parts, seasonName, *this, "seasonName", "SeasonName");
    if (!rewardsWidget) rewardsWidget = FindRewardsWidget(*this, "Rewards");
    // The noted name is the one shown in the error and differs from the member's name; the path
    // says which object to look for in the template.
    parts.Note(rewardsWidget != nullptr, "seasonPassRewardsWidget", "Rewards");
    parts::Bind(*this, "ClaimButton", gameObject(), "OnClaimClicked");
    parts::Bind(*this, "InfoButton", gameObject(), "InfoClicked");
}

void SeasonPassEndedView::UpdateSeasonName(const std::string& name) { SetLabel(seasonName, name); }

void SeasonPassEndedView::UpdateGoldenPass(bool boughtSeasonPass) {
    // The flag picks a localisation key, not a finished text: the golden pass key for a bought
    // pass, the free pass key otherwise.
    SetLabel(passText, Localization::L::Get(boughtSeasonPass ? kGoldenPassText : kFreePassText));
}

void SeasonPassEndedView::OnClaimClicked() {
    CloseWithResult();
    claimPressed = true;
}

void SeasonPassEndedView::InfoClicked() { onInfoButtonPressed.Invoke(); }

// ---- Update to play ----

SeasonPassUpdateToPlayView::SeasonPassUpdateToPlayView() {
    for (engine::Event<>* event : {&onUpdateButtonPressed, &onClosePressed}) placeholders += event->Subscribe([] {});
    OnMessage("UpdateClicked", [this] { UpdateClicked(); });
    OnMessage("ContinueClicked", [this] { ContinueClicked(); });
}

void SeasonPassUpdateToPlayView::Awake() {
    UIView::Awake();
    Find(parts, seasonName, *this, "seasonName", "SeasonName");
    parts::Bind(*this, "UpdateButton", gameObject(), "UpdateClicked");
    parts::Bind(*this, "ContinueButton", gameObject(), "ContinueClicked");
}

void SeasonPassUpdateToPlayView::SetSeasonName(const std::string& name) { SetLabel(seasonName, name); }

void SeasonPassUpdateToPlayView::UpdateClicked() {
    // Both buttons close the view; only the event raised afterwards tells an update request from a
    // dismissal.
    CloseWithResult();
    onUpdateButtonPressed.Invoke();
}

void SeasonPassUpdateToPlayView::ContinueClicked() {
    CloseWithResult();
    onClosePressed.Invoke();
}

// ---- Purchased-reward flow ----

SeasonPassPurchasedRewardFlow::SeasonPassPurchasedRewardFlow(std::shared_ptr<ISeasonPassViewControllersFactory> seasonPassViewControllersFactory,
                                                             ISeasonPassProgression& seasonPassProgression)
    : factory(std::move(seasonPassViewControllersFactory)) {
    // Tests the member, since the parameter has been moved from by now. Throwing before the
    // subscription means a flow without a factory never listens for purchases.
    if (!factory) throw std::invalid_argument("The purchased-reward flow needs the view controllers factory");
    // The handler captures `this`, so the subscription kept in `purchased` must not outlive the
    // flow.
    purchased = seasonPassProgression.SeasonPassPurchased().Subscribe([this] { OnSeasonPassPurchased(); });
}

void SeasonPassPurchasedRewardFlow::OnSeasonPassPurchased() { fiber.Start(ShowSeasonPassPurchasedRewardFlow(factory)); }

// The factory is a by-value parameter, so the coroutine's frame shares ownership of it and both
// steps can use it however long the reward view stays open.
Fibers::Coroutine SeasonPassPurchasedRewardFlow::ShowSeasonPassPurchasedRewardFlow(std::shared_ptr<ISeasonPassViewControllersFactory> factory) {
    // The main view's controller is created only once the coroutine resumes after this yield, so
    // the reward comes first. `reward` stays in scope across the yield and keeps its controller
    // alive meanwhile. A null controller skips just its own step.
    if (std::shared_ptr<ISeasonPassPurchaseRewardViewController> reward = factory->CreatePurchaseRewardViewController()) co_yield reward->ShowView();
    if (std::shared_ptr<ISeasonPassMainViewController> main = factory->CreateMainViewController()) {
        // Built before the yield: a temporary in its operand may be destroyed twice.
        Fibers::EnumeratorResult<bool> purchaseInitiated;
        // ShowView gets a named local that lives in the coroutine frame until the yield is over;
        // its value is not read afterwards.
        co_yield main->ShowView(purchaseInitiated);
    }
}

void RegisterSeasonPassScreenComponents(engine::ComponentRegistry& registry) {
    // The button is a component placed inside screens, so it is described directly; the screens
    // are registered as views under their class names. A new screen needs its own line here.
    registry.Describe<SeasonPassExtraStagesPurchaseButton>();
    OmbrelUI::RegisterView<SeasonPassBuyPassView>(registry, std::string(SeasonPassBuyPassView::ClassName));
    OmbrelUI::RegisterView<SeasonPassReminderView>(registry, std::string(SeasonPassReminderView::ClassName));
    OmbrelUI::RegisterView<SeasonPassIntroView>(registry, std::string(SeasonPassIntroView::ClassName));
    OmbrelUI::RegisterView<SeasonPassInfoView>(registry, std::string(SeasonPassInfoView::ClassName));
    OmbrelUI::RegisterView<SeasonPassPointsInfoView>(registry, std::string(SeasonPassPointsInfoView::ClassName));
    OmbrelUI::RegisterView<SeasonPassPurchaseRewardView>(registry, std::string(SeasonPassPurchaseRewardView::ClassName));
    OmbrelUI::RegisterView<SeasonPassEndedView>(registry, std::string(SeasonPassEndedView::ClassName));
    OmbrelUI::RegisterView<SeasonPassUpdateToPlayView>(registry, std::string(SeasonPassUpdateToPlayView::ClassName));
}

}  // namespace VantrelModules::SeasonPass
