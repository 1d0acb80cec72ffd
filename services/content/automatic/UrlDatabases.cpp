/*
 * Finds the bundle row for an asset identifier by using the identifier's hash as a 32-bit key and
 * looking that key up in one or more databases. A database gets its rows from JSON text or its
 * constructor and builds a key-to-index table before the first lookup. The registry asks the
 * databases registered at run time before the embedded one, and raises an event when that set
 * changes. A separate check tells whether a row's file name is in a list read from a packaged
 * resource. Nothing here takes a lock, so callers have to keep concurrent use apart.
 */
#include "services/content/automatic/UrlDatabases.h"

#include "engine/storage/AssetJson.h"
#include "engine/storage/Resources.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace VantrelModules::AutomaticAssetBundles {

namespace {

// A missing key and a value that is not text both come back as an empty string, the same as a
// stored empty text.
std::string Text(const engine::AssetValue& row, std::string_view key) {
    const engine::AssetValue* value = row.Find(key);
    return value && value->AsString() ? *value->AsString() : std::string();
}

}  // namespace

// One bad row refuses the whole text, so the caller gets either every row or no database.
// Duplicate AssetIds pass here and come to light only in Initialize.
std::shared_ptr<AssetBundleUrlDatabase> AssetBundleUrlDatabase::FromJson(std::string_view text, std::string* error) {
    const auto fail = [&](std::string why) -> std::shared_ptr<AssetBundleUrlDatabase> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    std::string parseError;
    const std::optional<engine::AssetValue> parsed = engine::AssetValue::Parse(text, &parseError);
    if (!parsed) return fail(parseError);
    const engine::AssetValue* list = parsed->Find("entries");
    if (!list || !list->AsArray()) return fail("no \"entries\" list");
    std::vector<AssetBundleDatabaseEntry> entries;
    for (const engine::AssetValue& row : *list->AsArray()) {
        const engine::AssetValue* id = row.Find("AssetId");
        const std::optional<double> number = id ? id->AsNumber() : std::nullopt;
        // The floor test refuses fractions such as 7.5, and NaN too, since NaN never equals
        // itself. The range test must precede the cast below, because converting a double outside
        // the int32 range is undefined behaviour: 2147483647 passes, 2147483648 does not.
        if (!number || std::floor(*number) != *number || *number < std::numeric_limits<std::int32_t>::min() ||
            *number > std::numeric_limits<std::int32_t>::max())
            return fail("a row without a 32-bit AssetId");
        AssetBundleDatabaseEntry entry;
        entry.AssetId = static_cast<std::int32_t>(*number);
        entry.Filename = Text(row, "Filename");
        if (entry.Filename.empty()) return fail("a row without a Filename");
        const engine::AssetValue* local = row.Find("IsLocal");
        // A missing or non-boolean IsLocal counts as false instead of refusing the row.
        entry.IsLocal = local && local->AsBool().value_or(false);
        entry.Batch = Text(row, "Batch");
        entry.FirstAssetName = Text(row, "FirstAssetName");
        entries.push_back(std::move(entry));
    }
    return std::make_shared<AssetBundleUrlDatabase>(std::move(entries));
}

std::shared_ptr<AssetBundleUrlDatabase> AssetBundleUrlDatabase::LoadEmbedded() {
    const std::optional<engine::TextAsset> asset = engine::Resources::LoadText(kResourceName);
    return asset ? FromJson(asset->text) : nullptr;
}

void AssetBundleUrlDatabase::Initialize() {
    // Filled as a local and moved in at the end, so a throw on a duplicate leaves the member
    // lookup and the flag as they were.
    std::unordered_map<std::int32_t, std::size_t> lookup;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!lookup.emplace(entries[i].AssetId, i).second)
            throw std::invalid_argument("Two rows of the asset bundle URL database have the AssetId " + std::to_string(entries[i].AssetId));
    }
    assetIdToEntry = std::move(lookup);
    initialized = true;
}

// Builds the lookup on first use, so this can throw Initialize's exception. The pointer leads into
// the entries vector and holds while the database lives, because no method changes that vector.
const AssetBundleDatabaseEntry* AssetBundleUrlDatabase::FindEntry(std::int32_t assetId) {
    if (!initialized) Initialize();
    const auto found = assetIdToEntry.find(assetId);
    return found == assetIdToEntry.end() ? nullptr : &entries[found->second];
}

bool AssetBundleUrlDatabase::IdExists(const IAssetIdentifier& id) { return FindEntry(id.GetHashCode()) != nullptr; }

const AssetBundleDatabaseEntry& AssetBundleUrlDatabase::GetEntry(const IAssetIdentifier& id) {
    const AssetBundleDatabaseEntry* entry = FindEntry(id.GetHashCode());
    if (!entry) throw std::out_of_range("No row for asset ID " + id.Id());
    return *entry;
}

// The first database with a row answers. The pointer belongs to that database, so don't keep it
// past the point where the database is unregistered and released.
const AssetBundleDatabaseEntry* UrlDatabaseRegistry::FindEntry(std::int32_t assetId) {
    for (const auto& database : registeredDatabases)
        if (const AssetBundleDatabaseEntry* entry = database->FindEntry(assetId)) return entry;
    return embeddedDatabase ? embeddedDatabase->FindEntry(assetId) : nullptr;
}

bool UrlDatabaseRegistry::IdExists(const IAssetIdentifier& id) { return FindEntry(id.GetHashCode()) != nullptr; }

const AssetBundleDatabaseEntry& UrlDatabaseRegistry::GetEntry(const IAssetIdentifier& id) {
    const AssetBundleDatabaseEntry* entry = FindEntry(id.GetHashCode());
    if (!entry) throw std::out_of_range("No entry found in any database for asset ID " + id.Id());
    return *entry;
}

std::vector<AssetBundleDatabaseEntry> UrlDatabaseRegistry::Entries() {
    std::vector<AssetBundleDatabaseEntry> out;
    // Maps an AssetId to its position in out. With embedded rows 5 and 9 and registered rows 9 and
    // 3, the result is 5, 9, 3, where 9 is the registered row in the embedded row's place.
    std::unordered_map<std::int32_t, std::size_t> entriesById;
    entriesById.reserve(64);
    const auto add = [&](IAssetBundleUrlDatabase& database) {
        for (AssetBundleDatabaseEntry& entry : database.Entries()) {
            const auto [slot, added] = entriesById.emplace(entry.AssetId, out.size());
            if (added) out.push_back(std::move(entry));
            else out[slot->second] = std::move(entry);
        }
    };
    if (embeddedDatabase) add(*embeddedDatabase);
    for (const auto& database : registeredDatabases) add(*database);
    return out;
}

void UrlDatabaseRegistry::RegisterDatabase(std::shared_ptr<IAssetBundleUrlDatabase> database) {
    if (!database) throw std::invalid_argument("RegisterDatabase needs a database");
    // Initialized before it is stored: if this throws on bad rows, the registry is unchanged and
    // no event goes out.
    database->Initialize();
    registeredDatabases.push_back(std::move(database));
    changed.Invoke();
}

// Matches by pointer, not by content, and removes one registration per call. An unknown database
// is ignored without raising the event.
void UrlDatabaseRegistry::UnregisterDatabase(const std::shared_ptr<IAssetBundleUrlDatabase>& database) {
    const auto found = std::find(registeredDatabases.begin(), registeredDatabases.end(), database);
    if (found == registeredDatabases.end()) return;
    registeredDatabases.erase(found);
    changed.Invoke();
}

bool LocalBundles::IsBundleLocal(const AssetBundleDatabaseEntry& entry) {
    if (!filenames) {
        // Set before the read, so a missing or unreadable resource leaves an empty set and is not
        // tried again on each call.
        filenames.emplace();
        if (const std::optional<engine::TextAsset> asset = engine::Resources::LoadText(kResourceName)) {
            const std::optional<engine::AssetValue> parsed = engine::AssetValue::Parse(asset->text);
            const engine::AssetValue* list = parsed ? parsed->Find("filenames") : nullptr;
            if (list && list->AsArray())
                for (const engine::AssetValue& name : *list->AsArray())
                    if (name.AsString()) filenames->insert(*name.AsString());
        }
    }
    return filenames->contains(entry.Filename);
}

}  // namespace VantrelModules::AutomaticAssetBundles
