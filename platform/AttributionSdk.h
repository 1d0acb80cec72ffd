// The attribution SDK of the current run. The real SDK is a single instance per app, reached
// statically; here it is the recording stand-in (AnalyticsSink.h), one per engine run, so the module
// that starts it and a test that reads what it was sent see the same object, and a new run starts
// with a fresh one.
#pragma once

#include <memory>

#include "platform/AnalyticsSink.h"

namespace platform {

class AttributionSdk {
public:
    // Made on first use in the current engine run; kept alive by whoever holds it after the run.
    static std::shared_ptr<FakeAttributionSdk> Current();
};

}  // namespace platform
