// Event: a small multicast delegate; handlers run in the order added and may be removed while it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Handlers added while the event runs wait for the next Invoke; removed ones are skipped at once.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Handler handler) {
        Token token = ++lastToken_;
        entries_->push_back({token, std::make_shared<Handler>(std::move(handler))});
        return token;
    }
    void Remove(Token token) {
        for (auto it = entries_->begin(); it != entries_->end(); ++it) {
            if (it->token == token) {
                entries_->erase(it);
                return;
            }
        }
    }
    Token operator+=(Handler handler) { return Add(std::move(handler)); }
    void operator-=(Token token) { Remove(token); }

    void Clear() { entries_->clear(); }
    bool empty() const { return entries_->empty(); }
    std::size_t size() const { return entries_->size(); }

    void Invoke(Args... args) const {
        // A snapshot, so that handlers may add or remove handlers (or clear the event) while it runs.
        auto snapshot = *entries_;
        for (auto& entry : snapshot) {
            if (!IsListed(entry.token)) continue;
            if (*entry.handler) (*entry.handler)(args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        Token token;
        std::shared_ptr<Handler> handler;
    };
    bool IsListed(Token token) const {
        for (auto& e : *entries_)
            if (e.token == token) return true;
        return false;
    }

    Token lastToken_ = 0;
    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
};

}  // namespace engine
