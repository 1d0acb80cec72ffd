// WorkingList: the composers of one composition still to build, in the order they are attempted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace VantrelModules::Bootstrapping {

// Each attempt takes the front; a composer not built moves to the back. So the list is always
// the composers still to build in their listed order, turned to start at the front, and is kept
// as a set of positions with a front rather than as a queue.
//
// Most attempts would give nothing at once, since nothing the composer's last resolution read has
// changed. Such a composer can be set aside, filed under the counters its resolution read: it
// stays in the list (an attempt still passes over it and moves it to the back) but the caller can
// count those attempts instead of making them, until one of its counters moves or everything is
// woken.
class WorkingList {
public:
    using Position = std::uint32_t;
    static constexpr std::size_t kNoneAwake = static_cast<std::size_t>(-1);

    // Positions 0 to size - 1, the front at 0, none set aside.
    explicit WorkingList(std::size_t size);

    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }
    Position Front() const { return front_; }
    bool FrontAwake() const { return Test(awake_, front_); }
    // How many composers come before the first that is not set aside (kNoneAwake when all are).
    std::size_t AsleepAtFront() const;
    // `count` attempts that each move the front to the back.
    void Rotate(std::size_t count);
    void RemoveFront();
    void MoveFrontToBack() { front_ = NextSet(remaining_, front_ + 1); }
    // Sets the front aside until one of the counters then filed for it moves.
    void SetFrontAside();
    void FileFrontUnder(const std::size_t* counter);
    // Wakes the composers filed under each counter that moved (repeats allowed).
    void Wake(std::span<const std::size_t* const> moved);
    void WakeAll() { awake_ = remaining_; }
    // Front first.
    std::vector<Position> InOrder() const;

private:
    using Bits = std::vector<std::uint64_t>;
    static constexpr std::uint32_t kNoNode = static_cast<std::uint32_t>(-1);
    // A composer filed under a counter, while it sleeps the sleep numbered `sleep`.
    struct Filed {
        Position position;
        std::uint32_t sleep;
        std::uint32_t next;  // the one filed before it under the same counter
    };

    static bool Test(const Bits& bits, std::size_t at) { return (bits[at >> 6] >> (at & 63)) & 1u; }
    // The first set position at `from` or after, wrapping around (`from` may be size_ of positions).
    Position NextSet(const Bits& bits, std::size_t from) const;
    std::size_t CountSet(const Bits& bits, std::size_t from, std::size_t to) const;  // in [from, to)
    std::uint32_t& FiledUnder(const std::size_t* counter);

    std::size_t positions_;
    std::size_t size_;
    Position front_ = 0;
    Bits remaining_;
    Bits awake_;
    std::vector<std::uint32_t> sleeps_;  // per position, how often it was set aside
    // Open addressing on the counter's address, each slot the newest composer filed under it.
    std::vector<std::pair<const std::size_t*, std::uint32_t>> slots_;
    std::size_t counters_ = 0;
    std::vector<Filed> filed_;
};

} // namespace VantrelModules::Bootstrapping
