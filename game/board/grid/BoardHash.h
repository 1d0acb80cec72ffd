// A fingerprint of what stands where on a board, to prove that a simulation changed nothing.
#pragma once

#include <cstdint>

namespace board {

class Board;

// Over every occupied tile in storage order: its index and, per piece, the piece's identity,
// kind, colour, layer, direction and own tile index. Equal boards give equal hashes.
std::uint64_t BoardHash(const Board& board);

}  // namespace board
