// StackTrace capture through the C library's backtrace and lazy symbol resolution.
#include "core/fibers/StackTrace.h"

#include "engine/console/StackTrace.h"

#include <execinfo.h>

namespace Fibers {

StackTrace StackTrace::Capture(std::size_t skip) noexcept {
    StackTrace trace;
    void* raw[kMaxFrames + 4];
    const int got = ::backtrace(raw, static_cast<int>(kMaxFrames + 4));
    const std::size_t first = 1 + skip;  // drop Capture itself
    for (std::size_t i = first; i < static_cast<std::size_t>(got) && trace.count_ < kMaxFrames; ++i)
        trace.frames_[trace.count_++] = raw[i];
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
