/*
 * Delivers game events synchronously to the subscribed handlers, in the order they subscribed. The
 * manager owns the handler list and subscriptions refer to it weakly, so a subscription may
 * outlive its bus. Subscribe, Remove and Dispatch take their stamps from one clock, which lets
 * handlers subscribe or unsubscribe in the middle of a dispatch. The table behind GameEventType's
 * names and the slot for the shared instance are kept here too.
 */
#include "game/sidefeatures/gameevents/GameEventManager.h"

#include <algorithm>
#include <array>
#include <utility>

namespace VantrelModules::GameEvents {

namespace {

#define BUBBLES_GAME_EVENT_NAMED(name, id) GameEventType::Named{#name, id},
constexpr std::array kNamedIds{BUBBLES_GAME_EVENT_IDS(BUBBLES_GAME_EVENT_NAMED)};
#undef BUBBLES_GAME_EVENT_NAMED

std::shared_ptr<GameEventManager>& InstanceSlot() {
    static std::shared_ptr<GameEventManager> instance;
    return instance;
}

}  // namespace

std::span<const GameEventType::Named> GameEventType::All() { return kNamedIds; }

std::string_view GameEventType::NameOf(std::int32_t id) {
    for (const Named& named : kNamedIds)
        if (named.id == id) return named.name;
    return {};
}

namespace detail {

// Stamps order subscriptions, removals and dispatches on one counter: a dispatch calls the
// handlers listed before it began and not taken out before it began. Removed entries stay until
// no dispatch runs, so a handler is never destroyed while it may still be called.
struct GameEventHandlers {
    struct Entry {
        std::uint64_t id;
        std::uint64_t addedAt;
        std::uint64_t removedAt;  // 0 while listed
        std::unique_ptr<GameEventHandler> handler;  // stable while the list grows during a dispatch
    };

    // Advances the clock, so a removal during a dispatch is stamped later than its start: if it
    // began at 5, the removal gets 6 and the handler is still called when its turn is yet to come.
    // A nested dispatch beginning at 7 skips it.
    void Remove(std::uint64_t id) noexcept {
        for (Entry& entry : entries) {
            if (entry.id != id || entry.removedAt != 0) continue;
            entry.removedAt = ++clock;
            ++removed;
            if (depth == 0) Compact();
            return;
        }
    }
    bool Contains(std::uint64_t id) const noexcept {
        return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id && e.removedAt == 0; });
    }
    void Compact() noexcept {
        if (removed == 0) return;
        std::erase_if(entries, [](const Entry& e) { return e.removedAt != 0; });
        removed = 0;
    }

    std::vector<Entry> entries;
    std::uint64_t clock = 0;
    std::uint64_t lastId = 0;
    int depth = 0;
    int removed = 0;  // entries waiting for Compact
};

}  // namespace detail

GameEventSubscription::GameEventSubscription(GameEventSubscription&& other) noexcept
    : handlers_(std::move(other.handlers_)), id_(std::exchange(other.id_, 0)) {}

// Drops its own handler before taking over the other's; without the self check, assigning a
// subscription to itself would end it.
GameEventSubscription& GameEventSubscription::operator=(GameEventSubscription&& other) noexcept {
    if (this != &other) {
        Unsubscribe();
        handlers_ = std::move(other.handlers_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

// The id is cleared first, so a second call does nothing; if the bus is gone, the lock fails and
// there is nothing to remove.
void GameEventSubscription::Unsubscribe() noexcept {
    if (id_ == 0) return;
    const std::uint64_t id = std::exchange(id_, 0);
    if (std::shared_ptr<detail::GameEventHandlers> handlers = std::exchange(handlers_, {}).lock()) handlers->Remove(id);
}

bool GameEventSubscription::Connected() const noexcept {
    const std::shared_ptr<detail::GameEventHandlers> handlers = handlers_.lock();
    return handlers && handlers->Contains(id_);
}

GameEventManager::GameEventManager() : handlers_(std::make_shared<detail::GameEventHandlers>()) {}

GameEventManager::~GameEventManager() = default;

const std::shared_ptr<GameEventManager>& GameEventManager::Instance() { return InstanceSlot(); }

void GameEventManager::SetInstance(std::shared_ptr<GameEventManager> manager) { InstanceSlot() = std::move(manager); }

// Replaces the slot only: whoever still holds the former bus keeps it alive, with its handlers.
std::shared_ptr<GameEventManager> GameEventManager::CreateInstance() {
    InstanceSlot() = std::make_shared<GameEventManager>();
    return InstanceSlot();
}

void GameEventManager::ResetInstance() { InstanceSlot().reset(); }

// The stamp is the current clock, not advanced. Subscribed at clock 4, a handler is called by the
// dispatch that begins at 5; subscribed inside that dispatch, it gets 5 and is first called by one
// that begins at 6 or later.
GameEventSubscription GameEventManager::Subscribe(GameEventHandler handler) {
    detail::GameEventHandlers& list = *handlers_;
    const std::uint64_t id = ++list.lastId;
    list.entries.push_back({id, list.clock, 0, std::make_unique<GameEventHandler>(std::move(handler))});
    return GameEventSubscription(handlers_, id);
}

void GameEventManager::Unsubscribe(GameEventSubscription& subscription) {
    if (subscription.handlers_.lock() != handlers_) return;
    subscription.Unsubscribe();
}

bool GameEventManager::HasSubscribers() const noexcept {
    return std::any_of(handlers_->entries.begin(), handlers_->entries.end(), [](const auto& e) { return e.removedAt == 0; });
}

void GameEventManager::EmitSafe(const GameEvent& e) { Dispatch(e); }

void GameEventManager::Emit(GameEventType eventType) { Emit(eventType, std::any(), 1); }

void GameEventManager::Emit(GameEventType eventType, std::any context, std::int32_t value) {
    reusableEvent_.type = eventType;
    reusableEvent_.context = std::move(context);
    reusableEvent_.value = value;
    Dispatch(reusableEvent_);
}

void GameEventManager::Dispatch(const GameEvent& e) {
    // Held for the dispatch: a handler may drop the last owner of this bus.
    std::shared_ptr<detail::GameEventHandlers> handlers = handlers_;
    if (handlers->entries.empty()) return;
    const std::uint64_t began = ++handlers->clock;
    // The destructor runs even when a handler throws, so the depth stays right, and only the
    // outermost dispatch compacts; erasing inside a nested one would shift the indexes the outer
    // loop still uses.
    struct Depth {
        detail::GameEventHandlers& list;
        explicit Depth(detail::GameEventHandlers& l) : list(l) { ++list.depth; }
        ~Depth() {
            if (--list.depth == 0) list.Compact();
        }
    } depth(*handlers);
    // By index: handlers subscribed meanwhile are appended and skipped by their stamp.
    for (std::size_t i = 0; i < handlers->entries.size(); ++i) {
        const auto& entry = handlers->entries[i];
        if (entry.addedAt >= began || (entry.removedAt != 0 && entry.removedAt < began)) continue;
        // Taken before the call, because a handler that subscribes may reallocate the list and
        // leave entry dangling; the handler itself stays put behind its unique_ptr.
        GameEventHandler& handler = *entry.handler;
        handler(e);
    }
}

}  // namespace VantrelModules::GameEvents
