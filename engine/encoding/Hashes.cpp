// Digests and HMAC through OpenSSL's EVP interface.
#include "engine/encoding/Hashes.h"

#include "engine/encoding/Encoding.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace engine {

namespace {
Bytes Digest(const EVP_MD* md, std::string_view data) {
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &size, md, nullptr) != 1)
        throw std::runtime_error("message digest failed");
    out.resize(size);
    return out;
}
}  // namespace

Bytes Hashes::Md5(std::string_view data) { return Digest(EVP_md5(), data); }
Bytes Hashes::Sha1(std::string_view data) { return Digest(EVP_sha1(), data); }
Bytes Hashes::Sha256(std::string_view data) { return Digest(EVP_sha256(), data); }

Bytes Hashes::HmacSha256(std::string_view key, std::string_view data) {
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    static const unsigned char kEmpty = 0;
    const void* keyData = key.empty() ? static_cast<const void*>(&kEmpty) : key.data();
    if (!HMAC(EVP_sha256(), keyData, static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
              data.size(), out.data(), &size))
        throw std::runtime_error("HMAC-SHA256 failed");
    out.resize(size);
    return out;
}

std::string Hashes::Md5Hex(std::string_view data, bool upperCase) { return Encoding::ToHex(Md5(data), upperCase); }
std::string Hashes::Sha1Hex(std::string_view data, bool upperCase) { return Encoding::ToHex(Sha1(data), upperCase); }
std::string Hashes::Sha256Hex(std::string_view data, bool upperCase) { return Encoding::ToHex(Sha256(data), upperCase); }
std::string Hashes::HmacSha256Hex(std::string_view key, std::string_view data, bool upperCase) {
    return Encoding::ToHex(HmacSha256(key, data), upperCase);
}

}  // namespace engine
