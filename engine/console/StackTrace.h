// Captures the calling thread's stack as text for the console log; never empty.
#pragma once

#include <exception>
#include <string>

namespace engine {

// One frame per line, innermost first, dropping `skip` frames besides this call; a placeholder
// line when the platform gives no frames.
std::string CaptureStackTrace(int skip = 0);

// Frames captured elsewhere (return addresses) as the same "  at ..." lines; empty for no frames.
std::string FormatStackFrames(void* const* frames, int count);

// The full text of an exception: its demangled type name and what() ("std::runtime_error: boom").
std::string DescribeException(const std::exception_ptr& error);

}  // namespace engine
