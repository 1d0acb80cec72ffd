// Stand-ins around the settings backup: a steerable UTC clock with named timers on it, a level
// provider, and a web client that records each request and answers from a script.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/ConstantsProvider.h"
#include "runtime/config/configuration/ConfigGetter.h"
#include "runtime/config/timers/TimeTracker.h"
#include "runtime/util/tools/RuntimeTools.h"
#include "services/sync/backup/UserSettingsBackupManager.h"
#include "services/web/request/transport/WebClient.h"

namespace backup_test {

namespace Backup = VantrelModules::UserSettingsBackup;
namespace TT = VantrelModules::TimeTracking;
using Vantrel::WebClient::HttpRequest;
using Vantrel::WebClient::HttpResponse;

// Time stands still until a test assigns a new value, so nothing here depends on how long the test
// really takes.
class FakeClock : public VantrelModules::RuntimeTools::IVantrelDateTime {
public:
    runtime::util::DateTime UtcNow() const override { return now; }
    runtime::util::DateTime now{2026, 1, 1, 0, 0, 0, runtime::util::DateTimeKind::Utc};
};

// The timer keeps its start and duration and works out the rest from the shared clock on each
// call. Moving the clock therefore moves all timers at once, with no tick or update.
class ClockTimer : public TT::ITimer {
public:
    ClockTimer(std::string id, std::shared_ptr<FakeClock> clock) : id(std::move(id)), clock(std::move(clock)) {}
    const std::string& GetIdentifier() const override { return id; }
    // These timers carry no stored data, so code that uses this result gets null.
    std::shared_ptr<TT::TimerData> GetData() const override { return nullptr; }
    void Start(std::int64_t seconds) override {
        started = Now();
        duration = seconds;
    }
    std::int64_t GetTimeStarted() const override { return started; }
    // The clamp keeps the passed time at 0 when a test sets the clock back before the start.
    std::int64_t GetTimePassedInSeconds() const override { return std::max<std::int64_t>(0, Now() - started); }
    std::int64_t GetTimeLeftInSeconds() const override {
        // A 60 second timer has 5 left after 55 seconds and 0, not -10, after 70.
        return std::max<std::int64_t>(0, duration - GetTimePassedInSeconds());
    }
    std::int64_t GetDuration() const override { return duration; }
    // The value is in whole seconds and is not negative, so less than 1 means exactly 0. A timer
    // with a duration of 0 has expired at once.
    bool HasExpired() const override { return GetTimeLeftInSeconds() < 1; }

private:
    // The division drops the fraction, so a timer can run out up to a second early: started at
    // 10.75 it counts from 10, and with 60 seconds it has expired at 70.0, after 59.25.
    std::int64_t Now() const { return clock->now.Ticks() / runtime::util::TimeSpan::TicksPerSecond; }
    std::string id;
    std::shared_ptr<FakeClock> clock;
    std::int64_t started = 0;
    std::int64_t duration = 0;
};

// Timers stay until removed, as a tracker's do until its update pass finds them expired.
class FakeTimeTracker : public TT::ITimeTracker {
public:
    explicit FakeTimeTracker(std::shared_ptr<FakeClock> clock) : clock(std::move(clock)) {}
    // No method here raises this event, so code under test has to learn of an expiry by asking the
    // timer.
    VantrelModules::Foundation::EventView<std::shared_ptr<TT::ITimer>> TimerExpired() override {
        return VantrelModules::Foundation::EventView<std::shared_ptr<TT::ITimer>>(expired);
    }
    bool HasTimer(const std::string& identifier) override { return timers.count(identifier) != 0; }
    // An unknown name gives null, while an expired timer is still returned, so a caller has to
    // check HasExpired as well.
    std::shared_ptr<TT::ITimer> GetTimer(const std::string& identifier) override {
        auto it = timers.find(identifier);
        return it == timers.end() ? nullptr : it->second;
    }
    // A name already in use gets a new timer in place of the old one. Each call is also noted as
    // name and seconds, such as backupRetry:60, and the note stays after the timer is removed.
    void AddTimer(const std::string& identifier, std::int64_t durationInSeconds) override {
        auto timer = std::make_shared<ClockTimer>(identifier, clock);
        timer->Start(durationInSeconds);
        timers[identifier] = timer;
        added.push_back(identifier + ":" + std::to_string(durationInSeconds));
    }
    // Removal goes by the timer's name, not by its identity: an older pointer removes the newer
    // timer of the same name. The pointer must not be null.
    void RemoveTimer(const std::shared_ptr<TT::ITimer>& timer) override { timers.erase(timer->GetIdentifier()); }

    std::vector<std::string> added;

private:
    std::shared_ptr<FakeClock> clock;
    std::map<std::string, std::shared_ptr<TT::ITimer>> timers;
    engine::Event<std::shared_ptr<TT::ITimer>> expired;
};

class FixedLevel : public Backup::IUserLevelProvider {
public:
    int GetFurthestUnlockedLevelHumanNumber() override { return level; }
    int level = 10;
};

class FixedConfig : public Backup::ConfigurationGetter {
public:
    std::shared_ptr<Backup::Configuration> Get() override { return config; }
    // Tests change the section through this pointer, and since Get hands out the same object, code
    // that reads it again sees the change.
    std::shared_ptr<Backup::Configuration> config = std::make_shared<Backup::Configuration>();
};

// Hands out getters over `fixed`'s section, as the configuration module's factory would.
class FixedConfigFactory : public VantrelModules::Configuration::IConfigurationGetterFactory,
                           public VantrelModules::Configuration::IConfigurationRepositoryGetter,
                           public std::enable_shared_from_this<FixedConfigFactory> {
public:
    explicit FixedConfigFactory(std::shared_ptr<FixedConfig> fixed) : fixed(std::move(fixed)) {}
    // This works only while a shared_ptr owns the factory, so it has to be created with
    // make_shared and not on the stack.
    std::shared_ptr<VantrelModules::Configuration::IConfigurationRepositoryGetter> RepositoryGetter() override { return shared_from_this(); }
    core::reflection::Value GetConfig(const core::reflection::TypeInfo* sectionClass) override {
        // Type descriptors are compared by address, and a request for another section gets an
        // empty Value instead of an error.
        if (sectionClass != core::reflection::TypeOf<Backup::Configuration>()) return core::reflection::Value();
        return core::reflection::Value::From(fixed->config);
    }
    std::shared_ptr<FixedConfig> fixed;
};

// The build constants by name; an unknown name fails as the real provider does.
class FixedConstants : public VantrelModules::Foundation::IConstantsProvider {
public:
    explicit FixedConstants(std::map<std::string, std::string> values) : values(std::move(values)) {}
    std::string GetConstantValue(std::string_view name) const override {
        // The map is keyed by std::string and has no comparator for views, so the lookup needs a
        // string of its own.
        const auto found = values.find(std::string(name));
        if (found == values.end()) throw std::runtime_error("No constant named " + std::string(name));
        return found->second;
    }
    void AddConstantRepository(const core::reflection::TypeInfo*) override {}
    void AddConstantRepositories(const std::vector<const core::reflection::TypeInfo*>&) override {}
    std::map<std::string, std::string> values;
};

// Answers at once with the front of `script` ({"returnCode":0} when it is empty).
class ScriptedWebClient : public Vantrel::WebClient::IWebClient {
public:
    // The request is recorded and its answer taken off the script before the callback runs. A
    // callback that sends again therefore finds the first request in place and receives the next
    // scripted answer.
    void Send(HttpRequest httpRequest, Vantrel::WebClient::ResponseCallback onResponse) override {
        sent.push_back(httpRequest);
        HttpResponse answer = HttpResponse::WithBody(200, R"({"returnCode":0})");
        if (!script.empty()) {
            answer = script.front();
            script.pop_front();
        }
        onResponse(answer);
    }
    std::vector<HttpRequest> sent;
    std::deque<HttpResponse> script;
};

}  // namespace backup_test
