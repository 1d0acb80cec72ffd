// Scene-object helpers over the engine's hierarchy.
#include "runtime/util/geometry/GeometryExtensions.h"

#include "engine/scene/Transform.h"

namespace runtime::util {

// Follows the transform hierarchy in both directions: up through the parents to build a quoted
// path, and down through the children to put a layer or hide flags on a whole subtree, one level
// of recursion per level of depth.
std::string EngineObjectExtensions::GetHierarchyPath(const engine::GameObject& obj) {
    std::vector<const engine::Transform*> chain;
    for (const engine::Transform* t = obj.transform(); t; t = t->parent()) chain.push_back(t);
    std::string path = "\"";
    // The chain runs from the object up to the root, so reading it backwards gives "A/B" for B
    // under A.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path += '/';
        path += (*it)->gameObject()->name();
    }
    return path + "\"";
}

void EngineObjectExtensions::SetLayerRecursively(engine::GameObject& obj, int layer) {
    obj.SetLayer(layer);
    for (engine::Transform* child : obj.transform()->children()) SetLayerRecursively(*child->gameObject(), layer);
}

void EngineObjectExtensions::SetHideFlagsRecursively(engine::GameObject& root, engine::HideFlags flags) {
    root.SetHideFlags(flags);
    root.transform()->SetHideFlags(flags);
    for (engine::Transform* child : root.transform()->children()) SetHideFlagsRecursively(*child->gameObject(), flags);
}

}  // namespace runtime::util
