// The present as whole UTC seconds of the device clock, in 64 bits so dates past January 2038 count.
#pragma once

#include <cstdint>
#include <memory>

#include "runtime/util/time/DateTime.h"
#include "runtime/util/tools/RuntimeTools.h"

namespace VantrelModules::TimeTracking {

class ITime {
public:
    virtual ~ITime() = default;
    virtual std::int64_t GetNow() = 0;
    // Whole seconds from 1970-01-01 00:00 to the date, truncated toward zero; the date's kind is ignored.
    virtual std::int64_t DateTimeToUnixTimestamp(const runtime::util::DateTime& dateTime) = 0;
};

class Time : public ITime {
public:
    explicit Time(std::shared_ptr<RuntimeTools::IVantrelDateTime> clock) : clock(std::move(clock)) {}
    std::int64_t GetNow() override { return DateTimeToUnixTimestamp(clock->UtcNow()); }
    std::int64_t DateTimeToUnixTimestamp(const runtime::util::DateTime& dateTime) override;

private:
    std::shared_ptr<RuntimeTools::IVantrelDateTime> clock;
};

}  // namespace VantrelModules::TimeTracking
