// NestedEnabler: an on/off switch that many holders can turn off at once; on again once each has let go.
#pragma once

// Enabled while no disable is outstanding. `+ true` lets one disable go (never below none),
// `+ false` adds one; both return a new value, so `e = e + true` is the usual form.
struct NestedEnabler {
    int disabledCounter = 0;

    explicit NestedEnabler(bool enabled) : disabledCounter(enabled ? 0 : 1) {}

    void Push() { ++disabledCounter; }
    void Pop() {
        if (disabledCounter > 0) --disabledCounter;
    }
    bool Enabled() const { return disabledCounter == 0; }
    explicit operator bool() const { return Enabled(); }

    friend NestedEnabler operator+(NestedEnabler n, bool enable) {
        if (enable)
            n.Pop();
        else
            n.Push();
        return n;
    }
};
