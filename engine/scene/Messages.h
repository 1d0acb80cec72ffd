// Named messages: receivers that components register by name, sent to one object's components or broadcast down a subtree.
#pragma once

#include <any>
#include <functional>
#include <map>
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
    using Handler = std::function<void(const std::any&)>;

    virtual ~MessageReceiver() = default;

    bool HasReceiver(std::string_view message) const { return receivers_.find(message) != receivers_.end(); }
    // False when this component has no receiver of that name.
    bool Receive(std::string_view message, const std::any& argument);

protected:
    void OnMessage(std::string message, std::function<void()> handler) {
        receivers_[std::move(message)] = [h = std::move(handler)](const std::any&) { h(); };
    }
    // A typed receiver. An argument of another type is logged as an error and not delivered.
    template <class Arg, class F>
    void OnMessage(std::string message, F handler) {
        std::string name = message;
        receivers_[std::move(message)] = [h = std::move(handler), name](const std::any& argument) {
            using A = std::decay_t<Arg>;
            if (const A* value = std::any_cast<A>(&argument)) h(*value);
            else ReportArgumentMismatch(name);
        };
    }

private:
    static void ReportArgumentMismatch(const std::string& message);
    std::map<std::string, Handler, std::less<>> receivers_;
};

// Calls the receiver `message` on every component of `target` that has one when it is sent, in
// component order, enabled or not. No receiver is required. Returns how many components received it.
int SendMessage(GameObject* target, std::string_view message, const std::any& argument = {});
// The same on `target` and then on every descendant active in the hierarchy, depth first in child order.
int BroadcastMessage(GameObject* target, std::string_view message, const std::any& argument = {});

}  // namespace engine
