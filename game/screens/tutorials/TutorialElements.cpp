/*
 * Implements the parts a tutorial step is built from. Set-up elements resolve an authored path
 * against the step's view and then act on what they find, while completion conditions are
 * coroutines whose end means the step is done. SetupElement has to run first: the per-frame and
 * disable code works on the references it stores and does nothing useful without them. Those
 * references are engine::Ref values that are checked before each later use, because the view's
 * objects can go away while the step content is still alive.
 */
#include "game/screens/tutorials/TutorialElements.h"

#include "engine/device/Input.h"
#include "engine/device/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "runtime/util/geometry/GeometryExtensions.h"
#include "ui/toolkit/elements/camera/UICamera.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/panels/UIListPanel.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/views/UIViewTypeNames.h"
#include "ui/toolkit/widgets/UIButton.h"

namespace VantrelModules::ViewTutorials {

namespace {

// The asset holds a path as plain text, but the member is a TutorialViewElementPath, so the setter
// writes only its elementPath. A value that is not text returns false and leaves the member as it
// was.
void RegisterPath(engine::ComponentRegistry& registry, std::string_view className, std::string fieldName,
                  TutorialViewElementPath& (*path)(engine::Component&)) {
    registry.RegisterField(className, std::move(fieldName), [path](engine::Component& target, const engine::AssetValue& value) {
        auto text = engine::FieldValueAs<std::string>(value);
        if (!text) return false;
        path(target).elementPath = *text;
        return true;
    });
}

// The member pointer is a template argument, not a captured value, so each instantiation is an
// ordinary function that fits RegisterPath's function pointer parameter. The reference cast throws
// std::bad_cast if the field is applied to a component of another class.
template <class C, TutorialViewElementPath C::*member>
TutorialViewElementPath& PathOf(engine::Component& target) {
    return dynamic_cast<C&>(target).*member;
}

bool AnyKeyOrTouchHeld() { return engine::Input::anyKey() || engine::Input::touchCount() > 0; }

}  // namespace

// FindChild only decides whether there is a result at all. The buttons are then searched from the
// view's root and compared by hierarchy text, so the matches are not limited to one object. The
// pointers are not owned; a caller that keeps them beyond the call should wrap them in
// engine::Ref, as TutorialCompleteStepOnElement does.
std::vector<OmbrelUI::UIButton*> ButtonsUnderPath(const OmbrelUI::IUIView& view, const TutorialViewElementPath& path,
                                                  bool includeInactive) {
    std::vector<OmbrelUI::UIButton*> matching;
    const engine::GameObject* root = view.gameObject();
    if (!root || !path.FindChild(view)) return matching;
    for (OmbrelUI::UIButton* button : root->GetComponentsInChildren<OmbrelUI::UIButton>(includeInactive))
        if (path.MatchesHierarchyPath(runtime::util::EngineObjectExtensions::GetHierarchyPath(*button->gameObject())))
            matching.push_back(button);
    return matching;
}

// ---- highlight ----

void TutorialElementHighlight::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    RegisterPath(registry, className, "elementPathToHighlight", &PathOf<TutorialElementHighlight, &TutorialElementHighlight::elementPathToHighlight>);
    // Only 1 selects Oval. Any other number, such as 0 or 7, becomes Square, so an unknown value
    // never ends up in the enum.
    registry.RegisterSetter<TutorialElementHighlight, int>(className, "highlightShape", [](TutorialElementHighlight& c, int value) {
        c.highlightShape = value == 1 ? HighlightShape::Oval : HighlightShape::Square;
    });
    registry.RegisterField(className, "freezePosition", &TutorialElementHighlight::freezePosition);
}

// An object without a UIElement counts as not found, and the highlight then keeps its authored
// place and scale.
void TutorialElementHighlight::SetupElement(OmbrelUI::IUIView& stepView) {
    engine::GameObject* found = elementPathToHighlight.FindChild(stepView);
    foundElementToHighlight = found ? found->GetComponent<OmbrelUI::UIElement>() : nullptr;
    PlaceOnElement();
}

// The element's size becomes this object's scale: an element of 200 by 80 gives (200, 80, 0). If
// the element is gone, the last placement stays.
void TutorialElementHighlight::PlaceOnElement() {
    OmbrelUI::UIElement* element = foundElementToHighlight.Get();
    if (!element) return;
    const engine::Vector2 size = element->Size();
    transform()->SetLocalScale({size.x, size.y, 0.0f});
    transform()->SetPosition(element->transform()->position());
}

// Storing the overlay is also what switches Update on. The placement is repeated before
// AddHighlight because the element may have moved since set-up, and the overlay is handed this
// object as it stands now.
void TutorialElementHighlight::HighlightElement(ITutorialStepContentOverlay& overlay) {
    tutorialStepContentOverlay = &overlay;
    PlaceOnElement();
    overlay.AddHighlight(*gameObject(), highlightShape);
}

// With freezePosition set, the highlight stays where HighlightElement put it. Otherwise the object
// is moved first and reported second, so that the overlay sees this frame's placement and not the
// previous one.
void TutorialElementHighlight::Update() {
    if (!tutorialStepContentOverlay || freezePosition) return;
    PlaceOnElement();
    tutorialStepContentOverlay->UpdateHighlight(*gameObject());
}

// ---- layer changer ----

void TutorialElementLayerChanger::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    RegisterPath(registry, className, "elementPathToChangeLayer",
                 &PathOf<TutorialElementLayerChanger, &TutorialElementLayerChanger::elementPathToChangeLayer>);
}

void TutorialElementLayerChanger::SetupElement(OmbrelUI::IUIView& stepView) {
    engine::GameObject* found = elementPathToChangeLayer.FindChild(stepView);
    foundElementToChangeLayer = found;
    if (!found) return;
    // Read before the change below; afterwards layer() would return the content's layer and
    // OnDisable would have nothing to go back to.
    originalLayer = found->layer();
    found->SetLayerRecursively(gameObject()->layer());
}

// The reference is null when set-up found nothing or the element has since gone, and then there is
// no layer to restore. The base call has to stay, as this override replaces the broadcaster's own
// OnDisable.
void TutorialElementLayerChanger::OnDisable() {
    if (engine::GameObject* found = foundElementToChangeLayer.Get()) found->SetLayerRecursively(originalLayer);
    LifecycleBroadcaster::OnDisable();
}

// ---- follower ----

void TutorialElementFollower::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    RegisterPath(registry, className, "followTutorialViewElementPath",
                 &PathOf<TutorialElementFollower, &TutorialElementFollower::followTutorialViewElementPath>);
}

void TutorialElementFollower::SetupElement(OmbrelUI::IUIView& stepView) {
    transformToFollow = followTutorialViewElementPath.FindChild(stepView);
    Follow();
}

// Update calls this each frame, so the object tracks a moving target. Without a target it is put
// at the world origin, not left at its authored position.
void TutorialElementFollower::Follow() {
    engine::GameObject* followed = transformToFollow.Get();
    transform()->SetPosition(followed ? followed->transform()->position() : engine::Vector3{0.0f, 0.0f, 0.0f});
}

// ---- enable buttons ----

void TutorialElementEnableButtons::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    RegisterPath(registry, className, "enableButtonsViewElementPath",
                 &PathOf<TutorialElementEnableButtons, &TutorialElementEnableButtons::enableButtonsViewElementPath>);
}

// Passing false leaves inactive buttons out. The component keeps no record of the buttons and does
// not disable them again later.
void TutorialElementEnableButtons::SetupElement(OmbrelUI::IUIView& stepView) {
    for (OmbrelUI::UIButton* button : ButtonsUnderPath(stepView, enableButtonsViewElementPath, false)) button->SetEnabled(true);
}

// ---- scroller ----

void TutorialElementScroller::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "delayBeforeStart", &TutorialElementScroller::delayBeforeStart);
    RegisterPath(registry, className, "scrollTutorialViewElementPath",
                 &PathOf<TutorialElementScroller, &TutorialElementScroller::scrollTutorialViewElementPath>);
}

// Only an empty optional falls back to the authored scrollDefinitions. An extension that returns
// an empty list has answered, and nothing is scrolled.
void TutorialElementScroller::SetupElement(OmbrelUI::IUIView& stepView) {
    engine::GameObject* found = scrollTutorialViewElementPath.FindChild(stepView);
    listPanel = found ? found->GetComponent<OmbrelUI::UIListPanel>() : nullptr;
    std::optional<std::vector<TutorialScrollData>> fromExtension;
    if (TutorialElementScrollerExtension* extension = Extension()) fromExtension = extension->GetScrollDefinition();
    // Without a panel there is nothing to scroll.
    if (!listPanel) return;
    // The list is passed by value, so the coroutine owns it: fromExtension ends with this call,
    // and later edits to scrollDefinitions do not reach a running scroll.
    scrollFiber.Start(Scroll(fromExtension ? std::move(*fromExtension) : scrollDefinitions));
}

// Runs the entries strictly one after another. With delayBeforeStart 0.5 and a first entry of
// scrollDuration 0.3 and delayAfterScroll 1.0, the second scroll starts after about 1.8 seconds.
// The panel is fetched again for every entry because it can disappear during the waits, which ends
// the scrolling.
Fibers::Coroutine TutorialElementScroller::Scroll(std::vector<TutorialScrollData> definitions) {
    co_yield Fibers::Wait(delayBeforeStart);
    for (const TutorialScrollData& definition : definitions) {
        OmbrelUI::UIListPanel* panel = listPanel.Get();
        if (!panel) co_return;
        co_yield panel->AnimateScrollToItem(definition.indexToScroll, definition.scrollDuration, definition.animationCurve);
        co_yield Fibers::Wait(definition.delayAfterScroll);
    }
}

// ---- keyword replacer ----

std::string TutorialElementKeywordReplacer::ReplaceKeywords(std::string text,
                                                            const std::vector<std::pair<std::string, std::string>>& replacements) {
    // Each pair works on the result of the one before, so order matters. For the text "{a}", the
    // pairs a to "{b}" then b to "x" give "x", while the reverse order leaves "{b}".
    for (const auto& [keyword, replacement] : replacements) {
        const std::string wrapped = "{" + keyword + "}";
        std::string result;
        std::size_t from = 0;
        // The search goes on behind the match in the old text and never looks into inserted text.
        // Replacing n by "{n}!" therefore inserts it once and ends, where searching the result
        // would loop forever.
        for (std::size_t at = text.find(wrapped); at != std::string::npos; at = text.find(wrapped, from)) {
            result.append(text, from, at - from).append(replacement);
            from = at + wrapped.size();
        }
        // Copies what follows the last match; with no match, from is still 0 and the whole text is
        // kept.
        result.append(text, from, std::string::npos);
        text = std::move(result);
    }
    return text;
}

// The label's current text is the template and is overwritten, so the placeholders are not kept
// for a later run with other values.
void TutorialElementKeywordReplacer::SetupElement(OmbrelUI::IUIView&) {
    TutorialElementKeywordReplacerExtension* extension = Extension();
    if (!extension) return;
    std::optional<std::vector<std::pair<std::string, std::string>>> replacements = extension->GetKeywordReplacements();
    if (!replacements) return;
    // Unset, the label on the same object is meant.
    OmbrelUI::UILabel* target = label ? label.Get() : GetComponent<OmbrelUI::UILabel>();
    if (!target) return;
    target->SetText(ReplaceKeywords(target->Text(), *replacements));
}

// ---- completion conditions ----

void TutorialCompleteStepOnAnyPress::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "shouldIgnoreInput", &TutorialCompleteStepOnAnyPress::shouldIgnoreInput);
}

void TutorialCompleteOnPressAndHold::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "holdDuration", &TutorialCompleteOnPressAndHold::holdDuration);
}

// The hold must be unbroken: one frame without a key or touch sets the timer back to zero. With
// holdDuration 1.0 and frames of 0.25 seconds, four held frames in a row complete the step, but
// three and a release start over. A holdDuration of zero or less completes after the first frame
// even if nothing is held.
Fibers::Coroutine TutorialCompleteOnPressAndHold::WaitForCompleteStepCondition(ITutorialViewQuery&) {
    OmbrelUI::UICamera::DisableInput();
    Fibers::OnExitHandler enableInput = [] { OmbrelUI::UICamera::EnableInput(); };
    // Handed over before the first waiting frame, so that no exit from the loop below can leave UI
    // input disabled.
    co_yield Fibers::OnExit(std::move(enableInput));
    timer = 0.0f;
    for (;;) {
        co_yield nullptr;
        timer = AnyKeyOrTouchHeld() ? timer + engine::Time::deltaTime() : 0.0f;
        if (timer >= holdDuration) break;
    }
}

void TutorialCompleteStepOnElement::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    RegisterPath(registry, className, "triggerStepCompleteViewElementPath",
                 &PathOf<TutorialCompleteStepOnElement, &TutorialCompleteStepOnElement::triggerStepCompleteViewElementPath>);
    registry.RegisterField(className, "includeHiddenButtons", &TutorialCompleteStepOnElement::includeHiddenButtons);
}

// Buttons are enabled here because the player has to be able to click them to go on. The click
// handlers capture this, so clickSubscriptions must not outlive the component; Teardown drops
// them. A click counts from set-up on, even before the wait has started.
void TutorialCompleteStepOnElement::SetupElement(OmbrelUI::IUIView& stepView) {
    for (OmbrelUI::UIButton* button : ButtonsUnderPath(stepView, triggerStepCompleteViewElementPath, includeHiddenButtons)) {
        button->SetEnabled(true);
        uiButtons.emplace_back(button);
        clickSubscriptions += button->Clicked().Subscribe([this](OmbrelUI::UIButton*) { buttonClicked = true; });
    }
}

// Without a matching button no click could ever arrive, so any input completes the step instead of
// leaving the player stuck. Nothing resets buttonClicked, so a click received before the wait ends
// it at once.
Fibers::Coroutine TutorialCompleteStepOnElement::WaitForCompleteStepCondition(ITutorialViewQuery& tutorialViewQuery) {
    if (uiButtons.empty()) {
        co_yield tutorialViewQuery.WaitForAnyInput(true);
        co_return;
    }
    while (!buttonClicked) co_yield nullptr;
}

void TutorialCompleteStepOnTimeout::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    registry.RegisterField(className, "waitTime", &TutorialCompleteStepOnTimeout::waitTime);
}

// An extension takes precedence over the authored waitTime whatever it returns, including zero.
float TutorialCompleteStepOnTimeout::WaitTime() const {
    TutorialCompleteStepOnTimeoutExtension* extension = Extension();
    return extension ? extension->GetWaitTime() : waitTime;
}

// The time is read once, when the coroutine starts running; later changes do not alter a wait in
// progress.
Fibers::Coroutine TutorialCompleteStepOnTimeout::WaitForCompleteStepCondition(ITutorialViewQuery&) {
    co_yield Fibers::Wait(WaitTime());
}

// The flag is cleared first so that a repeated wait is judged afresh. The extension is looked up
// on every pass, so one attached late is still noticed, and an answer that is already true
// completes without waiting a frame.
Fibers::Coroutine TutorialCompleteStepOnBoolean::WaitForCompleteStepCondition(ITutorialViewQuery&) {
    isCompleted = false;
    while (true) {
        TutorialCompleteStepOnBooleanExtension* extension = Extension();
        isCompleted = extension && extension->GetBoolean();
        if (isCompleted) co_return;
        co_yield nullptr;
    }
}

// Templates refer to these components by class name, so a new step component has to be added here
// before a template can use it.
void RegisterScreenTutorialsComponents(engine::ComponentRegistry& registry) {
    registry.Describe<TutorialStepContent>();
    // Not through the view table: the manager is handed its template, never asked for it by name.
    registry.Register<TutorialStepOverlayView>(std::string(TutorialStepOverlayView::ClassName));
    OmbrelUI::RegisterUIViewFields(registry, std::string(TutorialStepOverlayView::ClassName));
    registry.Describe<TutorialElementHighlight>();
    registry.Describe<TutorialElementLayerChanger>();
    registry.Describe<TutorialElementFollower>();
    registry.Describe<TutorialElementEnableButtons>();
    registry.Describe<TutorialElementScroller>();
    registry.Describe<TutorialElementKeywordReplacer>();
    registry.Describe<TutorialCompleteStepOnAnyPress>();
    registry.Describe<TutorialCompleteStepOnBoolean>();
    registry.Describe<TutorialCompleteOnPressAndHold>();
    registry.Describe<TutorialCompleteStepOnElement>();
    registry.Describe<TutorialCompleteStepOnTimeout>();
}

}  // namespace VantrelModules::ViewTutorials
