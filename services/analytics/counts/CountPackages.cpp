#include "services/analytics/counts/CountPackages.h"
#include "engine/math/EntropySeed.h"

#include "engine/encoding/Encoding.h"
#include "runtime/json/MiniJSON.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>

namespace VantrelModules::Analytics::EventVerification {

namespace {

// The members' names, shared by the table form, the written text and the reading.
namespace Key {
constexpr std::string_view UserId = "userId";
constexpr std::string_view PackageId = "packageId";
constexpr std::string_view EventDate = "eventDate";
constexpr std::string_view VersionName = "versionName";
constexpr std::string_view VersionCode = "versionCode";
constexpr std::string_view Platform = "platform";
constexpr std::string_view EventCounts = "eventCounts";
constexpr std::string_view EventSchemaHash = "eventSchemaHash";
constexpr std::string_view EventName = "eventName";
constexpr std::string_view EventCount = "eventCount";
}  // namespace Key

const std::string* StringMember(const JSON::Hashtable& table, std::string_view key) {
    const JSON::JsonValue* value = table.find(key);
    return value ? value->tryString() : nullptr;
}

std::optional<int> IntMember(const JSON::Hashtable& table, std::string_view key) {
    const JSON::JsonValue* value = table.find(key);
    return value ? value->tryInt() : std::nullopt;
}

JSON::Hashtable::Entry Member(std::string_view key, JSON::JsonValue value) { return {std::string(key), std::move(value)}; }

}  // namespace

JSON::HashtablePtr EventCountPackage::ToJson() const {
    auto lines = JSON::ArrayList::Make();
    lines->reserve(EventCounts.size());
    for (const EventCount& line : EventCounts) {
        lines->push_back(JSON::Hashtable::Make(
            {Member(Key::EventSchemaHash, line.EventSchemaHash), Member(Key::EventName, line.EventName), Member(Key::EventCount, line.Count)}));
    }
    return JSON::Hashtable::Make({Member(Key::UserId, UserId),
                                  Member(Key::PackageId, PackageId),
                                  Member(Key::EventDate, EventDate),
                                  Member(Key::VersionName, VersionName),
                                  Member(Key::VersionCode, VersionCode),
                                  Member(Key::Platform, Platform),
                                  Member(Key::EventCounts, lines)});
}

void EventCountPackage::WriteJson(JSON::JsonWriter& out) const {
    // The members in ToJson's order.
    out.BeginObject();
    out.Key(Key::UserId);
    out.String(UserId);
    out.Key(Key::PackageId);
    out.String(PackageId);
    out.Key(Key::EventDate);
    out.String(EventDate);
    out.Key(Key::VersionName);
    out.String(VersionName);
    out.Key(Key::VersionCode);
    out.Int(VersionCode);
    out.Key(Key::Platform);
    out.String(Platform);
    out.Key(Key::EventCounts);
    out.BeginArray();
    for (const EventCount& line : EventCounts) {
        out.BeginObject();
        out.Key(Key::EventSchemaHash);
        out.String(line.EventSchemaHash);
        out.Key(Key::EventName);
        out.String(line.EventName);
        out.Key(Key::EventCount);
        out.Int(line.Count);
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
}

std::string EventCountPackage::ToJsonText() const {
    std::string text;
    {
        JSON::JsonWriter writer(text);
        WriteJson(writer);
    }
    return text;
}

std::shared_ptr<EventCountPackage> EventCountPackage::FromJson(const JSON::Hashtable& table) {
    auto package = std::make_shared<EventCountPackage>();
    const std::string* userId = StringMember(table, Key::UserId);
    const std::string* packageId = StringMember(table, Key::PackageId);
    const std::string* eventDate = StringMember(table, Key::EventDate);
    const std::string* versionName = StringMember(table, Key::VersionName);
    const std::string* platform = StringMember(table, Key::Platform);
    const std::optional<int> versionCode = IntMember(table, Key::VersionCode);
    const JSON::ArrayListPtr lines = table.getArrayList(Key::EventCounts);
    if (!userId || !packageId || !eventDate || !versionName || !platform || !versionCode || !lines) return nullptr;
    package->UserId = *userId;
    package->PackageId = *packageId;
    package->EventDate = *eventDate;
    package->VersionName = *versionName;
    package->VersionCode = *versionCode;
    package->Platform = *platform;
    for (const JSON::JsonValue& value : *lines) {
        const JSON::HashtablePtr line = value.tryHashtable();
        if (!line) return nullptr;
        const std::string* hash = StringMember(*line, Key::EventSchemaHash);
        const std::string* name = StringMember(*line, Key::EventName);
        const std::optional<int> count = IntMember(*line, Key::EventCount);
        if (!hash || !name || !count) return nullptr;
        package->EventCounts.push_back(EventCount{*hash, *name, *count, package->EventDate, package->VersionName, package->VersionCode});
    }
    return package;
}

PackageMetaData::PackageMetaData(std::string userId, std::string deviceType) : userId(std::move(userId)), platform(std::move(deviceType)) {
    std::transform(platform.begin(), platform.end(), platform.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
}

PackageCreator::PackageCreator(std::shared_ptr<const IPackageMetaData> metaData, IdSource newId)
    : metaData(std::move(metaData)), newId(newId ? std::move(newId) : RandomIds()) {
    if (!this->metaData) throw std::invalid_argument("PackageCreator needs its metadata");
}

PackageCreator::IdSource PackageCreator::RandomIds() {
    auto random = std::make_shared<std::mt19937_64>(engine::EntropySeed());
    return [random] { return engine::NewUuidV4([random] { return static_cast<std::uint8_t>((*random)() & 0xff); }); };
}

std::vector<PackagePtr> PackageCreator::Create(const IEventCountStore::Counts& rawCounts) {
    std::vector<PackagePtr> packages;
    std::vector<std::string> groups;  // the group text of each package, same index
    for (const auto& [key, count] : rawCounts) {
        const EventStorageKeys parts = EventStorageKeys::FromKey(key);
        const std::string group = parts.Date + parts.VersionName + std::to_string(parts.VersionCode);
        auto it = std::find(groups.begin(), groups.end(), group);
        PackagePtr package;
        if (it == groups.end()) {
            package = std::make_shared<EventCountPackage>();
            package->PackageId = newId();
            package->UserId = metaData->GetUserId();
            package->Platform = metaData->GetPlatform();
            package->EventDate = parts.Date;
            package->VersionName = parts.VersionName;
            package->VersionCode = parts.VersionCode;
            groups.push_back(group);
            packages.push_back(package);
        } else {
            package = packages[static_cast<std::size_t>(it - groups.begin())];
        }
        package->EventCounts.push_back(EventCount{parts.EventSchemaHash, parts.EventName, count, parts.Date, parts.VersionName, parts.VersionCode});
    }
    return packages;
}

PackageStore::PackageStore(std::shared_ptr<VantrelPrefs::ILocalStorageString> storage, std::shared_ptr<const ICacheControl> cacheControl)
    : storage(std::move(storage)), cacheControl(std::move(cacheControl)) {
    if (!this->storage || !this->cacheControl) throw std::invalid_argument("PackageStore needs its storage and cache control");
    Load();
    std::vector<PackagePtr> kept;
    for (PackagePtr& package : packages) {
        bool expired = true;
        try {
            expired = this->cacheControl->IsExpired(package->EventDate);
        } catch (const std::invalid_argument&) {
        }
        if (!expired) kept.push_back(std::move(package));
    }
    packages = std::move(kept);
    Save();
}

void PackageStore::Add(const std::vector<PackagePtr>& packagedEvents) {
    packages.insert(packages.end(), packagedEvents.begin(), packagedEvents.end());
    Save();
}

void PackageStore::Remove(const PackagePtr& package) {
    std::erase(packages, package);
    Save();
}

void PackageStore::Load() {
    packages.clear();
    const JSON::JsonValue root = JSON::MiniJSON::jsonDecode(storage->Load());
    const JSON::HashtablePtr table = root.tryHashtable();
    const JSON::ArrayListPtr list = table ? table->getArrayList("Packages") : nullptr;
    if (!list) return;
    for (const JSON::JsonValue& value : *list) {
        const JSON::HashtablePtr entry = value.tryHashtable();
        if (PackagePtr package = entry ? EventCountPackage::FromJson(*entry) : nullptr) packages.push_back(std::move(package));
    }
}

void PackageStore::Save() {
    if (!hold.Defer(WriteHold::Write::Save)) Write();
}

void PackageStore::ReleaseSaves() {
    if (hold.Release() == WriteHold::Write::Save) Write();
}

void PackageStore::Write() {
    // {"Packages": [package, …]}, as jsonEncode writes it.
    std::string text;
    {
        JSON::JsonWriter writer(text);
        writer.BeginObject();
        writer.Key("Packages");
        writer.BeginArray();
        for (const PackagePtr& package : packages) package->WriteJson(writer);
        writer.EndArray();
        writer.EndObject();
    }
    storage->Save(text);
}

UploadResponse UploadResponse::ParseResponseText(std::string_view text) {
    UploadResponse response;
    const JSON::JsonValue root = JSON::MiniJSON::jsonDecode(text);
    const JSON::HashtablePtr table = root.tryHashtable();
    const JSON::JsonValue* rc = table ? table->find("rc") : nullptr;
    if (!rc || !rc->isNumber()) return response;
    const double value = rc->asDouble();
    if (!std::isfinite(value)) return response;
    // Truncated toward zero, then wrapped to 32 bits as the collector's integer is.
    const double truncated = std::trunc(value);
    if (truncated >= -2147483648.0 && truncated <= 2147483647.0) {
        response.ResponseCode = static_cast<int>(truncated);
    } else {
        response.ResponseCode = static_cast<int>(static_cast<std::uint32_t>(static_cast<std::int64_t>(std::fmod(truncated, 4294967296.0))));
    }
    return response;
}

PackageUploader::PackageUploader(std::shared_ptr<IRequestFactory> requestFactory) : requestFactory(std::move(requestFactory)) {
    if (!this->requestFactory) throw std::invalid_argument("PackageUploader needs a request factory");
}

PackageUploader::~PackageUploader() { fiber.Terminate(); }

void PackageUploader::UpLoadPackages(const std::vector<PackagePtr>& packages) {
    for (const PackagePtr& package : packages) {
        if (std::find(packagesToUpload.begin(), packagesToUpload.end(), package) == packagesToUpload.end()) packagesToUpload.push_back(package);
    }
    if (fiber.IsTerminated() && !packagesToUpload.empty()) fiber.Start(UpLoadPackagesInternal(this));
}

Fibers::Coroutine PackageUploader::UpLoadPackagesInternal(PackageUploader* self) {
    bool hasErrors = false;
    while (!self->packagesToUpload.empty() && !hasErrors) {
        PackagePtr package = self->packagesToUpload.front();
        self->packagesToUpload.erase(self->packagesToUpload.begin());
        std::shared_ptr<IUploadRequest> request = self->requestFactory->CreateRequest(*package);
        co_yield request->Run();
        if (!request->GetErrorMessage().empty()) {
            hasErrors = true;
        } else if (request->GetResponse().ResponseCode >= -999) {
            self->packageUploaded.Invoke(package);
        } else {
            self->requestFactory->FailoverToNextCollector();
            hasErrors = true;
        }
    }
}

}  // namespace VantrelModules::Analytics::EventVerification
