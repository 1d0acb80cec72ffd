// Behaviour: a component with an enable flag and the engine's life-cycle calls.
#pragma once

#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

// Life cycle, as the engine calls it:
//   Awake       once, when its object is first active in the hierarchy (at once on AddComponent);
//   OnEnable    each time it becomes enabled and active;
//   Start       once, before its first Update, at the start step of the next frame that runs;
//   FixedUpdate, Update, LateUpdate, OnGUI  every frame while enabled and active;
//   OnDisable   each time it stops being enabled and active (also before destruction);
//   OnDestroy   once, when destruction takes effect (only if Awake ran);
//   OnApplicationPause, OnApplicationFocus, OnApplicationQuit  when the application raises them.
// Within each step, behaviours run by ExecutionOrder() (lower first), then by creation order.
// An exception leaving any of these calls is logged as "exception" and the frame goes on.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    // A per-class number; read once, when the behaviour is added.
    virtual int ExecutionOrder() const { return 0; }

protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;          // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    int executionOrder_ = 0;
    std::uint64_t sequence_ = 0;  // creation order
};

// The engine scripts' usual base name.
using MonoBehaviour = Behaviour;

}  // namespace engine
