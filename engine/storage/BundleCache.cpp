/*
 * Turns a URL and a version into a bundle taken from the app package, a file on disk or the
 * network. Request picks the source at once; the caller's polls of isDone then lead to Complete,
 * which loads the bundle within the polling call. A download goes to disk through StoreEntry and
 * comes back through LoadEntry, the route a cache hit takes. Loading, storing and removal all find
 * their file through EntryPath, so they agree on its place. Only the shared slot is guarded by a
 * mutex.
 */
#include "engine/storage/BundleCache.h"

#include "engine/device/Application.h"
#include "engine/encoding/Hashes.h"
#include "engine/web/PackageFiles.h"
#include "engine/web/WebRequest.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kEntryMagic = "VBUNDLE1";

std::string NameOf(const std::string& url) {
    std::string path = url.substr(0, url.find_first_of("?#"));
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::mutex& SharedMutex() {
    static std::mutex mutex;
    return mutex;
}
std::shared_ptr<BundleCache>& SharedSlot() {
    static std::shared_ptr<BundleCache> cache;
    return cache;
}

}  // namespace

std::shared_ptr<BundleCache> BundleCache::Open(std::string folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().extension() == kTemporarySuffix) fs::remove(entry.path(), ec);
    }
    return std::shared_ptr<BundleCache>(new BundleCache(std::move(folder)));
}

std::shared_ptr<BundleCache> BundleCache::Shared() {
    std::lock_guard lock(SharedMutex());
    auto& slot = SharedSlot();
    if (!slot) slot = Open(Application::temporaryCachePath() + "/Bundles");
    return slot;
}

void BundleCache::ResetShared() {
    std::lock_guard lock(SharedMutex());
    SharedSlot().reset();
}

namespace {

// A bare file name, as lookups by name give it: no folder and no scheme.
bool IsBareName(const std::string& url) { return url.find_first_of("/:") == std::string::npos; }

}  // namespace

// The hash covers key and version together, as in "b.bundle#0", and is cut to 40 hex digits, so no
// character of a URL reaches the file name. The extension keeps an alias apart from an entry of
// the same key.
std::string BundleCache::KeyPath(const std::string& key, std::uint32_t version, const char* extension) const {
    return folder_ + "/" + Hashes::Sha256Hex(key + "#" + std::to_string(version)).substr(0, 40) + extension;
}

std::string BundleCache::EntryPath(const std::string& url, std::uint32_t version) const {
    if (!IsBareName(url)) return KeyPath(url, version, ".bundle");
    // A bare name reads the URL its last download came from.
    std::ifstream alias(KeyPath(NameOf(url), version, ".alias"), std::ios::binary);
    // A target that is empty or itself a bare name is ignored, so an alias is followed one step at
    // most and the name falls back to its own key.
    std::string target;
    if (alias && std::getline(alias, target) && !target.empty() && !IsBareName(target)) return KeyPath(target, version, ".bundle");
    return KeyPath(url, version, ".bundle");
}

bool BundleCache::IsCached(const std::string& url, std::uint32_t version) const {
    std::error_code ec;
    if (IsPackageUrl(url)) {
        const std::optional<std::string> path = PackageFilePath(url);
        return path && fs::is_regular_file(*path, ec);
    }
    // Tests only that the file exists; damage shows up in LoadEntry. A URL with an empty last
    // component is never a hit, so Request downloads it each time.
    return !NameOf(url).empty() && fs::is_regular_file(EntryPath(url, version), ec);
}

bool BundleCache::Remove(const std::string& url, std::uint32_t version) {
    std::error_code ec;
    return fs::remove(EntryPath(url, version), ec);
}

std::shared_ptr<AssetBundle> BundleCache::LoadEntry(const std::string& url, std::uint32_t version, std::string& error) {
    const std::string path = EntryPath(url, version);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "The asset bundle is not in the cache";
        return nullptr;
    }
    // Read at its size in one go: a large bundle is not copied through a stream buffer.
    const std::streamoff size = in.tellg();
    std::string text(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A failed or short read leaves no text, which is then dropped as "no header".
    if (!in) text.clear();
    // Closed before drop can run, since some platforms refuse to delete an open file.
    in.close();
    const auto drop = [&](const std::string& why) -> std::shared_ptr<AssetBundle> {
        std::error_code ec;
        fs::remove(path, ec);
        error = "The cached asset bundle is damaged (" + why + ") and was removed";
        return nullptr;
    };
    // Only the first newline ends the header; later ones belong to the body. After a header of
    // "VBUNDLE1 5" and a digest, exactly 5 bytes must follow, and that cheap test comes before the
    // hash.
    const auto newline = text.find('\n');
    if (newline == std::string::npos) return drop("no header");
    std::istringstream header(text.substr(0, newline));
    std::string magic, digest;
    long long length = -1;
    header >> magic >> length >> digest;
    if (magic != kEntryMagic || length < 0 || digest.size() != 64) return drop("bad header");
    const std::string_view body = std::string_view(text).substr(newline + 1);
    if (static_cast<long long>(body.size()) != length) return drop("wrong length");
    if (Hashes::Sha256Hex(body) != digest) return drop("wrong checksum");
    std::string parseError;
    auto bundle = AssetBundle::LoadFromMemory(body, NameOf(url), &parseError);
    if (!bundle) return drop(parseError);
    return bundle;
}

std::shared_ptr<AssetBundle> BundleCache::LoadPackageEntry(const std::string& url, std::string& error) const {
    const std::optional<std::string> path = PackageFilePath(url);
    if (!path) {
        error = "Not an entry of the package: " + url;
        return nullptr;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        error = "The asset bundle is not in the package";
        return nullptr;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string parseError;
    auto bundle = AssetBundle::LoadFromMemory(bytes.str(), NameOf(url), &parseError);
    if (!bundle) error = "The packaged asset bundle is damaged (" + parseError + ")";
    return bundle;
}

bool BundleCache::StoreEntry(const std::string& url, std::uint32_t version, const std::string& body, std::string& error) {
    std::string parseError;
    if (!AssetBundle::LoadFromMemory(body, NameOf(url), &parseError)) {
        error = "The download is not an asset bundle: " + parseError;
        return false;
    }
    const std::string path = EntryPath(url, version);
    const std::string temporary = path + kTemporarySuffix;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << kEntryMagic << ' ' << body.size() << ' ' << Hashes::Sha256Hex(body) << '\n';
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
        // Flushed before the test, so that bytes still in the buffer can report their failure. The
        // block then closes the file before it is renamed.
        out.flush();
        if (!out) {
            std::error_code ec;
            fs::remove(temporary, ec);
            error = "The asset bundle could not be written to the cache";
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        error = "The asset bundle could not be moved into the cache";
        return false;
    }
    if (!IsBareName(url) && !NameOf(url).empty()) {
        // The file name answers for its latest URL; an alias that fails to write only costs that.
        const std::string alias = KeyPath(NameOf(url), version, ".alias");
        {
            std::ofstream out(alias + kTemporarySuffix, std::ios::binary | std::ios::trunc);
            out << url << '\n';
        }
        fs::rename(alias + kTemporarySuffix, alias, ec);
        if (ec) fs::remove(alias + kTemporarySuffix, ec);
    }
    return true;
}

std::shared_ptr<BundleRequest> BundleCache::Request(const std::string& url, std::uint32_t version) {
    auto request = std::make_shared<BundleRequest>();
    // Keeps the cache alive as long as the request, even past ResetShared. This needs a cache
    // owned by a shared_ptr, which Open provides.
    request->cache_ = shared_from_this();
    request->url_ = url;
    request->version_ = version;
    if (url.empty()) {
        request->done_ = true;
        request->error_ = "No URL given";
        return request;
    }
    if (IsPackageUrl(url)) return request;  // read from the package when polled: never a download
    // A request left without web_ is read from disk by Complete. The choice is final: an entry
    // removed before the first poll ends in an error, not a download.
    if (!IsCached(url, version)) {
        auto web = WebRequest::Get(url);
        web->SetTimeout(0);  // no overall limit: the stall limit ends a dead download
        web->SetStallTimeout(stallSeconds_);
        request->web_ = web->SendWebRequest();
    }
    return request;
}

bool BundleRequest::isDone() {
    if (done_) return true;
    if (web_ && !web_->isDone()) return false;
    Complete();
    return true;
}

void BundleRequest::Complete() {
    // Set first, since several paths below return early and a later poll must not run them again.
    done_ = true;
    if (!web_ && IsPackageUrl(url_)) {
        bundle_ = cache_->LoadPackageEntry(url_, error_);
        return;
    }
    if (!web_) {
        bundle_ = cache_->LoadEntry(url_, version_, error_);
        return;
    }
    const std::shared_ptr<WebRequest> web = std::move(web_);
    if (!web->error().empty()) {
        error_ = web->error();
        return;
    }
    const std::string& body = web->text();
    bytes_ = static_cast<std::int64_t>(body.size());
    // Without this header the length goes unchecked. With "1000" announced and 900 bytes received,
    // the error says "900 of 1000 bytes" and bytes_ stays at 900.
    if (const auto announced = web->GetResponseHeader("Content-Length")) {
        if (*announced != std::to_string(body.size())) {
            error_ = "The download was cut short: " + std::to_string(body.size()) + " of " + *announced + " bytes";
            return;
        }
    }
    if (body.empty()) return;  // no bundle, and no error: the caller reports the empty download
    if (!cache_->StoreEntry(url_, version_, body, error_)) return;
    bundle_ = cache_->LoadEntry(url_, version_, error_);
}

void BundleRequest::Dispose() {
    if (web_) web_->Dispose();
    web_.reset();
    // Marked done so that a later isDone does not reach Complete, which with web_ gone would read
    // the disk instead. A finished request keeps its bundle and error.
    if (!done_) {
        done_ = true;
        error_ = "The request was abandoned";
    }
}

}  // namespace engine
