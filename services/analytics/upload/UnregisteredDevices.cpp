#include "services/analytics/upload/UnregisteredDevices.h"

#include "core/fibers/Fiber.h"
#include "runtime/json/MiniJSON.h"
#include "runtime/prefs/SignedPrefString.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace VantrelModules::VantrelPrefs {

namespace A = VantrelModules::Analytics;

std::string JsonObjectCodec<A::UnregisteredDeviceEvents>::Encode(const A::UnregisteredDeviceEvents& data) {
    auto list = std::make_shared<JSON::ArrayList>();
    for (const std::string& text : data.StoredRawEvents) list->push_back(JSON::JsonValue(text));
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(JSON::Hashtable::Make({{"storedRawEvents", JSON::JsonValue(list)}})));
}

std::optional<A::UnregisteredDeviceEvents> JsonObjectCodec<A::UnregisteredDeviceEvents>::Decode(const std::string& text) {
    const std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text);
    const JSON::HashtablePtr table = parsed ? parsed->tryHashtable() : nullptr;
    if (!table) return std::nullopt;
    A::UnregisteredDeviceEvents events;
    if (const JSON::ArrayListPtr list = table->get("storedRawEvents").tryArrayList()) {
        for (const JSON::JsonValue& value : *list)
            if (value.isString()) events.StoredRawEvents.push_back(value.asString());
    }
    return events;
}

std::string JsonObjectCodec<A::PersistedUnregisteredDeviceSession>::Encode(const A::PersistedUnregisteredDeviceSession& data) {
    auto counts = JSON::Hashtable::Make();
    for (const auto& [name, count] : data.Events) counts->set(name, JSON::JsonValue(count));
    auto table = JSON::Hashtable::Make();
    table->set("sessionId", data.LastSessionId ? JSON::JsonValue(*data.LastSessionId) : JSON::JsonValue(nullptr));
    table->set("summedCount", JSON::JsonValue(data.LastSessionSummedCount));
    table->set("events", JSON::JsonValue(counts));
    table->set("sessionDuration", JSON::JsonValue(data.SessionDuration));
    return JSON::MiniJSON::jsonEncode(JSON::JsonValue(table));
}

namespace {
int ToInt(const JSON::JsonValue& value) {
    if (!value.isNumber()) return 0;
    const double number = std::trunc(value.asDouble());
    if (!(number >= -2147483648.0 && number <= 2147483647.0)) return 0;
    return static_cast<int>(number);
}
}  // namespace

std::optional<A::PersistedUnregisteredDeviceSession> JsonObjectCodec<A::PersistedUnregisteredDeviceSession>::Decode(const std::string& text) {
    const std::optional<JSON::JsonValue> parsed = JSON::MiniJSON::jsonDecodeStrict(text);
    const JSON::HashtablePtr table = parsed ? parsed->tryHashtable() : nullptr;
    if (!table) return std::nullopt;
    A::PersistedUnregisteredDeviceSession session;
    if (const JSON::JsonValue id = table->get("sessionId"); id.isString()) session.LastSessionId = id.asString();
    session.LastSessionSummedCount = ToInt(table->get("summedCount"));
    if (const JSON::HashtablePtr counts = table->get("events").tryHashtable()) {
        for (const auto& [name, count] : *counts) session.Events[name] = ToInt(count);
    }
    if (const JSON::JsonValue duration = table->get("sessionDuration"); duration.isNumber()) session.SessionDuration = duration.asDouble();
    return session;
}

}  // namespace VantrelModules::VantrelPrefs

namespace VantrelModules::Analytics {

std::string UnregisteredEventsJSONFormatter::ToCommaSeperatedList(const std::vector<std::string>& rawEvents) {
    std::string joined;
    for (std::size_t i = 0; i < rawEvents.size(); ++i) {
        if (i > 0) joined += ',';
        joined += rawEvents[i];
    }
    return joined;
}

UnregisteredDeviceEventsStorage::UnregisteredDeviceEventsStorage(std::shared_ptr<VantrelPrefs::ILocalStorageObject<UnregisteredDeviceEvents>> localStorage_)
    : localStorage(std::move(localStorage_)) {
    if (!localStorage) throw std::invalid_argument("UnregisteredDeviceEventsStorage needs a stored object");
    unregisteredDeviceEvents = localStorage->Load();
}

std::shared_ptr<VantrelPrefs::ILocalStorageObject<UnregisteredDeviceEvents>> UnregisteredDeviceEventsStorage::SignedStorage() {
    return std::make_shared<VantrelPrefs::LocalStorageJSONObject<UnregisteredDeviceEvents>>(
        std::make_shared<VantrelPrefs::SignedPrefString>(UnregisteredDevicePrefs::Domain, UnregisteredDevicePrefs::EventsKey));
}

void UnregisteredDeviceEventsStorage::Add(const std::string& eventData) {
    unregisteredDeviceEvents.StoredRawEvents.push_back(eventData);
    localStorage->Save(unregisteredDeviceEvents);
}

UnregisteredDeviceEventsBatch UnregisteredDeviceEventsStorage::Get() const {
    return {unregisteredDeviceEvents.StoredRawEvents, static_cast<int>(unregisteredDeviceEvents.StoredRawEvents.size())};
}

void UnregisteredDeviceEventsStorage::Remove(int count) {
    auto& texts = unregisteredDeviceEvents.StoredRawEvents;
    const auto removed = static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), 0, texts.size()));
    if (removed == 0) return;
    texts.erase(texts.begin(), texts.begin() + removed);
    localStorage->Save(unregisteredDeviceEvents);
}

std::shared_ptr<UnregisteredDeviceEventsUploader> UnregisteredDeviceEventsUploader::Create(
    std::shared_ptr<IUploadRequestRunner> uploadRunner, std::string environment, std::string appId, std::string userId,
    std::vector<std::string> collectUrls, std::shared_ptr<UnregisteredDeviceEventsStorage> storage) {
    return std::shared_ptr<UnregisteredDeviceEventsUploader>(new UnregisteredDeviceEventsUploader(
        std::move(uploadRunner), std::move(environment), std::move(appId), std::move(userId), std::move(collectUrls), std::move(storage)));
}

UnregisteredDeviceEventsUploader::UnregisteredDeviceEventsUploader(std::shared_ptr<IUploadRequestRunner> uploadRunner_, std::string environment_,
                                                                   std::string appId_, std::string userId, std::vector<std::string> collectUrls,
                                                                   std::shared_ptr<UnregisteredDeviceEventsStorage> storage)
    : CollectingEventsUploader(std::move(environment_), std::move(appId_), std::move(userId), std::move(collectUrls)),
      uploadRunner(std::move(uploadRunner_)),
      unregisteredDeviceEvents(std::move(storage)) {
    if (!uploadRunner || !unregisteredDeviceEvents) throw std::invalid_argument("UnregisteredDeviceEventsUploader needs a request runner and a storage");
}

Fibers::Coroutine UnregisteredDeviceEventsUploader::DoStoreEvent(JSON::HashtablePtr eventHt) { return Store(shared_from_this(), std::move(eventHt)); }

Fibers::Coroutine UnregisteredDeviceEventsUploader::Store(std::shared_ptr<UnregisteredDeviceEventsUploader> self, JSON::HashtablePtr eventHt) {
    self->unregisteredDeviceEvents->Add(JSON::MiniJSON::jsonEncode(JSON::JsonValue(eventHt)));
    co_return;
}

Fibers::Coroutine UnregisteredDeviceEventsUploader::UploadEvents() { return Run(shared_from_this()); }

Fibers::Coroutine UnregisteredDeviceEventsUploader::Run(std::shared_ptr<UnregisteredDeviceEventsUploader> self) {
    if (self->uploadingInProgress) co_return;
    self->uploadingInProgress = true;
    std::weak_ptr<UnregisteredDeviceEventsUploader> weak = self;
    Fibers::OnExit clearing([weak] {
        if (auto alive = weak.lock()) alive->uploadingInProgress = false;
    });
    co_yield std::move(clearing);
    Fibers::Fiber fiber(UploadUnregisteredEvents(self), Fibers::FiberBucket::Manual);
    while (fiber.Step()) co_yield nullptr;
}

Fibers::Coroutine UnregisteredDeviceEventsUploader::UploadUnregisteredEvents(std::shared_ptr<UnregisteredDeviceEventsUploader> self) {
    const UnregisteredDeviceEventsBatch batch = self->unregisteredDeviceEvents->Get();
    if (batch.Count == 0) co_return;
    std::string body = "{\"eventList\":[" + UnregisteredEventsJSONFormatter::ToCommaSeperatedList(batch.Events) + "]}";
    Fibers::EnumeratorResult<UploadResponse> response;
    Fibers::Coroutine sending = self->uploadRunner->Upload(self->GetCollectUrl(), std::move(body), response);
    co_yield std::move(sending);
    if (ReadReturnCode(response.value()) == static_cast<std::int32_t>(ReturnCode::NoError)) self->unregisteredDeviceEvents->Remove(batch.Count);
}

UnregisteredDeviceSession::UnregisteredDeviceSession(std::string sessionId_,
                                                     std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedUnregisteredDeviceSession>> localStorage_)
    : sessionId(std::move(sessionId_)), localStorage(std::move(localStorage_)) {
    if (!localStorage) throw std::invalid_argument("UnregisteredDeviceSession needs a stored object");
    stored = localStorage->Exists();
    eventLog = localStorage->Load();
}

std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedUnregisteredDeviceSession>> UnregisteredDeviceSession::SignedStorage() {
    return std::make_shared<VantrelPrefs::LocalStorageJSONObject<PersistedUnregisteredDeviceSession>>(
        std::make_shared<VantrelPrefs::SignedPrefString>(UnregisteredDevicePrefs::Domain, UnregisteredDevicePrefs::SessionKey));
}

void UnregisteredDeviceSession::StartSession(double sessionStartTimeStamp) {
    eventLog.LastSessionId = sessionId;
    startTime = sessionStartTimeStamp;
    elapsedTime = 0;
}

void UnregisteredDeviceSession::AddEventLoggedData(const std::string& eventName, double timeStamp) {
    elapsedTime = timeStamp - startTime;
    eventLog.SessionDuration = elapsedTime;
    AddEventAndCount(eventName);
}

void UnregisteredDeviceSession::AddEventAndCount(const std::string& eventName) {
    ++eventLog.Events[eventName];
    ++eventLog.LastSessionSummedCount;
    Save();
}

void UnregisteredDeviceSession::ClearSession() {
    localStorage->Delete();
    stored = false;
    eventLog = PersistedUnregisteredDeviceSession{};
}

void UnregisteredDeviceSession::Save() {
    localStorage->Save(eventLog);
    stored = true;
}

std::optional<Events::PersistedUnregisteredDeviceSession> UnregisteredDeviceSession::LastSession() {
    if (!stored) return std::nullopt;
    return Events::PersistedUnregisteredDeviceSession{eventLog.LastSessionId, eventLog.SessionDuration, eventLog.LastSessionSummedCount};
}

void UnregisteredDeviceSession::StartNew(const std::string& newSessionId, double startTimeStamp) {
    if (sessionId.empty()) sessionId = newSessionId;
    ClearSession();
    StartSession(startTimeStamp);
}

}  // namespace VantrelModules::Analytics
