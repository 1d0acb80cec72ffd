/*
 * Carries an object's life-cycle moments from its broadcaster component to the subscribed
 * handlers. The engine calls the broadcaster, which passes its own game object to the matching
 * Notify method, and that raises the event held by the running engine.
 */
#include "game/screens/widgets/lifecycle/LifecycleBroadcasting.h"

#include "engine/scene/Engine.h"

namespace widgets {

// Looked up anew at each call, so a report reaches the events of the engine that is current then.
LifecycleBroadcasting& LifecycleBroadcasting::Current() { return engine::Engine::Current().RunState<LifecycleBroadcasting>(); }

void LifecycleBroadcasting::NotifySceneObjectCreated(engine::GameObject* sceneObject) { Current().created_(sceneObject); }
void LifecycleBroadcasting::NotifySceneObjectStarted(engine::GameObject* sceneObject) { Current().started_(sceneObject); }
void LifecycleBroadcasting::NotifySceneObjectWillBeDestroyed(engine::GameObject* sceneObject) {
    Current().willBeDestroyed_(sceneObject);
}
void LifecycleBroadcasting::NotifySceneObjectEnabled(engine::GameObject* sceneObject) { Current().enabled_(sceneObject); }
void LifecycleBroadcasting::NotifySceneObjectDisabled(engine::GameObject* sceneObject) { Current().disabled_(sceneObject); }

// A ComponentLifecycleHandler subscribes only in its constructor, so one built before this call
// receives no further reports.
void LifecycleBroadcasting::ResetEvents() {
    LifecycleBroadcasting& events = Current();
    events.created_.Clear();
    events.started_.Clear();
    events.willBeDestroyed_.Clear();
    events.enabled_.Clear();
    events.disabled_.Clear();
}

void LifecycleBroadcaster::Awake() { LifecycleBroadcasting::NotifySceneObjectCreated(gameObject()); }
void LifecycleBroadcaster::Start() { LifecycleBroadcasting::NotifySceneObjectStarted(gameObject()); }
// Handlers look up components through this pointer, so the report has to go out while the object
// still exists.
void LifecycleBroadcaster::OnDestroy() { LifecycleBroadcasting::NotifySceneObjectWillBeDestroyed(gameObject()); }
void LifecycleBroadcaster::OnEnable() { LifecycleBroadcasting::NotifySceneObjectEnabled(gameObject()); }
void LifecycleBroadcaster::OnDisable() { LifecycleBroadcasting::NotifySceneObjectDisabled(gameObject()); }

}  // namespace widgets
