// The URL databases: rows from an identifier's hash to its bundle file, the one shipped with the
// game and those that modules register later (which win), and the list of bundles shipped inside
// the app package.
#pragma once

#include "engine/scene/Event.h"
#include "services/content/automatic/AssetIdentifier.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace VantrelModules::AutomaticAssetBundles {

struct AssetBundleDatabaseEntry {
    std::int32_t AssetId = 0;
    std::string Filename;
    bool IsLocal = false;
    std::string Batch;
    std::string FirstAssetName;
};

class IAssetBundleUrlDatabase {
public:
    virtual ~IAssetBundleUrlDatabase() = default;
    // Throws std::out_of_range when the database has no row for the identifier.
    virtual const AssetBundleDatabaseEntry& GetEntry(const IAssetIdentifier& id) = 0;
    virtual bool IdExists(const IAssetIdentifier& id) = 0;
    virtual std::vector<AssetBundleDatabaseEntry> Entries() = 0;
    virtual void Initialize() = 0;
    // The row under an identifier's hash; none when there is none.
    virtual const AssetBundleDatabaseEntry* FindEntry(std::int32_t assetId) = 0;
};

class AssetBundleUrlDatabase final : public IAssetBundleUrlDatabase {
public:
    // The shipped database's resource.
    static constexpr std::string_view kResourceName = "AutomaticAssetBundleUrlDatabase";

    explicit AssetBundleUrlDatabase(std::vector<AssetBundleDatabaseEntry> entries = {}) : entries(std::move(entries)) {}
    // {"entries": [{"AssetId", "Filename", "IsLocal", "Batch", "FirstAssetName"}]}; none for text
    // that is not such an object (a row without an integer AssetId or a file name included).
    static std::shared_ptr<AssetBundleUrlDatabase> FromJson(std::string_view text, std::string* error = nullptr);
    // The shipped resource; none when it is missing or unreadable.
    static std::shared_ptr<AssetBundleUrlDatabase> LoadEmbedded();

    const AssetBundleDatabaseEntry& GetEntry(const IAssetIdentifier& id) override;
    bool IdExists(const IAssetIdentifier& id) override;
    std::vector<AssetBundleDatabaseEntry> Entries() override { return entries; }
    const AssetBundleDatabaseEntry* FindEntry(std::int32_t assetId) override;
    // Builds the lookup; two rows with one AssetId are a std::invalid_argument.
    void Initialize() override;

private:
    std::vector<AssetBundleDatabaseEntry> entries;
    std::unordered_map<std::int32_t, std::size_t> assetIdToEntry;
    bool initialized = false;
};

class IUrlDatabaseRegistry : public IAssetBundleUrlDatabase {
public:
    static constexpr std::string_view QualifiedName = "VantrelModules.AutomaticAssetBundles.IUrlDatabaseRegistry";
    virtual engine::EventView<> RegisteredUrlsChanged() = 0;
    virtual void RegisterDatabase(std::shared_ptr<IAssetBundleUrlDatabase> database) = 0;
    virtual void UnregisterDatabase(const std::shared_ptr<IAssetBundleUrlDatabase>& database) = 0;
};

class UrlDatabaseRegistry final : public IUrlDatabaseRegistry {
public:
    explicit UrlDatabaseRegistry(std::shared_ptr<IAssetBundleUrlDatabase> embeddedDatabase) : embeddedDatabase(std::move(embeddedDatabase)) {}

    // Registered databases first, in registration order, then the embedded one; throws
    // std::out_of_range "No entry found in any database for asset ID " + id.
    const AssetBundleDatabaseEntry& GetEntry(const IAssetIdentifier& id) override;
    bool IdExists(const IAssetIdentifier& id) override;
    // One row per AssetId: the embedded rows, then each registered database's, later replacing
    // earlier, in the order each AssetId first appeared.
    std::vector<AssetBundleDatabaseEntry> Entries() override;
    void Initialize() override {}
    const AssetBundleDatabaseEntry* FindEntry(std::int32_t assetId) override;

    engine::EventView<> RegisteredUrlsChanged() override { return changed.View(); }
    void RegisterDatabase(std::shared_ptr<IAssetBundleUrlDatabase> database) override;
    void UnregisterDatabase(const std::shared_ptr<IAssetBundleUrlDatabase>& database) override;

private:
    engine::Event<> changed;
    std::shared_ptr<IAssetBundleUrlDatabase> embeddedDatabase;
    std::vector<std::shared_ptr<IAssetBundleUrlDatabase>> registeredDatabases;
};

class ILocalBundles {
public:
    virtual ~ILocalBundles() = default;
    virtual bool IsBundleLocal(const AssetBundleDatabaseEntry& entry) = 0;
};

// The resource "LocalBundlesDatabase", {"filenames": [...]}, read on first use; a missing or
// unreadable resource means no bundle is local. Names match exactly.
class LocalBundles final : public ILocalBundles {
public:
    static constexpr std::string_view kResourceName = "LocalBundlesDatabase";
    LocalBundles() = default;
    // For tests: the list as given, no resource read.
    explicit LocalBundles(const std::vector<std::string>& names) : filenames(std::in_place, names.begin(), names.end()) {}
    bool IsBundleLocal(const AssetBundleDatabaseEntry& entry) override;

private:
    std::optional<std::unordered_set<std::string>> filenames;
};

}  // namespace VantrelModules::AutomaticAssetBundles
