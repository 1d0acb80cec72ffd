// Stack capture: return addresses by a walk that learns frame sizes from the unwinder, names
// through glibc's backtrace_symbols, and demangled exception type names.
#include "engine/StackTrace.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <pthread.h>
#include <unwind.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <new>
#include <typeinfo>

namespace engine {

namespace {

#if defined(__x86_64__) && defined(__GNUC__)

// Asking the unwinder for each frame costs 100 to 200 ns: it finds the function's call-frame
// information and interprets it. Yet at a given return address the caller's frame nearly always
// has the same size, since that depends only on the code at that point. So each thread learns,
// from the unwinder's own walks, the size of the caller's frame at every return address met: the
// distance from the callee's canonical frame address (CFA, the stack pointer before the call) to
// the caller's. With every address on the way known, a walk needs one look-up and one load per
// frame: the caller's CFA is the callee's plus that size, and the caller's return address lies
// just below it. An address seen with two sizes (alloca, a realigned stack) or before a signal
// frame is marked unsteady; a walk that meets one, or an address not yet learned, or leaves the
// thread's stack, starts over with the unwinder, so the frames are the unwinder's in every case
// the tables have seen.
// The walk is a chain of dependent loads, though, a few nanoseconds a frame. Most captures come
// from a few places at the same depths (every start on the fiber pool, say), so the last walks are
// kept by where they started: a capture that starts at a kept CFA and return address only checks
// that each kept return address still lies at its kept place, loads that do not wait on one
// another. While no size has changed, the chain that passes that check is the one the walk would
// have taken, frame by frame.
class FrameSizes {
public:
    static constexpr std::uint32_t kUnknown = 0;
    static constexpr std::uint32_t kUnsteady = 0xFFFFFFFFu;
    static constexpr std::uint32_t kOutermost = 0xFFFFFFFEu;  // the unwinder stops at this frame

    FrameSizes() noexcept {
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) != 0) return;
        void* low = nullptr;
        std::size_t size = 0;
        if (pthread_attr_getstack(&attr, &low, &size) == 0) {
            stackLow_ = reinterpret_cast<std::uintptr_t>(low);
            stackHigh_ = stackLow_ + size;
        }
        pthread_attr_destroy(&attr);
    }

    // A CFA inside this thread's stack, so that the word below it may be read.
    bool OnStack(std::uintptr_t cfa) const noexcept { return cfa > stackLow_ + 8 && cfa <= stackHigh_; }

    std::uint32_t SizeAt(std::uintptr_t pc) const noexcept {
        for (std::size_t i = Hash(pc);; i = (i + 1) & kMask) {
            if (slots_[i].pc == pc) return slots_[i].size;
            if (slots_[i].pc == 0) return kUnknown;
        }
    }

    void Learn(std::uintptr_t pc, std::uint32_t size) noexcept {
        if (pc == 0 || size == kUnknown) return;
        if (Slot* slot = Probe(pc); slot->pc == pc) {
            if (slot->size != size) {
                slot->size = kUnsteady;
                ++generation_;  // kept chains may have walked through it
            }
            return;
        }
        if (used_ >= kSlots / 2) {  // keeps probes short; later walks learn again
            for (Slot& s : slots_) s = Slot{};
            used_ = 0;
            ++generation_;
        }
        *Probe(pc) = Slot{pc, size};
        ++used_;
    }

    // A walk's frames from the capture on: return addresses and the CFAs just above them.
    static constexpr int kChainFrames = 64;
    struct Chain {
        int count = 0;
        bool outermost = false;  // ends at a frame the unwinder cannot go beyond
        std::uintptr_t pcs[kChainFrames];
        std::uintptr_t cfas[kChainFrames];  // cfas[0] is the capture's own CFA
    };

    // Walks from the capture's CFA and return address by the learned sizes until `wanted` frames
    // or the outermost one; false when it cannot (an address not learned or unsteady, a frame off
    // the stack).
    __attribute__((no_sanitize_address)) bool Walk(std::uintptr_t cfa, std::uintptr_t pc, int wanted,
                                                   Chain& chain) const noexcept {
        chain.count = 0;
        chain.outermost = false;
        for (;;) {
            const std::uint32_t size = SizeAt(pc);
            if (size == kUnknown || size == kUnsteady) return false;
            chain.pcs[chain.count] = pc;
            chain.cfas[chain.count] = cfa;
            ++chain.count;
            if (size == kOutermost) {
                chain.outermost = true;
                return true;
            }
            if (chain.count == wanted) return true;
            cfa += size;
            if (!OnStack(cfa)) return false;
            pc = *reinterpret_cast<const std::uintptr_t*>(cfa - sizeof(std::uintptr_t));
        }
    }

    // Writes the frames `skip` to `skip + max` of the kept chain from this CFA and return address
    // when it still stands and is long enough; -1 when there is none.
    __attribute__((no_sanitize_address)) int Recall(std::uintptr_t cfa, std::uintptr_t pc, int skip, int max,
                                                    void** frames) const noexcept {
        const Kept& kept = kept_[KeptIndex(cfa, pc)];
        const int wanted = skip + max;
        if (kept.generation != generation_ || kept.count == 0 || kept.cfas[0] != cfa || kept.pcs[0] != pc ||
            (kept.count < wanted && !kept.outermost))
            return -1;
        const int n = kept.count < wanted ? kept.count : wanted;
        bool stands = true;
        for (int i = 1; i < n; ++i)
            stands &= *reinterpret_cast<const std::uintptr_t*>(kept.cfas[i] - sizeof(std::uintptr_t)) == kept.pcs[i];
        if (!stands) return -1;
        int count = 0;
        for (int i = skip; i < n; ++i) frames[count++] = reinterpret_cast<void*>(kept.pcs[i]);
        return count;
    }

    void Keep(const Chain& chain) noexcept {
        if (chain.count == 0 || chain.count > kKeptFrames) return;
        Kept& kept = kept_[KeptIndex(chain.cfas[0], chain.pcs[0])];
        kept.generation = generation_;
        kept.count = chain.count;
        kept.outermost = chain.outermost;
        for (int i = 0; i < chain.count; ++i) {
            kept.pcs[i] = chain.pcs[i];
            kept.cfas[i] = chain.cfas[i];
        }
    }

private:
    struct Slot {
        std::uintptr_t pc = 0;
        std::uint32_t size = kUnknown;
    };
    static constexpr std::size_t kSlots = 4096;
    static constexpr std::size_t kMask = kSlots - 1;
    static std::size_t Hash(std::uintptr_t pc) noexcept {
        return static_cast<std::size_t>((pc * 0x9E3779B97F4A7C15ull) >> 52);  // 12 bits
    }
    // The slot holding `pc`, or the empty slot where it would go.
    Slot* Probe(std::uintptr_t pc) noexcept {
        for (std::size_t i = Hash(pc);; i = (i + 1) & kMask)
            if (slots_[i].pc == pc || slots_[i].pc == 0) return &slots_[i];
    }

    static constexpr int kKeptFrames = 24;
    static constexpr std::size_t kKept = 8;
    struct Kept {
        std::uint64_t generation = 0;
        int count = 0;
        bool outermost = false;
        std::uintptr_t pcs[kKeptFrames];
        std::uintptr_t cfas[kKeptFrames];
    };
    static std::size_t KeptIndex(std::uintptr_t cfa, std::uintptr_t pc) noexcept {
        return static_cast<std::size_t>(((cfa ^ pc) * 0x9E3779B97F4A7C15ull) >> 61);  // 3 bits
    }

    Slot slots_[kSlots];
    std::size_t used_ = 0;
    std::uint64_t generation_ = 1;  // changes whenever a learned size does
    Kept kept_[kKept];
    std::uintptr_t stackLow_ = 0;
    std::uintptr_t stackHigh_ = 0;
};

// Null when the tables cannot be made; the walks then go to the unwinder every time.
FrameSizes* ThreadFrameSizes() noexcept {
    thread_local std::unique_ptr<FrameSizes> sizes;
    thread_local bool tried = false;
    if (!tried) {
        tried = true;
        sizes.reset(new (std::nothrow) FrameSizes());
    }
    return sizes.get();
}

struct UnwinderWalk {
    FrameSizes* sizes;
    void** frames;
    int max;
    int skip;
    std::uintptr_t startCfa;  // the capture's own CFA: the frame above it is the first one wanted
    int count = 0;
    bool started = false;
    std::uintptr_t pendingPc = 0;  // the last frame's return address, its frame size not yet seen
    std::uintptr_t pendingCfa = 0;
};

_Unwind_Reason_Code VisitFrame(_Unwind_Context* context, void* argument) {
    auto& walk = *static_cast<UnwinderWalk*>(argument);
    int beforeInstruction = 0;  // set for a frame interrupted by a signal: its pc is no return address
    const std::uintptr_t pc = _Unwind_GetIPInfo(context, &beforeInstruction);
    const std::uintptr_t cfa = _Unwind_GetCFA(context);
    if (!walk.started) {
        if (cfa != walk.startCfa) return _URC_NO_REASON;  // the capture's own frames
        walk.started = true;
    }
    if (walk.pendingPc && walk.sizes) {
        if (pc == 0)
            walk.sizes->Learn(walk.pendingPc, FrameSizes::kOutermost);
        else if (beforeInstruction || cfa <= walk.pendingCfa || cfa - walk.pendingCfa >= FrameSizes::kOutermost)
            walk.sizes->Learn(walk.pendingPc, FrameSizes::kUnsteady);
        else
            walk.sizes->Learn(walk.pendingPc, static_cast<std::uint32_t>(cfa - walk.pendingCfa));
    }
    walk.pendingPc = 0;
    if (pc == 0 || walk.count == walk.max) return _URC_END_OF_STACK;  // any code but "go on" stops
    if (walk.skip > 0)
        --walk.skip;
    else
        walk.frames[walk.count++] = reinterpret_cast<void*>(pc);
    if (!beforeInstruction) {
        walk.pendingPc = pc;
        walk.pendingCfa = cfa;
    }
    // One frame past the last one wanted, to learn the size of that one too.
    if (walk.count == walk.max && !walk.pendingPc) return _URC_END_OF_STACK;
    return _URC_NO_REASON;
}

__attribute__((noinline)) int WalkWithUnwinder(FrameSizes* sizes, void** frames, int max, int skip, std::uintptr_t startCfa) noexcept {
    UnwinderWalk walk{sizes, frames, max, skip, startCfa};
    // Ended by the unwinder itself: the last frame seen is the outermost it can name.
    if (_Unwind_Backtrace(&VisitFrame, &walk) == _URC_END_OF_STACK && walk.pendingPc && sizes)
        sizes->Learn(walk.pendingPc, FrameSizes::kOutermost);
    if (walk.started) return walk.count;
    // The unwinder never reached the capture's frame (it should): count frames instead.
    void* raw[128];
    const int wanted = 2 + skip + max;  // this function and the capture come first
    const int got = ::backtrace(raw, wanted < 128 ? wanted : 128);
    int count = 0;
    for (int i = 2 + skip; i < got && count < max; ++i) frames[count++] = raw[i];
    return count;
}

#endif

}  // namespace

#if defined(__x86_64__) && defined(__GNUC__)

// Reads only return-address slots of live frames, which the address sanitizer never poisons;
// exempt anyway, since a frame size gone wrong would read a local instead.
__attribute__((noinline, no_sanitize_address)) int CaptureStackFrames(void** frames, int max, int skip) noexcept {
    if (max <= 0) return 0;
    if (skip < 0) skip = 0;
    const auto startCfa = reinterpret_cast<std::uintptr_t>(__builtin_dwarf_cfa());
    FrameSizes* sizes = ThreadFrameSizes();
    if (sizes && sizes->OnStack(startCfa) && skip + max <= FrameSizes::kChainFrames) {
        const auto pc = reinterpret_cast<std::uintptr_t>(__builtin_extract_return_addr(__builtin_return_address(0)));
        if (const int recalled = sizes->Recall(startCfa, pc, skip, max, frames); recalled >= 0) return recalled;
        FrameSizes::Chain chain;
        if (sizes->Walk(startCfa, pc, skip + max, chain)) {
            sizes->Keep(chain);
            int count = 0;
            for (int i = skip; i < chain.count; ++i) frames[count++] = reinterpret_cast<void*>(chain.pcs[i]);
            return count;
        }
    }
    const int count = WalkWithUnwinder(sizes, frames, max, skip, startCfa);
    asm volatile("" ::: "memory");  // not a tail call: the unwinder's fallback counts this frame
    return count;
}

#else

int CaptureStackFrames(void** frames, int max, int skip) noexcept {
    if (max <= 0) return 0;
    if (skip < 0) skip = 0;
    void* raw[128];
    const int wanted = 1 + skip + max;  // backtrace names this function first
    const int got = ::backtrace(raw, wanted < 128 ? wanted : 128);
    int count = 0;
    for (int i = 1 + skip; i < got && count < max; ++i) frames[count++] = raw[i];
    return count;
}

#endif

std::string CaptureStackTrace(int skip) {
    void* frames[48];
    const int count = CaptureStackFrames(frames, 48, 1 + (skip > 0 ? skip : 0));
    std::string text = FormatStackFrames(frames, count);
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
