// WalkList: an ordered list that stays consistent for walks in progress while items join or leave.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Fibers::detail {

// The controller and the pool walk their lists by index while the stepped fibers append, release
// or destroy fibers. While a walk runs, a removal leaves an empty slot (so no index moves and no
// removal costs more than a store); the outermost walk closes the gaps when it ends. Walkers and
// readers skip empty slots. A removal of the item a walk is visiting is reported to that walk.
template <class T>
class WalkList {
public:
    struct Cursor {
        explicit Cursor(WalkList& list) noexcept : list_(&list), outer_(list.cursors_) { list.cursors_ = this; }
        ~Cursor() {
            if (!list_) return;
            list_->cursors_ = outer_;
            if (!outer_) list_->Compact();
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

    // May hold empty slots while a walk runs.
    std::vector<T> items;

    // Returns true when the slot was erased (no walk running), false when it was emptied.
    bool RemoveAt(std::size_t i, bool destroyed = false) {
        if (!cursors_) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        items[i] = T{};
        holes_ = true;
        for (Cursor* c = cursors_; c; c = c->outer_) {
            if (c->index == static_cast<std::ptrdiff_t>(i)) {
                c->currentRemoved = true;
                c->currentDestroyed = destroyed;
            }
        }
        return false;
    }

    void Clear() {
        if (!cursors_) {
            items.clear();
            return;
        }
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i]) RemoveAt(i);
    }

private:
    void Compact() {
        if (!holes_) return;
        items.erase(std::remove_if(items.begin(), items.end(), [](const T& item) { return !item; }), items.end());
        holes_ = false;
    }

    Cursor* cursors_ = nullptr;
    bool holes_ = false;
};

} // namespace Fibers::detail
