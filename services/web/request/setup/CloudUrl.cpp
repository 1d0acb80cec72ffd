/*
 * Picks the base URL and keeps the stored override behind it. The cache loads the override through
 * the JSON codec when it is constructed and answers from memory afterwards, while the provider
 * falls back to the built-in URL when that text is empty.
 */
#include "services/web/request/setup/CloudUrl.h"

#include "runtime/json/MiniJSON.h"

namespace VantrelModules::VantrelCloud::CloudUrlProviding {

// The load goes through this->localStorageObject because the parameter of the same name is already
// moved from; it relies on that member being declared before persistableCloudUrl.
PersistableCloudUrlCache::PersistableCloudUrlCache(
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableCloudUrl>> localStorageObject)
    : localStorageObject(std::move(localStorageObject)), persistableCloudUrl(this->localStorageObject->Load()) {}

// Setting an empty text drops the override: it is saved, and GetCloudUrl of the provider then
// returns the built-in URL.
void PersistableCloudUrlCache::SetCloudUrl(const std::string& cloudUrl) {
    if (cloudUrl == persistableCloudUrl.CloudUrl) return;
    persistableCloudUrl.CloudUrl = cloudUrl;
    localStorageObject->Save(persistableCloudUrl);
}

std::string CloudUrlProvider::GetCloudUrl() {
    std::string stored = persistableCloudUrlCache->GetCloudUrl();
    return HasValidPersistedCloudUrl(stored) ? stored : cloudUrl;
}

}  // namespace VantrelModules::VantrelCloud::CloudUrlProviding

namespace VantrelModules::VantrelPrefs {

using VantrelCloud::CloudUrlProviding::PersistableCloudUrl;

std::string JsonObjectCodec<PersistableCloudUrl>::Encode(const PersistableCloudUrl& url) {
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(JSON::Hashtable::Make({{"cloudUrl", url.CloudUrl}})));
}

std::optional<PersistableCloudUrl> JsonObjectCodec<PersistableCloudUrl>::Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text);
    // Text that does not parse and JSON that is not an object both end up as a null table here.
    JSON::HashtablePtr table = parsed ? parsed->tryHashtable() : nullptr;
    if (!table) return std::nullopt;
    return PersistableCloudUrl{table->getString("cloudUrl")};
}

}  // namespace VantrelModules::VantrelPrefs
