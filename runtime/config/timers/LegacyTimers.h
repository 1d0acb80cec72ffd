// The older timer record "PersistedTimeStampManager" and its one-way conversion into named timers.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/config/timers/TimerRepository.h"
#include "runtime/util/time/DateTime.h"

namespace VantrelModules::TimeTracking {

// One older timer: {"ts": "yyyy-MM-dd HH:mm:ss", "du": seconds, "do": done, "sp": in-game seconds}.
struct LegacyTimerData {
    runtime::util::DateTime StartTimeStamp;
    int Duration = 0;
    bool Done = false;
    double InGameSecondsPassed = 0;

    static constexpr const char* PERSIST_FORMAT = "yyyy-MM-dd HH:mm:ss";
    std::string PersistTimeStamp() const { return StartTimeStamp.ToString(PERSIST_FORMAT); }
    // False, leaving the start as it was, when the text does not have the format.
    bool SetPersistTimeStamp(const std::string& text);
};

// {"timeStamps": {identifier: timer}}, in stored order.
struct PersistedLegacyTimersData {
    std::vector<std::pair<std::string, LegacyTimerData>> Data;
};

class ILegacyTimerStorage {
public:
    virtual ~ILegacyTimerStorage() = default;
    virtual PersistedLegacyTimersData Load() = 0;
    virtual void Save(const PersistedLegacyTimersData& data) = 0;
};

// The signed text under "PersistedTimeStampManager".
class LegacyTimerStorage : public ILegacyTimerStorage {
public:
    static constexpr const char* KEY = "PersistedTimeStampManager";
    // An empty record for nothing stored or text that is not a table. Entries whose start text does not
    // have the format or whose duration is not a number are skipped: the record is emptied after the
    // conversion anyway, so a damaged entry must not fail every start.
    PersistedLegacyTimersData Load() override;
    void Save(const PersistedLegacyTimersData& data) override;

    static PersistedLegacyTimersData Decode(const std::string& text);
    static std::string Encode(const PersistedLegacyTimersData& data);
};

class ILegacyTimerConverter {
public:
    virtual ~ILegacyTimerConverter() = default;
    virtual std::vector<std::shared_ptr<ITimer>> GetConvertedTimers() = 0;
    virtual void ClearLegacyStorage() = 0;
};

class LegacyTimerConverter : public ILegacyTimerConverter {
public:
    // Loads the older record at once.
    LegacyTimerConverter(std::shared_ptr<ILegacyTimerStorage> storage, std::shared_ptr<ITime> time,
                         std::shared_ptr<ITimerFactory> factory);
    std::vector<std::shared_ptr<ITimer>> GetConvertedTimers() override;
    // Stores an empty record.
    void ClearLegacyStorage() override;

private:
    std::shared_ptr<ILegacyTimerStorage> storage;
    std::shared_ptr<ITime> time;
    std::shared_ptr<ITimerFactory> factory;
    PersistedLegacyTimersData legacyData;
};

class ITimerUpgrader {
public:
    virtual ~ITimerUpgrader() = default;
    virtual void Upgrade() = 0;
};

// Adds the converted timers whose identifiers are new, then empties the older record.
class TimerUpgrader : public ITimerUpgrader {
public:
    TimerUpgrader(std::shared_ptr<ILegacyTimerConverter> converter, std::shared_ptr<ITimerRepository> repository)
        : converter(std::move(converter)), repository(std::move(repository)) {}
    void Upgrade() override;

private:
    std::shared_ptr<ILegacyTimerConverter> converter;
    std::shared_ptr<ITimerRepository> repository;
};

}  // namespace VantrelModules::TimeTracking
