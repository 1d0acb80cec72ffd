// The multi-label's update: split, match labels, set texts, resize, style.
#include "ui/toolkit/text/multilabel/UIMultiLabel.h"

#include "engine/device/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/text/UIFont.h"
#include "ui/toolkit/views/UIView.h"
#include "ui/toolkit/views/UIViewManager.h"

namespace VantrelModules::OmbrelUI::UI::MultiLabel {

using ::OmbrelUI::UIElement;

// Turns the text into styled labels: a new text or text size runs the whole of
// Logic::UpdateLabels, while a new pivot only repositions and a change of the element's size only
// resizes. The order in which Logic declares its workers counts, since the resizer is built on the
// positioner and the style manager on the label manager's tag list. GetLogic makes the workers on
// demand, as text may be set before Start.
Logic::Logic(UIMultiLabel& multiLabel)
    : multiLabel(multiLabel),
      positioner(multiLabel),
      resizer(multiLabel, positioner),
      labelManager(multiLabel),
      tagStyleManager(multiLabel, multiLabel.TagStyles(), labelManager.AllTagsInText) {}

void Logic::UpdateLabels() {
    const auto lines = splitter.GetSplitText(multiLabel.Text());
    labelManager.EnsureCorrectAmountOfLabels(lines);
    // Goes back to the default size before the new texts are set, so that a container shrunk for
    // the last text does not limit this one.
    if (UIElement* container = multiLabel.Container()) container->SetSizeAndDoLayout(resizer.defaultContainerSize);
    labelManager.SetLabelText(lines);
    resizer.Resize();
    tagStyleManager.UpdateStyles();
}

Logic& UIMultiLabel::GetLogic() {
    if (!logic) logic = std::make_unique<Logic>(*this);
    return *logic;
}

void UIMultiLabel::SetText(std::string value) {
    text = std::move(value);
    GetLogic().UpdateLabels();
}

void UIMultiLabel::SetTextSize(float value) {
    textSize = value;
    GetLogic().UpdateLabels();
}

void UIMultiLabel::SetPivot(::OmbrelUI::UIPivot value) {
    pivot = value;
    GetLogic().UpdateLabelPositions();
}

UIElement* UIMultiLabel::Container() {
    if (UIElement* c = container.Get()) return c;
    engine::GameObject* go = engine().CreateGameObject("Container");
    go->transform()->SetParent(transform(), false);
    auto* c = go->AddComponent<UIElement>();
    c->SetSize({100, 100});
    container = c;
    return c;
}

UIElement* UIMultiLabel::Element() {
    // One lookup serves for good, even when it finds nothing: an element added later is not
    // noticed.
    if (!elementLookedUp) {
        element = gameObject()->GetComponent<UIElement>();
        elementLookedUp = true;
    }
    return element.Get();
}

engine::Vector2 UIMultiLabel::Size() {
    UIElement* e = Element();
    return e ? e->Size() : engine::Vector2(0, 0);
}

void UIMultiLabel::ListenToElementSize() {
    if (elementSizeChanged.Connected()) return;
    if (UIElement* e = Element()) elementSizeChanged = e->SizeHasChanged().Subscribe([this] { GetLogic().Resize(); });
}

void UIMultiLabel::Awake() {
    ListenToElementSize();
    // The text serves as the key here and is replaced by its translation; later SetText calls are
    // not localised.
    if (engine::Application::isPlaying() && !doNotLocalize) SetText(::OmbrelUI::UIViewManager::Localize(text));
}

void UIMultiLabel::Start() {
    // Replaces workers made earlier, for instance by the SetText in Awake, so keep no reference
    // from GetLogic across Start.
    logic = std::make_unique<Logic>(*this);
    if (UIElement* e = Element()) e->SetSize({100, 100});
}

// The handler captures this object, so the subscription must not outlive it.
void UIMultiLabel::OnDestroy() { elementSizeChanged = {}; }

void UIMultiLabel::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // Set before the object wakes: the update runs once, when it does.
    registry.RegisterField(className, "text", &UIMultiLabel::text);
    registry.RegisterField(className, "textSize", &UIMultiLabel::textSize);
    registry.RegisterSetter<UIMultiLabel, int>(className, "pivot", [](UIMultiLabel& m, int p) {
        // Values outside 0 to 8, such as 9, leave the pivot as it was.
        if (p >= 0 && p <= 8) m.pivot = static_cast<::OmbrelUI::UIPivot>(p);
    });
    registry.RegisterSetter<UIMultiLabel, std::string>(className, "defaultFont",
                                                       [](UIMultiLabel& m, const std::string& path) { m.SetDefaultFont(::OmbrelUI::UIFont::Load(path)); });
    registry.RegisterField(className, "doNotLocalize", &UIMultiLabel::doNotLocalize);
}

}  // namespace VantrelModules::OmbrelUI::UI::MultiLabel
