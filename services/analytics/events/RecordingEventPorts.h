// Recording stand-ins of the pipeline's ports, for tests and benchmarks: they keep what they were
// handed and store or upload nothing.
#pragma once

#include "services/analytics/events/EventPorts.h"

#include <string>
#include <vector>

namespace VantrelModules::Analytics {

class RecordingEventsUploader final : public AbstractEventsUploader {
public:
    Fibers::Coroutine DoStoreEvent(JSON::HashtablePtr eventHt) override {
        stored.push_back(std::move(eventHt));
        co_return;
    }
    Fibers::Coroutine DoStoreEncodedEvent(JSON::HashtablePtr eventHt, std::string encoded) override {
        encodedTexts.push_back(std::move(encoded));
        return DoStoreEvent(std::move(eventHt));
    }
    Fibers::Coroutine UploadEvents() override {
        ++uploads;
        co_return;
    }

    std::vector<JSON::HashtablePtr> stored;
    std::vector<std::string> encodedTexts;  // the texts handed in with records, in order
    int uploads = 0;
};

class RecordingEventCountLogger final : public IEventCountLogger {
public:
    struct Count {
        std::optional<std::string> schemaHash;
        std::string eventName;
        double unixTimestamp = 0;
    };
    void LogEvent(const std::optional<std::string>& schemaHash, const std::string& eventName, double unixTimestamp) override {
        counted.push_back(Count{schemaHash, eventName, unixTimestamp});
    }
    std::vector<Count> counted;
};

class RecordingUnregisteredDeviceSession final : public IUnregisteredDeviceSession {
public:
    void AddEventLoggedData(const std::string& eventName, double timeStamp) override { logged.emplace_back(eventName, timeStamp); }
    std::vector<std::pair<std::string, double>> logged;
};

}  // namespace VantrelModules::Analytics
