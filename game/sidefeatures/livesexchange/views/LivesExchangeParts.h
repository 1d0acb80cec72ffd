// Finding a lives exchange view's or widget's parts by name when the template left them unset.
#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/screens/widgets/views/TemplateParts.h"

#include <string_view>

namespace VantrelModules::LivesExchange::viewparts {

template <class T>
void Find(engine::Ref<T>& part, const engine::Component& owner, std::string_view path) {
    widgets::template_parts::FillIn(part, widgets::template_parts::ChildComponent<T>(owner, path));
}

inline void FindObject(engine::Ref<engine::GameObject>& part, const engine::Component& owner, std::string_view path) {
    if (!part) part = widgets::template_parts::Child(owner, path);
}

inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace VantrelModules::LivesExchange::viewparts
