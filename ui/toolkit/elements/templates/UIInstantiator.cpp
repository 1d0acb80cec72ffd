// The toolkit's nested-template host.
#include "ui/toolkit/elements/templates/UIInstantiator.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/toolkit/elements/UIElement.h"

namespace OmbrelUI {

// Hosts a template instance and keeps its size in step with the host's own UIElement. Awake
// secures that element, CreateInstance lets the base class build the instance and then activates
// and sizes it. The size methods look the element up on each call, so without one Size gives zero
// and SetSize does nothing.
UIElement* UIInstantiator::Element() const { return gameObject()->GetComponent<UIElement>(); }

engine::Vector2 UIInstantiator::Size() const {
    UIElement* element = Element();
    return element ? element->Size() : engine::Vector2(0.0f, 0.0f);
}

void UIInstantiator::SetSize(engine::Vector2 size) {
    if (UIElement* element = Element()) element->SetSize(size);
}

void UIInstantiator::Awake() {
    // Comes before the base Awake, so the element is already there for whatever that call
    // triggers.
    if (!Element()) gameObject()->AddComponent<UIElement>();
    Instantiator::Awake();
}

void UIInstantiator::CreateInstance() {
    Instantiator::CreateInstance();
    engine::GameObject* go = GetInstance();
    if (!go) return;
    go->SetActive(!shouldStartDisabled);
    if (auto* inner = go->GetComponent<UIElement>()) {
        inner->SetSizeFlags(UIAutoSizing::AllCorners);
        UIElement* own = Element();
        if (own && own->SizeIsValid()) inner->SetSizeAndDoLayout(own->Size());
        else if (own) own->SetSize(inner->Size());
    }
    // Outside the element block, so an instance without a UIElement gets both flags too.
    go->SetHideFlags(static_cast<engine::HideFlags>(static_cast<std::uint32_t>(engine::HideFlags::DontSave) |
                                                  static_cast<std::uint32_t>(engine::HideFlags::NotEditable)));
}

void UIInstantiator::DescribeFields(engine::ComponentRegistry& registry, std::string_view className) {
    Instantiator::DescribeFields(registry, className);
    registry.RegisterField(className, "shouldStartDisabled", &UIInstantiator::shouldStartDisabled);
}

}  // namespace OmbrelUI
