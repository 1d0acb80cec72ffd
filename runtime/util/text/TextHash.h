// The one text hash of the game: a signed 32-bit hash of a text over its UTF-16 code units that is
// the same in every run and on every device. It picks placeholder names and pictures from ids,
// level sets and chains from instance ids, and samples users for the analytics' staging upload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace runtime::util {

// Two accumulators from 5381: units at even positions go to the first, at odd positions to the
// second (h = h * 33 ^ unit); the walk stops at the end or at the first unit 0. The hash is
// first + second * 1566083941, wrapping at 32 bits, read as signed.
std::int32_t TextHash(std::string_view utf8);

// The entry of a list of `count` entries (count > 0) that a hash picks: |hash rem count|, the
// remainder taking the hash's sign, so every 32-bit hash gives an index below `count`.
std::size_t IndexForHash(std::int32_t hash, std::size_t count);

// The entry of `count` entries (count > 0) that a hash picks read as unsigned: hash mod count. A
// negated INT_MIN would stay negative; the unsigned reading has no such case.
std::size_t UnsignedIndexForHash(std::int32_t hash, std::size_t count);

}  // namespace runtime::util
