// Asset look-up under the data folder.
#include "engine/storage/Resources.h"

#include "engine/scene/Engine.h"
#include "engine/storage/WholeFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
namespace fs = std::filesystem;
// Finds assets by paths without an extension under a root folder. LoadText() and LoadBytes() check
// the path with IsSafePath() before ReadFile() touches the disk, and LoadAll() lists a folder,
// reduces its files to such paths and passes each one back through LoadText(). The order of
// kExtensions therefore decides which file wins when several share a name. The static functions at
// the end run the same calls on a store made for the current engine's data folder.
constexpr const char* kExtensions[] = {".json", ".txt", ".bytes"};

std::optional<std::string> ReadFile(const fs::path& file) {
    std::string bytes;
    int error = 0;
    switch (ReadWholeFile(file.native(), bytes, error)) {
        case WholeFileRead::Read: return bytes;
        case WholeFileRead::OpenFailed:
        // Nothing to read under this name, which lets LoadText() go on to its next extension.
        case WholeFileRead::NotRegularFile: return std::nullopt;
        case WholeFileRead::ReadFailed: break;
    }
    // A read that failed part-way: the stream keeps what it got before the failure.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool KnownExtension(const fs::path& file) {
    auto ext = file.extension().string();
    // Compares case as written, so ".JSON" does not match.
    return std::any_of(std::begin(kExtensions), std::end(kExtensions), [&](const char* e) { return ext == e; });
}
}  // namespace

bool ResourceStore::IsSafePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // `<=` lets an empty last part be seen: for "a/" the second round starts at 2, the length,
    // finds "" and refuses the path.
    while (start <= path.size()) {
        auto end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Refuses "a//b" and "./a" along with "../a", so an accepted path has no empty or dot
        // parts.
        if (part.empty() || part == "." || part == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

std::optional<TextAsset> ResourceStore::LoadText(std::string_view path) const {
    if (root_.empty() || !IsSafePath(path)) return std::nullopt;
    for (const char* ext : kExtensions) {
        // The extension is appended, not substituted: "a.b" looks for "a.b.json".
        fs::path file = fs::path(root_) / (std::string(path) + ext);
        if (auto text = ReadFile(file)) {
            std::string p(path);
            auto slash = p.rfind('/');
            // "levels/one" gives the name "one" and keeps the full path beside it.
            return TextAsset{slash == std::string::npos ? p : p.substr(slash + 1), p, std::move(*text)};
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> ResourceStore::LoadBytes(std::string_view path, std::string_view extension) const {
    // `path` alone goes through IsSafePath(), so a slash in the extension, which would add path
    // parts, is refused here.
    if (root_.empty() || !IsSafePath(path) || extension.find('/') != std::string_view::npos) return std::nullopt;
    auto bytes = ReadFile(fs::path(root_) / (std::string(path) + std::string(extension)));
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

std::vector<TextAsset> ResourceStore::LoadAll(std::string_view folder, bool recursive) const {
    std::vector<TextAsset> out;
    std::string prefix(folder);
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    // Trailing slashes are gone by now, as IsSafePath() would refuse them. An empty prefix means
    // the root itself and skips the check.
    if (root_.empty() || (!prefix.empty() && !IsSafePath(prefix))) return out;
    fs::path dir = prefix.empty() ? fs::path(root_) : fs::path(root_) / prefix;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    std::vector<fs::path> files;
    auto collect = [&](const fs::directory_entry& entry) {
        if (entry.is_regular_file(ec) && KnownExtension(entry.path())) files.push_back(entry.path());
    };
    if (recursive)
        for (auto& entry : fs::recursive_directory_iterator(dir, ec)) collect(entry);
    else
        for (auto& entry : fs::directory_iterator(dir, ec)) collect(entry);
    std::vector<std::pair<std::string, fs::path>> named;
    for (auto& f : files) {
        // "levels/one.json" becomes "levels/one", the form LoadText() takes.
        std::string rel = fs::relative(f, root_, ec).replace_extension().generic_string();
        named.emplace_back(rel, f);
    }
    // Stable order whatever the file system lists first; one asset per extension-less path.
    std::sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // unique() drops only neighbours, hence the sort first. With "one.json" and "one.txt" a single
    // "one" remains, and LoadText() picks the .json.
    named.erase(std::unique(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                named.end());
    for (auto& [rel, file] : named)
        if (auto asset = LoadText(rel)) out.push_back(std::move(*asset));
    return out;
}

namespace {
// Made anew for each call, so it uses dataPath as it is at that moment.
ResourceStore CurrentStore() { return ResourceStore(Engine::Current().application().dataPath); }
}  // namespace

std::optional<TextAsset> Resources::LoadText(std::string_view path) { return CurrentStore().LoadText(path); }
std::vector<TextAsset> Resources::LoadAll(std::string_view folder, bool recursive) {
    return CurrentStore().LoadAll(folder, recursive);
}

}  // namespace engine
