// Daily counts in packages: one per event day and app version, their JSON form, the stored
// package list, the count request's answer and the uploader that sends queued packages in turn.
#pragma once

#include "core/fibers/Coroutine.h"
#include "core/fibers/Fiber.h"
#include "engine/scene/Event.h"
#include "runtime/json/JsonValue.h"
#include "runtime/json/JsonWriter.h"
#include "runtime/prefs/ILocalStorageString.h"
#include "services/analytics/counts/EventCountStore.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VantrelModules::Analytics::EventVerification {

struct EventCount {
    std::string EventSchemaHash;  // "eventSchemaHash"
    std::string EventName;        // "eventName"
    int Count = 0;                // "eventCount"
    // Not written: they are the package's.
    std::string EventDate;
    std::string VersionName;
    int VersionCode = 0;
};

struct EventCountPackage {
    std::string UserId;
    std::string PackageId;  // a new lower-case 36-character GUID per package
    std::string EventDate;
    std::string VersionName;
    int VersionCode = 0;
    std::string Platform;
    std::vector<EventCount> EventCounts;

    // The seven members "userId", "packageId", "eventDate", "versionName", "versionCode",
    // "platform", "eventCounts"; each line has "eventSchemaHash", "eventName", "eventCount".
    JSON::HashtablePtr ToJson() const;
    // The compact text of ToJson(), byte for byte, written straight from the members: the stored
    // package list and every count request are written this way, with no table built for them.
    void WriteJson(JSON::JsonWriter& out) const;
    std::string ToJsonText() const;
    // None for a table that lacks a member or has one of the wrong type.
    static std::shared_ptr<EventCountPackage> FromJson(const JSON::Hashtable& table);
};
using PackagePtr = std::shared_ptr<EventCountPackage>;

class IPackageMetaData {
public:
    virtual ~IPackageMetaData() = default;
    virtual std::string GetPlatform() const = 0;
    virtual std::string GetUserId() const = 0;
};

class PackageMetaData final : public IPackageMetaData {
public:
    // The platform is the device type upper-cased ("ANDROID", "FIREOS").
    PackageMetaData(std::string userId, std::string deviceType);
    std::string GetPlatform() const override { return platform; }
    std::string GetUserId() const override { return userId; }

private:
    std::string userId;
    std::string platform;
};

class IPackageCreator {
public:
    virtual ~IPackageCreator() = default;
    virtual std::vector<PackagePtr> Create(const IEventCountStore::Counts& rawCounts) = 0;
};

// Groups count lines by date, version name and code, in the order the groups first appear.
class PackageCreator final : public IPackageCreator {
public:
    using IdSource = std::function<std::string()>;
    // `newId` makes the package ids; none draws random GUIDs.
    explicit PackageCreator(std::shared_ptr<const IPackageMetaData> metaData, IdSource newId = {});
    std::vector<PackagePtr> Create(const IEventCountStore::Counts& rawCounts) override;
    static IdSource RandomIds();

private:
    std::shared_ptr<const IPackageMetaData> metaData;
    IdSource newId;
};

class IPackageStore {
public:
    virtual ~IPackageStore() = default;
    virtual void Add(const std::vector<PackagePtr>& packagedEvents) = 0;
    // By identity.
    virtual void Remove(const PackagePtr& package) = 0;
    virtual const std::vector<PackagePtr>& GetPackages() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual void Load() = 0;
    // Between these (they nest), adds and removes only change the list in memory; the last
    // release stores it once as it is then. Load is not for a held store.
    virtual void HoldSaves() = 0;
    virtual void ReleaseSaves() = 0;
};

// Keeps {"Packages": [package, …]} in one stored text (signed, "ECVS_" + storage name, by the
// builder). A missing, unsigned or unreadable entry loads as an empty list; an unreadable package
// is skipped.
class PackageStore final : public IPackageStore {
public:
    // Loads, drops packages of expired dates unsent, and saves.
    PackageStore(std::shared_ptr<VantrelPrefs::ILocalStorageString> storage, std::shared_ptr<const ICacheControl> cacheControl);
    void Add(const std::vector<PackagePtr>& packagedEvents) override;
    void Remove(const PackagePtr& package) override;
    const std::vector<PackagePtr>& GetPackages() const override { return packages; }
    bool IsEmpty() const override { return packages.empty(); }
    void Load() override;
    void HoldSaves() override { hold.Hold(); }
    void ReleaseSaves() override;

private:
    void Save();
    void Write();

    std::shared_ptr<VantrelPrefs::ILocalStorageString> storage;
    std::shared_ptr<const ICacheControl> cacheControl;
    std::vector<PackagePtr> packages;
    WriteHold hold;
};

// The collector's answer to a count request.
class UploadResponse {
public:
    static constexpr int kClientConnectionError = -10000;
    // "rc" of a JSON object, truncated to 32 bits; -10000 when the text is no object with a
    // numeric "rc".
    static UploadResponse ParseResponseText(std::string_view text);
    int ResponseCode = kClientConnectionError;
};

class IUploadRequest {
public:
    virtual ~IUploadRequest() = default;
    // Empty when the request reached the collector.
    virtual std::string GetErrorMessage() const = 0;
    virtual UploadResponse GetResponse() const = 0;
    // The request keeps itself alive while it runs: callers hold the shared pointer.
    [[nodiscard]] virtual Fibers::Coroutine Run() = 0;
};

// Port: filled by services/analytics/upload/CountRequests.h (CountRequestFactory, over the collector
// requests); stand-in: tests/services/analytics/counts/CountFakes.h.
class IRequestFactory {
public:
    virtual ~IRequestFactory() = default;
    virtual std::shared_ptr<IUploadRequest> CreateRequest(const EventCountPackage& package) = 0;
    virtual void FailoverToNextCollector() = 0;
};

class IPackageUploader {
public:
    virtual ~IPackageUploader() = default;
    virtual engine::EventView<const PackagePtr&> PackageUploaded() = 0;
    virtual void UpLoadPackages(const std::vector<PackagePtr>& packages) = 0;
    virtual bool IsUploading() const = 0;
};

// Sends queued packages one after another on an update-bucket fiber; the first request goes
// during the call that starts the fiber. A package already queued is not queued again, so a
// package left over from a failed run is sent once when the stored list is handed in again.
class PackageUploader final : public IPackageUploader {
public:
    explicit PackageUploader(std::shared_ptr<IRequestFactory> requestFactory);
    ~PackageUploader() override;
    PackageUploader(const PackageUploader&) = delete;
    PackageUploader& operator=(const PackageUploader&) = delete;

    engine::EventView<const PackagePtr&> PackageUploaded() override { return packageUploaded; }
    void UpLoadPackages(const std::vector<PackagePtr>& packages) override;
    bool IsUploading() const override { return !fiber.IsTerminated(); }
    std::size_t QueuedCount() const { return packagesToUpload.size(); }

private:
    // `self` outlives the coroutine: the fiber it runs on is its member.
    [[nodiscard]] static Fibers::Coroutine UpLoadPackagesInternal(PackageUploader* self);

    engine::Event<const PackagePtr&> packageUploaded;
    std::vector<PackagePtr> packagesToUpload;
    std::shared_ptr<IRequestFactory> requestFactory;
    Fibers::Fiber fiber{Fibers::FiberBucket::Update};
};

}  // namespace VantrelModules::Analytics::EventVerification
