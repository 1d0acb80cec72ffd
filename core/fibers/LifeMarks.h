// LifeMarks: stack markers an object flags when it is destroyed while one of its operations runs.
#pragma once

namespace Fibers::detail {

// An operation that calls out into game code (which may destroy the object it runs on) opens a
// Scope on entry and checks Dead() after every call-out before touching the object again. Scopes
// live on the call stack of plain functions only (never across a co_yield).
// GCC 12 takes the scope's registration for a dangling pointer; the destructor unlinks it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
class LifeMarks {
public:
    class Scope {
    public:
        explicit Scope(LifeMarks& owner) noexcept : owner_(&owner), outer_(owner.head_) { owner.head_ = this; }
        // Scopes close innermost first but for one held by a walk (see FiberCtrl), which may close
        // after scopes opened before it: only that rare one looks for the scope opened inside it.
        ~Scope() {
            if (dead_) return;
            if (owner_->head_ == this) [[likely]] {
                owner_->head_ = outer_;
                return;
            }
            Scope* inner = owner_->head_;
            while (inner->outer_ != this) inner = inner->outer_;
            inner->outer_ = outer_;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        bool Dead() const noexcept { return dead_; }

    private:
        friend class LifeMarks;
        LifeMarks* owner_;
        Scope* outer_;  // opened before this one and still open
        bool dead_ = false;
    };

    LifeMarks() = default;
    LifeMarks(const LifeMarks&) = delete;
    LifeMarks& operator=(const LifeMarks&) = delete;
    ~LifeMarks() {
        for (Scope* s = head_; s; s = s->outer_) s->dead_ = true;
    }

private:
    Scope* head_ = nullptr;
};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace Fibers::detail
