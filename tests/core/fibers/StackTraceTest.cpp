// Stack capture: the frame-pointer walk gives the unwinder's frames through the game's own code,
// and a fiber's start stack names the code that started it.
#include "core/fibers/FiberCtrl.h"
#include "core/fibers/StackTrace.h"

#include "engine/console/StackTrace.h"
#include "engine/scene/Engine.h"

#include <gtest/gtest.h>

#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Fibers {
namespace {

using Frames = std::vector<void*>;

struct Capture {
    Frames walked;     // engine::CaptureStackFrames from the innermost function
    Frames reference;  // glibc's backtrace from the same function
};

// glibc's backtrace from the caller's frame on. The address sanitizer intercepts backtrace, which
// then reports the interceptor's frame first (in this program where its runtime is linked in), so
// the list starts at this function's own return address, found by the unwinder.
__attribute__((noinline)) Frames BacktraceOfCaller(std::size_t max) {
    Frames frames(max + 2);
    frames.resize(static_cast<std::size_t>(::backtrace(frames.data(), static_cast<int>(frames.size()))));
    const auto caller = std::find(frames.begin(), frames.end(), __builtin_return_address(0));
    frames.erase(frames.begin(), caller == frames.end() ? frames.begin() : caller);
    if (frames.size() > max) frames.resize(max);
    return frames;
}

// Each level is a frame of its own: not inlined, and work after the call keeps it off a tail call.
__attribute__((noinline)) int Nest(int depth, int max, int skip, Capture& out) {
    if (depth > 0) return Nest(depth - 1, max, skip, out) + 1;
    out.walked.resize(static_cast<std::size_t>(max));
    out.walked.resize(static_cast<std::size_t>(engine::CaptureStackFrames(out.walked.data(), max, skip)));
    out.reference = BacktraceOfCaller(128);
    return 0;
}

// A frame whose size differs from call to call (alloca): the walk must not carry one size over.
__attribute__((noinline)) int Varying(std::size_t bytes, int max, Capture& out) {
    void* scratch = __builtin_alloca(bytes);
    std::memset(scratch, 0, bytes);
    asm volatile("" : : "r"(scratch) : "memory");
    return Nest(2, max, 0, out) + 1;
}

// Both lists start in Nest's innermost frame, each at its own call site, and go on with the same
// callers; the walk drops `skip` of them first. The first `own` frames of the reference lie in
// this program's code, built with frame pointers; below them (the test framework, the C library)
// the walk may end early.
void ExpectSameAsBacktrace(const Capture& c, int skip, int max, int own) {
    const auto s = static_cast<std::size_t>(skip);
    ASSERT_GT(c.reference.size(), s + 1);
    ASSERT_LE(c.walked.size(), static_cast<std::size_t>(max));
    const std::size_t ours = std::min(static_cast<std::size_t>(own) - s, static_cast<std::size_t>(max));
    ASSERT_GE(c.walked.size(), ours);
    for (std::size_t i = s == 0 ? 1 : 0; i < ours; ++i) EXPECT_EQ(c.walked[i], c.reference[s + i]) << "frame " << i;
}

TEST(StackTraceTest, WalkGivesTheUnwindersFramesThroughTheGamesCode) {
    struct Case {
        int depth, max, skip;
    };
    for (const Case& k : {Case{0, 64, 0}, Case{3, 64, 0}, Case{7, 64, 2}, Case{7, 4, 0}, Case{7, 4, 3}, Case{1, 1, 0}}) {
        SCOPED_TRACE("depth " + std::to_string(k.depth) + " max " + std::to_string(k.max) + " skip " +
                     std::to_string(k.skip));
        Capture c;
        Nest(k.depth, k.max, k.skip, c);
        ExpectSameAsBacktrace(c, k.skip, k.max, k.depth + 2);  // the nested frames and this test
    }
}

TEST(StackTraceTest, FrameOfVaryingSizeIsWalkedRightEveryTime) {
    for (std::size_t bytes : {16u, 4096u, 64u, 4096u, 16u, 512u}) {
        SCOPED_TRACE(bytes);
        Capture c;
        Varying(bytes, 64, c);
        ExpectSameAsBacktrace(c, 0, 64, 5);  // three nested frames, Varying and this test
    }
}

// Two callers alike but for their return addresses, so that the capture below them starts at
// the same place of the stack each time and only the frames above tell them apart.
__attribute__((noinline)) int CallerA(Capture& out) { return Nest(1, 64, 0, out) + 1; }
__attribute__((noinline)) int CallerB(Capture& out) { return Nest(1, 64, 0, out) + 2; }

TEST(StackTraceTest, CapturesThroughDifferentCallersAtTheSameDepthKeepTheirOwnFrames) {
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        Capture c;
        (round % 3 == 2 ? CallerB : CallerA)(c);
        ExpectSameAsBacktrace(c, 0, 64, 4);  // two nested frames, the caller and this test
    }
}

TEST(StackTraceTest, NoFramesWantedWritesNothing) {
    void* frame = &frame;
    EXPECT_EQ(engine::CaptureStackFrames(&frame, 0), 0);
    EXPECT_EQ(frame, &frame);
}

TEST(StackTraceTest, TraceWithoutFramesOrTextReadsAsEmpty) {
    StackTrace none;
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.ToString(), "(no stack trace)");
    EXPECT_FALSE(StackTrace::FromText("at Somewhere").IsEmpty());
}

// Names are kept once looked up: a trace of frames named before, of new ones, and of both mixed
// reads line for line as glibc names each frame.
TEST(StackTraceTest, FormattedFramesReadAsGlibcNamesThemWhetherNamedBeforeOrNot) {
    const Frames first = BacktraceOfCaller(8);
    Capture other;
    Nest(3, 8, 0, other);
    ASSERT_GE(first.size(), 2u);
    ASSERT_GE(other.reference.size(), 2u);
    const auto glibc = [](const Frames& frames) {
        std::string text;
        char** symbols = ::backtrace_symbols(frames.data(), static_cast<int>(frames.size()));
        for (std::size_t i = 0; i < frames.size(); ++i) text += std::string("  at ") + (symbols ? symbols[i] : "?") + "\n";
        std::free(symbols);
        return text;
    };
    Frames mixed{other.reference[0], first[0], other.reference[1], first[1], other.reference[0]};
    for (const Frames* frames : std::vector<const Frames*>{&first, &first, &mixed, &other.reference, &mixed})
        EXPECT_EQ(engine::FormatStackFrames(frames->data(), static_cast<int>(frames->size())), glibc(*frames));
}

// The lines of a formatted trace after the first: the frames above the function that captured.
std::vector<std::string> LinesAfterFirst(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = text.find('\n');
    while (start != std::string::npos && start + 1 < text.size()) {
        const std::size_t end = text.find('\n', start + 1);
        lines.push_back(text.substr(start + 1, end - start - 1));
        start = end;
    }
    return lines;
}

Coroutine Forever() {
    for (;;) co_yield nullptr;
}

__attribute__((noinline)) std::string StartAndReadTrace(Fiber& fiber, std::string& reference) {
    fiber.Start(Forever());
    const Frames frames = BacktraceOfCaller(StackTrace::kMaxFrames + 1);
    // From this function's frame on.
    reference = engine::FormatStackFrames(frames.data(), static_cast<int>(frames.size()));
    return fiber.StartStackTrace().ToString();
}

TEST(StackTraceTest, FiberStartStackIsTheStackOfTheCodeThatStartedIt) {
    engine::Engine eng;
    Fiber fiber;
    for (int round = 0; round < 2; ++round) {
        std::string reference;
        const std::string trace = StartAndReadTrace(fiber, reference);
        // Line 1 is where StartAndReadTrace calls Start; the line above it is this test's call.
        std::vector<std::string> above = LinesAfterFirst(trace);
        std::vector<std::string> expected = LinesAfterFirst(reference);
        ASSERT_FALSE(above.empty());
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(above.front(), expected.front());
        fiber.Terminate();
    }
}

} // namespace
} // namespace Fibers
