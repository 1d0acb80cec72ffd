// Named messages: receivers that components register by name, sent to one object's components or broadcast down a subtree.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

class GameObject;

// Mixed into a component that answers named messages. A component registers each receiver once
// (usually in its constructor); a later registration under the same name replaces the earlier one.
// A receiver without a parameter also accepts a message that carries an argument.
class MessageReceiver {
public:
    virtual ~MessageReceiver() = default;

    bool HasReceiver(std::string_view message) const { return HasReceiver(message, NameBit(message)); }
    // The same, given the name's NameBit: a send works it out once for every component it asks.
    bool HasReceiver(std::string_view message, std::uint64_t bit) const {
        return MayHaveReceiver(bit) && receivers_.find(message) != receivers_.end();
    }
    // False when it has no receiver of any name with that NameBit: the look-up is then spared.
    bool MayHaveReceiver(std::uint64_t bit) const { return (names_ & bit) != 0; }
    // False when this component has no receiver of that name.
    bool Receive(std::string_view message, const std::any& argument);

    // One of 64 bits standing for a name, from its length and three of its characters (cheap
    // enough to work out per send): a receiver whose names' bits miss it has no receiver of that
    // name, so that a send looks the name up only where it may be found.
    static std::uint64_t NameBit(std::string_view message) noexcept {
        const std::size_t n = message.size();
        if (n == 0) return 1;
        const auto at = [message](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(message[i])); };
        return std::uint64_t{1} << ((n * 7 + at(0) + at(n / 2) * 5 + at(n - 1) * 3) & 63);
    }

protected:
    void OnMessage(std::string message, std::function<void()> handler) {
        StoreHandler(std::move(message), [h = std::move(handler)](const std::any&) { h(); });
    }
    // A typed receiver. An argument of another type is logged as an error and not delivered.
    template <class Arg, class F>
    void OnMessage(std::string message, F handler) {
        std::string name = message;
        StoreHandler(std::move(message), [h = std::move(handler), name](const std::any& argument) {
            using A = std::decay_t<Arg>;
            if (const A* value = std::any_cast<A>(&argument)) h(*value);
            else ReportArgumentMismatch(name);
        });
    }

private:
    // A receiver is shared, not copied, by a delivery that must hold it while it runs: a copy of
    // the call and what it captures would cost an allocation on every delivery.
    struct StoredHandler {
        virtual ~StoredHandler() = default;
        virtual void operator()(const std::any& argument) const = 0;
    };
    template <class F>
    struct StoredHandlerOf final : StoredHandler {
        explicit StoredHandlerOf(F f) : call(std::move(f)) {}
        void operator()(const std::any& argument) const override { call(argument); }
        F call;
    };
    template <class F>
    void StoreHandler(std::string message, F call) {
        names_ |= NameBit(message);
        receivers_[std::move(message)] = std::make_shared<const StoredHandlerOf<F>>(std::move(call));
    }

    static void ReportArgumentMismatch(const std::string& message);
    std::map<std::string, std::shared_ptr<const StoredHandler>, std::less<>> receivers_;
    std::uint64_t names_ = 0;  // the NameBits of the names in receivers_ (never taken out)
};

// Calls the receiver `message` on every component of `target` that has one when it is sent, in
// component order, enabled or not. No receiver is required. Returns how many components received it.
int SendMessage(GameObject* target, std::string_view message, const std::any& argument = {});
// The same on `target` and then on every descendant active in the hierarchy, depth first in child order.
int BroadcastMessage(GameObject* target, std::string_view message, const std::any& argument = {});

}  // namespace engine
