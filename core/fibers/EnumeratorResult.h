// EnumeratorResult: the box through which a coroutine hands a result back to the code that yielded it.
#pragma once

#include <memory>
#include <utility>

namespace Fibers {

// Copies share one box, so a coroutine takes it by value:
//   EnumeratorResult<bool> failed;  co_yield Download(failed);  if (failed) ...
// The box holds T's default until the coroutine sets it and lives as long as any copy.
template <class T>
class EnumeratorResult {
public:
    EnumeratorResult() : box_(std::make_shared<T>()) {}
    explicit EnumeratorResult(T initial) : box_(std::make_shared<T>(std::move(initial))) {}

    T& value() const noexcept { return *box_; }
    void Set(T v) const { *box_ = std::move(v); }
    operator T() const { return *box_; }

private:
    std::shared_ptr<T> box_;
};

} // namespace Fibers
