// Subscribing modifiers to their widget's fills.
#include "ui/toolkit/widgets/UIWidgetModifier.h"

#include "engine/scene/GameObject.h"

namespace OmbrelUI {

// Ties Modify to the fills of the widget on the same object: enabling finds the widget, subscribes
// and asks for a refill, and disabling undoes this. Without a widget nothing is subscribed.
void UIWidgetModifier::MarkAsChanged() {
    if (UIWidget* w = widget.Get()) w->MarkAsChanged();
}

void UIWidgetModifier::OnEnable() {
    widget = GetComponent<UIWidget>();
    UIWidget* w = widget.Get();
    if (!w) return;
    postFill = w->OnPostFill().Subscribe([this](MeshData& data) { Modify(data); });
    w->MarkAsChanged();
}

void UIWidgetModifier::OnDisable() {
    postFill = engine::Subscription();
    // Must come before the reset, since it reaches the widget through the reference; the refill
    // then runs without this modifier.
    MarkAsChanged();
    widget.Reset();
}

void UIWidgetModifier::GetMinMax(const std::vector<engine::Vector3>& verts, engine::Vector2& min, engine::Vector2& max) {
    if (verts.empty()) return;
    min = max = {verts.front().x, verts.front().y};
    for (const auto& v : verts) {
        min.x = engine::Mathf::Min(min.x, v.x);
        min.y = engine::Mathf::Min(min.y, v.y);
        max.x = engine::Mathf::Max(max.x, v.x);
        max.y = engine::Mathf::Max(max.y, v.y);
    }
}

}  // namespace OmbrelUI
