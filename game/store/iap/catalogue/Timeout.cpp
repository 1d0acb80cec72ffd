/*
 * Stores a start time and a limit; no timer runs, and the elapsed time is worked out at each
 * query.
 */
#include "game/store/iap/catalogue/Timeout.h"

#include "runtime/util/tools/RuntimeTools.h"

#include <stdexcept>

namespace VantrelModules::InAppPurchase {

Timeout::Timeout(std::shared_ptr<RuntimeTools::IVantrelDateTime> clock) : clock_(std::move(clock)) {
    if (!clock_) throw std::invalid_argument("A time-out needs a clock");
}

void Timeout::CountDownSeconds(float seconds) {
    maxTimeOutInMilliSeconds_ = static_cast<int>(seconds * 1000.0f);
    startTime_ = clock_->UtcNow();
    isRunning_ = true;
}

bool Timeout::TimedOut() const {
    if (!isRunning_) return true;
    // For 2.0 seconds the limit is 2000: at exactly 2000 ms it is still running, at 2001 it is
    // over.
    return (clock_->UtcNow() - startTime_).TotalMilliseconds() > static_cast<double>(maxTimeOutInMilliSeconds_);
}

}  // namespace VantrelModules::InAppPurchase
