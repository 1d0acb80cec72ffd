// Run labels and line sizes.
#include "ui/toolkit/text/multilabel/SingleLabel.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/elements/UIElement.h"

#include <algorithm>

namespace VantrelModules::OmbrelUI::UI::MultiLabel {

using ::OmbrelUI::UIAutoSizing;
using ::OmbrelUI::UIElement;

SingleLabel SingleLabel::CreateLabel(engine::GameObject* container, std::shared_ptr<::OmbrelUI::UIFont> font) {
    engine::GameObject* go = container->engine().CreateGameObject("label");
    // Set up before it wakes, so that it neither localises nor fills with the defaults first.
    go->SetActive(false);
    go->transform()->SetParent(container->transform(), false);
    auto* element = go->AddComponent<UIElement>();
    element->SetSizeFlags(UIAutoSizing::FlexibleWidth | UIAutoSizing::FlexibleHeight);
    auto* label = go->AddComponent<UISingleLabel>();
    label->SetDontLocalize(true);
    label->SetTextHeight(kTextHeight);
    label->SetFont(std::move(font));
    label->SetPivot(::OmbrelUI::UIPivot::BottomLeft);
    go->SetActive(true);
    return SingleLabel(label);
}

engine::Vector2 SingleLabel::LocalPosition() const {
    UISingleLabel* l = uiLabel.Get();
    if (!l) return {0, 0};
    const engine::Vector3 p = l->transform()->localPosition();
    return {p.x, p.y};
}

void SingleLabel::SetLocalPosition(engine::Vector2 position) {
    if (UISingleLabel* l = uiLabel.Get()) l->transform()->SetLocalPosition({position.x, position.y, l->transform()->localPosition().z});
}

void SingleLabel::SetAutoSize(bool value) {
    if (UISingleLabel* l = uiLabel.Get()) l->SetAutoSize(value);
}

void SingleLabel::SetText(const std::string& text) {
    if (UISingleLabel* l = uiLabel.Get()) l->SetText(text);
}

void SingleLabel::SetTextHeight(float value) {
    if (UISingleLabel* l = uiLabel.Get()) l->SetTextHeight(value);
}

engine::GameObject* SingleLabel::SceneObject() const {
    UISingleLabel* l = uiLabel.Get();
    return l ? l->gameObject() : nullptr;
}

engine::Vector2 SingleLabel::Size() const {
    UISingleLabel* l = uiLabel.Get();
    return l ? l->Size() : engine::Vector2(0, 0);
}

void SingleLabel::UpdateGeometry() {
    if (UISingleLabel* l = uiLabel.Get()) {
        l->MarkAsChanged();
        l->UpdateGeometry();
    }
}

float LabelExtensions::GetMaximumHeight(const LabelLine& line) {
    float h = 0;
    for (const SingleLabel& label : line.labels) h = std::max(h, label.Size().y);
    return h;
}

float LabelExtensions::GetWidth(const LabelLine& line) {
    float w = 0;
    for (const SingleLabel& label : line.labels) w += label.Size().x;
    return w;
}

float LabelExtensions::GetTotalHeight(const std::vector<LabelLine>& lines) {
    float h = 0;
    for (const LabelLine& line : lines) h += GetMaximumHeight(line);
    return h;
}

float LabelExtensions::GetMaximumWidth(const std::vector<LabelLine>& lines) {
    float w = 0;
    for (const LabelLine& line : lines) w = std::max(w, GetWidth(line));
    return w;
}

}  // namespace VantrelModules::OmbrelUI::UI::MultiLabel
