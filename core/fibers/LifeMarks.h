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
        explicit Scope(LifeMarks& owner) noexcept : owner_(&owner), outer_(owner.head_) {
            if (outer_) outer_->inner_ = this;
            owner.head_ = this;
        }
        // Scopes usually close innermost first, but one held by a walk (see FiberCtrl) may close
        // after scopes opened before it, so each unlinks itself from wherever it stands.
        ~Scope() {
            if (dead_) return;
            if (inner_)
                inner_->outer_ = outer_;
            else
                owner_->head_ = outer_;
            if (outer_) outer_->inner_ = inner_;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        bool Dead() const noexcept { return dead_; }

    private:
        friend class LifeMarks;
        LifeMarks* owner_;
        Scope* outer_;
        Scope* inner_ = nullptr;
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
