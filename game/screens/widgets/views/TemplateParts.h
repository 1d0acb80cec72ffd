// Filling a view's parts from its template: a part left unset in the template is looked up by its
// path under the view, and a template button with no receiver of its own sends to the view.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "ui/toolkit/text/labels/UILabel.h"
#include "ui/toolkit/widgets/UIButton.h"

#include <string>
#include <string_view>

namespace widgets::template_parts {

inline engine::GameObject* Child(const engine::Component& owner, std::string_view path) {
    engine::Transform* found = owner.transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

template <class T>
T* ChildComponent(const engine::Component& owner, std::string_view path) {
    engine::GameObject* child = Child(owner, path);
    return child ? child->GetComponent<T>() : nullptr;
}

// Keeps what the template set; fills the part only when it was left unset.
template <class T>
void FillIn(engine::Ref<T>& part, T* found) {
    if (!part && found) part = found;
}

inline void SetText(const engine::Ref<OmbrelUI::UILabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// Leaves a button that the template already wired alone.
inline void Bind(OmbrelUI::UIButton* button, engine::GameObject* receiver, const char* method) {
    if (!button || button->receiver) return;
    button->receiver = receiver;
    if (button->methodName.empty()) button->methodName = method;
}
inline void Bind(const engine::Component& owner, std::string_view path, engine::GameObject* receiver, const char* method) {
    Bind(ChildComponent<OmbrelUI::UIButton>(owner, path), receiver, method);
}

}  // namespace widgets::template_parts
