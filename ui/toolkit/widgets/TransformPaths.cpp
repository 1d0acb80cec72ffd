// Relative object paths.
#include "ui/toolkit/widgets/TransformPaths.h"

#include "engine/scene/Transform.h"

namespace OmbrelUI {

engine::Transform* FindRelative(engine::Transform* from, std::string_view path) {
    while (from && path.starts_with("../")) {
        from = from->parent();
        path.remove_prefix(3);
    }
    // A last ".." without a slash is left over by the loop: "../.." climbs once in the loop and
    // once here.
    if (path == "..") return from ? from->parent() : nullptr;
    if (!from || path.empty()) return from;
    return from->Find(path);
}

}  // namespace OmbrelUI
