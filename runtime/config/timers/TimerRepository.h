// The named timers in insertion order, loaded from and saved to one stored record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "runtime/config/timers/Timer.h"
#include "runtime/prefs/ILocalStorageObject.h"

namespace VantrelModules::TimeTracking {

class ITimerRepository {
public:
    virtual ~ITimerRepository() = default;
    virtual void Load() = 0;
    virtual void Save() = 0;
    virtual bool HasTimer(const std::string& identifier) const = 0;
    // The first timer with exactly that identifier, or nullptr.
    virtual std::shared_ptr<ITimer> GetTimer(const std::string& identifier) const = 0;
    // A snapshot: changing the repository afterwards does not change the list.
    virtual std::vector<std::shared_ptr<ITimer>> GetAll() const = 0;
    virtual void AddOrReplaceTimer(std::shared_ptr<ITimer> timer) = 0;
    // Adds those whose identifier is not held yet, then saves (also for an empty list).
    virtual void AddTimers(const std::vector<std::shared_ptr<ITimer>>& timersToAdd) = 0;
    virtual void RemoveTimer(const std::shared_ptr<ITimer>& timer) = 0;
};

class TimerRepository : public ITimerRepository {
public:
    TimerRepository(std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedTimersData>> storage,
                    std::shared_ptr<ITimerFactory> factory);

    // Appends the stored timers (the list is not cleared first).
    void Load() override;
    void Save() override;
    bool HasTimer(const std::string& identifier) const override { return GetTimer(identifier) != nullptr; }
    std::shared_ptr<ITimer> GetTimer(const std::string& identifier) const override;
    std::vector<std::shared_ptr<ITimer>> GetAll() const override { return timers; }
    // Replaces the first timer of that identifier; the new one goes to the end. Saves.
    void AddOrReplaceTimer(std::shared_ptr<ITimer> timer) override;
    void AddTimers(const std::vector<std::shared_ptr<ITimer>>& timersToAdd) override;
    // Removes that very object and saves, so a removed timer does not come back at the next start.
    void RemoveTimer(const std::shared_ptr<ITimer>& timer) override;

private:
    std::shared_ptr<VantrelPrefs::ILocalStorageObject<PersistedTimersData>> storage;
    std::shared_ptr<ITimerFactory> factory;
    std::vector<std::shared_ptr<ITimer>> timers;
    PersistedTimersData record;
};

}  // namespace VantrelModules::TimeTracking
