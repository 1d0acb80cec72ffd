// Overlap1DChecker and Overlap2DChecker: track which items of a fixed collection overlap a moving
// span or rectangle, by two or four threshold sweeps, and report only the items whose state changed.
// Overlaps are strict: an item that only touches the window's edge is outside.
#pragma once

#include "engine/math/Math.h"
#include "ui/toolkit/panels/ThresholdChecker.h"

#include <functional>
#include <utility>
#include <vector>

namespace OmbrelUI {

namespace overlap_detail {

// One record an item, and the sweeps' pointers into those records (which therefore never move).
template <class Record, class T>
std::vector<Record> MakeRecords(const std::vector<T>& source) {
    std::vector<Record> records;
    records.reserve(source.size());
    for (const T& item : source) records.push_back(Record{item});
    return records;
}

template <class Record>
std::vector<Record*> Pointers(std::vector<Record>& records) {
    std::vector<Record*> out;
    out.reserve(records.size());
    for (Record& r : records) out.push_back(&r);
    return out;
}

}  // namespace overlap_detail

// A span is (start, end) in x and y of a 2-component vector.
template <class T>
class Overlap1DChecker {
public:
    struct VisibilityInfo {
        T element;
        bool leftInside = false;
        bool rightInside = false;
        bool IsInside() const { return leftInside && rightInside; }
    };
    using SpanGetter = std::function<engine::Vector2(const T&)>;

    Overlap1DChecker(const std::vector<T>& source, SpanGetter span)
        : elements(MakeRecords(source)),
          leftEdges(Pointers(elements), false, [span](VisibilityInfo* const& r) { return span(r->element).x; }),
          rightEdges(Pointers(elements), true, [span](VisibilityInfo* const& r) { return span(r->element).y; }) {}
    // The sweeps point into `elements`: a copy would point into the original.
    Overlap1DChecker(const Overlap1DChecker&) = delete;
    Overlap1DChecker& operator=(const Overlap1DChecker&) = delete;

    // One step of each sweep; the caller repeats it until it returns false. The callback gets
    // (element, IsInside now) after every flag change, so it may hear "false" for an item that was
    // already outside and must compare with its own state.
    template <class Callback>
    bool Check(engine::Vector2 span, Callback&& isInsideCallback) {
        const bool left = leftEdges.Check(span.y, [&](VisibilityInfo* r, bool inside) {
            r->leftInside = inside;
            isInsideCallback(r->element, r->IsInside());
        });
        const bool right = rightEdges.Check(span.x, [&](VisibilityInfo* r, bool inside) {
            r->rightInside = inside;
            isInsideCallback(r->element, r->IsInside());
        });
        return left || right;
    }

    // Restarts both sweeps; the per-item flags stay until a sweep changes them.
    void Clear() {
        leftEdges.Clear();
        rightEdges.Clear();
    }

    const std::vector<VisibilityInfo>& Elements() const { return elements; }

private:
    static std::vector<VisibilityInfo> MakeRecords(const std::vector<T>& source) {
        return overlap_detail::MakeRecords<VisibilityInfo>(source);
    }
    static std::vector<VisibilityInfo*> Pointers(std::vector<VisibilityInfo>& records) { return overlap_detail::Pointers(records); }

    std::vector<VisibilityInfo> elements;
    ThresholdChecker<VisibilityInfo*> leftEdges;
    ThresholdChecker<VisibilityInfo*> rightEdges;
};

// Rectangles are (x, y, width, height) with y growing upwards: top = y + height, bottom = y.
template <class T>
class Overlap2DChecker {
public:
    struct VisibilityInfo {
        T element;
        bool topInside = false;
        bool bottomInside = false;
        bool leftInside = false;
        bool rightInside = false;
        bool IsInside() const { return topInside && bottomInside && leftInside && rightInside; }
    };
    using RectGetter = std::function<engine::Rect(const T&)>;

    Overlap2DChecker(const std::vector<T>& source, RectGetter rect)
        : elements(MakeRecords(source)),
          topEdges(Pointers(elements), true,
                   [rect](VisibilityInfo* const& r) {
                       const engine::Rect v = rect(r->element);
                       return v.y + v.height;
                   }),
          leftEdges(Pointers(elements), false, [rect](VisibilityInfo* const& r) { return rect(r->element).x; }),
          rightEdges(Pointers(elements), true,
                     [rect](VisibilityInfo* const& r) {
                         const engine::Rect v = rect(r->element);
                         return v.x + v.width;
                     }),
          bottomEdges(Pointers(elements), false, [rect](VisibilityInfo* const& r) { return rect(r->element).y; }) {}
    Overlap2DChecker(const Overlap2DChecker&) = delete;
    Overlap2DChecker& operator=(const Overlap2DChecker&) = delete;

    // Repeats passes until one moves nothing, so a far move is reported whole in one call.
    template <class Callback>
    void Check(const engine::Rect& window, Callback&& isInsideCallback) {
        const float top = window.y + window.height;
        const float bottom = window.y;
        const float left = window.x;
        const float right = window.x + window.width;
        auto report = [&](VisibilityInfo* r) {
            if (!ignoreCallbacks) isInsideCallback(r->element, r->IsInside());
        };
        bool moved = true;
        while (moved) {
            moved = false;
            moved |= bottomEdges.Check(top, [&](VisibilityInfo* r, bool in) { r->bottomInside = in; report(r); });
            moved |= topEdges.Check(bottom, [&](VisibilityInfo* r, bool in) { r->topInside = in; report(r); });
            moved |= leftEdges.Check(right, [&](VisibilityInfo* r, bool in) { r->leftInside = in; report(r); });
            moved |= rightEdges.Check(left, [&](VisibilityInfo* r, bool in) { r->rightInside = in; report(r); });
        }
    }

    // Between StartJump and EndJump checks report nothing; EndJump then reports each item whose
    // overall state changed, once, in source order.
    void StartJump() {
        ignoreCallbacks = true;
        snapshot = TakeSnapshot();
    }
    template <class Callback>
    void EndJump(Callback&& isInsideCallback) {
        for (size_t i = 0; i < elements.size() && i < snapshot.size(); ++i) {
            const bool now = elements[i].IsInside();
            if (now != snapshot[i].IsInside()) isInsideCallback(elements[i].element, now);
        }
        snapshot.clear();
        ignoreCallbacks = false;
    }
    std::vector<VisibilityInfo> TakeSnapshot() const { return elements; }

    const std::vector<VisibilityInfo>& Elements() const { return elements; }

private:
    static std::vector<VisibilityInfo> MakeRecords(const std::vector<T>& source) {
        return overlap_detail::MakeRecords<VisibilityInfo>(source);
    }
    static std::vector<VisibilityInfo*> Pointers(std::vector<VisibilityInfo>& records) { return overlap_detail::Pointers(records); }

    bool ignoreCallbacks = false;
    std::vector<VisibilityInfo> snapshot;
    std::vector<VisibilityInfo> elements;
    ThresholdChecker<VisibilityInfo*> topEdges;
    ThresholdChecker<VisibilityInfo*> leftEdges;
    ThresholdChecker<VisibilityInfo*> rightEdges;
    ThresholdChecker<VisibilityInfo*> bottomEdges;
};

}  // namespace OmbrelUI
