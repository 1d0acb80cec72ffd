// The size modifier: the widget's extent handed to another element.
#include "ui/toolkit/widgets/UISizeModifier.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "ui/toolkit/elements/UIElement.h"
#include "ui/toolkit/widgets/TransformPaths.h"

namespace VantrelModules::OmbrelUi::Modifiers {

// Resolves the path to an element once, on waking, then passes it the size of the filled geometry
// plus the margin. A target already set wins over the path.
void UISizeModifier::Awake() {
    if (!targetToScale && !targetPath.empty())
        if (engine::Transform* t = ::OmbrelUI::FindRelative(transform(), targetPath)) targetToScale = t->gameObject()->GetComponent<::OmbrelUI::UIElement>();
}

void UISizeModifier::Modify(::OmbrelUI::MeshData& meshData) {
    ::OmbrelUI::UIElement* target = targetToScale.Get();
    if (!target) return;
    engine::Vector2 min, max;
    GetMinMax(meshData.verts, min, max);
    // Vertices spanning 10 to 110 across and 0 to 40 up, with a margin of (8, 4), give a size of
    // (108, 44).
    target->SetSizeAndDoLayout(max - min + sizeModifier);
}

void UISizeModifier::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    // Fills the path string, not the reference, which Awake looks up later.
    registry.RegisterField(className, "targetToScale", &UISizeModifier::targetPath);
    registry.RegisterField(className, "sizeModifier", &UISizeModifier::sizeModifier);
}

}  // namespace VantrelModules::OmbrelUi::Modifiers
