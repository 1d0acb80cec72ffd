// The record of debug lines and the drawing facade.
#include "engine/rendering/DebugLines.h"

#include "engine/scene/Engine.h"

namespace engine {

// Keeps a bounded queue of debug lines: an append drops the oldest beyond the capacity, and the
// facade stamps each line with the running engine's frame count.
void DebugLines::Add(DebugLine line) {
    lines_.push_back(line);
    while (lines_.size() > capacity_) lines_.pop_front();
}

void DebugLines::SetCapacity(std::size_t capacity) {
    // Zero becomes 1, so the newest line is kept.
    capacity_ = capacity == 0 ? 1 : capacity;
    while (lines_.size() > capacity_) lines_.pop_front();
}

void DebugDraw::DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest) {
    Engine* running = Engine::TryCurrent();
    if (!running) return;
    running->debugLines().Add({start, end, color, duration, depthTest, running->time().frameCount});
}

}  // namespace engine
