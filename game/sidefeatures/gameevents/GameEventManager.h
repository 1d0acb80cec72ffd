// The game's one bus of gameplay milestones: code anywhere emits an id with an optional context and
// a value, and every subscribed handler is called at once, on the emitter's stack, in subscription
// order. Nothing is queued or kept: an event nobody listens to is lost.
#pragma once

#include "game/sidefeatures/gameevents/GameEvent.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace VantrelModules::GameEvents {

using GameEventHandler = std::function<void(const GameEvent&)>;

namespace detail {
struct GameEventHandlers;
}

// One handler's place on one bus; move-only. Unsubscribe() or destruction takes the handler out:
// a dispatch already running still calls it, later ones do not. One that outlives its bus does
// nothing. [[nodiscard]]: dropping it unsubscribes at once.
class [[nodiscard]] GameEventSubscription {
public:
    GameEventSubscription() noexcept = default;
    GameEventSubscription(GameEventSubscription&& other) noexcept;
    GameEventSubscription& operator=(GameEventSubscription&& other) noexcept;
    GameEventSubscription(const GameEventSubscription&) = delete;
    GameEventSubscription& operator=(const GameEventSubscription&) = delete;
    ~GameEventSubscription() { Unsubscribe(); }

    // A second call does nothing.
    void Unsubscribe() noexcept;
    // Listed on a bus that is still there.
    bool Connected() const noexcept;

private:
    friend class GameEventManager;
    GameEventSubscription(std::weak_ptr<detail::GameEventHandlers> handlers, std::uint64_t id) noexcept
        : handlers_(std::move(handlers)), id_(id) {}

    std::weak_ptr<detail::GameEventHandlers> handlers_;
    std::uint64_t id_ = 0;
};

// Main thread only, no lock. A handler must not emit: every Emit refills the one event object the
// rest of the outer dispatch still reads. A handler that needs the event after it returns copies
// the fields, not the object.
class IGameEventManager {
public:
    virtual ~IGameEventManager() = default;
    // OnGameEvent: a handler subscribed twice is called twice.
    virtual GameEventSubscription Subscribe(GameEventHandler handler) = 0;
    // Takes the subscription's handler out; one of another bus, or already out, is left alone.
    virtual void Unsubscribe(GameEventSubscription& subscription) = 0;
    // Calls the handlers with the caller's own object, for an event that must outlive the call;
    // the reused event object keeps what the last Emit wrote.
    virtual void EmitSafe(const GameEvent& e) = 0;
    // Empty context, value 1.
    virtual void Emit(GameEventType eventType) = 0;
    virtual void Emit(GameEventType eventType, std::any context, std::int32_t value) = 0;
};

// Emitting allocates nothing for a context that fits in std::any's own storage (a pointer, a
// number, an enum): the one event object is refilled and the handlers are called in place. The
// handlers called are those subscribed when the dispatch began; an exception from one leaves the
// dispatch at once and reaches the emitter.
class GameEventManager final : public IGameEventManager {
public:
    GameEventManager();
    ~GameEventManager() override;
    GameEventManager(const GameEventManager&) = delete;
    GameEventManager& operator=(const GameEventManager&) = delete;

    // The run's bus: made by CreateInstance, none before it and after ResetInstance. Emitters and
    // start-up code outside the composition reach the bus through it.
    static const std::shared_ptr<GameEventManager>& Instance();
    static void SetInstance(std::shared_ptr<GameEventManager> manager);
    static std::shared_ptr<GameEventManager> CreateInstance();
    static void ResetInstance();

    GameEventSubscription Subscribe(GameEventHandler handler) override;
    void Unsubscribe(GameEventSubscription& subscription) override;
    void EmitSafe(const GameEvent& e) override;
    void Emit(GameEventType eventType) override;
    void Emit(GameEventType eventType, std::any context, std::int32_t value) override;

    bool HasSubscribers() const noexcept;
    // The event object every Emit refills.
    const GameEvent& ReusableEvent() const noexcept { return reusableEvent_; }

private:
    void Dispatch(const GameEvent& e);

    std::shared_ptr<detail::GameEventHandlers> handlers_;
    GameEvent reusableEvent_;
};

}  // namespace VantrelModules::GameEvents
