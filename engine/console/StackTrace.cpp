// Stack capture through glibc's backtrace, with demangled exception type names.
#include "engine/console/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace engine {

std::string CaptureStackTrace(int skip) {
    void* frames[48];
    int count = ::backtrace(frames, 48);
    int first = 1 + (skip > 0 ? skip : 0);
    std::string text = count > first ? FormatStackFrames(frames + first, count - first) : std::string();
    if (text.empty()) text = "  at <unknown>\n";
    return text;
}

std::string FormatStackFrames(void* const* frames, int count) {
    std::string text;
    if (count <= 0) return text;
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, count), std::free);
    for (int i = 0; i < count; ++i) {
        text += "  at ";
        text += symbols ? symbols.get()[i] : "?";
        text += '\n';
    }
    return text;
}

namespace {
std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(name);
}
}  // namespace

std::string DescribeException(const std::exception_ptr& error) {
    if (!error) return "no exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return Demangle(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        return type ? Demangle(type->name()) + ": (not a std::exception)" : "unknown exception";
    }
}

}  // namespace engine
