// How the user-settings requests of a run end, as the client read their answers: told by the
// request runner as each starts and as its answer comes, for the summary's service line.
#pragma once

#include <string>

#include "engine/scene/Event.h"

namespace VantrelModules::VantrelCloud::RequestManagement {
class ICloudRequestRunner;
}

namespace apps {

// How the last user-settings request of the run ended.
struct SettingsSyncOutcome {
    // No request has ended yet.
    bool answered = false;
    // The client accepted the answer.
    bool ok = false;
    // "ok", or what went wrong: "refused", "timed out", "HTTP 500", "bad answer: ...", "service
    // error NotLatestVersion", ...
    std::string cause = "none sent";
    // The answer's HTTP status; 0 without one (no connection, timed out).
    long httpStatus = 0;
    // Requests sent and not ended yet.
    int pending = 0;
};

class SettingsSyncWatch {
public:
    // Watches the runner's requests from now on; the runner outlives the watch or is watched no more.
    void Watch(VantrelModules::VantrelCloud::RequestManagement::ICloudRequestRunner& runner);
    const SettingsSyncOutcome& Last() const { return last_; }

private:
    SettingsSyncOutcome last_;
    engine::Subscription started_;
    engine::Subscription ended_;
};

}  // namespace apps
