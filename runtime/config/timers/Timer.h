// A named countdown over a shared TimerData record, and the factory that makes timers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/config/timers/Time.h"
#include "runtime/config/timers/TimerData.h"

namespace VantrelModules::TimeTracking {

class ITimer {
public:
    virtual ~ITimer() = default;
    virtual const std::string& GetIdentifier() const = 0;
    virtual std::shared_ptr<TimerData> GetData() const = 0;
    // Starts now with the given duration.
    virtual void Start(std::int64_t timerDurationInSeconds) = 0;
    virtual std::int64_t GetTimeStarted() const = 0;
    // Never below 0, also while the clock stands before the start.
    virtual std::int64_t GetTimePassedInSeconds() const = 0;
    // Never below 0.
    virtual std::int64_t GetTimeLeftInSeconds() const = 0;
    virtual std::int64_t GetDuration() const = 0;
    // Less than one second left.
    virtual bool HasExpired() const = 0;
};

class Timer : public ITimer {
public:
    Timer(std::shared_ptr<TimerData> data, std::shared_ptr<ITime> time) : data(std::move(data)), time(std::move(time)) {}

    const std::string& GetIdentifier() const override { return data->Identifier; }
    std::shared_ptr<TimerData> GetData() const override { return data; }
    void Start(std::int64_t timerDurationInSeconds) override;
    std::int64_t GetTimeStarted() const override { return data->StartTimeStamp; }
    std::int64_t GetTimePassedInSeconds() const override;
    std::int64_t GetTimeLeftInSeconds() const override;
    std::int64_t GetDuration() const override { return data->Duration; }
    bool HasExpired() const override { return GetTimeLeftInSeconds() < 1; }

private:
    std::shared_ptr<TimerData> data;
    std::shared_ptr<ITime> time;
};

class ITimerFactory {
public:
    virtual ~ITimerFactory() = default;
    // New data: the identifier, start 0, duration 0.
    virtual std::shared_ptr<ITimer> CreateTimer(const std::string& identifier) = 0;
    virtual std::shared_ptr<ITimer> CreateTimer(std::shared_ptr<TimerData> data) = 0;
};

class TimerFactory : public ITimerFactory {
public:
    explicit TimerFactory(std::shared_ptr<ITime> time) : time(std::move(time)) {}
    std::shared_ptr<ITimer> CreateTimer(const std::string& identifier) override;
    std::shared_ptr<ITimer> CreateTimer(std::shared_ptr<TimerData> data) override;

private:
    std::shared_ptr<ITime> time;
};

}  // namespace VantrelModules::TimeTracking
