// Reading the popups' parameters into their widgets, and the reward views' animations.
#include "game/screens/menus/Dialogs.h"

#include "core/fibers/FiberCtrl.h"
#include "core/fibers/FiberHelper.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/screens/rewards/SagaRewardGrid.h"
#include "game/screens/widgets/buttons/ButtonWithTitle.h"
#include "game/screens/widgets/frames/DialogFrame.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/elements/UIEnums.h"
#include "ui/toolkit/elements/UILayout.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <charconv>
#include <cstdint>

namespace menus {

namespace {

// std::to_chars ignores the locale, so a decimal point stays a point whatever language the device
// uses, and floating values get the shortest text that reads back to the same number: 2.5f gives
// "2.5", 3.0f gives "3". The result code goes unchecked because the longest text of the types
// passed in, a double with sign and exponent, takes 24 characters of the 64.
template <class Number>
std::string Decimal(Number value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the string's end has to come from result.ptr.
    return std::string(buffer, result.ptr);
}

void SetText(const engine::Ref<OmbrelUI::UILabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Overload for widget handles: an unset handle is skipped, a set one passes its game object to the
// pointer overload above.
template <class Component>
void SetActive(const engine::Ref<Component>& component, bool active) {
    if (component) SetActive(component->gameObject(), active);
}

// Turns the icon on as well as naming its sprite, so a caller that wants it hidden again must do
// that itself. The aspect is corrected last, once the new sprite is in place.
void ShowIcon(const engine::Ref<OmbrelUI::UISprite>& icon, const std::string& spriteName) {
    if (!icon) return;
    icon->SetSpriteName(spriteName);
    SetActive(icon, true);
    icon->CorrectAspect(OmbrelUI::AspectCorrection::Fit);
}

using widgets::template_parts::ChildComponent;
using widgets::template_parts::FillIn;

// A template's titled button: the part itself from `path`, then its own title from its "Title".
void FillInButton(const engine::Component& owner, engine::Ref<widgets::ButtonWithTitle>& button, std::string_view path) {
    FillIn(button, ChildComponent<widgets::ButtonWithTitle>(owner, path));
    if (button) FillIn(button->title, ChildComponent<OmbrelUI::UILabel>(*button, "Title"));
}

// A template's frame: the part from `path`, then its "Title", "CloseButton" and "Top".
void FillInFrame(const engine::Component& owner, engine::Ref<widgets::DialogFrame>& frame, std::string_view path) {
    FillIn(frame, ChildComponent<widgets::DialogFrame>(owner, path));
    if (!frame) return;
    FillIn(frame->title, ChildComponent<OmbrelUI::UILabel>(*frame, "Title"));
    FillIn(frame->closeButton, ChildComponent<OmbrelUI::UIButton>(*frame, "CloseButton"));
    FillIn(frame->topPivot, widgets::template_parts::Child(*frame, "Top"));
}

// A template button with no receiver of its own sends `method` to the view.
void Bind(const OmbrelUI::UIView& view, std::string_view path, const char* method) {
    widgets::template_parts::Bind(view, path, view.gameObject(), method);
}

}  // namespace

// The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches exact
// types only: a bool or an unsigned int falls through every test and counts as absent. An empty
// string is present, not absent, so callers that treat both alike must test for it. An int 12
// comes back as "12".
std::optional<std::string> TextParameter(const OmbrelUI::ViewParameters& parameters, std::size_t i) {
    if (i >= parameters.size()) return std::nullopt;
    const std::any& value = parameters[i];
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    // A null C string counts as absent; building a std::string from it would be undefined
    // behaviour.
    if (const auto* text = std::any_cast<const char*>(&value)) return *text ? std::optional<std::string>(*text) : std::nullopt;
    if (const auto* text = std::any_cast<std::string_view>(&value)) return std::string(*text);
    if (const auto* number = std::any_cast<int>(&value)) return Decimal(*number);
    if (const auto* number = std::any_cast<std::int64_t>(&value)) return Decimal(*number);
    if (const auto* number = std::any_cast<float>(&value)) return Decimal(*number);
    if (const auto* number = std::any_cast<double>(&value)) return Decimal(*number);
    return std::nullopt;
}

// The names registered here are the ones FillInParts binds to the two buttons; change them
// together.
MessageBoxView::MessageBoxView() {
    OnMessage<OmbrelUI::UIEvent>("Button0Clicked", [this](const OmbrelUI::UIEvent&) { Button0Clicked(); });
    OnMessage<OmbrelUI::UIEvent>("Button1Clicked", [this](const OmbrelUI::UIEvent&) { Button1Clicked(); });
}

void MessageBoxView::Awake() {
    UIView::Awake();
    FillInParts();
}

void MessageBoxView::FillInParts() {
    FillInFrame(*this, dialogInstantiator, "Dialog");
    // The frame's own title label is offered first; a "Title" directly under the view serves
    // templates whose frame supplies none.
    if (dialogInstantiator) FillIn(title, dialogInstantiator->TitleUiLabel());
    FillIn(title, ChildComponent<OmbrelUI::UILabel>(*this, "Title"));
    FillIn(message, ChildComponent<OmbrelUI::UILabel>(*this, "Message"));
    FillIn(icon, ChildComponent<OmbrelUI::UISprite>(*this, "Icon"));
    FillInButton(*this, button0, "Button0");
    FillInButton(*this, button1, "Button1");
    Bind(*this, "Button0", "Button0Clicked");
    Bind(*this, "Button1", "Button1Clicked");
}

void MessageBoxView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    // Again here: a view loaded before it woke still finds its parts.
    FillInParts();
    const auto textOf = [](const engine::Ref<OmbrelUI::UILabel>& label) { return label ? label->Text() : std::string(); };
    // Must run before the first SetText below, or the snapshot would hold a caller's texts instead
    // of the template's. It is taken once per view. The second button needs no entry because it is
    // only shown when a title is given for it.
    if (!templateTexts) templateTexts = TemplateTexts{textOf(title), textOf(message), button0 ? button0->Title() : std::string()};
    SetText(title, TextParameter(parameters, 0).value_or(templateTexts->title));
    SetText(message, TextParameter(parameters, 1).value_or(templateTexts->message));
    if (button0) button0->SetTitle(TextParameter(parameters, 2).value_or(templateTexts->button0));
    SetActive(button0, true);
    // The presence of the fourth entry decides whether there is a second button. With {"Title",
    // "Text", "OK"} index 3 is past the end and button1 is hidden; an empty string there still
    // shows it.
    const auto second = TextParameter(parameters, 3);
    SetActive(button1, second.has_value());
    if (second && button1) button1->SetTitle(*second);
    if (auto iconName = TextParameter(parameters, 4))
        ShowIcon(icon, *iconName);
    else
        SetActive(icon, false);
}

AreYouSureView::AreYouSureView() {
    OnMessage<OmbrelUI::UIEvent>("YesClicked", [this](const OmbrelUI::UIEvent&) { YesClicked(); });
    OnMessage<OmbrelUI::UIEvent>("CancelClicked", [this](const OmbrelUI::UIEvent&) { CancelClicked(); });
}

void AreYouSureView::Awake() {
    UIView::Awake();
    FillInParts();
}

void AreYouSureView::FillInParts() {
    FillInFrame(*this, dialogInstantiator, "Dialog");
    FillInButton(*this, buttonYesInstantiator, "YesButton");
    FillInButton(*this, buttonCancelInstantiator, "CancelButton");
    FillIn(icon, ChildComponent<OmbrelUI::UISprite>(*this, "Icon"));
    FillIn(message, ChildComponent<OmbrelUI::UILabel>(*this, "Message"));
    Bind(*this, "YesButton", "YesClicked");
    Bind(*this, "CancelButton", "CancelClicked");
}

// Works in two passes: first the message and icon go back to the template's state, then the given
// parameters are laid over it. Whatever this load leaves out therefore shows the template's value
// and not the previous caller's.
void AreYouSureView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    FillInParts();
    if (message) {
        if (!templateMessage) templateMessage = message->Text();
        message->SetText(*templateMessage);
    }
    if (icon) {
        // Visibility is remembered along with the sprite because ShowIcon switches the icon on;
        // restoring the name alone would leave it showing.
        if (!templateIcon) templateIcon = TemplateIcon{icon->SpriteName(), icon->gameObject()->activeSelf()};
        icon->SetSpriteName(templateIcon->spriteName);
        SetActive(icon, templateIcon->shown);
    }
    if (parameters.size() >= 2) {
        // Without a usable icon name the icon stays as restored above, shown or hidden as the
        // template had it.
        if (auto iconName = TextParameter(parameters, 1)) ShowIcon(icon, *iconName);
        if (auto text = TextParameter(parameters, 0); text && !text->empty()) SetText(message, *text);
    } else if (parameters.size() == 1) {
        if (auto text = TextParameter(parameters, 0)) SetText(message, *text);
    }
}

NoInternetErrorView::NoInternetErrorView() {
    OnMessage<OmbrelUI::UIEvent>("Dismiss", [this](const OmbrelUI::UIEvent&) { Dismiss(); });
}

void NoInternetErrorView::Awake() {
    UIView::Awake();
    FillInParts();
}

void NoInternetErrorView::FillInParts() {
    FillInFrame(*this, dialog, "Dialog");
    FillIn(message, ChildComponent<OmbrelUI::UILabel>(*this, "Message"));
    FillInButton(*this, button0, "Button0");
    Bind(*this, "Button0", "Dismiss");
}

void NoInternetErrorView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    FillInParts();
    if (!parameters.empty() && dialog) {
        // Done for any non-empty parameter array, even when entry 0 turns out not to be usable as
        // text.
        if (OmbrelUI::UILabel* frameTitle = dialog->TitleUiLabel()) frameTitle->SetMultiLine(true);
        if (auto text = TextParameter(parameters, 0)) dialog->SetTitle(*text);
    }
    // No size check is needed: TextParameter answers none for an index past the end.
    if (auto text = TextParameter(parameters, 1)) SetText(message, *text);
    if (auto text = TextParameter(parameters, 2); text && button0) button0->SetTitle(*text);
    SetActive(button0, true);
}

void ProgressView::Awake() {
    UIView::Awake();
    FillInParts();
}

void ProgressView::FillInParts() {
    FillIn(title, ChildComponent<OmbrelUI::UILabel>(*this, "Title"));
    FillIn(label, ChildComponent<OmbrelUI::UILabel>(*this, "Label"));
}

void ProgressView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    FillInParts();
    const auto text = TextParameter(parameters, 0);
    const bool shown = text && !text->empty();
    // Set both ways: a pooled view keeps what its last load hid.
    SetActive(title, shown);
    // `shown` already implies that `text` holds a value, so the dereference is valid.
    if (shown) SetText(title, *text);
}

// FillInParts is virtual, so this one call also fills the parts that the derived reward views add.
void RewardGridViewBase::Awake() {
    UIView::Awake();
    FillInParts();
}

void RewardGridViewBase::FillInParts() {
    FillIn(rewardGrid, ChildComponent<rewards::SagaRewardGrid>(*this, "RewardGrid"));
    if (rewardGrid) FillIn(rewardGrid->itemArea, ChildComponent<OmbrelUI::UIGridLayout>(*rewardGrid, "ItemArea"));
}

// An override has to call the base version, which is what finds the grid.
void RewardView::FillInParts() {
    RewardGridViewBase::FillInParts();
    FillInFrame(*this, dialog, "Dialog");
}

void GenericRewardGridView::FillInParts() {
    RewardGridViewBase::FillInParts();
    Bind(*this, "CloseButton", "CloseClicked");
}

void GiveRewardsView::FillInParts() {
    RewardGridViewBase::FillInParts();
    FillInFrame(*this, dialogInstantiator, "Dialog");
}

void RewardGridViewBase::InitializeGrid(const std::vector<economy::ItemAmount>& rewards) {
    if (!rewardGrid) return;
    // A pooled view shows this load's rewards only, not the last one's cells as well.
    rewardGrid->Clear();
    rewardGrid->Initialize(rewards, true);
}

// Without a grid this finishes without yielding, so a caller waiting on it goes straight on to its
// Close.
Fibers::Coroutine RewardGridViewBase::AnimateGrid(bool detach, bool dimBackground) {
    if (!rewardGrid) co_return;
    co_yield rewardGrid->Animate(detach, dimBackground);
}

// The animation coroutine works on this view, so it is ended here, while the members are still
// alive.
RewardView::~RewardView() { animFiber.Terminate(); }

void RewardView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    const Input* given = parameters.empty() ? nullptr : std::any_cast<Input>(&parameters[0]);
    // Assigned in both cases, so a load without a usable Input clears the title and rewards of the
    // one before.
    input = given ? *given : Input{};
    FillInParts();
    if (dialog) dialog->SetTitle(input.title);
    InitializeGrid(input.rewards);
}

// The immediate Step runs the animation up to its first wait within this call; Update carries it
// on from there.
void RewardView::ViewDidAppear() {
    animFiber.Start(AnimateAndClose());
    animFiber.Step();
}

void RewardView::Update() {
    if (!animFiber.IsTerminated()) animFiber.Step();
}

// Ending the fiber here also means its closing Close(0) is not reached when the view is disabled
// midway.
void RewardView::OnDisable() { animFiber.Terminate(); }

Fibers::Coroutine RewardView::AnimateAndClose() {
    co_yield AnimateGrid(false, true);
    Close(0);
}

GenericRewardGridView::GenericRewardGridView() {
    OnMessage<OmbrelUI::UIEvent>("CloseClicked", [this](const OmbrelUI::UIEvent&) { CloseClicked(); });
}

void GenericRewardGridView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    // Reset before the early return, so a reused view does not show the previous load's list.
    rewards.reset();
    FillInParts();
    if (parameters.empty()) return;
    if (const auto* list = std::any_cast<std::vector<economy::ItemAmount>>(&parameters[0])) rewards = *list;
}

void GenericRewardGridView::ViewDidAppear() {
    // This check is also what allows AnimateAndClose to dereference `rewards` without testing it.
    if (!rewards || rewards->empty()) {
        Close(0);
        return;
    }
    Fibers::FiberCtrl::Pool().Run(AnimateAndClose(), true);
}

Fibers::Coroutine GenericRewardGridView::AnimateAndClose() {
    // The pool's fiber outlives nothing it does not hold: the view is reached by handle and the run
    // ends quietly once it is gone.
    engine::Ref<GenericRewardGridView> self(this);
    self->InitializeGrid(*self->rewards);
    co_yield self->AnimateGrid(true, true);
    // The view may have gone during the animation, so the handle is tested again before closing.
    if (self) self->Close(0);
}

// Fills the parts itself, so the frame is looked up before its title is set.
void GiveRewardsView::Initialize(const std::string& title) {
    FillInParts();
    if (dialogInstantiator) dialogInstantiator->SetTitle(title);
}

// The list is taken by value so that the coroutine owns it across the wait; a reference could
// outlive the caller's vector.
Fibers::Coroutine GiveRewardsView::GiveRewardsAndClose(std::vector<economy::ItemAmount> itemAmounts) {
    co_yield Fibers::FiberHelper::Wait(kWaitBeforeGrid);
    InitializeGrid(itemAmounts);
    co_yield AnimateGrid(false, true);
    Close(0);
}

// Every view that has a ClassName is listed here, and a new one needs its own line.
// RewardGridViewBase is left out because it serves only as a base.
void RegisterDialogComponents(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<MessageBoxView>(registry, std::string(MessageBoxView::ClassName), "Glents.MessageBoxView");
    OmbrelUI::RegisterView<AreYouSureView>(registry, std::string(AreYouSureView::ClassName), "Glents.AreYouSureView");
    OmbrelUI::RegisterView<NoInternetErrorView>(registry, std::string(NoInternetErrorView::ClassName), "Glents.NoInternetErrorView");
    OmbrelUI::RegisterView<ProgressView>(registry, std::string(ProgressView::ClassName), "Glents.ProgressView");
    OmbrelUI::RegisterView<RewardView>(registry, std::string(RewardView::ClassName), "Glents.RewardView");
    OmbrelUI::RegisterView<GenericRewardGridView>(registry, std::string(GenericRewardGridView::ClassName), "Glents.GenericRewardGridView");
    OmbrelUI::RegisterView<GiveRewardsView>(registry, std::string(GiveRewardsView::ClassName), "Glents.GiveRewardsView");
}

}  // namespace menus
