/*
 * Subscribes to a cloud request runner and keeps the latest result of the user-settings requests
 * in last_. A started request raises the pending count; a received answer is classified by
 * OutcomeOf, which replaces last_ while the count is carried over.
 */
#include "apps/SettingsSyncWatch.h"

#include <cstdlib>

#include "engine/web/WebRequest.h"
#include "services/web/request/runner/CloudRequestRunner.h"

namespace apps {

namespace {

namespace RM = VantrelModules::VantrelCloud::RequestManagement;

// The user settings' own requests (get, create, patch), not the friends' settings.
bool IsSettingsUrl(const std::string& url) {
    // Both conditions matter: a path with /user-settings/ that also holds /get-friends is
    // rejected.
    return url.find("/user-settings/") != std::string::npos && url.find("/get-friends") == std::string::npos;
}

// What ended a user-settings request, from what the client made of it: "ok" only for an answer it
// accepted.
SettingsSyncOutcome OutcomeOf(const RM::ResponseInfo& info) {
    SettingsSyncOutcome outcome;
    outcome.answered = true;
    const auto& response = info.Response();
    const auto& web = info.WebRequest();
    // Without a web request there is no error text to read, so this case must come first.
    if (!web) {
        outcome.cause = "timed out";
        return outcome;
    }
    if (const std::optional<std::string> error = web->GetError()) {
        // The engine's request names a failed HTTP status as "HTTP/1.1 500 ...".
        if (error->rfind("HTTP/", 0) == 0) {
            const std::size_t space = error->find(' ');
            // strtol stops at the first non-digit, so "HTTP/1.1 500 ..." gives 500; text without a
            // space gives 0.
            outcome.httpStatus = space == std::string::npos ? 0 : std::strtol(error->c_str() + space + 1, nullptr, 10);
            outcome.cause = "HTTP " + std::to_string(outcome.httpStatus);
        } else if (error->find("timed out") != std::string::npos || error->find("imeout") != std::string::npos) {
            // Tested before the connection words, so "Connection timed out" counts as a timeout.
            // The clipped words match either case of their first letter.
            outcome.cause = "timed out";
        } else if (error->find("refused") != std::string::npos || error->find("onnect") != std::string::npos) {
            outcome.cause = "refused";
        } else {
            outcome.cause = "no answer: " + *error;
        }
        return outcome;
    }
    outcome.httpStatus = 200;
    if (!response || !response->GetDataAsObject()) {
        outcome.cause = "bad answer: " + (response ? response->GetErrorInfo() : std::string("nothing read"));
        return outcome;
    }
    if (!response->WasSuccessful()) {
        outcome.cause = "service error " + RM::ToString(response->GetReturnCode());
        return outcome;
    }
    outcome.ok = true;
    outcome.cause = "ok";
    return outcome;
}

}  // namespace

void SettingsSyncWatch::Watch(RM::ICloudRequestRunner& runner) {
    // Both callbacks capture this, so the watch must stay at its address while subscribed.
    started_ = runner.OnRequestStarted().Subscribe([this](const RM::RequestInfo& info) {
        if (IsSettingsUrl(info.Url())) ++last_.pending;
    });
    ended_ = runner.OnHeadersReceived().Subscribe([this](const RM::ResponseInfo& info) {
        if (!IsSettingsUrl(info.Url())) return;
        // Saved first because the outcome assigned next would overwrite the count.
        const int pending = last_.pending;
        last_ = OutcomeOf(info);
        // Stays at 0 when the answered request began before the subscription.
        last_.pending = pending > 0 ? pending - 1 : 0;
    });
}

}  // namespace apps
