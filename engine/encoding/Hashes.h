// Message digests and HMAC over OpenSSL: MD5, SHA-1, SHA-256 and HMAC-SHA256, as bytes or hex text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

// Hashes text or byte vectors and returns either the raw digest or its hex text. The string_view
// overloads do the work; the Bytes overloads reach them through View without copying the input,
// and the hex forms encode the raw result. A failure in OpenSSL surfaces as std::runtime_error, so
// an empty result never stands for an error.
class Hashes {
public:
    static Bytes Md5(std::string_view data);
    static Bytes Sha1(std::string_view data);
    static Bytes Sha256(std::string_view data);
    static Bytes HmacSha256(std::string_view key, std::string_view data);

    static Bytes Md5(const Bytes& data) { return Md5(View(data)); }
    static Bytes Sha1(const Bytes& data) { return Sha1(View(data)); }
    static Bytes Sha256(const Bytes& data) { return Sha256(View(data)); }
    static Bytes HmacSha256(const Bytes& key, const Bytes& data) { return HmacSha256(View(key), View(data)); }

    static std::string Md5Hex(std::string_view data, bool upperCase = false);
    static std::string Sha1Hex(std::string_view data, bool upperCase = false);
    static std::string Sha256Hex(std::string_view data, bool upperCase = false);
    static std::string HmacSha256Hex(std::string_view key, std::string_view data, bool upperCase = false);

    // The view borrows the vector's storage: it holds only while `bytes` lives and is not resized.
    static std::string_view View(const Bytes& bytes) {
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
};

}  // namespace engine
