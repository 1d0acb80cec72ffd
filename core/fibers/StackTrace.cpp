// StackTrace capture as return addresses, with symbols resolved only when the trace is read.
#include "core/fibers/StackTrace.h"

#include "engine/console/StackTrace.h"

namespace Fibers {

// Not inlined, so that the frame dropped first is always this one.
__attribute__((noinline)) StackTrace StackTrace::Capture(std::size_t skip) noexcept {
    StackTrace trace;
    const int got = engine::CaptureStackFrames(trace.frames_.data(), static_cast<int>(kMaxFrames),
                                               static_cast<int>(skip) + 1);
    trace.count_ = got > 0 ? static_cast<std::size_t>(got) : 0;
    return trace;
}

StackTrace StackTrace::FromText(std::string text) {
    StackTrace trace;
    trace.text_ = std::move(text);
    return trace;
}

std::string StackTrace::ToString() const {
    if (!text_.empty()) return text_;
    if (count_ == 0) return "(no stack trace)";
    return engine::FormatStackFrames(frames_.data(), static_cast<int>(count_));
}

} // namespace Fibers
