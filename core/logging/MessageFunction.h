// MessageFunction: a non-owning reference to the callable that builds a log message.
//
// It refers to a callable that lives at the call site for the duration of the log
// call; it must not be stored. Nothing is allocated unless the message is built.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace VantrelModules::VantrelLogging {

class MessageFunction {
public:
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, MessageFunction> && std::is_invocable_v<F&>)
    MessageFunction(F&& function) // NOLINT: implicit so that call sites pass a lambda directly
        : callable_(const_cast<void*>(static_cast<const void*>(std::addressof(function)))),
          call_([](void* callable) -> std::string { return std::string((*static_cast<std::remove_reference_t<F>*>(callable))()); }) {}

    std::string operator()() const { return call_(callable_); }

private:
    void* callable_;
    std::string (*call_)(void*);
};

} // namespace VantrelModules::VantrelLogging
