// BundleCache: the download cache of asset bundles, one file per (URL, version) in a folder that
// survives restarts, and the download-or-load requests that fill and read it.
//
// A download is kept only when it is whole: its length matches the announced Content-Length and it
// reads as an archive. It is written to a temporary file and renamed into place, so a process that
// dies mid-write leaves no entry (left-over temporary files are removed when a cache opens). Each
// entry starts with a line holding its length and SHA-256, checked on every load; an entry that
// fails the check is dropped and the load reports an error.
//
// Entries are known by their URL and a version; the last component of the URL (without query)
// also answers, for the URL its latest download came from, so a bundle fetched from the cloud is
// found again by its bare file name while another URL of the same file name stays apart. Bundles shipped inside the
// app package ("jar:file://<data path>!/<entry>") count as cached and are read from the package
// when requested, through the same archive check, without a download.
#pragma once

#include "engine/storage/AssetBundle.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class WebRequest;
class BundleCache;

// Polled from the main thread; isDone() advances it. A cache hit completes on its first poll.
class BundleRequest {
public:
    bool isDone();
    float progress() const { return done_ ? 1.0f : 0.0f; }
    // Empty unless the request failed.
    const std::string& error() const { return error_; }
    // Bytes fetched over the network; 0 for a cache hit.
    std::int64_t bytesDownloaded() const { return bytes_; }
    // The loaded bundle once done without error; none otherwise.
    const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }
    // Abandons a download in flight.
    void Dispose();

private:
    friend class BundleCache;
    void Complete();

    std::shared_ptr<BundleCache> cache_;
    std::string url_;
    std::uint32_t version_ = 0;
    std::shared_ptr<WebRequest> web_;
    bool done_ = false;
    std::string error_;
    std::int64_t bytes_ = 0;
    std::shared_ptr<AssetBundle> bundle_;
};

class BundleCache : public std::enable_shared_from_this<BundleCache> {
public:
    // A download fails once no byte has arrived for this long; there is no overall limit.
    static constexpr double kStallSeconds = 30.0;
    // For a test that cannot wait the whole default; whole seconds, as the transport counts them.
    void SetStallSeconds(double seconds) { stallSeconds_ = seconds; }
    static constexpr const char* kTemporarySuffix = ".part";

    // Made when missing; removes the temporary files a killed process left.
    static std::shared_ptr<BundleCache> Open(std::string folder);
    // The application's cache: "Bundles" under the temporary-cache path, opened once per run.
    static std::shared_ptr<BundleCache> Shared();
    // Forgets the shared cache so that the next Shared() opens it again, as a restart would.
    static void ResetShared();

    const std::string& folder() const { return folder_; }
    // The folder is ready once opened; kept for callers that wait for it.
    bool ready() const { return true; }
    bool IsCached(const std::string& url, std::uint32_t version = 0) const;
    // Loads from the cache when the entry is there, else downloads through the engine's transport.
    std::shared_ptr<BundleRequest> Request(const std::string& url, std::uint32_t version = 0);
    // Removes the entry; true when there was one.
    bool Remove(const std::string& url, std::uint32_t version = 0);
    // The entry's file (which may not exist).
    std::string EntryPath(const std::string& url, std::uint32_t version = 0) const;

    // Verifies and loads an entry file; an entry that fails is deleted. None (and `error`) on failure.
    std::shared_ptr<AssetBundle> LoadEntry(const std::string& url, std::uint32_t version, std::string& error);
    // A bundle shipped in the package; none (and `error`) when it is missing or malformed.
    std::shared_ptr<AssetBundle> LoadPackageEntry(const std::string& url, std::string& error) const;
    // Checks and stores a downloaded archive; false (and `error`) when it is not kept.
    bool StoreEntry(const std::string& url, std::uint32_t version, const std::string& body, std::string& error);

private:
    explicit BundleCache(std::string folder) : folder_(std::move(folder)) {}
    std::string KeyPath(const std::string& key, std::uint32_t version, const char* extension) const;
    std::string folder_;
    double stallSeconds_ = kStallSeconds;
};

}  // namespace engine
