// The working list's positions, its front and the composers set aside by counter.
#include "core/bootstrap/WorkingList.h"

#include <bit>

namespace VantrelModules::Bootstrapping {

namespace {
constexpr std::uint64_t kAll = ~std::uint64_t{0};

std::size_t SlotOf(const std::vector<std::pair<const std::size_t*, std::uint32_t>>& slots, const std::size_t* counter) {
    const std::size_t mask = slots.size() - 1;
    std::size_t i = static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(counter) * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (slots[i].first && slots[i].first != counter) i = (i + 1) & mask;
    return i;
}
} // namespace

WorkingList::WorkingList(std::size_t size)
    : positions_(size), size_(size), remaining_((size + 63) / 64, kAll), sleeps_(size, 0) {
    if (size % 64 != 0) remaining_.back() = (std::uint64_t{1} << (size % 64)) - 1;
    awake_ = remaining_;
    // Most composers wait for a counter or two of their own: room for that without growing.
    std::size_t slots = 64;
    while (slots < 4 * size) slots *= 2;
    slots_.resize(slots);
    filed_.reserve(2 * size);
}

WorkingList::Position WorkingList::NextSet(const Bits& bits, std::size_t from) const {
    if (from >= positions_) from = 0;
    const std::size_t words = bits.size();
    std::size_t word = from >> 6;
    std::uint64_t found = bits[word] & (kAll << (from & 63));
    for (std::size_t seen = 0; !found && seen < words; ++seen) {
        word = word + 1 == words ? 0 : word + 1;
        found = bits[word];
    }
    if (!found) return static_cast<Position>(positions_);
    return static_cast<Position>(word * 64 + static_cast<std::size_t>(std::countr_zero(found)));
}

std::size_t WorkingList::CountSet(const Bits& bits, std::size_t from, std::size_t to) const {
    std::size_t count = 0;
    while (from < to) {
        const std::size_t word = from >> 6;
        const std::size_t end = to < (word + 1) * 64 ? to : (word + 1) * 64;
        std::uint64_t mask = kAll << (from & 63);
        if (end & 63 && end >> 6 == word) mask &= (std::uint64_t{1} << (end & 63)) - 1;
        count += static_cast<std::size_t>(std::popcount(bits[word] & mask));
        from = end;
    }
    return count;
}

std::size_t WorkingList::AsleepAtFront() const {
    if (size_ == 0) return 0;
    const std::size_t awake = NextSet(awake_, front_);
    if (awake == positions_) return kNoneAwake;
    if (awake >= front_) return CountSet(remaining_, front_, awake);
    return CountSet(remaining_, front_, positions_) + CountSet(remaining_, 0, awake);
}

void WorkingList::Rotate(std::size_t count) {
    if (size_ == 0) return;
    count %= size_;
    if (count == 0) return;
    const std::size_t words = remaining_.size();
    std::size_t word = front_ >> 6;
    std::uint64_t bits = remaining_[word] & (kAll << (front_ & 63));
    for (;;) {
        const auto here = static_cast<std::size_t>(std::popcount(bits));
        if (count < here) {
            for (; count > 0; --count) bits &= bits - 1;
            front_ = static_cast<Position>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
            return;
        }
        // Fewer than size_ steps: back at the first word, only the positions before the front are left.
        count -= here;
        word = word + 1 == words ? 0 : word + 1;
        bits = remaining_[word];
    }
}

void WorkingList::RemoveFront() {
    const std::uint64_t bit = std::uint64_t{1} << (front_ & 63);
    remaining_[front_ >> 6] &= ~bit;
    awake_[front_ >> 6] &= ~bit;
    if (--size_ > 0) front_ = NextSet(remaining_, front_ + 1);
}

void WorkingList::SetFrontAside() {
    awake_[front_ >> 6] &= ~(std::uint64_t{1} << (front_ & 63));
    ++sleeps_[front_];
}

std::uint32_t& WorkingList::FiledUnder(const std::size_t* counter) {
    if (2 * (counters_ + 1) > slots_.size()) {  // at most half full, so probes stay short
        std::vector<std::pair<const std::size_t*, std::uint32_t>> old(2 * slots_.size());
        old.swap(slots_);
        for (const auto& slot : old)
            if (slot.first) slots_[SlotOf(slots_, slot.first)] = slot;
    }
    auto& slot = slots_[SlotOf(slots_, counter)];
    if (!slot.first) {
        slot = {counter, kNoNode};
        ++counters_;
    }
    return slot.second;
}

void WorkingList::FileFrontUnder(const std::size_t* counter) {
    std::uint32_t& newest = FiledUnder(counter);
    filed_.push_back(Filed{front_, sleeps_[front_], newest});
    newest = static_cast<std::uint32_t>(filed_.size() - 1);
}

void WorkingList::Wake(std::span<const std::size_t* const> moved) {
    if (slots_.empty()) return;
    for (const std::size_t* counter : moved) {
        auto& slot = slots_[SlotOf(slots_, counter)];
        if (!slot.first) continue;
        for (std::uint32_t at = slot.second; at != kNoNode; at = filed_[at].next) {
            const Filed& filed = filed_[at];
            // A composer set aside again since is filed anew; one built is no longer remaining.
            if (filed.sleep == sleeps_[filed.position] && Test(remaining_, filed.position))
                awake_[filed.position >> 6] |= std::uint64_t{1} << (filed.position & 63);
        }
        slot.second = kNoNode;
    }
}

std::vector<WorkingList::Position> WorkingList::InOrder() const {
    std::vector<Position> order;
    order.reserve(size_);
    for (std::size_t at = front_; at < positions_; ++at)
        if (Test(remaining_, at)) order.push_back(static_cast<Position>(at));
    for (std::size_t at = 0; at < front_; ++at)
        if (Test(remaining_, at)) order.push_back(static_cast<Position>(at));
    return order;
}

} // namespace VantrelModules::Bootstrapping
