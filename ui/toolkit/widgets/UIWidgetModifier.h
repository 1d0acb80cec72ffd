// UIWidgetModifier: the base of components that post-process a widget's geometry after each fill.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "ui/toolkit/elements/MeshData.h"
#include "ui/toolkit/elements/UIWidget.h"

#include <vector>

namespace OmbrelUI {

// Sits next to a widget and works in its fill space (origin at the element's top-left corner, x
// right, y up). Enabling or disabling it refills the widget in the next geometry pass; several
// modifiers of one widget run in the order they were enabled, each on the previous one's result.
class UIWidgetModifier : public engine::Behaviour {
public:
    // The widget of its object while enabled; none otherwise.
    UIWidget* Widget() const { return widget.Get(); }
    // Refills the widget in the next geometry pass.
    void MarkAsChanged();

    virtual void Modify(MeshData& meshData) = 0;

    // The smallest and largest x and y of the vertices; without a vertex `min` and `max` are left alone.
    static void GetMinMax(const std::vector<engine::Vector3>& verts, engine::Vector2& min, engine::Vector2& max);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<UIWidget> widget;
    engine::Subscription postFill;
};

}  // namespace OmbrelUI
