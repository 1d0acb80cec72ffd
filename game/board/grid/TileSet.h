// A set of tile indexes over flat per-tile storage, emptied in constant time: the board searches' scratch set.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <unordered_set>
#include <vector>

namespace board {

// Grid indexes (0 to 2000 on the level grid) are marks in a table grown on demand, stamped with
// the set's generation so that clear() only moves the generation on; an index outside
// [0, kFlatIndexes) is still held, in a hash set. Not ordered: it answers membership only.
class TileSet {
public:
    static constexpr int kFlatIndexes = 1 << 14;

    TileSet() = default;
    TileSet(std::initializer_list<int> indexes) { insert(indexes.begin(), indexes.end()); }
    TileSet& operator=(std::initializer_list<int> indexes) {
        clear();
        insert(indexes.begin(), indexes.end());
        return *this;
    }

    bool contains(int tileIndex) const {
        if (static_cast<unsigned>(tileIndex) < marks_.size()) return marks_[static_cast<std::size_t>(tileIndex)] == generation_;
        return !outside_.empty() && outside_.count(tileIndex) != 0;
    }
    std::size_t count(int tileIndex) const { return contains(tileIndex) ? 1 : 0; }
    // True when the index was not in the set yet. In line for an index the table already
    // holds: the searches insert at every step.
    bool insert(int tileIndex) {
        if (static_cast<unsigned>(tileIndex) >= marks_.size()) return InsertGrowing(tileIndex);
        std::uint32_t& mark = marks_[static_cast<std::size_t>(tileIndex)];
        if (mark == generation_) return false;
        mark = generation_;
        ++size_;
        return true;
    }
    template <typename It>
    void insert(It first, It last) {
        for (; first != last; ++first) insert(*first);
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear();

private:
    // insert for an index past the table: grows it, or holds an index outside it in the hash set.
    bool InsertGrowing(int tileIndex);

    std::vector<std::uint32_t> marks_;
    std::uint32_t generation_ = 1;
    std::unordered_set<int> outside_;
    std::size_t size_ = 0;
};

}  // namespace board
