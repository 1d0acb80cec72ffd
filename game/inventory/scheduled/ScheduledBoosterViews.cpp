/*
 * Connects the booster logic to on-screen templates. The two controls find their parts by child
 * name, build a logic object in Start, pass taps to it together with a place, and then write its
 * display state back to the parts. The information view works from a booster's type id alone and
 * asks the collection again on each tick, while a coroutine opens it and hands its closing result
 * to the caller. Nothing here decides prices or activation. Timers hold checked references, so a
 * tick after a control or view is gone has no effect.
 */
#include "game/inventory/scheduled/ScheduledBoosterViews.h"

#include "core/bootstrap/ManagerRepository.h"
#include "core/fibers/UISafeTimer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/flow/core/LevelStartView.h"
#include "game/screens/widgets/views/TemplateParts.h"
#include "ui/toolkit/text/UISprite.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/IUIViewManager.h"
#include "ui/toolkit/views/UIViewManager.h"
#include "ui/toolkit/views/UIViewState.h"
#include "ui/toolkit/views/UIViewTypeNames.h"

namespace VantrelModules::ScheduledBoosters {

namespace parts = widgets::template_parts;

namespace {

std::shared_ptr<IScheduledBoosterSystem> System() { return Foundation::ManagerRepository::TryGet<IScheduledBoosterSystem>(); }

// A reference that yields no object is skipped, so a template may leave out optional parts.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* found = object.Get()) found->SetActive(active);
}

}  // namespace

void ScheduledBoosterInfoView::Describe(engine::ComponentRegistry& registry) {
    OmbrelUI::RegisterView<ScheduledBoosterInfoView>(registry, ClassName, "VantrelModules.ScheduledBoosters.ScheduledBoosterInfoView");
}

// The message names here must match the ones Awake binds to the buttons; a mismatch would leave a
// button without a handler.
ScheduledBoosterInfoView::ScheduledBoosterInfoView() {
    OnMessage<OmbrelUI::UIEvent>("OkButtonClicked", [this](const OmbrelUI::UIEvent&) { OkButtonClicked(); });
    OnMessage<OmbrelUI::UIEvent>("CancelClicked", [this](const OmbrelUI::UIEvent&) { CancelClicked(); });
    OnMessage<OmbrelUI::UIEvent>("DismissClicked", [this](const OmbrelUI::UIEvent&) { DismissClicked(); });
}

void ScheduledBoosterInfoView::Awake() {
    UIView::Awake();
    parts::FillIn(timeLabel, parts::ChildComponent<OmbrelUI::UILabel>(*this, "Time"));
    // A pivot that is already set is kept; the child lookup only fills an empty reference.
    if (!pivot.Get()) pivot = parts::Child(*this, "Pivot");
    parts::Bind(*this, "OkButton", gameObject(), "OkButtonClicked");
    parts::Bind(*this, "CancelButton", gameObject(), "CancelClicked");
    parts::Bind(*this, "DismissButton", gameObject(), "DismissClicked");
}

// The type is stored first because both the lookup below and the later timer ticks depend on it.
// Without a system, booster, definition or prefab name the view still opens, just without the
// information content.
void ScheduledBoosterInfoView::ViewLoad(const OmbrelUI::ViewParameters& parameters) {
    type_ = OmbrelUI::ViewParameter<std::string>(parameters, 0).value_or(std::string());
    const auto system = System();
    const auto booster = system ? system->ScheduledBoosters()->GetBooster(type_) : nullptr;
    if (booster && booster->Definition() && !booster->Definition()->boosterInfoPrefab.empty())
        if (engine::GameObject* at = pivot.Get())
            if (engine::GameObject* info = engine::Engine::Current().Instantiate(booster->Definition()->boosterInfoPrefab, at->transform())) {
                // The content sits exactly on the pivot and takes the view's layer, children
                // included, instead of keeping the prefab's own.
                info->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
                info->SetLayerRecursively(gameObject()->layer());
            }
    // The timer captures a reference, not the raw pointer, since a tick may come after the view
    // has been destroyed.
    RuntimeTools::UISafeTimer(gameObject(), [view = engine::Ref<ScheduledBoosterInfoView>(this)] {
        if (auto* shown = view.Get()) shown->RefreshTime();
    }, 1.0f).Run();
}

// Looks the booster up anew each time because it can leave the collection while the view is open;
// the label then keeps its last text.
void ScheduledBoosterInfoView::RefreshTime() {
    const auto system = System();
    const auto booster = system ? system->ScheduledBoosters()->GetBooster(type_) : nullptr;
    if (auto* label = timeLabel.Get(); label && booster) label->SetText(booster->GetTimeRemainingAsFormattedString());
}

// The type is taken by value so that it belongs to the coroutine and not to the caller's frame.
// When no manager or view state is available, the coroutine ends without touching the result.
Fibers::Coroutine InfoViewsOnManager::ShowInfo(std::string type, Fibers::EnumeratorResult<int> result) {
    OmbrelUI::IUIViewManager* manager = manager_ ? manager_ : OmbrelUI::UIViewManager::Instance();
    if (!manager) co_return;
    std::shared_ptr<OmbrelUI::UIViewState> state = manager->ShowView<ScheduledBoosterInfoView>(OmbrelUI::ViewParameters{std::move(type)});
    if (!state) co_return;
    // The closing result is read only after this wait, once the user has chosen. OK gives 1; a
    // closing result without an int falls back to 0, the same as cancelling.
    co_yield state->WaitForClose();
    result.Set(OmbrelUI::ViewResultOr<int>(state->ClosingResult(), 0));
}

// Parts that are already set are kept for the object references, so calling this again does not
// replace them. The paths are relative to the owner, with the price label nested under the price
// object.
void ControlParts::Find(const engine::Component& owner) {
    if (!button.Get()) button = parts::Child(owner, "Button");
    parts::FillIn(icon, parts::ChildComponent<OmbrelUI::UISprite>(owner, "Icon"));
    if (!checkMark.Get()) checkMark = parts::Child(owner, "CheckMark");
    if (!price.Get()) price = parts::Child(owner, "Price");
    parts::FillIn(priceLabel, parts::ChildComponent<OmbrelUI::UILabel>(owner, "Price/Label"));
    if (!free.Get()) free = parts::Child(owner, "Free");
    parts::FillIn(timeLabel, parts::ChildComponent<OmbrelUI::UILabel>(owner, "Time"));
}

void ControlParts::Show(const ScheduledBoosterDisplay& display) const {
    SetActive(checkMark, display.checkMark);
    SetActive(price, display.priceShown);
    if (display.freeShown) SetActive(free, true);
    if (auto* label = priceLabel.Get()) label->SetText(display.priceText);
    if (auto* label = timeLabel.Get()) label->SetText(display.timeText);
}

void ScheduledBoosterTogglePurchase::Describe(engine::ComponentRegistry& registry) { registry.Describe<ScheduledBoosterTogglePurchase>(); }

ScheduledBoosterTogglePurchase::ScheduledBoosterTogglePurchase() {
    OnMessage<OmbrelUI::UIEvent>("ButtonClicked", [this](const OmbrelUI::UIEvent&) { ButtonClicked(); });
}

// Parts are found here so that Start can already set the icon and draw the first state.
void ScheduledBoosterTogglePurchase::Awake() {
    parts_.Find(*this);
    parts::Bind(*this, "Button", gameObject(), "ButtonClicked");
}

// Builds the logic object, then subscribes, draws once and starts the timer. Without the system it
// stops at the top, and the other methods then do nothing because they test the toggle first.
void ScheduledBoosterTogglePurchase::Start() {
    const auto system = System();
    if (!system) return;
    toggle_ = std::make_unique<ScheduledBoosterToggle>(system, std::make_shared<InfoViewsOnManager>());
    toggle_->SetUp();
    if (const auto booster = toggle_->Booster(); booster && booster->Definition())
        if (auto* icon = parts_.icon.Get()) icon->SetSpriteName(booster->Definition()->icon);
    parentView_ = gameObject()->GetComponentInParent<OmbrelUI::UIView>(true);
    // The cast gives null when there is no parent view or it is of another kind; the control then
    // reacts only to its own button and the timer.
    if (auto* start = dynamic_cast<PuzzleCore::LevelPlaying::ILevelStartView*>(parentView_.Get())) {
        subscriptions_ += start->PlayButtonClicked().Subscribe([this] {
            if (toggle_) toggle_->PlayTapped();
        });
        // Dismissing may change the toggle's state, so the parts are redrawn straight after.
        subscriptions_ += start->DismissButtonClicked().Subscribe([this] {
            if (!toggle_) return;
            toggle_->Dismissed(Place());
            Show();
        });
    }
    Show();
    // Time is refreshed before drawing, so the label shows this second's value and not the
    // previous one. The second test covers a tick after OnDestroy has dropped the toggle.
    RuntimeTools::UISafeTimer(gameObject(), [self = engine::Ref<ScheduledBoosterTogglePurchase>(this)] {
        auto* toggle = self.Get();
        if (!toggle || !toggle->toggle_) return;
        toggle->toggle_->RefreshTime();
        toggle->Show();
    }, 1.0f).Run();
}

// The subscribed callbacks capture this object, so they are cleared before the toggle goes and
// cannot outlive the control.
void ScheduledBoosterTogglePurchase::OnDestroy() {
    subscriptions_.Clear();
    toggle_.reset();
}

// Gives the parent view and a world position for the tap: the button's own, or this component's
// when the template has no button.
ControlPlace ScheduledBoosterTogglePurchase::Place() const {
    engine::GameObject* button = parts_.button.Get();
    return {parentView_.Get(), button ? button->transform()->position() : transform()->position()};
}

void ScheduledBoosterTogglePurchase::Show() {
    if (toggle_) parts_.Show(toggle_->Display());
}

// Tap comes before Show so that the parts reflect the outcome of the tap.
void ScheduledBoosterTogglePurchase::ButtonClicked() {
    if (!toggle_) return;
    toggle_->Tap(Place());
    Show();
}

void ScheduledBoosterButtonInstantPurchase::Describe(engine::ComponentRegistry& registry) {
    registry.Describe<ScheduledBoosterButtonInstantPurchase>();
    // Registering the field lets a template supply the location, which Start reads both for the
    // logic object and for the icon lookup.
    registry.RegisterField<ScheduledBoosterButtonInstantPurchase>(ClassName, "location", &ScheduledBoosterButtonInstantPurchase::location);
}

ScheduledBoosterButtonInstantPurchase::ScheduledBoosterButtonInstantPurchase() {
    OnMessage<OmbrelUI::UIEvent>("ButtonClicked", [this](const OmbrelUI::UIEvent&) { ButtonClicked(); });
}

// Finding and binding happen here, not in Awake as in the toggle. The logic object is created
// before the parent view and icon because SetUp decides whether the control is shown at all.
void ScheduledBoosterButtonInstantPurchase::Start() {
    parts_.Find(*this);
    parts::Bind(*this, "Button", gameObject(), "ButtonClicked");
    const auto system = System();
    if (!system) return;
    button_ = std::make_unique<ScheduledBoosterInstantPurchase>(system, std::make_shared<InfoViewsOnManager>(),
                                                                static_cast<ScheduledBoosterLocation>(location));
    // Nothing offered here: the button stays hidden.
    if (!button_->SetUp()) {
        // Dropping the object makes a later tap a no-op, and returning here means no timer is
        // started for a hidden button.
        button_.reset();
        gameObject()->SetActive(false);
        return;
    }
    parentView_ = gameObject()->GetComponentInParent<OmbrelUI::UIView>(true);
    // The definition's larger icon under the template's "IconPivot".
    const auto booster = system->ScheduledBoosters()->GetBoosterForLocation(static_cast<ScheduledBoosterLocation>(location));
    // The icon is optional at each step: no booster, no prefab name or no pivot simply leaves the
    // template as it is.
    if (booster && booster->Definition() && !booster->Definition()->boosterLargerIconPrefab.empty())
        if (engine::GameObject* pivot = parts::Child(*this, "IconPivot"))
            if (engine::GameObject* icon = engine::Engine::Current().Instantiate(booster->Definition()->boosterLargerIconPrefab, pivot->transform())) {
                icon->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
                icon->SetLayerRecursively(gameObject()->layer());
            }
    parts_.Show(button_->Display());
    // Repeats the draw above each second, so both the countdown and the other parts follow the
    // logic object's current state.
    RuntimeTools::UISafeTimer(gameObject(), [self = engine::Ref<ScheduledBoosterButtonInstantPurchase>(this)] {
        auto* button = self.Get();
        if (!button || !button->button_) return;
        button->button_->RefreshTime();
        button->parts_.Show(button->button_->Display());
    }, 1.0f).Run();
}

void ScheduledBoosterButtonInstantPurchase::OnDestroy() { button_.reset(); }

// The callback copies the view reference instead of capturing this object, so it can still run if
// the button is destroyed first; a view already gone is skipped. It closes with 0.
void ScheduledBoosterButtonInstantPurchase::ButtonClicked() {
    if (!button_) return;
    engine::GameObject* button = parts_.button.Get();
    const ControlPlace place{parentView_.Get(), button ? button->transform()->position() : transform()->position()};
    button_->Tap(place, [view = parentView_] {
        if (auto* shown = view.Get()) shown->Close(0);
    });
}

// Must run before templates that use these components are instantiated, as the registry learns of
// them here.
void RegisterScheduledBoosterComponents(engine::ComponentRegistry& registry) {
    ScheduledBoosterInfoView::Describe(registry);
    ScheduledBoosterTogglePurchase::Describe(registry);
    ScheduledBoosterButtonInstantPurchase::Describe(registry);
}

}  // namespace VantrelModules::ScheduledBoosters
