// ThresholdChecker: sweeps a list of item values, sorted once, against a moving threshold and
// reports the one item per call that crosses it, so a check costs only the items that changed.
#pragma once

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace OmbrelUI {

template <class T>
class ThresholdChecker {
public:
    using ValueGetter = std::function<float(const T&)>;

    // The list is copied and sorted now, by the values it has now; with `reverse` the sweep runs
    // from the largest value down. The value getter is called again at every comparison (items
    // may be moved by their owner between checks), so it should be cheap.
    ThresholdChecker(std::vector<T> source, bool reverse, ValueGetter valueGetter)
        : sortedList(std::move(source)), reverse(reverse ? -1 : 1), valueGetter(std::move(valueGetter)) {
        std::stable_sort(sortedList.begin(), sortedList.end(), [this](const T& a, const T& b) {
            return this->valueGetter(a) * this->reverse < this->valueGetter(b) * this->reverse;
        });
    }

    // Every item counts as outside again; the next checks bring them in from the start.
    void Clear() { closestInsideIndex = -1; }

    // Moves the inside boundary by at most one item and reports it through didChange(item,
    // isInside); true when it moved. An item is inside when value × reverse < threshold × reverse;
    // an item whose value equals the threshold keeps its state.
    template <class DidChange>
    bool Check(float threshold, DidChange&& didChange) {
        const float limit = threshold * static_cast<float>(reverse);
        if (closestInsideIndex >= 0) {
            T& item = sortedList[static_cast<size_t>(closestInsideIndex)];
            if (valueGetter(item) * static_cast<float>(reverse) > limit) {
                didChange(item, false);
                --closestInsideIndex;
                return true;
            }
        }
        const size_t next = static_cast<size_t>(closestInsideIndex + 1);
        if (next >= sortedList.size()) return false;
        T& item = sortedList[next];
        if (valueGetter(item) * static_cast<float>(reverse) < limit) {
            didChange(item, true);
            ++closestInsideIndex;
            return true;
        }
        return false;
    }

    int ClosestInsideIndex() const { return closestInsideIndex; }
    const std::vector<T>& SortedList() const { return sortedList; }

private:
    int closestInsideIndex = -1;
    std::vector<T> sortedList;
    int reverse;
    ValueGetter valueGetter;
};

}  // namespace OmbrelUI
