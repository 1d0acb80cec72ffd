// Deferred: a value made when it is first read, for attributes whose arguments are checked (or whose
// values are computed) when the tools ask for them rather than when the program registers them.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace VantrelModules::JsonSchemaGeneration {

// Copies share one value. A failed making is raised to that reader and tried again at the next
// read, so a bad argument fails every read, never the registration. Safe to read from any thread.
template <class T> class Deferred {
public:
    explicit Deferred(std::function<T()> make) : state_(std::make_shared<State>(std::move(make))) {}

    const T& Get() const {
        std::lock_guard lock(state_->mutex);
        if (!state_->value) state_->value.emplace(state_->make());
        return *state_->value;
    }

private:
    struct State {
        explicit State(std::function<T()> make) : make(std::move(make)) {}
        std::mutex mutex;
        std::function<T()> make;
        std::optional<T> value;
    };
    std::shared_ptr<State> state_;
};

}  // namespace VantrelModules::JsonSchemaGeneration
