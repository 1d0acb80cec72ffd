// A count-down on the device clock that the catalogue's waits share.
#pragma once

#include "game/store/iap/store/StoreInterfaces.h"
#include "runtime/util/time/DateTime.h"

#include <memory>

namespace VantrelModules::RuntimeTools {
class IVantrelDateTime;
}

namespace VantrelModules::InAppPurchase {

class Timeout final : public ITimeout {
public:
    // std::invalid_argument without a clock.
    explicit Timeout(std::shared_ptr<RuntimeTools::IVantrelDateTime> clock);
    // Restarts the count-down from now; the limit is whole milliseconds, truncated.
    void CountDownSeconds(float seconds) override;
    // More milliseconds than the limit have passed since the start, or it never started.
    bool TimedOut() const override;

private:
    std::shared_ptr<RuntimeTools::IVantrelDateTime> clock_;
    int maxTimeOutInMilliSeconds_ = 0;
    runtime::util::DateTime startTime_;
    bool isRunning_ = false;
};

}  // namespace VantrelModules::InAppPurchase
