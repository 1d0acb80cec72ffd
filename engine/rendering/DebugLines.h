// Debug line drawing: lines the engine would show only in its editor views. Headless, drawing them
// is a no-op that each engine records, so tests can see what was asked.
#pragma once

#include "engine/math/Math.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color = Color::white();
    float duration = 0.0f;  // seconds the line stays; 0 for one frame
    bool depthTest = true;
    int frame = 0;          // the frame count when it was asked for
};

// One engine's record of the lines asked for, the most recent `capacity` of them, oldest first.
// Main thread only, like the drawing it stands for.
class DebugLines {
public:
    void Add(DebugLine line);
    std::vector<DebugLine> lines() const { return {lines_.begin(), lines_.end()}; }
    std::size_t size() const { return lines_.size(); }
    void Clear() { lines_.clear(); }
    void SetCapacity(std::size_t capacity);

private:
    std::deque<DebugLine> lines_;
    std::size_t capacity_ = 10000;
};

// The engine's facade for debug drawing. With no engine running the call does nothing.
class DebugDraw {
public:
    static void DrawLine(Vector3 start, Vector3 end, Color color = Color::white(), float duration = 0.0f, bool depthTest = true);
};

}  // namespace engine
