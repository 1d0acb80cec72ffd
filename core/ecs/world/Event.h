// A multicast event of the framework: handlers run in the order they were added, and a handler
// removed while the event runs is not called afterwards.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ECS {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token operator+=(Handler handler) {
        const Token token = ++lastToken_;
        handlers_.push_back(std::make_shared<Entry>(Entry{token, std::move(handler), false}));
        return token;
    }
    void operator-=(Token token) {
        for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
            if ((*it)->token == token) {
                // A running snapshot still holds the entry; the mark keeps it from being called.
                (*it)->removed = true;
                handlers_.erase(it);
                return;
            }
        }
    }

    void Raise(Args... args) const {
        // A snapshot, so handlers may subscribe or unsubscribe while it runs.
        const auto snapshot = handlers_;
        for (const auto& entry : snapshot) {
            if (!entry->removed && entry->handler) entry->handler(args...);
        }
    }

    bool Empty() const { return handlers_.empty(); }

private:
    struct Entry {
        Token token;
        Handler handler;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> handlers_;
    Token lastToken_ = 0;
};

} // namespace ECS
