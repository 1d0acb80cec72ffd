// WalkList: an ordered list that stays consistent for walks in progress while items join or leave.
#pragma once

#include <cstddef>
#include <vector>

namespace Fibers::detail {

// The controller and the pool walk their lists by index while the stepped fibers append, release
// or destroy fibers. Each walk attaches a cursor; a removal moves the cursors behind it, so every
// item is visited once and a removed current item is reported, not revisited.
template <class T>
class WalkList {
public:
    struct Cursor {
        explicit Cursor(WalkList& list) noexcept : list_(&list), outer_(list.cursors_) { list.cursors_ = this; }
        ~Cursor() {
            if (list_) list_->cursors_ = outer_;
        }
        Cursor(const Cursor&) = delete;
        Cursor& operator=(const Cursor&) = delete;

        std::ptrdiff_t index = 0;
        bool currentRemoved = false;    // the item at `index` left the list during its visit
        bool currentDestroyed = false;  // ... because it was destroyed

    private:
        friend class WalkList;
        WalkList* list_;
        Cursor* outer_;
    };

    WalkList() = default;
    WalkList(const WalkList&) = delete;
    WalkList& operator=(const WalkList&) = delete;
    ~WalkList() {
        for (Cursor* c = cursors_; c; c = c->outer_) c->list_ = nullptr;
    }

    std::vector<T> items;

    void RemoveAt(std::size_t i, bool destroyed = false) {
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        const auto removed = static_cast<std::ptrdiff_t>(i);
        for (Cursor* c = cursors_; c; c = c->outer_) {
            if (removed < c->index) {
                --c->index;
            } else if (removed == c->index) {
                c->currentRemoved = true;
                c->currentDestroyed = destroyed;
                --c->index;
            }
        }
    }

    void Clear() {
        items.clear();
        for (Cursor* c = cursors_; c; c = c->outer_) {
            if (c->index >= 0) c->currentRemoved = true;
            c->index = -1;
        }
    }

private:
    Cursor* cursors_ = nullptr;
};

} // namespace Fibers::detail
