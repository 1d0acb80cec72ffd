// Components: the values an entity holds, at most one per registered class.
#pragma once

#include "core/ecs/fwd.h"

namespace ECS {

class IComponent {
public:
    virtual ~IComponent() = default;
    virtual void SetEntity(Entity* entity) = 0;
    // Copies the values of another component of the same class into this one.
    virtual void CloneInternal(const IComponent& source) = 0;
};

// The base of every component class T. The back-reference to the owning entity is set when the
// component is stored in a slot; it is valid while that entity lives.
template <class T> class Component : public IComponent {
public:
    Entity* GetEntity() const { return entity_; }
    void SetEntity(Entity* entity) override { entity_ = entity; }
    // A source of another class is a programming error (std::bad_cast).
    void CloneInternal(const IComponent& source) override { Clone(dynamic_cast<const T&>(source)); }
    // Copies the source's values: by default every member, by T's copy assignment, keeping the
    // owner. A class whose members must not be copied that way overrides it.
    virtual void Clone(const T& source) {
        Entity* owner = entity_;
        static_cast<T&>(*this) = source;
        entity_ = owner;
    }

protected:
    Component() = default;
    Component(const Component&) = default;
    Component& operator=(const Component&) = default;

private:
    Entity* entity_ = nullptr;
};

} // namespace ECS
