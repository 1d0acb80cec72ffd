// Helpers shared by the fuzz checks.
#include "tests/fuzz/FuzzChecks.h"

namespace fuzz {

std::string Printable(std::string_view bytes, std::size_t limit) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The limit counts input bytes, and an escaped byte takes four characters of output.
        if (i == limit) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(bytes[i]);
        // Backslash is escaped as well, so a literal \x41 in the input cannot be mistaken for an
        // escaped byte.
        if (c >= 32 && c < 127 && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace fuzz
