// Digests and HMAC through OpenSSL's EVP interface.
#include "engine/encoding/Hashes.h"

#include "engine/encoding/Encoding.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <array>
#include <stdexcept>

namespace engine {

namespace {

// OpenSSL 3 looks an algorithm up by name on each implicit use, which costs more than hashing a
// short text: each algorithm is fetched once for the process.
EVP_MAC* HmacAlgorithm() {
    static EVP_MAC* const mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    return mac;
}

Bytes Digest(const EVP_MD* md, std::string_view data) {
    if (!md) throw std::runtime_error("message digest failed");
    Bytes out(EVP_MAX_MD_SIZE);
    unsigned int size = 0;
    if (EVP_Digest(data.data(), data.size(), out.data(), &size, md, nullptr) != 1)
        throw std::runtime_error("message digest failed");
    out.resize(size);
    return out;
}

// Setting up a keyed HMAC costs more than signing a short message, and a thread signs with a few
// keys over and over (the stored entries' key, a peer's secret): each thread keeps its last keyed
// contexts and starts one again for every message with its key.
class KeyedHmacs {
public:
    KeyedHmacs() = default;
    KeyedHmacs(const KeyedHmacs&) = delete;
    KeyedHmacs& operator=(const KeyedHmacs&) = delete;
    ~KeyedHmacs() {
        for (Entry& e : entries_) Clear(e);
    }

    // A context ready for a message under `key`, or none when OpenSSL refuses it.
    EVP_MAC_CTX* For(std::string_view key) {
        for (Entry& e : entries_)
            if (e.context && e.key == key) return EVP_MAC_init(e.context, nullptr, 0, nullptr) == 1 ? e.context : nullptr;
        Entry& e = entries_[next_];
        next_ = (next_ + 1) % entries_.size();
        Clear(e);
        EVP_MAC* mac = HmacAlgorithm();
        e.context = mac ? EVP_MAC_CTX_new(mac) : nullptr;
        if (!e.context) return nullptr;
        char digest[] = "SHA256";
        const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0), OSSL_PARAM_construct_end()};
        static const unsigned char kEmpty = 0;
        const auto* keyData = key.empty() ? &kEmpty : reinterpret_cast<const unsigned char*>(key.data());
        if (EVP_MAC_init(e.context, keyData, key.size(), params) != 1) {
            Clear(e);
            return nullptr;
        }
        e.key.assign(key);
        return e.context;
    }

private:
    struct Entry {
        std::string key;
        EVP_MAC_CTX* context = nullptr;
    };

    static void Clear(Entry& e) {
        EVP_MAC_CTX_free(e.context);
        e.context = nullptr;
        // The keys are secrets: their copies do not outlive their use.
        if (!e.key.empty()) OPENSSL_cleanse(e.key.data(), e.key.size());
        e.key.clear();
    }

    std::array<Entry, 4> entries_;
    std::size_t next_ = 0;
};

}  // namespace

Bytes Hashes::Md5(std::string_view data) {
    static EVP_MD* const md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return Digest(md, data);
}

Bytes Hashes::Sha1(std::string_view data) {
    static EVP_MD* const md = EVP_MD_fetch(nullptr, "SHA1", nullptr);
    return Digest(md, data);
}

Bytes Hashes::Sha256(std::string_view data) {
    static EVP_MD* const md = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    return Digest(md, data);
}

Bytes Hashes::HmacSha256(std::string_view key, std::string_view data) {
    thread_local KeyedHmacs hmacs;
    EVP_MAC_CTX* context = hmacs.For(key);
    Bytes out(EVP_MAX_MD_SIZE);
    std::size_t size = 0;
    if (!context || EVP_MAC_update(context, reinterpret_cast<const unsigned char*>(data.data()), data.size()) != 1 ||
        EVP_MAC_final(context, out.data(), &size, out.size()) != 1)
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
