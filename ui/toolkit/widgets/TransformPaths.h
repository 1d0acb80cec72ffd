// Object references written in templates as paths from the referring object.
#pragma once

#include <string_view>

namespace engine {
class Transform;
}

namespace OmbrelUI {

// "" is `from` itself, "../" steps to the parent, the rest names a child path ("Frame/Label").
// None when a step leads nowhere.
engine::Transform* FindRelative(engine::Transform* from, std::string_view path);

}  // namespace OmbrelUI
