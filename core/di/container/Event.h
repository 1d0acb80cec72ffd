// Event: the container's small multicast event; handlers run in the order they were added.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace VantrelModules::DI {

template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::size_t;

    Token operator+=(Handler handler) {
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    void operator-=(Token token) {
        std::erase_if(handlers_, [token](const auto& entry) { return entry.first == token; });
    }
    bool HasSubscribers() const { return !handlers_.empty(); }

    // Runs over a snapshot, so a handler may add or remove handlers safely.
    void Invoke(Args... args) const {
        auto snapshot = handlers_;
        for (const auto& entry : snapshot) entry.second(args...);
    }

private:
    std::vector<std::pair<Token, Handler>> handlers_;
    Token lastToken_ = 0;
};

} // namespace VantrelModules::DI
