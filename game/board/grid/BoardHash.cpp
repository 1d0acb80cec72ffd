// FNV-1a over the board's occupied tiles and their pieces.
#include "game/board/grid/BoardHash.h"

#include "game/board/grid/Board.h"

#include <cstdint>
#include <string>

namespace board {

namespace {

// Folds the board's occupied tiles into one 64-bit number, xoring in a byte and then multiplying,
// so the order of the bytes counts as well as their values.
struct Fnv {
    std::uint64_t value = 1469598103934665603ull;
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 1099511628211ull;
    }
    template <class T>
    void Value(const T& v) { Bytes(&v, sizeof v); }
    void Text(const std::string& s) {
        // The length goes in first, so that "ab" then "c" feeds other bytes than "a" then "bc".
        Value(s.size());
        Bytes(s.data(), s.size());
    }
};

}  // namespace

std::uint64_t BoardHash(const Board& board) {
    Fnv hash;
    board.ForEachOccupiedTile([&hash](int index, const PieceList& pieces) {
        hash.Value(index);
        hash.Value(pieces.size());
        for (const Piece* piece : pieces) {
            // The address itself is hashed, so the same layout built from other piece objects
            // feeds different bytes.
            hash.Value(reinterpret_cast<std::uintptr_t>(piece));
            hash.Text(piece->TypeId().ToString());
            hash.Value(piece->TileLayer());
            hash.Value(piece->Direction());
            hash.Value(piece->TileIndex());
        }
    });
    return hash.value;
}

}  // namespace board
