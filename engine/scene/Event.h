// Event: a small multicast delegate whose subscriptions own their disconnection, the connect-only
// view an owner hands to others, and a bag of subscriptions.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event;

namespace detail {

// What a subscription needs of its event's handler list: to take its own entry out.
class EventListBase {
public:
    virtual ~EventListBase() = default;
    virtual void Remove(std::uint64_t id) noexcept = 0;
    virtual bool Contains(std::uint64_t id) const noexcept = 0;
};

}  // namespace detail

// One handler's place in one event; move-only. Destroying it, or Unsubscribe(), takes the handler
// out at once, also while the event runs: a handler not yet called in that raise is skipped. A
// subscription that outlives its event does nothing. Main thread only, like the events.
// [[nodiscard]]: dropping it unsubscribes at once; keep it as long as the handler may be called.
class [[nodiscard]] Subscription {
public:
    Subscription() noexcept = default;
    Subscription(Subscription&& other) noexcept : list_(std::move(other.list_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Unsubscribe();
            list_ = std::move(other.list_);
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Unsubscribe(); }

    // Takes the handler out before this object goes; a second call does nothing.
    void Unsubscribe() noexcept {
        if (id_ == 0) return;
        const std::uint64_t id = std::exchange(id_, 0);
        // Held while removing: the removal may destroy the handler, and with it the event's owner.
        if (std::shared_ptr<detail::EventListBase> list = std::exchange(list_, {}).lock()) list->Remove(id);
    }
    // Gives the handler up to the event: it stays listed for the event's whole life. Only for a
    // handler that owns (by value or shared_ptr) everything it touches, or that touches only what
    // outlives the event (an object's handler on its own event).
    void Detach() noexcept {
        list_.reset();
        id_ = 0;
    }
    // True while the handler is listed: not unsubscribed, not cleared, and the event still there.
    bool Connected() const noexcept {
        const std::shared_ptr<detail::EventListBase> list = list_.lock();
        return list && list->Contains(id_);
    }

private:
    template <class... Args>
    friend class Event;
    Subscription(std::weak_ptr<detail::EventListBase> list, std::uint64_t id) noexcept : list_(std::move(list)), id_(id) {}

    std::weak_ptr<detail::EventListBase> list_;
    std::uint64_t id_ = 0;
};

// Several subscriptions that go together, for an object that listens to many events. Adding one
// drops those already disconnected, so a long-lived holder of short-lived events does not grow.
class Subscriptions {
public:
    Subscriptions& operator+=(Subscription subscription) {
        std::erase_if(items_, [](const Subscription& s) { return !s.Connected(); });
        items_.push_back(std::move(subscription));
        return *this;
    }
    // Unsubscribes them all now.
    void Clear() noexcept {
        // Moved out first: a handler destroyed by the removal may reach back into this object.
        std::vector<Subscription> gone = std::move(items_);
        items_.clear();
    }
    bool empty() const noexcept { return items_.empty(); }
    std::size_t size() const noexcept { return items_.size(); }

private:
    std::vector<Subscription> items_;
};

// The connect-only face of an event, for everyone but its owner: it subscribes and cannot raise.
// It points at the event: keep one only while the event surely lives (the subscription it gives
// is safe either way). [[nodiscard]]: `Name();` written as a raise but calling the accessor warns.
template <class... Args>
class [[nodiscard]] EventView {
public:
    using Handler = std::function<void(Args...)>;

    // Implicit, so an owner's accessor may `return event_;`.
    EventView(Event<Args...>& event) noexcept : event_(&event) {}

    Subscription Subscribe(Handler handler) const { return event_->Subscribe(std::move(handler)); }
    // No handler listed.
    bool empty() const noexcept { return event_->empty(); }
    // How many handlers are listed.
    std::size_t size() const noexcept { return event_->size(); }

    template <class F>
    void operator+=(F&&) const {
        static_assert(sizeof(F) == 0, "Subscribe(handler) and keep the Subscription: it unsubscribes when destroyed");
    }

private:
    Event<Args...>* event_;
};

// Handlers run in the order they subscribed. A handler may subscribe, unsubscribe itself or
// others, clear the event, destroy an object holding subscriptions, raise the event again or
// destroy the event; handlers subscribed during a raise wait for the next one. Raising allocates
// nothing. Not copyable: subscriptions point at one event.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() noexcept = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&& other) noexcept : list_(std::move(other.list_)) {}
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Close();
            list_ = std::move(other.list_);
        }
        return *this;
    }
    ~Event() { Close(); }

    Subscription Subscribe(Handler handler) {
        if (!list_) list_ = std::make_shared<List>();
        const std::uint64_t id = ++list_->lastId;
        list_->entries.push_back(Entry{id, true, std::make_unique<Handler>(std::move(handler))});
        ++list_->live;
        return Subscription(list_, id);
    }
    EventView<Args...> View() noexcept { return EventView<Args...>(*this); }

    template <class F>
    void operator+=(F&&) {
        static_assert(sizeof(F) == 0, "Subscribe(handler) and keep the Subscription: it unsubscribes when destroyed");
    }

    // Takes every handler out; their subscriptions then do nothing.
    void Clear() noexcept {
        if (!list_) return;
        for (Entry& entry : list_->entries) entry.live = false;
        list_->live = 0;
        list_->Prune();
    }
    bool empty() const noexcept { return !list_ || list_->live == 0; }
    std::size_t size() const noexcept { return list_ ? list_->live : 0; }

    void Invoke(Args... args) const {
        if (!list_) return;
        // A copy, not an allocation: the list outlives this raise even if a handler destroys the event.
        const std::shared_ptr<List> list = list_;
        const Raising raising(*list);
        // Entries are only marked while a raise runs, never erased, so indices stay; the count is
        // taken first so that handlers subscribed meanwhile wait for the next raise.
        const std::size_t count = list->entries.size();
        for (std::size_t i = 0; i < count && !list->closed; ++i) {
            if (!list->entries[i].live) continue;
            // The handler lives on the heap: the vector may grow under this call, the handler stays.
            const Handler& handler = *list->entries[i].handler;
            if (handler) handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        std::uint64_t id;
        bool live;  // false once taken out
        std::unique_ptr<Handler> handler;
    };
    struct List final : detail::EventListBase {
        void Remove(std::uint64_t id) noexcept override {
            const std::size_t at = Find(id);
            if (at == entries.size() || !entries[at].live) return;
            entries[at].live = false;
            --live;
            // A raise may be running this very handler: the last raise to end destroys it.
            if (depth > 0) return;
            DestroyHandler(at);
            // Taken-out entries wait to be erased together: erasing each at once moved every entry
            // after it, and a label list loses its entries one by one as a long list's cells hide.
            if (entries.size() - live > live) Compact();
        }
        bool Contains(std::uint64_t id) const noexcept override {
            const std::size_t at = Find(id);
            return at != entries.size() && entries[at].live;
        }
        // The entry of `id`, or entries.size(). Ids grow along the list: entries are appended with
        // a new id and erased in place. A label list holds every enabled label, and each leaves it
        // at its disable: a walk made hiding a long list's cells quadratic in their labels.
        std::size_t Find(std::uint64_t id) const noexcept {
            const auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                             [](const Entry& entry, std::uint64_t wanted) { return entry.id < wanted; });
            return it != entries.end() && it->id == id ? static_cast<std::size_t>(it - entries.begin()) : entries.size();
        }
        // Destroys the handlers taken out and erases their entries, unless a raise runs (then the
        // last raise to end does it). The handlers go one at a time, each moved out of its entry
        // first, with no entry erased meanwhile: a handler's destruction may reach back into this
        // list (take others out, subscribe, raise), and the places stay what they were.
        void Prune() noexcept {
            if (depth > 0 || live == entries.size()) return;
            ++pruning;
            for (std::size_t i = 0; i < entries.size(); ++i)
                if (!entries[i].live && entries[i].handler) DestroyHandler(i);
            --pruning;
            Compact();
        }
        void DestroyHandler(std::size_t at) noexcept {
            std::unique_ptr<Handler> gone = std::move(entries[at].handler);
            gone.reset();
        }
        // Erases the taken-out entries whose handlers are gone, unless a raise or a prune is
        // under way: both read the entries by place. Erasing destroys no handler.
        void Compact() noexcept {
            if (depth > 0 || pruning > 0) return;
            std::erase_if(entries, [](const Entry& entry) { return !entry.live && !entry.handler; });
        }

        std::vector<Entry> entries;
        std::uint64_t lastId = 0;
        std::size_t live = 0;
        int depth = 0;        // raises running, nested ones included
        int pruning = 0;      // prunes running, nested ones included
        bool closed = false;  // the event is gone: a running raise stops
    };
    struct Raising {
        explicit Raising(List& l) noexcept : list(l) { ++list.depth; }
        ~Raising() {
            --list.depth;
            list.Prune();
        }
        List& list;
    };

    void Close() noexcept {
        if (list_) list_->closed = true;
        list_.reset();
    }

    std::shared_ptr<List> list_;
};

}  // namespace engine
