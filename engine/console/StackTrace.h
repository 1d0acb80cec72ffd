// Captures the calling thread's stack: cheaply as return addresses, or as text for the console log.
#pragma once

#include <exception>
#include <string>

namespace engine {

// One frame per line, innermost first, dropping `skip` frames besides this call; a placeholder
// line when the platform gives no frames.
std::string CaptureStackTrace(int skip = 0);

// The return addresses of the calling thread's stack, innermost first, without symbols:
// frames[0] lies in the function that called this one, unless `skip` frames are dropped first.
// Writes at most `max` and returns how many. Follows the frame pointers: it neither allocates
// nor locks and costs about a nanosecond a frame, so it may run on every fiber start;
// FormatStackFrames names the frames later.
int CaptureStackFrames(void** frames, int max, int skip = 0) noexcept;

// Frames captured elsewhere (return addresses) as the same "  at ..." lines; empty for no frames.
std::string FormatStackFrames(void* const* frames, int count);

// The full text of an exception: its demangled type name and what() ("std::runtime_error: boom").
std::string DescribeException(const std::exception_ptr& error);

}  // namespace engine
