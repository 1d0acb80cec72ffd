// A counter of disables: enabled while no disable is held (cannon input, queue swapping, cat charging).
#pragma once

namespace board {

// Each step that disables pushes once and its matching step pops once; extra pops never take the
// count below zero, so a stray pop cannot leave a gate open against a later push.
class NestedEnabler {
public:
    bool Enabled() const { return disables_ == 0; }
    explicit operator bool() const { return Enabled(); }
    int Disables() const { return disables_; }

    void Push() { ++disables_; }
    void Pop() {
        if (disables_ > 0) --disables_;
    }
    // Every disable dropped: for a control handed to a new owner, whom the last one's locks no
    // longer concern.
    void Reset() { disables_ = 0; }
    // Adding false disables once more, adding true removes one disable.
    NestedEnabler& operator+=(bool enable) {
        enable ? Pop() : Push();
        return *this;
    }

private:
    int disables_ = 0;
};

}  // namespace board
