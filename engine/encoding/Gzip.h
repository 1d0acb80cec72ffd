// Gzip (RFC 1952) compression and decompression over zlib.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

class Gzip {
public:
    // Default level; the header carries MTIME 0 and no name, so the output depends on the input only.
    static Bytes Compress(std::string_view data);
    static Bytes Compress(const Bytes& data) {
        return Compress(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    }
    // Nothing for data that is not one complete gzip member, or that inflates beyond `maxOutput`.
    static std::optional<Bytes> Decompress(const Bytes& data, std::size_t maxOutput = 256u << 20);
};

}  // namespace engine
