// What the logging pipeline hands records on to: the event uploaders per environment, the daily
// count loggers and the unregistered-device session summary.
#pragma once

#include "core/fibers/Coroutine.h"
#include "runtime/json/JsonValue.h"

#include <optional>
#include <string>

namespace VantrelModules::Analytics {

// Port: filled by services/analytics/upload/EventsUploader.h (CollectingEventsUploader), one per
// environment, and the unregistered-device uploader; stand-in: services/analytics/events/RecordingEventPorts.h.
class AbstractEventsUploader {
public:
    virtual ~AbstractEventsUploader() = default;
    // Stores one record. The record is shared: the coroutine keeps it alive.
    virtual Fibers::Coroutine DoStoreEvent(JSON::HashtablePtr eventHt) = 0;
    // Stores one record whose compact JSON text the caller has just written for its log, so an
    // uploader that stores text need not write it again; `encoded` is jsonEncode of the record as
    // it is now. By default the text is not used.
    virtual Fibers::Coroutine DoStoreEncodedEvent(JSON::HashtablePtr eventHt, std::string /*encoded*/) { return DoStoreEvent(std::move(eventHt)); }
    // One upload run.
    virtual Fibers::Coroutine UploadEvents() = 0;
};

// Port: filled by services/analytics/counts/EventCountLogger.h (EventCountLogger); stand-in:
// services/analytics/events/RecordingEventPorts.h.
class IEventCountLogger {
public:
    virtual ~IEventCountLogger() = default;
    // The definition's schema hash (none when the hash database lacked it), the event's name and
    // its time stamp in Unix seconds.
    virtual void LogEvent(const std::optional<std::string>& schemaHash, const std::string& eventName, double unixTimestamp) = 0;
};

// Port: filled by services/analytics/upload/UnregisteredDevices.h (UnregisteredDeviceSession);
// stand-in: services/analytics/events/RecordingEventPorts.h.
class IUnregisteredDeviceSession {
public:
    virtual ~IUnregisteredDeviceSession() = default;
    // Counts the event in the summary of the running session, at its time stamp (Unix seconds).
    virtual void AddEventLoggedData(const std::string& eventName, double timeStamp) = 0;
};

}  // namespace VantrelModules::Analytics
