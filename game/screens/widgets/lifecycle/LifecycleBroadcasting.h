// Life-cycle broadcasting: a broadcaster on an object template reports its object's moments, and a
// module's handler initialises or tears down the components of its type on that object. Module
// code finds components made from templates this way, since it cannot hand them services itself.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"

#include <string_view>

namespace widgets {

// The five process-wide events, one owner per engine run (the engine's run state) rather than
// statics, so that every test game starts with no handlers. Main thread only.
class LifecycleBroadcasting {
public:
    using ObjectEvent = engine::Event<engine::GameObject*>;
    using ObjectEventView = engine::EventView<engine::GameObject*>;

    // The current engine's events; throws std::logic_error when no engine runs.
    static LifecycleBroadcasting& Current();

    ObjectEventView SceneObjectCreated() { return created_; }
    ObjectEventView SceneObjectStarted() { return started_; }
    ObjectEventView SceneObjectWillBeDestroyed() { return willBeDestroyed_; }
    ObjectEventView SceneObjectEnabled() { return enabled_; }
    ObjectEventView SceneObjectDisabled() { return disabled_; }

    // Raise the event of the same name on the current engine's events.
    static void NotifySceneObjectCreated(engine::GameObject* sceneObject);
    static void NotifySceneObjectStarted(engine::GameObject* sceneObject);
    static void NotifySceneObjectWillBeDestroyed(engine::GameObject* sceneObject);
    static void NotifySceneObjectEnabled(engine::GameObject* sceneObject);
    static void NotifySceneObjectDisabled(engine::GameObject* sceneObject);
    // Drops every handler of the current engine's events; their subscriptions then do nothing.
    static void ResetEvents();

private:
    ObjectEvent created_;
    ObjectEvent started_;
    ObjectEvent willBeDestroyed_;
    ObjectEvent enabled_;
    ObjectEvent disabled_;
};

// Placed on a template: reports its own object's creation (Awake), start (just before its first
// frame), destruction, enabling and disabling. Subclasses that add behaviour call through.
class LifecycleBroadcaster : public engine::Behaviour {
public:
    static constexpr std::string_view ClassName = "LifecycleBroadcaster";

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
};

enum class InitializationTiming {
    Created = 0,        // initialise on creation, tear down when it will be destroyed
    Started = 1,        // initialise just before the first frame, tear down when it will be destroyed
    EnableDisable = 2,  // initialise at each enabling, tear down at each disabling
};

// Initialises and tears down every T on a reported object (that object only, not its children),
// in the engine's component order. Subscribes on construction to the current engine's events and
// stays subscribed while it lives (or until ResetEvents); it captures itself, so it neither moves
// nor copies. Objects without a T pass through unchanged.
template <class T>
class ComponentLifecycleHandler {
public:
    virtual ~ComponentLifecycleHandler() = default;
    ComponentLifecycleHandler(const ComponentLifecycleHandler&) = delete;
    ComponentLifecycleHandler& operator=(const ComponentLifecycleHandler&) = delete;

    InitializationTiming timing() const { return timing_; }

    void InitializeSceneObject(engine::GameObject* sceneObject) {
        if (!sceneObject) return;
        for (T* component : sceneObject->GetComponents<T>()) InitializeComponent(component);
    }
    void TeardownSceneObject(engine::GameObject* sceneObject) {
        if (!sceneObject) return;
        for (T* component : sceneObject->GetComponents<T>()) TeardownComponent(component);
    }

protected:
    explicit ComponentLifecycleHandler(InitializationTiming timing) : timing_(timing) {
        LifecycleBroadcasting& events = LifecycleBroadcasting::Current();
        auto init = [this](engine::GameObject* go) { InitializeSceneObject(go); };
        auto teardown = [this](engine::GameObject* go) { TeardownSceneObject(go); };
        switch (timing) {
            case InitializationTiming::EnableDisable:
                subscriptions_ += events.SceneObjectEnabled().Subscribe(init);
                subscriptions_ += events.SceneObjectDisabled().Subscribe(teardown);
                break;
            case InitializationTiming::Started:
                subscriptions_ += events.SceneObjectStarted().Subscribe(init);
                subscriptions_ += events.SceneObjectWillBeDestroyed().Subscribe(teardown);
                break;
            case InitializationTiming::Created:
                subscriptions_ += events.SceneObjectCreated().Subscribe(init);
                subscriptions_ += events.SceneObjectWillBeDestroyed().Subscribe(teardown);
                break;
        }
    }

    virtual void InitializeComponent(T* component) = 0;
    virtual void TeardownComponent(T* /*component*/) {}

private:
    InitializationTiming timing_;
    engine::Subscriptions subscriptions_;
};

}  // namespace widgets
