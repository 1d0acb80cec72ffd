// The base URL of the game web service: a stored override (a developer tool writes it) wins over
// the built-in one, decided once per run.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace VantrelModules::VantrelCloud::CloudUrlProviding {

// Stored as {"cloudUrl": "..."} under "GameWebService" + "ChangedCloudUrl".
struct PersistableCloudUrl {
    static constexpr const char* DOMAIN = "GameWebService";
    static constexpr const char* KEY = "ChangedCloudUrl";
    std::string CloudUrl;
};

class IPersistableCloudUrlCache {
public:
    virtual ~IPersistableCloudUrlCache() = default;
    virtual std::string GetCloudUrl() = 0;
    virtual void SetCloudUrl(const std::string& cloudUrl) = 0;
};

class PersistableCloudUrlCache final : public IPersistableCloudUrlCache {
public:
    // Loads once; nothing stored (or a tampered entry) reads as the empty text.
    explicit PersistableCloudUrlCache(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableCloudUrl>> localStorageObject);
    std::string GetCloudUrl() override { return persistableCloudUrl.CloudUrl; }
    // Writes only when the URL differs from the stored one.
    void SetCloudUrl(const std::string& cloudUrl) override;

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistableCloudUrl>> localStorageObject;
    PersistableCloudUrl persistableCloudUrl;
};

class ICloudUrlProvider {
public:
    virtual ~ICloudUrlProvider() = default;
    virtual std::string GetCloudUrl() = 0;
};

class CloudUrlProvider final : public ICloudUrlProvider {
public:
    CloudUrlProvider(std::shared_ptr<IPersistableCloudUrlCache> persistableCloudUrlCache, std::string cloudUrl)
        : persistableCloudUrlCache(std::move(persistableCloudUrlCache)), cloudUrl(std::move(cloudUrl)) {}
    std::string GetCloudUrl() override;
    static bool HasValidPersistedCloudUrl(const std::string& storedCloudUrl) { return !storedCloudUrl.empty(); }

private:
    std::shared_ptr<IPersistableCloudUrlCache> persistableCloudUrlCache;
    std::string cloudUrl;
};

}  // namespace VantrelModules::VantrelCloud::CloudUrlProviding

template <>
struct VantrelModules::VantrelPrefs::JsonObjectCodec<VantrelModules::VantrelCloud::CloudUrlProviding::PersistableCloudUrl> {
    static std::string Encode(const VantrelModules::VantrelCloud::CloudUrlProviding::PersistableCloudUrl& url);
    // Nothing for text that is not an object; a missing or non-text "cloudUrl" reads as empty.
    static std::optional<VantrelModules::VantrelCloud::CloudUrlProviding::PersistableCloudUrl> Decode(const std::string& text);
};
