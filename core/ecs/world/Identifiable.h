// Identifiable: a text id for an entity. It declares no JSON property, so its id never travels
// in entity JSON.
#pragma once

#include <string>
#include <string_view>

#include "core/ecs/world/Component.h"

namespace ECS {

class Identifiable : public Component<Identifiable> {
public:
    static constexpr std::string_view QualifiedName = "ECS.Identifiable";
    std::string Id;
};

} // namespace ECS
