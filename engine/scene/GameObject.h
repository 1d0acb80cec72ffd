// GameObject: a named scene object with a layer, active flags, a Transform and ordered components.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectCast.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// Keeps a scene object's components in one ordered list and answers typed look-ups over that list,
// over the objects below and over those above. The templated AddComponent makes the component and
// passes it to the shared_ptr overload, where it joins the object. Look-ups test each component
// with ObjectCast and pass over destroyed ones, so a destroyed component still in the list is not
// found. Walks to other objects go through the Transform's parent and children, and Component's
// own look-ups forward to the ones here.
class GameObject final : public Object {
public:
    // Made by Engine::CreateGameObject (or Create, on the current engine).
    GameObject() = default;
    static GameObject* Create(std::string name = "New Game Object");
    // Finds an active object by name or "a/b/c" path from a root, on the current engine.
    static GameObject* Find(std::string_view nameOrPath);

    Transform* transform() const { return transform_; }
    int layer() const { return layer_; }
    // Layers are 0-31; others are refused.
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool isPersistent() const { return persistent_; }

    // Adds a component of type T (default-constructible). Awake and OnEnable run at once when the
    // object is active.
    template <class T> T* AddComponent();
    // By registered class name; null when the name is not registered.
    Component* AddComponent(std::string_view className);
    Component* AddComponent(std::shared_ptr<Component> component);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    // The live list, not a copy: a loop over it must not run code that may add or remove
    // components. A message send, which does run such code, first holds the owners it will call.
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    std::string HierarchyPath() const { return transform_->HierarchyPath(); }

private:
    friend class Engine;
    friend class Transform;
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    // Owns nothing and is null after construction; HierarchyPath and the walks follow it without a
    // check, so it must be set before they are called.
    Transform* transform_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    // Read by the look-ups in place of a walk up the parents, so it has to be current whenever one
    // runs.
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
};

template <class T>
T* GameObject::AddComponent() {
    // Behaviour types have to come from Behaviour::Make, the others from make_shared. The cast
    // back to T* is unchecked: it relies on the overload returning the component it was given, or
    // null.
    if constexpr (std::is_base_of_v<Behaviour, T>)
        return static_cast<T*>(AddComponent(std::static_pointer_cast<Component>(Behaviour::Make<T>())));
    else
        return static_cast<T*>(AddComponent(std::static_pointer_cast<Component>(std::make_shared<T>())));
}

// The first match in list order wins: with a destroyed A, a B and a second A, GetComponent<A>()
// gives the second A. Null when nothing matches.
template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = ObjectCast<T>(c.get())) return t;
    return nullptr;
}

// The pointers do not own their components, so the result should not be kept past the components'
// lives.
template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = ObjectCast<T>(c.get())) out.push_back(t);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // Leaves out the whole subtree, not only this object's own components.
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_) {
        if (c->IsDestroyed()) continue;
        if (auto* t = ObjectCast<T>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform_->children()) {
        child->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
        // Ends the walk at each level above the find. It looks at the whole of `out`, so a
        // firstOnly caller must pass it in empty.
        if (firstOnly && !out.empty()) return;
    }
}

// The same walk as CollectInChildren, without a list: asked for often, on pieces as they spawn.
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    for (auto& c : components_)
        if (!c->IsDestroyed())
            if (auto* t = ObjectCast<T>(c.get())) return t;
    for (Transform* child : transform_->children())
        if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        // Skips this object but goes on upwards: from an inactive child of an active parent, the
        // search can still find the parent's component.
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (auto* found = go->GetComponent<T>()) return found;
    }
    return nullptr;
}

// These stand here because they need GameObject complete. They follow gameObject_ unchecked, so
// the component must already be on an object.
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}

}  // namespace engine
