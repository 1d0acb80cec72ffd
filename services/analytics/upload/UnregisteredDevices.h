// Events of a device without an install id: records of the unregistered-device event types kept in
// a signed stored text and sent at once, all in one request, with the install id "UNKNOWN"; and
// the summary of an unregistered device's session (its id, duration and event counts).
#pragma once

#include "core/fibers/Coroutine.h"
#include "runtime/prefs/ILocalStorageObject.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "services/analytics/module/VantrelAnalyticsModule.h"
#include "services/analytics/upload/EventsUploader.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace VantrelModules::Analytics {

// Stored as {"storedRawEvents":[...]}: the JSON text of each record, oldest first.
struct UnregisteredDeviceEvents {
    std::vector<std::string> StoredRawEvents;
};

// Stored as {"sessionId", "summedCount", "events" (name to count), "sessionDuration" (seconds)}.
struct PersistedUnregisteredDeviceSession {
    std::optional<std::string> LastSessionId;
    int LastSessionSummedCount = 0;
    std::map<std::string, int> Events;
    double SessionDuration = 0;
};

// The stored names: "vantrel-analytics" followed directly by the key.
struct UnregisteredDevicePrefs {
    static constexpr const char* Domain = "vantrel-analytics";
    static constexpr const char* EventsKey = "unregistered-events";
    static constexpr const char* SessionKey = "unregistered-device-session";
};

struct UnregisteredDeviceEventsBatch {
    std::vector<std::string> Events;
    int Count = 0;
};

class UnregisteredEventsJSONFormatter {
public:
    static std::string ToCommaSeperatedList(const std::vector<std::string>& rawEvents);
};

class UnregisteredDeviceEventsStorage {
public:
    // Loads at once; nothing stored (or a stored entry that fails its signature) reads as empty.
    explicit UnregisteredDeviceEventsStorage(std::shared_ptr<VantrelPrefs::ILocalStorageObject<UnregisteredDeviceEvents>> localStorage);
    // Over the signed stored text "vantrel-analytics" + "unregistered-events".
    static std::shared_ptr<VantrelPrefs::ILocalStorageObject<UnregisteredDeviceEvents>> SignedStorage();

    void Add(const std::string& eventData);
    UnregisteredDeviceEventsBatch Get() const;
    // Removes the first `count` texts and saves, so that accepted texts are not sent again after a restart.
    void Remove(int count);

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<UnregisteredDeviceEvents>> localStorage;
    UnregisteredDeviceEvents unregisteredDeviceEvents;
};

class UnregisteredDeviceEventsUploader final : public CollectingEventsUploader,
                                               public std::enable_shared_from_this<UnregisteredDeviceEventsUploader> {
public:
    // Production's endpoints; the endpoint is chosen once from the user id and never fails over.
    // Throws std::invalid_argument for a missing runner or storage.
    static std::shared_ptr<UnregisteredDeviceEventsUploader> Create(std::shared_ptr<IUploadRequestRunner> uploadRunner, std::string environment,
                                                                    std::string appId, std::string userId, std::vector<std::string> collectUrls,
                                                                    std::shared_ptr<UnregisteredDeviceEventsStorage> storage);

    // Stores the record as compact JSON text; errors propagate.
    [[nodiscard]] Fibers::Coroutine DoStoreEvent(JSON::HashtablePtr eventHt) override;
    // Sends every stored text in one request; 0 removes them, any other code keeps them.
    [[nodiscard]] Fibers::Coroutine UploadEvents() override;
    bool UploadInProgress() const { return uploadingInProgress; }
    UnregisteredDeviceEventsStorage& Storage() { return *unregisteredDeviceEvents; }

private:
    UnregisteredDeviceEventsUploader(std::shared_ptr<IUploadRequestRunner> uploadRunner, std::string environment, std::string appId,
                                     std::string userId, std::vector<std::string> collectUrls,
                                     std::shared_ptr<UnregisteredDeviceEventsStorage> storage);
    [[nodiscard]] static Fibers::Coroutine Store(std::shared_ptr<UnregisteredDeviceEventsUploader> self, JSON::HashtablePtr eventHt);
    [[nodiscard]] static Fibers::Coroutine Run(std::shared_ptr<UnregisteredDeviceEventsUploader> self);
    [[nodiscard]] static Fibers::Coroutine UploadUnregisteredEvents(std::shared_ptr<UnregisteredDeviceEventsUploader> self);

    std::shared_ptr<IUploadRequestRunner> uploadRunner;
    std::shared_ptr<UnregisteredDeviceEventsStorage> unregisteredDeviceEvents;
    bool uploadingInProgress = false;
};

// The summary of the session of an unregistered device. It keeps the session id of the app's
// start: a resume begins a new analytics session but the summary goes on naming the first.
class UnregisteredDeviceSession final : public Module::IUnregisteredDeviceSessionMonitor {
public:
    // An empty `sessionId` takes the id of the first StartNew.
    UnregisteredDeviceSession(std::string sessionId, std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedUnregisteredDeviceSession>> localStorage);
    // Over the signed stored text "vantrel-analytics" + "unregistered-device-session".
    static std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedUnregisteredDeviceSession>> SignedStorage();

    void StartSession(double sessionStartTimeStamp);
    void AddEventLoggedData(const std::string& eventName, double timeStamp) override;
    void AddEventAndCount(const std::string& eventName);
    void ClearSession();
    void Save();
    const PersistedUnregisteredDeviceSession& GetLogs() const { return eventLog; }

    std::optional<Events::PersistedUnregisteredDeviceSession> LastSession() override;
    void StartNew(const std::string& sessionId, double startTime) override;

private:
    std::string sessionId;
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedUnregisteredDeviceSession>> localStorage;
    PersistedUnregisteredDeviceSession eventLog;
    bool stored = false;
    double startTime = 0;
    double elapsedTime = 0;
};

}  // namespace VantrelModules::Analytics

namespace VantrelModules::VantrelPrefs {

template <>
struct JsonObjectCodec<Analytics::UnregisteredDeviceEvents> {
    static std::string Encode(const Analytics::UnregisteredDeviceEvents& data);
    static std::optional<Analytics::UnregisteredDeviceEvents> Decode(const std::string& text);
};

template <>
struct JsonObjectCodec<Analytics::PersistedUnregisteredDeviceSession> {
    static std::string Encode(const Analytics::PersistedUnregisteredDeviceSession& data);
    static std::optional<Analytics::PersistedUnregisteredDeviceSession> Decode(const std::string& text);
};

}  // namespace VantrelModules::VantrelPrefs
