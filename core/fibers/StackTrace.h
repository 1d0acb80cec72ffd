// StackTrace: a call stack captured cheaply as return addresses and turned into text only when read.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace Fibers {

// Captured on every fiber start, so capture must not allocate; symbols are resolved by ToString().
// The engine's frame-pointer walk costs about a nanosecond a frame.
class StackTrace {
public:
    static constexpr std::size_t kMaxFrames = 16;

    StackTrace() noexcept = default;
    // Copies only the frames held: a trace is made and copied on every fiber start.
    StackTrace(const StackTrace& other) : count_(other.count_), text_(other.text_) { CopyFrames(other); }
    StackTrace(StackTrace&& other) noexcept : count_(other.count_), text_(std::move(other.text_)) { CopyFrames(other); }
    StackTrace& operator=(const StackTrace& other) {
        if (this != &other) {
            count_ = other.count_;
            text_ = other.text_;
            CopyFrames(other);
        }
        return *this;
    }
    StackTrace& operator=(StackTrace&& other) noexcept {
        count_ = other.count_;
        text_ = std::move(other.text_);
        CopyFrames(other);
        return *this;
    }

    // The calling thread's stack, dropping the `skip` innermost frames (this call itself is never included).
    static StackTrace Capture(std::size_t skip = 0) noexcept;

    bool IsEmpty() const noexcept { return count_ == 0 && text_.empty(); }
    // One frame per line, innermost first; a placeholder when symbols are unavailable.
    std::string ToString() const;
    // A trace that is only text (a platform that gives no addresses, or a test).
    static StackTrace FromText(std::string text);

private:
    void CopyFrames(const StackTrace& other) noexcept {
        for (std::size_t i = 0; i < count_; ++i) frames_[i] = other.frames_[i];
    }

    std::array<void*, kMaxFrames> frames_;  // the first count_ are set
    std::size_t count_ = 0;
    std::string text_;
};

} // namespace Fibers
