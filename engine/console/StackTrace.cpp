// Stack capture: return addresses by the frame-pointer chain, names through glibc's
// backtrace_symbols, and demangled exception type names.
#include "engine/console/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <pthread.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// The bounds of the calling thread's stack, read once per thread.
struct StackBounds {
    std::uintptr_t low = 0;
    std::uintptr_t high = 0;
};

const StackBounds& ThreadStackBounds() noexcept {
    thread_local const StackBounds bounds = [] {
        StackBounds b;
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) != 0) return b;
        void* low = nullptr;
        std::size_t size = 0;
        if (pthread_attr_getstack(&attr, &low, &size) == 0) {
            b.low = reinterpret_cast<std::uintptr_t>(low);
            b.high = b.low + size;
        }
        pthread_attr_destroy(&attr);
        return b;
    }();
    return bounds;
}

}  // namespace

// The game is built with frame pointers (see the top CMakeLists.txt), so every frame begins with
// the caller's frame pointer followed by the return address: a walk is two loads a frame, where
// the unwinder spends 100 to 200 ns interpreting call-frame information. Each step must climb
// the thread's own stack and stay inside it, so a frame of code built without frame pointers (a
// system library at the bottom of the stack) ends the walk, or at worst adds a stray frame below
// the last real one, and never reads outside the stack. Reads are of saved-register slots only,
// hence exempt from the address sanitizer.
__attribute__((noinline, no_sanitize_address)) int CaptureStackFrames(void** frames, int max, int skip) noexcept {
    if (max <= 0) return 0;
    if (skip < 0) skip = 0;
#if (defined(__x86_64__) || defined(__aarch64__)) && defined(__GNUC__)
    const StackBounds& stack = ThreadStackBounds();
    constexpr std::uintptr_t kWord = sizeof(std::uintptr_t);
    auto readable = [&](std::uintptr_t at) {
        return at % kWord == 0 && at >= stack.low && at + 2 * kWord <= stack.high;
    };
    auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (readable(frame)) {
        int count = 0;
        while (count < max && readable(frame)) {
            const auto* slots = reinterpret_cast<const std::uintptr_t*>(frame);
            const std::uintptr_t returnAddress = slots[1];
            if (returnAddress == 0) break;
            if (skip > 0)
                --skip;
            else
                frames[count++] = reinterpret_cast<void*>(returnAddress);
            const std::uintptr_t caller = slots[0];
            if (caller <= frame) break;  // the chain must climb, or it is not a chain
            frame = caller;
        }
        return count;
    }
#endif
    // No frame pointers to follow: the unwinder, whose first frame is this function.
    void* raw[128];
    const int wanted = 1 + skip + max;
    const int got = ::backtrace(raw, wanted < 128 ? wanted : 128);
    int count = 0;
    for (int i = 1 + skip; i < got && count < max; ++i) frames[count++] = raw[i];
    return count;
}

std::string CaptureStackTrace(int skip) {
    void* frames[48];
    const int count = CaptureStackFrames(frames, 48, 1 + (skip > 0 ? skip : 0));
    std::string text = FormatStackFrames(frames, count);
    if (text.empty()) text = "  at <unknown>\n";
    return text;
}

namespace {

// The names of the addresses named before. Every log entry carries its stack as text, and the same
// few call sites log again and again: naming an address (a walk over the loaded modules and their
// symbol tables) cost far more than the lookup. The program loads no module after its start, so
// a name stays right; the table is emptied when it grows large, as a bound on its memory.
class SymbolNames {
public:
    // Each frame's line body ("module(function+offset) [address]", or "?"), in order.
    void Name(void* const* frames, int count, std::vector<std::string>& names) {
        names.assign(static_cast<std::size_t>(count), std::string());
        std::vector<void*> missing;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (int i = 0; i < count; ++i) {
                auto found = names_.find(frames[i]);
                if (found != names_.end())
                    names[static_cast<std::size_t>(i)] = found->second;
                else
                    missing.push_back(frames[i]);
            }
        }
        if (missing.empty()) return;
        std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(missing.data(), static_cast<int>(missing.size())), std::free);
        std::lock_guard<std::mutex> lock(mutex_);
        if (names_.size() + missing.size() > kMaxNames) names_.clear();
        std::size_t next = 0;
        for (int i = 0; i < count; ++i) {
            std::string& name = names[static_cast<std::size_t>(i)];
            if (!name.empty()) continue;
            name = symbols ? symbols.get()[next] : "?";
            // Unnamed ("?") stays out of the table: the next capture asks again.
            if (symbols) names_.emplace(missing[next], name);
            ++next;
        }
    }

private:
    static constexpr std::size_t kMaxNames = 4096;
    std::mutex mutex_;
    std::unordered_map<void*, std::string> names_;
};

SymbolNames& Symbols() {
    static SymbolNames* symbols = new SymbolNames();  // outlives the threads that log at exit
    return *symbols;
}

}  // namespace

std::string FormatStackFrames(void* const* frames, int count) {
    std::string text;
    if (count <= 0) return text;
    thread_local std::vector<std::string> names;
    Symbols().Name(frames, count, names);
    for (const std::string& name : names) {
        text += "  at ";
        text += name;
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
        std::string text = Demangle(typeid(e).name()) + ": " + e.what();
        // A fault that carries the one that caused it (a fiber's unhandled fault) shows that one too,
        // or the log would not say what went wrong.
        if (const auto* nested = dynamic_cast<const std::nested_exception*>(&e); nested && nested->nested_ptr())
            text += "\ncaused by " + DescribeException(nested->nested_ptr());
        return text;
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        return type ? Demangle(type->name()) + ": (not a std::exception)" : "unknown exception";
    }
}

}  // namespace engine
