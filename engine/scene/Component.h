// Component: a part attached to one GameObject, with lookups of its siblings, children and parents.
#pragma once

#include "engine/scene/Object.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;
class MessageReceiver;
class Transform;

class Component : public Object {
public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    // A component carries its object's name.
    const std::string& name() const override;
    void SetName(std::string name) override;

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;

    // Its part that answers named messages, or none; known once it is attached.
    MessageReceiver* messageReceiver() const { return messageReceiver_; }

protected:
    Component() = default;

private:
    friend class Engine;
    friend class GameObject;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    // Set by Behaviour's constructor: the engine tells its behaviours among the components without a cast.
    bool behaviour_ = false;
    // Found when attached: a send visits every component of an object, and most answer no message.
    MessageReceiver* messageReceiver_ = nullptr;
};

}  // namespace engine
