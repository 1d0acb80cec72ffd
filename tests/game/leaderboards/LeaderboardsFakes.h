// Stand-ins for the leaderboards' tests: an account whose cloud user the test switches, and a
// request runner that records every request and answers from a script, optionally holding an
// answer back until the test lets it go.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/fibers/Coroutine.h"
#include "engine/scene/Event.h"
#include "game/leaderboards/scores/LeaderboardsAccount.h"
#include "runtime/json/JsonValue.h"
#include "runtime/json/MiniJSON.h"
#include "services/web/request/auth/AuthenticationProviderRepository.h"
#include "services/web/request/envelope/RequestBuilder.h"
#include "services/web/request/runner/CloudRequestRunner.h"

namespace leaderboards_test {

namespace RM = VantrelModules::VantrelCloud::RequestManagement;
namespace JSON = VantrelModules::JSON;
using VantrelModules::VantrelCloud::Api::CloudUser;

// These fakes replace what surrounds the leaderboards: the account that says who is signed in, and
// the runner that would send requests. The account counts as signed in while its cloud id is not
// empty. A request passes through the runner in a fixed order: it is recorded, waits while `hold`
// is set, takes the next scripted answer of its endpoint or a plain success, and is handed back as
// a response. Tests read the record through `Bodies`. A separate fake stands for the leaderboards
// themselves, for code that just reads their lists.
class RecordingAccount final : public VantrelModules::PuzzleCloud::IAccount {
public:
    explicit RecordingAccount(std::string cloudId = {}) : cloudId(std::move(cloudId)) {}
    bool HasValidCloudUser() override { return !cloudId.empty(); }
    std::string CloudId() override { return cloudId; }
    CloudUser GetCloudUser() override {
        CloudUser user;
        user.CloudId = cloudId;
        return user;
    }
    std::vector<CloudUser> GetFriendsUsers() override { return friends; }
    engine::EventView<> UserChanged() override { return changed; }
    // Switches the cloud user (empty: signed out) and tells the listeners.
    void SwitchTo(std::string id) {
        // The id is set before the event is raised, so a listener that asks the account at once
        // gets the new user.
        cloudId = std::move(id);
        changed.Invoke();
    }

    // Public, so a test can also change the user without raising the event, for a state that holds
    // before the leaderboards exist.
    std::string cloudId;
    std::vector<CloudUser> friends;

private:
    engine::Event<> changed;
};

// The player "me" as the loopback service issued its secret "secret-me": signs and names requests.
class SignedInUser final : public VantrelModules::VantrelCloud::AuthenticationProviding::IAuthenticationProvider,
                           public RM::IContextDecorationProvider {
public:
    // One object fills two roles, authentication and context decoration, and has to be registered
    // for both.
    RM::AuthenticationMode GetAuthorizationMode() override { return RM::AuthenticationMode::User; }
    bool IsAvailable() override { return true; }
    std::string GetSecretPart() override { return "secret-me"; }
    std::string GetKey() override { return "userId"; }
    std::string GetValue() override { return "me"; }
};

// `results` is a list of fields without outer braces, since it is placed inside the answer's
// object. Answer({}, -1) gives {"returnCode":-1,"errorInfo":"","time":1700000000}.
inline std::string Answer(const std::string& results = {}, int returnCode = 0) {
    return R"({"returnCode":)" + std::to_string(returnCode) + R"(,"errorInfo":"","time":1700000000)" + (results.empty() ? "" : "," + results) + "}";
}

class ScriptedRunner final : public RM::ICloudRequestRunner {
public:
    struct Call {
        std::string endpoint;
        JSON::HashtablePtr body;
    };
    std::vector<Call> calls;
    // Answers by endpoint, taken in order; an endpoint without one answers with success and no result.
    std::map<std::string, std::deque<std::string>> answers;
    // While set, every answer waits until it is cleared.
    bool hold = false;

    // Nothing here raises this event or the next one; they are there to satisfy the interface.
    engine::EventView<RM::RequestInfo> OnRequestStarted() override { return engine::EventView<RM::RequestInfo>(started); }
    engine::EventView<RM::ResponseInfo> OnHeadersReceived() override { return engine::EventView<RM::ResponseInfo>(headers); }
    Fibers::Coroutine ExecuteRequest(std::string endpoint, JSON::JsonValue cloudDto, RM::RequestPriority, RM::AuthenticationMode,
                                     RM::ResponseTarget target) override {
        // Recorded before the wait, so a test can count a request whose answer is still held back.
        calls.push_back({endpoint, cloudDto.tryHashtable()});
        while (hold) co_yield nullptr;
        std::string body = Answer();
        // Looked up after the wait, so an answer queued while the request was held still applies
        // to it.
        auto& queued = answers[endpoint];
        // Tests the queue and not the text: a queued empty string is an answer too, and stands for
        // an empty body.
        if (!queued.empty()) {
            body = queued.front();
            queued.pop_front();
        }
        // The target makes the response object, so it has the type the caller expects.
        std::shared_ptr<RM::ICloudResponse> response = target.makeResponse();
        Fibers::Coroutine filling = response->SetBody(body);
        // The body is filled in before the result is set; in the other order the caller could read
        // a response without its content.
        co_yield std::move(filling);
        target.result.Set(response);
    }
    std::vector<std::string> Bodies(const std::string& endpoint) const {
        std::vector<std::string> out;
        for (const Call& call : calls) {
            // Calls whose body was not a table are left out, so the size of the result can be less
            // than the number of calls.
            if (call.endpoint != endpoint || !call.body) continue;
            // The sent fields without the request's envelope.
            auto copy = JSON::JsonValue(call.body).DeepCopy().tryHashtable();
            // The fields are erased from a deep copy, so the recorded call stays whole and a
            // second look gives the same text.
            copy->erase("context");
            for (const char* envelope : {"nonce", "nonceSession", "metaData", "clientTime"}) copy->erase(envelope);
            // Tests compare this text exactly, so the order of the fields counts as well as their
            // values.
            out.push_back(JSON::MiniJsonExtensions::toJson(JSON::JsonValue(copy)));
        }
        return out;
    }

private:
    engine::Event<RM::RequestInfo> started;
    engine::Event<RM::ResponseInfo> headers;
};

}  // namespace leaderboards_test

#include <optional>

#include "game/map/core/SagaCorePorts.h"

namespace leaderboards_test {

// Leaderboards whose cached lists the test sets.
class CachedLeaderboards final : public VantrelModules::SagaCore::ILeaderboards {
public:
    std::map<int, std::vector<Vantrel::CloudScore>> lists;
    engine::EventView<> CachedCloudScoresChanged() override { return changed; }
    int GetBestScore(int) override { return 0; }
    std::vector<Vantrel::CloudScore> GetCachedCloudScores(int leaderboard) override {
        const auto found = lists.find(leaderboard);
        // An unknown leaderboard gives an empty list and, thanks to `find`, adds no entry to
        // `lists`.
        return found == lists.end() ? std::vector<Vantrel::CloudScore>{} : found->second;
    }
    std::optional<Vantrel::CloudScore> GetFirstFriendScoreBetterThan(int, int) override { return std::nullopt; }
    // Counts the lists, not the rows of one: two leaderboards of five rows each give 2, whatever
    // the argument.
    int GetNumberOfScores(int) override { return static_cast<int>(lists.size()); }
    int GetPlacement(int) override { return -1; }
    void SubmitScore(int, int) override {}
    void SubmitVideoIdForScore(int, int, int) override {}
    // The co_return makes this a coroutine that ends without yielding, so a caller can wait on it
    // as on a real one.
    Fibers::Coroutine SubmitLocalScoresCr() override { co_return; }
    Fibers::Coroutine UpdateCachedCloudScoresCr(int) override { co_return; }

private:
    engine::Event<> changed;
};

// Fills in the three fields named here and leaves the rest of the record at its defaults.
inline Vantrel::CloudScore Score(const std::string& user, int score, int leaderboard = 1) {
    Vantrel::CloudScore record;
    record.Leaderboard = leaderboard;
    record.Score = score;
    record.UserId = user;
    return record;
}

}  // namespace leaderboards_test
