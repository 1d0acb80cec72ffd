// Object, Component, Behaviour and GameObject members that reach into the engine.
#include "engine/scene/Engine.h"

#include "engine/console/StackTrace.h"

namespace engine {

// A null object, or one no engine has taken in yet, is ignored, so callers need no check of their
// own.
void Object::Destroy(Object* object, float delaySeconds) {
    if (object && object->engine_) object->engine_->Destroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (object && object->engine_) object->engine_->DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object && object->engine_) object->engine_->DontDestroyOnLoad(object);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // The result is a reference, so the empty name must outlive the call; a local string would
    // leave it dangling.
    static const std::string kNone;
    return gameObject_ ? gameObject_->name() : kNone;
}

void Component::SetName(std::string name) {
    if (gameObject_) gameObject_->SetName(std::move(name));
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored, so the engine syncs against the new value. Without an engine or
    // game object, only the flag changes.
    if (engineIfAny() && gameObject()) engineIfAny()->SyncBehaviour(this);
}

void Behaviour::Wake() {
    if (!resting_) return;
    // With no engine to tell, clearing the count is all that waking takes.
    if (Engine* e = engineIfAny()) e->WakeBehaviour(this);
    else resting_ = 0;
}

void Behaviour::Rest(std::uint8_t calls) {
    if (Engine* e = engineIfAny(); e && gameObject()) e->RestBehaviour(this, calls, false);
}

// Differs from Rest only in the last argument handed to RestBehaviour.
void Behaviour::RestUntilMoved(std::uint8_t calls) {
    if (Engine* e = engineIfAny(); e && gameObject()) e->RestBehaviour(this, calls, true);
}

GameObject* GameObject::Create(std::string name) { return Engine::Current().CreateGameObject(std::move(name)); }

GameObject* GameObject::Find(std::string_view nameOrPath) { return Engine::Current().Find(nameOrPath); }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        engineIfAny()->console().Write(LogType::Error, "A game object can only be in one layer. The layer needs to be in the range [0...31]",
                                 CaptureStackTrace(1));
        return;
    }
    layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    // SetLayer leaves layer_ alone when it refuses a value. With 32, the walk ends here after one
    // logged error instead of one per descendant.
    if (layer_ != layer) return;
    for (Transform* child : transform_->children()) child->gameObject()->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    // Stored before RefreshActive, which is given only the object and not the new value.
    activeSelf_ = active;
    engineIfAny()->RefreshActive(this);
}

Component* GameObject::AddComponent(std::string_view className) {
    auto component = engineIfAny()->registry().Create(className);
    if (!component) return nullptr;
    return AddComponent(std::move(component));
}

Component* GameObject::AddComponent(std::shared_ptr<Component> component) {
    // An object keeps its one Transform: the new one is dropped and the existing one returned, so
    // a template entry of that class sets its fields on the Transform already there.
    if (ObjectCast<Transform>(component.get()) && transform_) return transform_;
    return engineIfAny()->Attach(this, std::move(component));
}

}  // namespace engine
