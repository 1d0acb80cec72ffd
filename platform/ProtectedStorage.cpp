/*
 * Keeps key and value texts in a map and, for the file-backed store, mirrors that map to a masked
 * file. The constructor loads the file once; later reads come from the map alone, while each Set,
 * and each Delete that removes something, rewrites the whole file. Loading and writing share one
 * mask and one hex coding, so changing either makes existing files unreadable.
 * ProtectedStorageBesidePrefs hands callers with the same path the same object, so that two maps
 * do not overwrite each other's entries.
 */
#include "platform/ProtectedStorage.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "engine/encoding/Hashes.h"
#include "engine/scene/Engine.h"
#include "engine/storage/SetAside.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Load compares the first line with this exactly and treats any other text as damage.
constexpr const char* kHeader = "protected-storage 1";
constexpr std::size_t kBlock = 20;  // one SHA-1 digest

// A keystream from the entry's key, so that equal values under different keys look different.
// It hides the text from a casual reader of the file, as the device's keystore hides it from other
// apps; it is no cipher against someone who has this code.
std::string Mask(const std::string& key, const std::string& text) {
    std::string out = text;
    std::string stream;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // The block number goes into the digest, so a long value does not repeat its stream: byte
        // 20 takes the first byte of block 1.
        if (i % kBlock == 0) {
            const engine::Bytes block = engine::Hashes::Sha1("bubbles-protected#" + key + "#" + std::to_string(i / kBlock));
            stream.assign(block.begin(), block.end());
        }
        // XOR undoes itself, so the same function masks on writing and unmasks on loading.
        out[i] = static_cast<char>(out[i] ^ stream[i % kBlock]);
    }
    return out;
}

std::string ToHex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Unsigned, because a negative char would shift to a negative index; byte 0xE9 becomes "e9".
    for (unsigned char c : bytes) {
        hex.push_back(digits[c >> 4]);
        hex.push_back(digits[c & 15]);
    }
    return hex;
}

std::optional<std::string> FromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (char c : hex.substr(i, 2)) {
            value <<= 4;
            // Only the lower-case digits ToHex writes are accepted; "4a" gives 4, then 4 * 16 + 10
            // = 74.
            if (c >= '0' && c <= '9') value |= c - '0';
            else if (c >= 'a' && c <= 'f') value |= c - 'a' + 10;
            else return std::nullopt;
        }
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

}  // namespace

std::optional<std::string> InMemoryProtectedStorage::Get(const std::string& key) {
    const auto found = values_.find(key);
    return found == values_.end() ? std::nullopt : std::optional<std::string>(found->second);
}
void InMemoryProtectedStorage::Set(const std::string& key, const std::string& value) { values_[key] = value; }
void InMemoryProtectedStorage::Delete(const std::string& key) { values_.erase(key); }

FileProtectedStorage::FileProtectedStorage(std::string filePath) : path_(std::move(filePath)) { Load(); }

std::optional<std::string> FileProtectedStorage::Get(const std::string& key) {
    const auto found = values_.find(key);
    return found == values_.end() ? std::nullopt : std::optional<std::string>(found->second);
}

void FileProtectedStorage::Set(const std::string& key, const std::string& value) {
    values_[key] = value;
    Write();
}

void FileProtectedStorage::Delete(const std::string& key) {
    // A key that was not there leaves the map unchanged, so the file needs no rewrite.
    if (values_.erase(key) == 0) return;
    Write();
}

// One line per entry: the hex of the key, a space, the hex of the masked value.
void FileProtectedStorage::Load() {
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;
    std::string line;
    // A file that exists but is empty fails the first read and so counts as damaged.
    bool damaged = !std::getline(in, line) || line != kHeader;
    // Entries gather here and reach values_ only when every line parses, so a damaged file is
    // never half loaded.
    std::map<std::string, std::string> read;
    while (!damaged && std::getline(in, line)) {
        const std::size_t space = line.find(' ');
        const std::optional<std::string> key = space == std::string::npos ? std::nullopt : FromHex(line.substr(0, space));
        const std::optional<std::string> masked = key ? FromHex(line.substr(space + 1)) : std::nullopt;
        if (!masked) {
            damaged = true;
            break;
        }
        read[*key] = Mask(*key, *masked);
    }
    in.close();
    if (!damaged) {
        values_ = std::move(read);
        return;
    }
    // Beside itself, never over an earlier damaged copy.
    std::string error;
    engine::SetAside(path_, error);
}

void FileProtectedStorage::Write() const {
    std::ostringstream text;
    text << kHeader << '\n';
    for (const auto& [key, value] : values_) text << ToHex(key) << ' ' << ToHex(Mask(key, value)) << '\n';
    const std::string contents = text.str();
    std::error_code error;
    if (const fs::path parent = fs::path(path_).parent_path(); !parent.empty()) fs::create_directories(parent, error);
    // In the same folder as the target, so the rename stays on one file system; the process id
    // keeps two processes from writing the same temporary.
    const std::string temporary = path_ + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        // Flushed so that a failed write shows in the stream's state before the rename; the old
        // file then stays as it was.
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return;
        }
    }
    fs::rename(temporary, path_, error);
    if (error) std::remove(temporary.c_str());
}

std::shared_ptr<IProtectedStorage> ProtectedStorageBesidePrefs() {
    // Weak, so the table does not keep a store alive; after the last holder lets go, the next call
    // makes a new one.
    static std::map<std::string, std::weak_ptr<IProtectedStorage>> open;
    const std::string prefsPath = engine::Engine::Current().prefs().path();
    const std::string path =
        prefsPath.empty() ? std::string() : (fs::path(prefsPath).parent_path() / FileProtectedStorage::kFileName).string();
    if (std::shared_ptr<IProtectedStorage> existing = open[path].lock()) return existing;
    std::shared_ptr<IProtectedStorage> store;
    // In-memory stores are filed under the empty path, so they too are shared while held.
    if (path.empty()) store = std::make_shared<InMemoryProtectedStorage>();
    else store = std::make_shared<FileProtectedStorage>(path);
    open[path] = store;
    return store;
}

}  // namespace platform
