// Behaviour: a component with an enable flag and the engine's life-cycle calls.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

// Life cycle, as the engine calls it:
//   Awake       once, when its object is first active in the hierarchy (at once on AddComponent);
//   OnEnable    each time it becomes enabled and active;
//   Start       once, before its first Update, at the start step of the next frame that runs;
//   FixedUpdate, Update, LateUpdate  every frame while enabled and active;
//   OnGUI       every GUI event of a frame (engine/gui/GuiState.h) while enabled and active;
//   OnDisable   each time it stops being enabled and active (also before destruction);
//   OnDestroy   once, when destruction takes effect (only if Awake ran);
//   OnApplicationPause, OnApplicationFocus, OnApplicationQuit  when the application raises them.
// Its coroutines resume after the frame's updates and before its late updates, in start order.
// Within each step, behaviours run by ExecutionOrder() (lower first), then by creation order.
// An exception leaving any of these calls is logged as "exception" and the frame goes on.
// A behaviour made through AddComponent<T> or the class table is visited only by the per-frame
// steps (FixedUpdate, Update, LateUpdate, OnGUI) its class overrides; one made elsewhere by all.
// One that has nothing to do in a step may rest from it (Rest, RestUntilMoved): the step stops
// visiting it until it is woken, so a board of still pieces costs its frames nothing.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return live_; }
    // A per-class number; read once, when the behaviour is added.
    virtual int ExecutionOrder() const { return 0; }
    // Whether OnGUI also gets the GUI's Layout passes, which GUILayout needs. Off by default, so
    // a behaviour that draws without GUILayout is called once per GUI event.
    bool useGUILayout() const { return useGUILayout_; }
    void SetUseGUILayout(bool use) { useGUILayout_ = use; }

    // Runs `coroutine` at once up to its first yield, then on at later frames as its yields ask.
    // Refused (logged as an error, empty id, the body destroyed unrun) while the object is inactive
    // or the behaviour is being destroyed. Its coroutines stop when its object is deactivated or it
    // is destroyed; disabling only the behaviour lets them run on.
    CoroutineId StartCoroutine(Coroutine coroutine);
    // Stops one of this behaviour's coroutines; a finished, stopped or foreign one is ignored.
    void StopCoroutine(CoroutineId id);
    void StopAllCoroutines();

    // Puts it back in every step it rests from: in the step running now when it comes later in
    // that step's order, else from the next. Whatever gives a resting behaviour work wakes it;
    // becoming enabled and active wakes it too.
    void Wake();
    // The per-frame calls it rests from, as FrameCall bits.
    std::uint8_t resting() const { return resting_; }

    // The per-frame calls, as bits of frameCalls.
    enum FrameCall : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kOnGUI = 8, kAllFrameCalls = 15 };
    static constexpr std::size_t kFrameCallCount = std::popcount(unsigned{kAllFrameCalls});
    // A call's place among them, in the order of their bits: what the engine keeps per call.
    static constexpr std::size_t FrameCallIndex(std::uint8_t frameCall) { return static_cast<std::size_t>(std::countr_zero(frameCall)); }
    // The per-frame calls T (or a class between it and Behaviour) overrides. An override that the
    // engine cannot name (private or protected in T) counts as one, so the answer errs on the side
    // of visiting.
    template <class T>
    static constexpr std::uint8_t FrameCallsOf();
    // A new T that the frame steps visit only for the calls it overrides.
    template <class T>
    static std::shared_ptr<T> Make() {
        auto made = std::make_shared<T>();
        made->frameCalls_ = FrameCallsOf<T>();
        return made;
    }

protected:
    Behaviour() { behaviour_ = true; }

    // Rests from the per-frame calls `calls` (FrameCall bits) until woken: call it from a step
    // that found nothing to do and will find nothing until something outside changes.
    void Rest(std::uint8_t calls);
    // The same, and woken when its object's transform or one above it moves.
    void RestUntilMoved(std::uint8_t calls);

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
    bool useGUILayout_ = false;
    bool awoken_ = false;
    bool live_ = false;          // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    // The frame calls a pass may make without asking again whether it is gone, off, unstarted or
    // resting: set as a pass calls it, cleared by going off or resting; never more than those allow.
    std::uint8_t readyCalls_ = 0;
    int executionOrder_ = 0;
    std::uint64_t sequence_ = 0;  // creation order
    std::uint8_t frameCalls_ = kAllFrameCalls;
    std::uint8_t resting_ = 0;  // the frame calls whose steps leave it out
    // The frame calls whose steps left it out while it was off (disabled or inactive), until it
    // is live again: pooled and hidden objects cost the frames nothing.
    std::uint8_t offFrom_ = 0;
    bool wakesOnMove_ = false;  // RestUntilMoved: its transform wakes it when it moves
    // Where it stood in each call's list (by the call's bit) when it last left it: a wake that
    // finds it still there needs no search, in every list it left.
    std::uint32_t passSlots_[kFrameCallCount] = {};
    std::uint32_t coroutineCount_ = 0;  // started and not yet over, so deactivating skips the search
    // Whether it was live when the frame pass liveFlipPass_ began, kept at its first flip then.
    bool liveAtPassStart_ = false;
    std::uint64_t liveFlipPass_ = 0;
};

template <class T>
constexpr std::uint8_t Behaviour::FrameCallsOf() {
    static_assert(std::is_base_of_v<Behaviour, T>);
    using Call = void (Behaviour::*)();
    // &T::X names Behaviour's own X (and has its type) only when nothing below overrides it.
    std::uint8_t calls = 0;
    if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<Call>; }) calls |= kFixedUpdate;
    if constexpr (!requires { { &T::Update } -> std::same_as<Call>; }) calls |= kUpdate;
    if constexpr (!requires { { &T::LateUpdate } -> std::same_as<Call>; }) calls |= kLateUpdate;
    if constexpr (!requires { { &T::OnGUI } -> std::same_as<Call>; }) calls |= kOnGUI;
    return calls;
}

// The engine scripts' usual base name.
using MonoBehaviour = Behaviour;

}  // namespace engine
